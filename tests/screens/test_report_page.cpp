/*
 * Exercises the report page through its widgets: each test builds a Fixture, fills its ledger with
 * entries stamped by at(), calls open(), then reads back what the page shows: table cells, the
 * ring chart's drawn sections and empty text, the date button and the profile selector. The
 * Fixture helpers find widgets by object name or exact label text under the page, so they give
 * nullptr or an empty list when a widget is missing or hidden. A new day is chosen through pick(),
 * which answers the modal date picker and then calls settle(), so later reads see the page
 * rebuilt. amountsAsMoney changes the process-wide default locale and sets it back to C at its
 * end.
 */
#include "fakes.h"
#include "modal_dialog.h"
#include "report.h"
#include "report_fixture.h"
#include "report_page_state.h"
#include "ring_chart.h"
#include "theme.h"
#include "timestamp_text.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace tilvex;
using namespace tilvex::testing;

namespace {

// The colours that chart sections and month headings are compared against: Green for the cash-in
// side, Red for the cash-out side.
const QColor Green(0x4C, 0xAF, 0x50);
const QColor Red(0xF4, 0x43, 0x36);
// Entry types as the ledger stores them; each test puts an entry on the cash-in or cash-out side
// by passing one of these to addEntry.
const QString In = QStringLiteral("Cash In");
const QString Out = QStringLiteral("Cash Out");

// Gives the ledger's stored text for a whole hour on a day of the fixture clock's year, 10:00 by
// default, so a test only has to choose the month and the day.
QString at(int month, int day, int hour = 10)
{
    return timestamp_text::write(QDateTime(QDate(2025, month, day), QTime(hour, 0)));
}

// The seams a page needs, a fresh ledger, and a window to host the page.
// The clock stands at Saturday 5 April 2025, 21:07:45.
struct Fixture : ReportFixture {
    // Returns one copy of text for each label whose text matches exactly and which is visible
    // relative to the page, so its size counts the placeholders the user can see; hidden labels
    // with the same text are not counted.
    QStringList visibleTexts(const QString& text) const
    {
        QStringList found;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == text && label->isVisibleTo(page))
                found.append(label->text());
        return found;
    }
    QTableView* table(const char* name) const
    {
        // A table is found through its named holder widget, not by its own name; a missing holder
        // gives nullptr.
        auto* holder = page->findChild<QWidget*>(QString::fromLatin1(name));
        return holder ? holder->findChild<QTableView*>() : nullptr;
    }
    // The cells of a table, row by row, as "amount|notes".
    QStringList cells(const char* name) const
    {
        QTableView* view = table(name);
        QStringList lines;
        // A missing or hidden table gives an empty list, so a table that has been replaced by its
        // placeholder compares equal to QStringList().
        if (!view || !view->isVisibleTo(page))
            return lines;
        // Only columns 0 and 1 are read. An empty notes cell leaves a trailing bar, as in
        // "250.0|".
        for (int r = 0; r < view->model()->rowCount(); ++r)
            lines.append(view->model()->index(r, 0).data().toString() + u'|'
                         + view->model()->index(r, 1).data().toString());
        return lines;
    }
    RingChart* chart() const { return page->findChild<RingChart*>(); }
    QPushButton* dateButton() const { return page->findChild<QPushButton*>(QStringLiteral("dateButton")); }
    QComboBox* selector() const { return page->findChild<QComboBox*>(QStringLiteral("profileSelector")); }
    QLabel* label(const QString& text) const
    {
        // Returns the first label whose text equals text exactly, visible or not; nullptr when
        // there is none.
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == text)
                return l;
        return nullptr;
    }

    // Presses the date button and answers the picker: a day, or Cancel when there is none.
    void pick(std::optional<QDate> day)
    {
        // The picker must be open right after the click, with no event-loop wait in between, since
        // exactly one open dialog is checked next.
        QTest::mouseClick(dateButton(), Qt::LeftButton);
        const auto dialogs = ModalDialog::openDialogs(&window);
        QVERIFY(dialogs.size() == 1);
        ModalDialog* dialog = dialogs.first();
        // With no day, the calendar is left as it stands and Cancel is pressed instead of OK.
        if (day)
            dialog->findChild<QCalendarWidget*>()->setSelectedDate(*day);
        // Buttons are matched by their text, and every button with the wanted text is clicked.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == (day ? QStringLiteral("OK") : QStringLiteral("Cancel")))
                QTest::mouseClick(button, Qt::LeftButton);
        // Waits until the dialog has closed; settle() then lets the page rebuild for the new day
        // before the caller reads it.
        QTRY_VERIFY(ModalDialog::openDialogs(&window).isEmpty());
        settle();
    }
};

} // namespace

