/*
 * Tests ReportPageState, which loads a profile's transactions from a ledger and derives the day's
 * cash-in and cash-out totals, the top three of each type for the selected day, and the current
 * month's top lists. Each test builds a Fixture of a temporary ledger, a fixed clock and the
 * state, adds entries, calls initState to load, then drives selectDate or selectProfile and reads
 * the figures. Date picks re-filter rows already loaded, while profile selection reads the ledger
 * and the clock again. The last test calls reportFigures directly on a million rows and checks
 * that a stop request ends it with no result.
 */
#include "fakes.h"
#include "report_page_state.h"
#include "timestamp_text.h"

#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

#include <stop_token>
#include <thread>
#include <vector>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The fixed clock stands at Saturday 5 April 2025, 21:07:45.
const QDate Today(2025, 4, 5);

// Writes a moment in the ledger's date text. The defaults put it at 10:00 on a day of 2025.
QString at(int month, int day, int hour = 10, int minute = 0, int year = 2025)
{
    return timestamp_text::write(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// One row to add to the ledger in a data-driven case.
struct Entry {
    QString type;
    double amount;
    QString notes; // names the entry in the expected lists
    QString date;
};

// The exact type strings the figures count. Different case, a trailing space or another type is
// passed over, as the "other types" row shows.
const QString In = QStringLiteral("Cash In");
const QString Out = QStringLiteral("Cash Out");

} // namespace

// Registers the entry list so it can be a QTest data column.
Q_DECLARE_METATYPE(QList<Entry>)

class TestReportPageState : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyUntilInitState();
    void figures_data();
    void figures();
    void sumIsNotRounded();
    void topListsHoldTheRowsThemselves();
    void opensOnFirstProfileReturned();
    void noProfileUsesIdOne();
    void unreadableLedgerGivesEmptyFigures();
    void dismissedOrSameDatePickChangesNothing();
    void pickingTodayStoresStartOfDay();
    void datePickDoesNotReadTheLedger();
    void monthListsFollowTheClockAtLoadTime();
    void selectProfileReloads();
    void aStopEndsTheComputation();

private:
    // Members are built in declaration order, so the ledger and the clock exist before the state
    // takes references to them.
    struct Fixture {
        TempLedger ledger;
        FixedClock clock;
        ReportPageState state{ledger.db(), clock};
    };
};

void TestReportPageState::startsEmptyUntilInitState()
{
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    f.ledger.addEntry(1, In, 10, QStringLiteral("a"), at(4, 5));
    ReportPageState state(f.ledger.db(), f.clock);
    // Construction reads nothing: even with a profile and an entry in the ledger, the state holds
    // empty lists, zero totals, the clock's moment and profile id 1 until initState loads.
    QVERIFY(state.profiles().isEmpty());
    QVERIFY(state.transactions().isEmpty());
    QCOMPARE(state.totalCashIn(), 0.0);
    QCOMPARE(state.totalCashOut(), 0.0);
    QCOMPARE(state.selectedDate(), f.clock.now());
    QVERIFY(state.topCashInTransactions().isEmpty());
    QVERIFY(state.thisMonthCashInTransactions().isEmpty());
    QCOMPARE(state.selectedProfileId(), 1);

    state.initState();
    QCOMPARE(state.profiles().size(), 1);
    QCOMPARE(state.totalCashIn(), 10.0);
}

