/*
 * Qt Test suite for the two-section RingChart widget. It checks which sections the widget keeps
 * and the angles it gives them, the ring shapes it builds, the gap between neighbours, where
 * titles sit, and what it paints. Each test builds a Chart, which sets fixed geometry and two
 * sections, and then inspects drawnSections() or an image grabbed from the widget. Chart::point
 * turns an angle and a radius around the widget centre into coordinates, so tests can probe shapes
 * and pixels at known places in the ring.
 */
#include "ring_chart.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace tilvex;

namespace {

// Painted pixels are compared exactly against these colours, so a sample must fall well inside a
// section.
const QColor Green(0x4C, 0xAF, 0x50);
const QColor Red(0xF4, 0x43, 0x36);

// A chart of the size the report gives it, with the report's geometry.
struct Chart {
    // The ring spans radius 40 (edge of the hole) to 80 (hole plus thickness). The fixed pixel
    // checks at (149,65) and (150,65) rely on this 300x250 size putting the centre at 150,125.
    Chart(double first, double second)
    {
        widget.setHoleRadius(40);
        widget.setSectionThickness(40);
        widget.setGap(2);
        widget.resize(300, 250);
        widget.setSections({{first, Green, QStringLiteral("First\n1")}, {second, Red, QStringLiteral("Second\n2")}});
    }
    // The point `radius` from the centre in the direction `degrees` (clockwise from twelve o'clock),
    // moved `across` pixels to its right-hand side when facing outwards.
    QPointF point(double radius, double degrees, double across = 0) const
    {
        // Screen y grows downwards, so outward is (sin, -cos). At 0° that is (0,-1), straight up,
        // and at 90° it is (1,0).
        const double a = degrees * std::numbers::pi / 180;
        const QPointF outward(std::sin(a), -std::cos(a));
        // This is outward turned a quarter clockwise, so at 0° it points to screen right.
        const QPointF right(std::cos(a), std::sin(a));
        return widget.centre() + radius * outward + across * right;
    }
    RingChart widget;
};

} // namespace

class TestRingChart : public QObject {
    Q_OBJECT

private slots:
    void drawnSections_data();
    void drawnSections();
    void ringGeometry();
    void gapBetweenNeighbours();
    void singleSectionFillsTheRing();
    void titlesSitOnTheirSections();
    void paintsShapesAndTitles();
    void blankWhenNothingIsDrawn();
};

void TestRingChart::drawnSections_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<double>>("sweeps");
    // The NaN and infinity rows check that such values are dropped rather than skewing the shares.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // 250 of a total of 1000 gives 90°, and 750 gives 270°.
    QTest::newRow("shares of the sum") << 250.0 << 750.0 << QList<int>{0, 1} << QList<double>{90, 270};
    QTest::newRow("equal") << 0.1 << 0.1 << QList<int>{0, 1} << QList<double>{180, 180};
    // A zero section is left out, and the remaining section takes the whole circle.
    QTest::newRow("first zero") << 0.0 << 40.0 << QList<int>{1} << QList<double>{360};
    QTest::newRow("second zero") << 12.5 << 0.0 << QList<int>{0} << QList<double>{360};
    QTest::newRow("both zero") << 0.0 << 0.0 << QList<int>{} << QList<double>{};
    QTest::newRow("negative") << -5.0 << 10.0 << QList<int>{1} << QList<double>{360};
    QTest::newRow("not a number") << nan << 10.0 << QList<int>{1} << QList<double>{360};
    QTest::newRow("infinite") << 10.0 << inf << QList<int>{0} << QList<double>{360};
    // Adding the two values overflows to infinity, yet the expected shares are still 180/180. The
    // widget must therefore reach the shares without relying on that overflowed sum.
    QTest::newRow("sum beyond the largest double") << 1e308 << 1e308 << QList<int>{0, 1} << QList<double>{180, 180};
}

void TestRingChart::drawnSections()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<double>, sweeps);
    const Chart chart(first, second);
    const auto drawn = chart.widget.drawnSections();
    QCOMPARE(drawn.size(), indexes.size());
    double start = 0;
    // Each drawn section must start where the previous one ended, beginning at 0. Its index leads
    // back to sections() for the colour and title.
    for (int i = 0; i < drawn.size(); ++i) {
        QCOMPARE(drawn[i].index, indexes[i]);
        QCOMPARE(drawn[i].sweepDegrees, sweeps[i]);
        QCOMPARE(drawn[i].startDegrees, start);
        QCOMPARE(drawn[i].color, indexes[i] == 0 ? Green : Red);
        QCOMPARE(drawn[i].title, chart.widget.sections()[indexes[i]].title);
        start += sweeps[i];
    }
}

