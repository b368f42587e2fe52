// The report's cash flow by month as a user and a screen reader meet it: the
// years offered, the bars, the Monthly Totals table with its carried balance,
// the chart walked month by month with the arrows, and the wide layout.

#include "accessibility.h"
#include "bar_chart.h"
#include "cash_flow_months.h"
#include "report_fixture.h"
#include "ring_chart.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// Compared both with the chart's declared series colours and with rendered pixels, so changing a
// shade in the chart breaks both checks.
const QColor Green(0x4C, 0xAF, 0x50);
const QColor Red(0xF4, 0x43, 0x36);

// A page over a profile with entries in 2024 and 2025; the clock stands at 5 April 2025.
struct Fixture : ReportFixture {
    // December's 100 is carried into 2025 as the opening balance. The two Cash Out amounts, 0.1
    // and 0.2, add up in binary to 0.30000000000000004, yet the table must show 0.3 and 99.7.
    // April's 2.5 falls on the fixture's current day.
    Fixture()
    {
        const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
        ledger.addEntry(profile, u"Cash In"_s, 100, u"salary"_s, u"Sun, 15 Dec 2024 09:00 AM"_s);
        ledger.addEntry(profile, u"Cash Out"_s, 0.1, u"bus"_s, u"Wed, 1 Jan 2025 08:00 AM"_s);
        ledger.addEntry(profile, u"Cash Out"_s, 0.2, u"bus"_s, u"Thu, 2 Jan 2025 08:00 AM"_s);
        ledger.addEntry(profile, u"Cash In"_s, 2.5, u"gift"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    }

    // Each accessor looks its widget up again on every call instead of keeping it, so after a year
    // change it returns whatever widget the page holds at that moment.
    CashFlowMonths* months() const { return page->findChild<CashFlowMonths*>(); }
    BarChart* chart() const { return months()->chart(); }
    QTableView* table() const { return months()->table(); }
    QComboBox* years() const { return months()->findChild<QComboBox*>(u"yearSelector"_s); }
    QStringList row(int r) const
    {
        // Collects every column's display text for row r, which are the strings the user reads.
        // For example, row(12) is the Total row.
        QStringList cells;
        for (int c = 0; c < table()->model()->columnCount(); ++c)
            cells.append(table()->model()->index(r, c).data().toString());
        return cells;
    }
};

} // namespace

class TestCashFlowMonths : public QObject {
    Q_OBJECT

private slots:
    void yearsBarsAndTotals();
    void anotherYear();
    void amountsAsMoney();
    void accessibleChart();
    void accessibleTable();
    void wideWindows_data();
    void wideWindows();
};

void TestCashFlowMonths::yearsBarsAndTotals()
{
    Fixture f;
    f.open();
    QStringList offered;
    for (int i = 0; i < f.years()->count(); ++i)
        offered.append(f.years()->itemText(i));
    // Years are offered newest first, and the current year is selected on open.
    QCOMPARE(offered, (QStringList{u"2025"_s, u"2024"_s}));
    QCOMPARE(f.years()->currentText(), u"2025"_s);

    // Twelve month rows, with the Total row at index 12.
    QCOMPARE(f.table()->model()->rowCount(), 13);
    QStringList headers;
    for (int c = 0; c < f.table()->model()->columnCount(); ++c)
        headers.append(f.table()->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList{u"Month"_s, u"Cash In"_s, u"Cash Out"_s, u"Net"_s, u"Balance"_s}));
    // December's 100.0 carried into January, exact to the last digit.
    QCOMPARE(f.row(0), (QStringList{u"January"_s, u"0.0"_s, u"0.3"_s, u"-0.3"_s, u"99.7"_s}));
    // April: 99.7 + 2.5 = 102.2. December then carries 102.2 unchanged through the empty months.
    QCOMPARE(f.row(3), (QStringList{u"April"_s, u"2.5"_s, u"0.0"_s, u"2.5"_s, u"102.2"_s}));
    QCOMPARE(f.row(11), (QStringList{u"December"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"102.2"_s}));
    // Total sums 2025 alone: Net 2.5 − 0.3 = 2.2. Its Balance is the closing balance, 102.2, which
    // includes the 100 carried from 2024.
    QCOMPARE(f.row(12), (QStringList{u"Total"_s, u"2.5"_s, u"0.3"_s, u"2.2"_s, u"102.2"_s}));

    // Green for what came in, red for what went out; months without either draw no bars.
    QCOMPARE(f.chart()->groups().size(), 12);
    // By colour order, series 0 is Cash In and series 1 is Cash Out. barRect takes the group, a
    // month, and then the series.
    QCOMPARE(f.chart()->seriesColors(), (QList<QColor>{Green, Red}));
    QVERIFY(f.chart()->barRect(0, 0).isEmpty());
    QVERIFY(!f.chart()->barRect(0, 1).isEmpty());
    QVERIFY(!f.chart()->barRect(3, 0).isEmpty());
    // April's 2.5 of Cash In must stand taller than January's 0.3 of Cash Out, so bar height
    // follows the amount.
    QVERIFY(f.chart()->barRect(3, 0).height() > f.chart()->barRect(0, 1).height());
    QVERIFY(f.chart()->barRect(1, 0).isEmpty() && f.chart()->barRect(1, 1).isEmpty());
    // Reading the rendered pixel at a bar's centre checks the colour actually drawn, not only the
    // colour declared.
    QCOMPARE(f.chart()->grab().toImage().pixelColor(f.chart()->barRect(3, 0).center().toPoint()), Green);
    QCOMPARE(f.chart()->grab().toImage().pixelColor(f.chart()->barRect(0, 1).center().toPoint()), Red);
}