void TestReportPageState::figures_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QDate>("pick"); // a day chosen after loading; invalid: none
    QTest::addColumn<double>("totalIn");
    QTest::addColumn<double>("totalOut");
    QTest::addColumn<QStringList>("topIn");
    QTest::addColumn<QStringList>("topOut");
    QTest::addColumn<QStringList>("monthIn");
    QTest::addColumn<QStringList>("monthOut");
    const QStringList none;
    using L = QStringList;

    // Today, 5 April, has no entries, so totals and day lists are empty. The 1 and 2 April entries
    // fill the month lists, and the same day in 2024 counts nowhere because its year differs.
    QTest::newRow("no entries on the selected day")
        << QList<Entry>{{In, 100, u"apr1"_s, at(4, 1)},
                        {Out, 50, u"apr2"_s, at(4, 2)},
                        {In, 7, u"lastYear"_s, at(4, 5, 10, 0, 2024)}}
        << QDate() << 0.0 << 0.0 << none << none << L{u"apr1"_s} << L{u"apr2"_s};
    QTest::newRow("two cash in, larger first")
        << QList<Entry>{{In, 10, u"small"_s, at(4, 5)}, {In, 30, u"large"_s, at(4, 5)}} << QDate() << 40.0 << 0.0
        << L{u"large"_s, u"small"_s} << none << L{u"large"_s, u"small"_s} << none;
    // The total is 5 + 50 + 20 + 40 + 30 = 145, while each list stops at the three largest.
    QTest::newRow("five cash in, only the three largest")
        << QList<Entry>{{In, 5, u"5"_s, at(4, 5)},
                        {In, 50, u"50"_s, at(4, 5)},
                        {In, 20, u"20"_s, at(4, 5)},
                        {In, 40, u"40"_s, at(4, 5)},
                        {In, 30, u"30"_s, at(4, 5)}}
        << QDate() << 145.0 << 0.0 << L{u"50"_s, u"40"_s, u"30"_s} << none << L{u"50"_s, u"40"_s, u"30"_s} << none;
    // Ties keep ledger order: 9 leads, then the first two 7s in the order they were added. The
    // total is 7 + 9 + 7 + 7 = 30.
    QTest::newRow("equal amounts keep ledger order")
        << QList<Entry>{{Out, 7, u"first"_s, at(4, 5)},
                        {Out, 9, u"nine"_s, at(4, 5)},
                        {Out, 7, u"second"_s, at(4, 5)},
                        {Out, 7, u"third"_s, at(4, 5)}}
        << QDate() << 0.0 << 30.0 << none << L{u"nine"_s, u"first"_s, u"second"_s} << none
        << L{u"nine"_s, u"first"_s, u"second"_s};
    QTest::newRow("cash in and cash out apart")
        << QList<Entry>{{In, 3, u"in3"_s, at(4, 5)},
                        {Out, 8, u"out8"_s, at(4, 5)},
                        {In, 6, u"in6"_s, at(4, 5)},
                        {Out, 1, u"out1"_s, at(4, 5)}}
        << QDate() << 9.0 << 9.0 << L{u"in6"_s, u"in3"_s} << L{u"out8"_s, u"out1"_s} << L{u"in6"_s, u"in3"_s}
        << L{u"out8"_s, u"out1"_s};
    // Picking 15 March moves the totals and day lists to that day, while the month lists stay on
    // April, the clock's month.
    QTest::newRow("earlier month selected, month lists stay on the current month")
        << QList<Entry>{{In, 20, u"march"_s, at(3, 15)},
                        {Out, 5, u"marchOut"_s, at(3, 15, 18)},
                        {In, 30, u"april"_s, at(4, 5)}}
        << QDate(2025, 3, 15) << 20.0 << 5.0 << L{u"march"_s} << L{u"marchOut"_s} << L{u"april"_s} << none;
    // An entry dated later in the month than today is in the month lists but not in today's
    // figures.
    QTest::newRow("later in the current month than today")
        << QList<Entry>{{In, 60, u"later"_s, at(4, 20)}, {In, 10, u"today"_s, at(4, 5)}} << QDate() << 10.0 << 0.0
        << L{u"today"_s} << none << L{u"later"_s, u"today"_s} << none;
    QTest::newRow("later day selected") << QList<Entry>{{In, 60, u"later"_s, at(4, 20)}, {In, 10, u"today"_s, at(4, 5)}}
                                        << QDate(2025, 4, 20) << 60.0 << 0.0 << L{u"later"_s} << none
                                        << L{u"later"_s, u"today"_s} << none;
    // 12:05 AM is 00:05 and 12:05 PM is 12:05, both on 5 April, giving 1 + 2 = 3. The month lists
    // keep the three largest of the four entries, so am (1) drops out.
    QTest::newRow("12:05 AM and 12:05 PM belong to their own day")
        << QList<Entry>{{In, 1, u"am"_s, at(4, 5, 0, 5)},
                        {In, 2, u"pm"_s, at(4, 5, 12, 5)},
                        {In, 4, u"eve"_s, at(4, 4, 23, 55)},
                        {In, 8, u"next"_s, at(4, 6, 0, 5)}}
        << QDate() << 3.0 << 0.0 << L{u"pm"_s, u"am"_s} << none << L{u"next"_s, u"eve"_s, u"pm"_s} << none;
    // Only "ok" counts, so the total is 1. Types must match exactly, and dates in another layout,
    // on a day that does not exist, or without AM or PM are skipped.
    QTest::newRow("other types and unreadable dates passed over")
        << QList<Entry>{{u"cash in"_s, 100, u"lower"_s, at(4, 5)},
                        {u"Transfer"_s, 100, u"transfer"_s, at(4, 5)},
                        {u"Cash Out "_s, 100, u"space"_s, at(4, 5)},
                        {In, 100, u"iso"_s, QStringLiteral("2025-04-05 10:00")},
                        {In, 100, u"noDay"_s, QStringLiteral("Sat, 31 Apr 2025 10:00 AM")},
                        {Out, 100, u"noMarker"_s, QStringLiteral("Sat, 5 Apr 2025 10:00")},
                        {In, 1, u"ok"_s, at(4, 5)}}
        << QDate() << 1.0 << 0.0 << L{u"ok"_s} << none << L{u"ok"_s} << none;
    // A leading zero, a weekday that disagrees with the date, and a five-digit year 02025 with
    // trailing text all read as 5 April 2025. 12025 is another year, so the total is 3 + 2 + 1 =
    // 6.
    QTest::newRow("other forms the reader accepts count")
        << QList<Entry>{{In, 3, u"leadingZero"_s, u"Sat, 05 Apr 2025 10:00 AM"_s},
                        {In, 2, u"wrongWeekday"_s, u"Mon, 5 Apr 2025 10:00 PM"_s},
                        {In, 1, u"fiveDigitYear"_s, u"Sat, 5 Apr 02025 11:59 PM and more"_s},
                        {In, 4, u"otherYear"_s, u"Sat, 5 Apr 12025 10:00 AM"_s}}
        << QDate() << 6.0 << 0.0 << L{u"leadingZero"_s, u"wrongWeekday"_s, u"fiveDigitYear"_s} << none
        << L{u"leadingZero"_s, u"wrongWeekday"_s, u"fiveDigitYear"_s} << none;
    // Amounts are ranked by value, so the order is 2, 0, -50, and the total is -50 + 0 + 2 = -48.
    QTest::newRow("negative amount ranks last")
        << QList<Entry>{{In, -50, u"negative"_s, at(4, 5)}, {In, 0, u"zero"_s, at(4, 5)}, {In, 2, u"two"_s, at(4, 5)}}
        << QDate() << -48.0 << 0.0 << L{u"two"_s, u"zero"_s, u"negative"_s} << none
        << L{u"two"_s, u"zero"_s, u"negative"_s} << none;
}