class TestReportPage : public QObject {
    Q_OBJECT

private slots:
    void emptyProfileShowsNoData();
    void noProfilesLeavesSelectorEmptyAndClosed();
    void chartSections_data();
    void chartSections();
    void tablesShowAmountTextAndNotes();
    void pickingAnEarlierDay();
    void dismissingThePickerChangesNothing();
    void choosingAnotherProfile();
    void chartTitlesFollowTheTheme();
    void aDayWithoutEntriesSaysSo();
    void amountsAsMoney();
};

void TestReportPage::aDayWithoutEntriesSaysSo()
{
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    f.ledger.addEntry(1, Out, 20, QStringLiteral("march"), at(3, 15));
    f.open();
    // Today has no entries: the chart's place says so, in its middle.
    QVERIFY(f.chart()->drawnSections().isEmpty());
    QCOMPARE(f.chart()->emptyText(), QStringLiteral("No entries on this day."));
    // The chart is grabbed once with its message and once with the message cleared. The two images
    // must differ, which shows the text is painted and not only stored.
    const QImage blank = f.chart()->grab().toImage();
    f.chart()->setEmptyText({});
    QVERIFY(f.chart()->grab().toImage() != blank); // the text is drawn
    // Selects the day on the page's state object directly, without the picker; settle() lets the
    // chart redraw before it is read.
    f.page->findChild<ReportPageState*>()->selectDate(QDate(2025, 3, 15));
    f.settle();
    // A day with entries draws its ring instead.
    QCOMPARE(f.chart()->drawnSections().size(), 1);
    QCOMPARE(f.chart()->emptyText(), QString());
}

void TestReportPage::amountsAsMoney()
{
    Fixture f;
    // US English makes the grouped form use commas as separators. The default is set back to C at
    // the end, so the tests that follow see plain numbers.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    f.ledger.db().createProfile(QStringLiteral("Default"));
    // An amount above a million. In its plain form the table and the caption show it without
    // separators; once money format is on, both day and month tables and the caption gain group
    // separators.
    f.ledger.addEntry(1, In, 1262040.95, QStringLiteral("sale"), at(4, 5));
    f.open();
    QCOMPARE(f.cells("topCashInTable"), QStringList{QStringLiteral("1262040.95|sale")});
    QCOMPARE(f.chart()->drawnSections().first().title, QStringLiteral("Cash In\n1262040.95"));
    // The flag is turned on with the page already open, so the page has to follow it without being
    // reopened.
    f.moneyFormat.setOn(true);
    QCOMPARE(f.cells("topCashInTable"), QStringList{QStringLiteral("1,262,040.95|sale")});
    QCOMPARE(f.cells("monthCashInTable"), QStringList{QStringLiteral("1,262,040.95|sale")});
    QCOMPARE(f.chart()->drawnSections().first().title, QStringLiteral("Cash In\n1,262,040.95"));
    QLocale::setDefault(QLocale::c());
}

void TestReportPage::emptyProfileShowsNoData()
{
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    f.open();
    // Four placeholders, one for each of the day's and the month's cash-in and cash-out tables;
    // tablesShowAmountTextAndNotes counts a single one when only the day's cash-out table is
    // empty.
    QCOMPARE(f.visibleTexts(QStringLiteral("No data available")).size(), 4);
    QVERIFY(f.chart()->drawnSections().isEmpty());
    QCOMPARE(f.selector()->count(), 1);
    QCOMPARE(f.selector()->currentText(), QStringLiteral("Default"));
    QVERIFY(f.selector()->isEnabled());
}

void TestReportPage::noProfilesLeavesSelectorEmptyAndClosed()
{
    Fixture f;
    // No profile row exists, yet the table still shows this entry: the selector is empty and
    // disabled while the page reads profile 1.
    f.ledger.addEntry(1, In, 5, {}, at(4, 5)); // profile 1 is read even though no profile exists
    f.open();
    QCOMPARE(f.selector()->count(), 0);
    QVERIFY(!f.selector()->isEnabled());
    QCOMPARE(f.selector()->accessibleName(), QStringLiteral("Select Profile"));
    QCOMPARE(f.dateButton()->text(), QStringLiteral("5 Apr 2025"));
    QVERIFY(f.dateButton()->isEnabled());
    // The table writes the amount with one decimal, "5.0", while the chart captions use two, as
    // chartSections checks.
    QCOMPARE(f.cells("topCashInTable"), QStringList{QStringLiteral("5.0|")});
}

