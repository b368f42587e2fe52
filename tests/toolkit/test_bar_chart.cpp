// The bar chart draws each finite value above zero as a bar scaled to the
// largest, keeps its current group through new figures, and moves it with the keys.

#include "bar_chart.h"

#include <QtTest>

#include <limits>

using namespace tilvex;
using namespace Qt::StringLiterals;

class TestBarChart : public QObject {
    Q_OBJECT

private slots:
    void barsScaleToTheLargest();
    void theCurrentGroupStays();
};

void TestBarChart::barsScaleToTheLargest()
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    BarChart chart;
    chart.resize(600, 240);
    chart.setSeriesColors({Qt::green, Qt::red});
    chart.setGroups(
        {{u"a"_s, {10, 5}, {}}, {u"b"_s, {NaN, Inf}, {}}, {u"c"_s, {-1, 0}, {}}, {u"d"_s, {1e-9, 2.5}, {}}});
    QCOMPARE(chart.barRect(0, 0).height(), 2 * chart.barRect(0, 1).height());
    QCOMPARE(chart.barRect(0, 0).height() / 4, chart.barRect(3, 1).height());
    for (const auto& [group, series] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}})
        QVERIFY(chart.barRect(group, series).isEmpty());
    QVERIFY(chart.barRect(3, 0).height() >= 1); // tiny, but it shows
    // Bars stand on one baseline, inside their group, in series order.
    QCOMPARE(chart.barRect(0, 0).bottom(), chart.barRect(3, 1).bottom());
    QVERIFY(chart.groupRect(0).contains(chart.barRect(0, 1)));
    QVERIFY(chart.barRect(0, 0).right() < chart.barRect(0, 1).left());
    QVERIFY(chart.groupRect(0).right() <= chart.groupRect(1).left());
    QVERIFY(chart.barRect(9, 0).isEmpty());
}

void TestBarChart::theCurrentGroupStays()
{
    BarChart chart;
    QCOMPARE(chart.currentGroup(), -1);
    QSignalSpy moved(&chart, &BarChart::currentGroupChanged);
    const QList<BarChart::Group> three{{u"a"_s, {1}, {}}, {u"b"_s, {2}, {}}, {u"c"_s, {3}, {}}};
    chart.setGroups(three);
    QCOMPARE(chart.currentGroup(), 0);
    QTest::keyClick(&chart, Qt::Key_Down);
    QTest::keyClick(&chart, Qt::Key_Right);
    QCOMPARE(chart.currentGroup(), 2);
    chart.setGroups(three); // new figures of the same groups
    QCOMPARE(chart.currentGroup(), 2);
    chart.setGroups(three.first(1));
    QCOMPARE(chart.currentGroup(), 0);
    chart.setGroups({});
    QCOMPARE(chart.currentGroup(), -1);
    QCOMPARE(moved.size(), 5);
}

QTEST_MAIN(TestBarChart)
#include "test_bar_chart.moc"