void TestReportPageState::figures()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(QDate, pick);
    Fixture f;
    f.ledger.db().createProfile(QStringLiteral("Default"));
    for (const Entry& e : entries)
        f.ledger.addEntry(1, e.type, e.amount, e.notes, e.date);
    f.state.initState();
    // An invalid date means no pick, leaving today selected.
    if (pick.isValid())
        f.state.selectDate(pick);

    QTEST(f.state.totalCashIn(), "totalIn");
    QTEST(f.state.totalCashOut(), "totalOut");
    QTEST(notesOf(f.state.topCashInTransactions()), "topIn");
    QTEST(notesOf(f.state.topCashOutTransactions()), "topOut");
    QTEST(notesOf(f.state.thisMonthCashInTransactions()), "monthIn");
    QTEST(notesOf(f.state.thisMonthCashOutTransactions()), "monthOut");
}

void TestReportPageState::sumIsNotRounded()
{
    Fixture f;
    // No profile is created here, so the state reads profile id 1, as noProfileUsesIdOne shows.
    f.ledger.addEntry(1, In, 0.1, {}, at(4, 5, 9));
    f.ledger.addEntry(1, In, 0.2, {}, at(4, 5, 11));
    f.state.initState();
    // The sum is exact and not rounded: 0.1 + 0.2 is 0.3, not the double 0.30000000000000004.
    // QCOMPARE would compare doubles fuzzily.
    QVERIFY(f.state.totalCashIn() == 0.3);
    QCOMPARE(f.state.exactCashIn().text(), QStringLiteral("0.3"));
    f.ledger.addEntry(1, In, 0.0001, {}, at(4, 5, 12));
    // selectProfile reloads from the ledger, so the 0.0001 added after the first load is summed.
    f.state.selectProfile(1);
    QCOMPARE(f.state.exactCashIn().text(), QStringLiteral("0.3001"));
}