void TestReportPage::chartSections_data()
{
    // Each row gives the day's amounts for each side and the sections expected in drawing order,
    // cash in before cash out.
    QTest::addColumn<QList<double>>("cashIn"); // amounts entered on the selected day
    QTest::addColumn<QList<double>>("cashOut");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<QColor>>("colors");

    QTest::newRow("cash out only: one red section")
        << QList<double>{} << QList<double>{40, 2.5} << QStringList{QStringLiteral("Cash Out\n42.50")}
        << QList<QColor>{Red};
    // In double arithmetic 0.1 + 0.2 is not exactly 0.3; the caption must still read "0.30".
    QTest::newRow("0.1 + 0.2 shows two decimals")
        << QList<double>{0.1, 0.2} << QList<double>{} << QStringList{QStringLiteral("Cash In\n0.30")}
        << QList<QColor>{Green};
    // The caption rounds the exact sum 1000.005, not the double just below it.
    QTest::newRow("both, cash in first") << QList<double>{250} << QList<double>{1000.005}
                                         << QStringList{QStringLiteral("Cash In\n250.00"),
                                                        QStringLiteral("Cash Out\n1000.01")}
                                         << QList<QColor>{Green, Red};
}

void TestReportPage::chartSections()
{
    QFETCH(QList<double>, cashIn);
    QFETCH(QList<double>, cashOut);
    QFETCH(QStringList, titles);
    QFETCH(QList<QColor>, colors);
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    for (double amount : cashIn)
        f.ledger.addEntry(1, In, amount, {}, at(4, 5));
    for (double amount : cashOut)
        f.ledger.addEntry(1, Out, amount, {}, at(4, 5));
    // An entry on the following day. Had it been counted, the cash-in section would show 1000
    // more, or would appear in the cash-out-only row.
    f.ledger.addEntry(1, In, 1000, {}, at(4, 6)); // another day: not in the chart
    f.open();

    const auto drawn = f.chart()->drawnSections();
    QCOMPARE(drawn.size(), titles.size());
    for (int i = 0; i < drawn.size(); ++i) {
        QCOMPARE(drawn[i].title, titles[i]);
        QCOMPARE(drawn[i].color, colors[i]);
    }
    // A single section has to close the whole ring, 360 degrees.
    if (drawn.size() == 1)
        QCOMPARE(drawn[0].sweepDegrees, 360.0);
    // A ring, not a pie, drawn whole within its place, its sections told apart by a gap.
    const RingChart* chart = f.chart();
    QVERIFY(chart->isVisible());
    QVERIFY(chart->holeRadius() > 0);
    // The hole radius plus the section thickness is the outer radius; it has to fit within half
    // the smaller side, or the ring would be clipped.
    QVERIFY(chart->holeRadius() + chart->sectionThickness() <= std::min(chart->width(), chart->height()) / 2.0);
    QVERIFY(chart->gap() > 0);
}

void TestReportPage::tablesShowAmountTextAndNotes()
{
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    f.ledger.addEntry(1, In, 12.5, QStringLiteral("Salary"), at(4, 5));
    f.ledger.addEntry(1, In, 250, QString(), at(4, 5)); // emptied in the edit form
    // Inserted as a raw row with a null notes value, without going through addEntry, so the table
    // has to show a null note as an empty cell: "3.0|". Its day falls in the clock's month but not
    // on the clock's day.
    f.ledger.db().insertTransaction(
        Row::fromPairs({{"type", Out}, {"amount", 3.0}, {"notes", QVariant()}, {"date", at(4, 2)}, {"profileId", 1}}));
    f.open();

    // Rows run from the largest amount down: 250 comes before 12.5.
    QCOMPARE(f.cells("topCashInTable"), (QStringList{QStringLiteral("250.0|"), QStringLiteral("12.5|Salary")}));
    QCOMPARE(f.cells("monthCashInTable"), (QStringList{QStringLiteral("250.0|"), QStringLiteral("12.5|Salary")}));
    QCOMPARE(f.cells("monthCashOutTable"), QStringList{QStringLiteral("3.0|")});
    QCOMPARE(f.visibleTexts(QStringLiteral("No data available")).size(), 1); // the day's cash out

    QTableView* view = f.table("topCashInTable");
    // For as long as it lives, the tester checks the table's model for consistency and reports any
    // failure through QtTest.
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Notes"));
    QVERIFY(!view->horizontalHeader()->isHidden());
    QCOMPARE(view->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The first cell is current, so that the arrows and a screen reader start there.
    QCOMPARE(view->currentIndex(), view->model()->index(0, 0));
    // The whole table shows: the page scrolls, not the table.
    QVERIFY(view->height() >= view->horizontalHeader()->height() + view->verticalHeader()->length());

    // The month heading names the clock's month. It is coloured like its side of the chart and is
    // bold.
    QLabel* inHeading = f.label(QStringLiteral("April Top 3 Cash In"));
    QVERIFY(inHeading);
    QCOMPARE(inHeading->palette().color(QPalette::WindowText), Green);
    QVERIFY(inHeading->font().bold());
    QLabel* outHeading = f.label(QStringLiteral("April Top 3 Cash Out"));
    QVERIFY(outHeading);
    QCOMPARE(outHeading->palette().color(QPalette::WindowText), Red);
}

void TestReportPage::pickingAnEarlierDay()
{
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    f.ledger.addEntry(1, In, 20, QStringLiteral("march"), at(3, 15));
    f.ledger.addEntry(1, In, 30, QStringLiteral("april"), at(4, 5));
    f.open();

    // Opens the picker once to check where it starts and its range, then closes it with finish()
    // so that pick() finds a single dialog when it opens the picker again.
    QTest::mouseClick(f.dateButton(), Qt::LeftButton);
    const auto dialogs = ModalDialog::openDialogs(&f.window);
    QCOMPARE(dialogs.size(), 1);
    auto* calendar = dialogs.first()->findChild<QCalendarWidget*>();
    QCOMPARE(calendar->selectedDate(), QDate(2025, 4, 5));
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2101, 1, 1));
    dialogs.first()->finish();

    // The day tables and the chart follow the picked day, while the month tables stay on the
    // clock's month.
    f.pick(QDate(2025, 3, 15));
    QCOMPARE(f.dateButton()->text(), QStringLiteral("15 Mar 2025"));
    QCOMPARE(f.cells("topCashInTable"), QStringList{QStringLiteral("20.0|march")});
    QCOMPARE(f.chart()->drawnSections().first().title, QStringLiteral("Cash In\n20.00"));
    // The month headings and lists stay on the clock's month.
    QVERIFY(f.label(QStringLiteral("April Top 3 Cash In")));
    QCOMPARE(f.cells("monthCashInTable"), QStringList{QStringLiteral("30.0|april")});
}