void TestCashFlowMonths::anotherYear()
{
    Fixture f;
    f.open();
    // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice, so
    // the signal is emitted by hand. Index 1 is 2024, since the years are listed newest first.
    f.years()->setCurrentIndex(1);
    emit f.years()->activated(1);
    // Checking the page state shows that the choice reached the page, not only the combo box.
    QCOMPARE(f.page->findChild<ReportPageState*>()->selectedYear(), 2024);
    QCOMPARE(f.years()->currentText(), u"2024"_s);
    QCOMPARE(f.row(10), (QStringList{u"November"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s}));
    // 2024 has nothing before it, so its balance starts at 0 and first rises in December, reaching
    // 100.
    QCOMPARE(f.row(11), (QStringList{u"December"_s, u"100.0"_s, u"0.0"_s, u"100.0"_s, u"100.0"_s}));
    QCOMPARE(f.row(12), (QStringList{u"Total"_s, u"100.0"_s, u"0.0"_s, u"100.0"_s, u"100.0"_s}));
    QVERIFY(f.chart()->accessibleDescription().startsWith(u"2024. January: Cash In 0.0"_s));
}

void TestCashFlowMonths::amountsAsMoney()
{
    Fixture f;
    // Switched on before open(), so the page first shows with two-decimal money amounts. For
    // example, 99.7 becomes 99.70 in both the table and the chart's spoken text.
    f.moneyFormat.setOn(true);
    f.open();
    QCOMPARE(f.row(3), (QStringList{u"April"_s, u"2.50"_s, u"0.00"_s, u"2.50"_s, u"102.20"_s}));
    QCOMPARE(f.chart()->groups()[0].spoken, u"January: Cash In 0.00, Cash Out 0.30, Net -0.30, Balance 99.70"_s);
}

void TestCashFlowMonths::accessibleChart()
{
    Fixture f;
    f.open();
    QAccessibleInterface* chart = accessibility::find(f.page, QAccessible::Chart, u"Cash In and Cash Out by month"_s);
    // On failure, the dump prints the page's accessibility tree to help find what is missing.
    QVERIFY2(chart, qPrintable(accessibility::dump(f.page)));
    // The description gives every month's figures in words.
    const QString description = chart->text(QAccessible::Description);
    // The description starts with the year, then each month's figures, with months separated by ";
    // ".
    QVERIFY(description.startsWith(u"2025. January: Cash In 0.0, Cash Out 0.3, Net -0.3, Balance 99.7; "_s));
    QVERIFY(description.contains(u"April: Cash In 2.5, Cash Out 0.0, Net 2.5, Balance 102.2"_s));
    QVERIFY(description.endsWith(u"December: Cash In 0.0, Cash Out 0.0, Net 0.0, Balance 102.2"_s));
    QCOMPARE(chart->childCount(), 12);
    // One child per month, and each child's index must map back to the same position.
    QCOMPARE(chart->indexOfChild(chart->child(4)), 4);

    // Tab reaches it; the arrows then move month to month, the focused month spoken with its figures.
    f.chart()->setFocus(Qt::TabFocusReason);
    QVERIFY(f.chart()->hasFocus());
    // The focused child is the current month, which starts at January when focus comes by Tab.
    QAccessibleInterface* focused = chart->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), u"January: Cash In 0.0, Cash Out 0.3, Net -0.3, Balance 99.7"_s);
    QVERIFY(focused->state().focused);
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(f.chart(), Qt::Key_Right);
    focused = chart->focusChild();
    QCOMPARE(focused->text(QAccessible::Name), u"April: Cash In 2.5, Cash Out 0.0, Net 2.5, Balance 102.2"_s);
    QVERIFY(focused->state().focused);
    QVERIFY(!chart->child(0)->state().focused);
    // Left from April gives group 2, March.
    QTest::keyClick(f.chart(), Qt::Key_Left);
    QCOMPARE(f.chart()->currentGroup(), 2);
    QTest::keyClick(f.chart(), Qt::Key_End);
    QCOMPARE(chart->focusChild()->text(QAccessible::Name).section(u":"_s, 0, 0), u"December"_s);
    // End jumps to 11. Right there neither wraps around nor goes past the end, and Home returns to
    // 0.
    QTest::keyClick(f.chart(), Qt::Key_Right); // stays on the last
    QCOMPARE(f.chart()->currentGroup(), 11);
    QTest::keyClick(f.chart(), Qt::Key_Home);
    QCOMPARE(f.chart()->currentGroup(), 0);
}