void TestReportPageState::topListsHoldTheRowsThemselves()
{
    Fixture f;
    f.ledger.addEntry(1, In, 5, QStringLiteral("a"), at(4, 5));
    f.ledger.addEntry(1, In, 9, QStringLiteral("b"), at(4, 5));
    f.state.initState();
    const RowList& all = f.state.transactions();
    QCOMPARE(all.size(), 2);
    // The top list holds the loaded rows themselves. "b" (9), second in ledger order, leads the
    // list, and "a" (5) follows it.
    QVERIFY(f.state.topCashInTransactions()[0].record() == all[1].record());
    QVERIFY(f.state.topCashInTransactions()[1].record() == all[0].record());
    QVERIFY(f.state.thisMonthCashInTransactions()[0].record() == all[1].record());
}

void TestReportPageState::opensOnFirstProfileReturned()
{
    Fixture f;
    DatabaseHelper& db = f.ledger.db();
    const qint64 first = db.createProfile(QStringLiteral("Default")).value_or(0);
    const qint64 business = db.createProfile(QStringLiteral("Business")).value_or(0);
    const qint64 home = db.createProfile(QStringLiteral("Home")).value_or(0);
    // With the first profile deleted, its entry is left orphaned. The load opens on the first
    // remaining profile, Business, and the orphan's 1000 is not counted.
    QVERIFY(deleteProfile(db, first));
    f.ledger.addEntry(first, In, 1000, QStringLiteral("orphan"), at(4, 5));
    f.ledger.addEntry(business, In, 10, QStringLiteral("business"), at(4, 5));
    f.ledger.addEntry(home, In, 20, QStringLiteral("home"), at(4, 5));

    QSignalSpy changed(&f.state, &ReportPageState::changed);
    f.state.initState();
    QCOMPARE(f.state.profiles().size(), 2);
    QCOMPARE(f.state.selectedProfileId(), business);
    QCOMPARE(f.state.totalCashIn(), 10.0);
    QCOMPARE(notesOf(f.state.topCashInTransactions()), QStringList{QStringLiteral("business")});
    QVERIFY(!changed.isEmpty());
}

void TestReportPageState::noProfileUsesIdOne()
{
    Fixture f;
    // With no profile rows, the state uses id 1 and reads only that id's entries, so the id 2
    // entry is left out.
    f.ledger.addEntry(1, In, 10, QStringLiteral("one"), at(4, 5));
    f.ledger.addEntry(2, In, 20, QStringLiteral("two"), at(4, 5));
    f.state.initState();
    QVERIFY(f.state.profiles().isEmpty());
    QCOMPARE(f.state.selectedProfileId(), 1);
    QCOMPARE(f.state.totalCashIn(), 10.0);
    QCOMPARE(notesOf(f.state.thisMonthCashInTransactions()), QStringList{QStringLiteral("one")});
}