void TestReportPage::dismissingThePickerChangesNothing()
{
    Fixture f;
    // No profile is created: the page still reads profile 1, and pressing Cancel has to leave both
    // the day and its table as they were.
    f.ledger.addEntry(1, Out, 7, QStringLiteral("taxi"), at(4, 5));
    f.open();
    f.pick(std::nullopt);
    QCOMPARE(f.dateButton()->text(), QStringLiteral("5 Apr 2025"));
    QCOMPARE(f.cells("topCashOutTable"), QStringList{QStringLiteral("7.0|taxi")});
}

void TestReportPage::choosingAnotherProfile()
{
    Fixture f;
    DatabaseHelper& db = f.ledger.db();
    const qint64 personal = db.createProfile(QStringLiteral("Default")).value_or(0);
    const qint64 business = db.createProfile(QStringLiteral("Business")).value_or(0);
    f.ledger.addEntry(personal, In, 1, QStringLiteral("pocket money"), at(4, 1));
    f.ledger.addEntry(business, Out, 900, QStringLiteral("rent"), at(4, 1));
    f.open();
    // Picks the day both entries share, so that each profile has something in its day tables.
    f.pick(QDate(2025, 4, 1));
    QCOMPARE(f.cells("topCashInTable"), QStringList{QStringLiteral("1.0|pocket money")});

    f.selector()->setFocus();
    // Down on the focused combo box moves to the next profile; settle() lets the page reload its
    // data for that profile.
    QTest::keyClick(f.selector(), Qt::Key_Down);
    QCOMPARE(f.selector()->currentText(), QStringLiteral("Business"));
    f.settle();
    // The picked day is kept across the change of profile.
    QCOMPARE(f.dateButton()->text(), QStringLiteral("1 Apr 2025"));
    QCOMPARE(f.visibleTexts(QStringLiteral("No data available")).size(), 2); // neither list of cash in
    QCOMPARE(f.cells("topCashOutTable"), QStringList{QStringLiteral("900.0|rent")});
    QCOMPARE(f.cells("monthCashOutTable"), QStringList{QStringLiteral("900.0|rent")});
    const auto drawn = f.chart()->drawnSections();
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(drawn[0].color, Red);
}

void TestReportPage::chartTitlesFollowTheTheme()
{
    Fixture f;
    // No profile row is created; the entry alone gives the chart one section with a title whose
    // colour can be read.
    f.ledger.addEntry(1, In, 5, {}, at(4, 5));
    // As the application shell does: the theme is applied, then the notifier tells the screens.
    const auto switchTheme = [&f](bool dark) {
        applyTheme(*qApp, dark);
        f.theme.setDarkMode(dark);
    };
    switchTheme(true);
    f.open();
    // The title colour has to follow every switch of theme, in both directions, without the page
    // being reopened.
    QCOMPARE(f.chart()->titleColor(), QColor(0xFF, 0xEB, 0x3B));
    switchTheme(false);
    QCOMPARE(f.chart()->titleColor(), QColor(0x00, 0x00, 0x00));
    switchTheme(true);
    QCOMPARE(f.chart()->titleColor(), QColor(0xFF, 0xEB, 0x3B));
}

QTEST_MAIN(TestReportPage)
#include "test_report_page.moc"