void TestCashFlowMonths::accessibleTable()
{
    Fixture f;
    f.open();
    QAccessibleInterface* table = accessibility::find(f.page, QAccessible::Table, u"Monthly Totals"_s);
    QVERIFY2(table, qPrintable(accessibility::dump(f.page)));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 13);
    QCOMPARE(cells->columnCount(), 5);
    QCOMPARE(cells->cellAt(12, 0)->text(QAccessible::Name), u"Total"_s);
    // Cell (3, 4) is April's Balance, so the accessible cells carry the same text as the model.
    QCOMPARE(cells->cellAt(3, 4)->text(QAccessible::Name), u"102.2"_s);
    QCOMPARE(cells->columnDescription(4), u"Balance"_s);

    // Tab reaches the table, the arrows walk its cells, and Tab leaves it.
    f.table()->setFocus(Qt::TabFocusReason);
    QVERIFY(f.table()->hasFocus());
    // Focus by Tab puts the current cell at (0, 0).
    QCOMPARE(f.table()->currentIndex(), f.table()->model()->index(0, 0));
    QTest::keyClick(f.table(), Qt::Key_Down);
    QCOMPARE(f.table()->currentIndex().row(), 1);
    QTest::keyClick(f.table(), Qt::Key_Tab);
    // Tab must leave the table instead of stepping to the next cell.
    QVERIFY(!f.table()->hasFocus());
}

void TestCashFlowMonths::wideWindows_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("beside");
    // The layout changes at 1200 px: at 1199 the widgets are stacked, and from 1200 they sit side
    // by side.
    QTest::newRow("narrow") << 1199 << false;
    QTest::newRow("wide") << 1200 << true;
    QTest::newRow("full HD") << 1920 << true;
}

void TestCashFlowMonths::wideWindows()
{
    QFETCH(int, width);
    QFETCH(bool, beside);
    Fixture f;
    f.open(QSize(width, 900));
    // Waits until the page reaches the requested width, because the resize may not have been
    // applied yet when open() returns.
    QTRY_COMPARE(f.page->width(), width);
    // Maps each widget's origin into the page's coordinates, so widgets with different parents can
    // be compared in one space.
    const auto placed = [&f](QWidget* widget) { return QRect(widget->mapTo(f.page, QPoint(0, 0)), widget->size()); };
    const QRect ring = placed(f.page->findChild<RingChart*>());
    const QRect dayTable = placed(f.page->findChild<QWidget*>(u"topCashInTable"_s));
    const QRect bars = placed(f.chart());
    const QRect totals = placed(f.table());
    if (beside) {
        QVERIFY(ring.right() < dayTable.left());
        QVERIFY(bars.right() < totals.left());
        // Overlapping vertical spans mean the bars and the totals share a row, not just a
        // left-to-right order.
        QVERIFY(bars.top() < totals.bottom() && totals.top() < bars.bottom());
    } else {
        // Stacked: each first widget ends above the point where the second one begins.
        QVERIFY(ring.bottom() < dayTable.top());
        QVERIFY(bars.bottom() < totals.top());
    }
}

QTEST_MAIN(TestCashFlowMonths)
#include "test_cash_flow_months.moc"