void TestReportPageState::unreadableLedgerGivesEmptyFigures()
{
    ConsoleCapture console;
    FixedClock clock;
    DatabaseHelper db([] { return QString(); }); // no documents folder: every read fails
    ReportPageState state(db, clock);
    state.initState();
    QVERIFY(state.profiles().isEmpty());
    QCOMPARE(state.selectedProfileId(), 1);
    QVERIFY(state.transactions().isEmpty());
    QCOMPARE(state.totalCashIn(), 0.0);
    QVERIFY(state.topCashOutTransactions().isEmpty());
    QVERIFY(state.thisMonthCashInTransactions().isEmpty());
    // The failed read is logged rather than raised, so the check looks at the captured console
    // output.
    QVERIFY(!console.startingWith(QStringLiteral("Error fetching transactions: ")).isEmpty());
}

void TestReportPageState::dismissedOrSameDatePickChangesNothing()
{
    Fixture f;
    f.ledger.addEntry(1, In, 10, {}, at(3, 2));
    f.state.initState();
    QSignalSpy changed(&f.state, &ReportPageState::changed);

    // nullopt stands for a dismissed picker: the selected moment stays the clock's and no change
    // is signalled.
    f.state.selectDate(std::nullopt);
    QCOMPARE(f.state.selectedDate(), f.clock.now());
    QCOMPARE(changed.count(), 0);

    f.state.selectDate(QDate(2025, 3, 2));
    // A picked day is stored at midnight.
    QCOMPARE(f.state.selectedDate(), QDateTime(QDate(2025, 3, 2), QTime(0, 0)));
    QCOMPARE(f.state.totalCashIn(), 10.0);
    changed.clear();
    // Picking the day already selected signals no change.
    f.state.selectDate(QDate(2025, 3, 2));
    QCOMPARE(changed.count(), 0);
}

void TestReportPageState::pickingTodayStoresStartOfDay()
{
    Fixture f;
    f.ledger.addEntry(1, Out, 4, {}, at(4, 5, 8));
    f.state.initState();
    QSignalSpy changed(&f.state, &ReportPageState::changed);
    // Picking today replaces the clock's 21:07:45 with midnight, which is a different moment, so
    // changed fires.
    f.state.selectDate(Today);
    QCOMPARE(f.state.selectedDate(), QDateTime(Today, QTime(0, 0)));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(f.state.totalCashOut(), 4.0);
    QCOMPARE(f.state.topCashOutTransactions().size(), 1);
}

void TestReportPageState::datePickDoesNotReadTheLedger()
{
    Fixture f;
    f.ledger.addEntry(1, In, 10, QStringLiteral("loaded"), at(4, 2));
    f.state.initState();
    // Added after the load. The pick below only re-filters the loaded rows, so the 99 is never
    // seen.
    f.ledger.addEntry(1, In, 99, QStringLiteral("added later"), at(4, 2));
    f.state.selectDate(QDate(2025, 4, 2));
    QCOMPARE(f.state.totalCashIn(), 10.0);
    QCOMPARE(notesOf(f.state.topCashInTransactions()), QStringList{QStringLiteral("loaded")});
}

void TestReportPageState::monthListsFollowTheClockAtLoadTime()
{
    Fixture f;
    f.ledger.addEntry(1, In, 10, QStringLiteral("april"), at(4, 5));
    f.ledger.addEntry(1, Out, 20, QStringLiteral("may"), at(5, 1));
    f.state.initState();
    QCOMPARE(notesOf(f.state.thisMonthCashInTransactions()), QStringList{QStringLiteral("april")});

    // The month turns while the screen stays open: a date pick keeps the month lists.
    f.clock.moment = QDateTime(QDate(2025, 5, 1), QTime(0, 1));
    f.state.selectDate(QDate(2025, 5, 1));
    QCOMPARE(notesOf(f.state.thisMonthCashInTransactions()), QStringList{QStringLiteral("april")});
    QVERIFY(f.state.thisMonthCashOutTransactions().isEmpty());
    // The pick itself did re-filter: 1 May's cash out of 20 is now the day's total.
    QCOMPARE(f.state.totalCashOut(), 20.0);

    // The next load reads the clock again.
    f.state.selectProfile(1);
    QVERIFY(f.state.thisMonthCashInTransactions().isEmpty());
    QCOMPARE(notesOf(f.state.thisMonthCashOutTransactions()), QStringList{QStringLiteral("may")});
}