void TestRingChart::ringGeometry()
{
    // A quarter and three quarters: the first section runs from 0° to 90°.
    const Chart chart(1, 3);
    const auto drawn = chart.widget.drawnSections();
    QCOMPARE(drawn.size(), 2);
    const QPainterPath& first = drawn[0].shape;
    const QPainterPath& second = drawn[1].shape;
    // Radius 60 is mid-ring. 45° lies inside the first section (0° to 90°), and 200° lies inside
    // the second.
    QVERIFY(first.contains(chart.point(60, 45)));
    QVERIFY(!second.contains(chart.point(60, 45)));
    QVERIFY(second.contains(chart.point(60, 200)));
    // The hole is 40 across the radius, the sections 40 thick.
    QVERIFY(!first.contains(chart.point(39, 45)));
    QVERIFY(first.contains(chart.point(41, 45)));
    QVERIFY(first.contains(chart.point(79, 45)));
    QVERIFY(!first.contains(chart.point(81, 45)));
    QVERIFY(!second.contains(chart.point(39, 200)));
    QVERIFY(!second.contains(chart.point(81, 200)));
}

void TestRingChart::gapBetweenNeighbours()
{
    const Chart chart(1, 1); // boundaries at twelve and six o'clock
    const auto drawn = chart.widget.drawnSections();
    QCOMPARE(drawn.size(), 2);
    for (double boundary : {0.0, 180.0}) {
        // The section clockwise of a boundary lies to its right; 2 pixels lie between them.
        const QPainterPath& after = drawn[boundary == 0 ? 0 : 1].shape;
        const QPainterPath& before = drawn[boundary == 0 ? 1 : 0].shape;
        for (double radius : {42.0, 60.0, 78.0}) {
            // Each section stops 1 pixel from the boundary line. Points 0.9 off the line therefore
            // fall in the gap, and points 1.1 off fall inside.
            QVERIFY(!after.contains(chart.point(radius, boundary, 0.9)));
            QVERIFY(after.contains(chart.point(radius, boundary, 1.1)));
            QVERIFY(!before.contains(chart.point(radius, boundary, -0.9)));
            QVERIFY(before.contains(chart.point(radius, boundary, -1.1)));
        }
    }
}

void TestRingChart::singleSectionFillsTheRing()
{
    const Chart chart(0, 7);
    const auto drawn = chart.widget.drawnSections();
    QCOMPARE(drawn.size(), 1);
    for (double angle = 0; angle < 360; angle += 15) {
        QVERIFY(drawn[0].shape.contains(chart.point(60, angle)));
        QVERIFY(!drawn[0].shape.contains(chart.point(30, angle)));
    }
    // No gap where the ring starts.
    QVERIFY(drawn[0].shape.contains(chart.point(60, 0, 0.5)));
    QVERIFY(drawn[0].shape.contains(chart.point(60, 0, -0.5)));
}

void TestRingChart::titlesSitOnTheirSections()
{
    const Chart chart(1, 3);
    const auto drawn = chart.widget.drawnSections();
    QCOMPARE(drawn.size(), 2);
    for (const auto& section : drawn) {
        QVERIFY(section.shape.contains(section.titleCentre));
        // Titles are centred mid-ring, at 40 + 40/2 = 60.
        QCOMPARE(QLineF(chart.widget.centre(), section.titleCentre).length(), 60.0);
    }
    QVERIFY(chart.widget.titleFont().bold());
}

void TestRingChart::paintsShapesAndTitles()
{
    Chart chart(1, 1);
    const QColor titles(0x00, 0x00, 0xFF);
    chart.widget.setTitleColor(titles);
    const QImage image = chart.widget.grab().toImage();
    // The corner lies outside the ring, so it serves as the background reference.
    const QColor background = image.pixelColor(0, 0);
    const auto pixel = [&](const QPointF& p) { return image.pixelColor(p.toPoint()); };
    QCOMPARE(pixel(chart.point(60, 45)), Green);
    QCOMPARE(pixel(chart.point(60, 225)), Red);
    // Radius 20 is inside the hole.
    QCOMPARE(pixel(chart.point(20, 45)), background);
    // The gap at twelve o'clock: the two pixel columns either side of the centre line.
    QCOMPARE(image.pixelColor(149, 65), background);
    QCOMPARE(image.pixelColor(150, 65), background);
    // Counting exact title-colour pixels shows that titles were drawn without depending on font
    // metrics.
    int titlePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            titlePixels += image.pixelColor(x, y) == titles;
    QVERIFY(titlePixels > 20);
}

void TestRingChart::blankWhenNothingIsDrawn()
{
    // Neither section is drawn. The title colour is set so that any stray title would show. Every
    // third pixel is sampled.
    Chart chart(0, 0);
    chart.widget.setTitleColor(QColor(0x00, 0x00, 0xFF));
    const QImage image = chart.widget.grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            QCOMPARE(image.pixelColor(x, y), background);
}

// The moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestRingChart)
#include "test_ring_chart.moc"