void TestReportPageState::selectProfileReloads()
{
    Fixture f;
    DatabaseHelper& db = f.ledger.db();
    const qint64 personal = db.createProfile(QStringLiteral("Default")).value_or(0);
    const qint64 business = db.createProfile(QStringLiteral("Business")).value_or(0);
    f.ledger.addEntry(personal, In, 10, QStringLiteral("personal"), at(4, 1));
    f.ledger.addEntry(business, Out, 30, QStringLiteral("business"), at(4, 1));
    f.state.initState();
    f.state.selectDate(QDate(2025, 4, 1));
    QCOMPARE(f.state.totalCashIn(), 10.0);

    QSignalSpy changed(&f.state, &ReportPageState::changed);
    // A nullopt profile leaves the selection and figures as they were and signals nothing.
    f.state.selectProfile(std::nullopt);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.state.selectedProfileId(), personal);

    // This entry is read because selectProfile reloads. The 1 April pick carries over to the new
    // profile, so cash out is 30 + 5 = 35.
    f.ledger.addEntry(business, Out, 5, QStringLiteral("fresh"), at(4, 1));
    f.state.selectProfile(business);
    QCOMPARE(f.state.selectedProfileId(), business);
    QCOMPARE(f.state.selectedDate(), QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    QCOMPARE(f.state.totalCashIn(), 0.0);
    QCOMPARE(f.state.totalCashOut(), 35.0);
    QCOMPARE(notesOf(f.state.topCashOutTransactions()),
             (QStringList{QStringLiteral("business"), QStringLiteral("fresh")}));
    QVERIFY(f.state.thisMonthCashInTransactions().isEmpty());
    QVERIFY(!changed.isEmpty());
}

void TestReportPageState::aStopEndsTheComputation()
{
    // A million entries, all of the selected day: every one is read and summed.
    TempLedger ledger;
    const qint64 profile = ledger.db().createProfile(u"Default"_s).value_or(0);
    sqlite3* file = nullptr;
    QCOMPARE(sqlite3_open(ledger.filePath().toUtf8().constData(), &file), SQLITE_OK);
    // The recursive query yields i from 1 to 1000 and inserts one row each with amount i, Cash In
    // for even i and Cash Out for odd i, all at 10:00 today.
    const QByteArray sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO transactions (type, amount, notes, date, profileId) "
                           "SELECT CASE i % 2 WHEN 0 THEN 'Cash In' ELSE 'Cash Out' END, i, 'n', '"
                           + at(4, 5).toUtf8() + "', " + QByteArray::number(profile) + " FROM n";
    QCOMPARE(sqlite3_exec(file, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(file);
    // Copying the 1000 loaded rows 1000 times and joining them gives a million rows without a
    // million inserts.
    const std::vector<RowList> parts(1000, ledger.db().getTransactions(profile));
    const RowList rows = RowList::joined(parts);
    QCOMPARE(rows.size(), 1'000'000);

    // Run to the end, each type's day and month lists hold three rows.
    const std::optional<ReportFigures> whole = reportFigures(rows, Today, true, Today);
    QVERIFY(whole);
    QCOMPARE(whole->day.cashIn.size(), 3);
    QCOMPARE(whole->month->cashOut.size(), 3);

    // Stopped on its way, it ends with nothing rather than run to the end.
    std::stop_source stop;
    // The result starts out equal to the full figures, so an empty value after join can only come
    // from the stopped call.
    std::optional<ReportFigures> stopped = whole;
    std::thread computing([&] { stopped = reportFigures(rows, Today, true, Today, stop.get_token()); });
    stop.request_stop();
    computing.join();
    QVERIFY(!stopped);
}

QTEST_GUILESS_MAIN(TestReportPageState)
#include "test_report_page_state.moc"
