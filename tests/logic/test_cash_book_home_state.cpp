/*
 * Checks CashBookHomeState end to end on real SQLite ledgers: the start sequence, choosing and
 * creating profiles, the period filters and picked day ranges, clock changes, in-memory updates
 * after saving or deleting entries, failure messages and form checks. Most slots build a Home,
 * which ties a temporary ledger, a fixed clock and a history to one state. They fill the ledger
 * directly, then call start(), so that initState runs and the event loop turns until loading ends.
 * After that each slot drives the state and its shown() projection and compares notes, ids and
 * totals, with the newest insertion listed first. main pins the process to Berlin time before
 * anything reads the zone, LocalZone switches it for a stretch, and EntryReads counts entry
 * queries through an SQLite hook.
 */
#include "amount_text.h"
#include "cash_book_home_state.h"
#include "database_helper.h"
#include "entry_rules.h"
#include "fakes.h"
#include "period_filter.h"
#include "timestamp_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <ctime>
#include <string_view>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// A ledger in a temporary folder and a home state on it, with the clock fixed.
struct Home {
    // When no moment is given, the clock keeps FixedClock's own default moment. Slots that depend
    // on the calendar pass one built with local(), so that periods are computed from a known
    // wall-clock time.
    explicit Home(const QDateTime& now = FixedClock().moment)
        : clock(now)
        , state(ledger.db(), clock, history)
    {
    }

    // Runs the start sequence as the first turns of the event loop do; true once it finished.
    bool start()
    {
        // initState alone only schedules the work, as startSequenceOnNewFile shows. qWaitFor keeps
        // processing events until isLoading turns false, and returns false if that does not happen
        // before its timeout; callers turn that false into a failure with QVERIFY.
        state.initState();
        return QTest::qWaitFor([this] { return !state.isLoading(); });
    }

    // The id of "Default", creating it when the ledger has none yet.
    qint64 defaultId() { return ledger.db().getDefaultProfile()["id"].toInteger(); }

    // Members are constructed in declaration order, so the ledger, clock and history exist before
    // state is built on them. Moving state above them would hand it objects not yet built.
    // Destruction runs in reverse, so state goes first.
    TempLedger ledger;
    // Slots move the present by assigning clock.moment. The state uses the new moment at its next
    // period press or save.
    FixedClock clock;
    LedgerHistory history;
    CashBookHomeState state;
};

// Keeps the rows' order, so comparing this list checks the order of the profiles as well as their
// names.
QStringList namesOf(const RowList& profiles)
{
    QStringList names;
    for (const RowView row : profiles)
        names.append(row["name"].toString());
    return names;
}

// Qt::LocalTime makes the result follow whatever zone TZ names at the time of the call: Berlin,
// unless a LocalZone is alive. Seconds default to zero, which matches entry dates that carry only
// minutes.
QDateTime local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

// Runs a stretch of a test in another local zone; Berlin comes back at the end.
class LocalZone {
public:
    // The destructor restores Berlin rather than the zone found on entry, matching main. Copying
    // is deleted, so each object restores exactly once.
    explicit LocalZone(const char* zone) { set(zone); }
    ~LocalZone() { set("Europe/Berlin"); }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    // tzset makes the C runtime read TZ again. Without it, the new value would not reach the
    // local-time conversions made later in the process.
    static void set(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
};

} // namespace

// The whole executable runs in Berlin time (see main), so that the days on
// which the clocks change are real days of the local zone.
class TestCashBookHomeState : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this once before the other slots, and a failure in it skips them all. A missing zone
    // database therefore stops the run instead of failing many period checks with confusing
    // bounds.
    void initTestCase();

    void startSequenceOnNewFile();
    // Each *_data slot fills a table that Qt reads before calling the slot of the same name once
    // per row. QFETCH takes that row's columns.
    void startSequenceOnExistingFile_data();
    void startSequenceOnExistingFile();
    void defaultSelectedAgainAfterLoadingProfiles();
    void profileWithoutEntriesHasZeroTotals();
    void otherTypesListedButInNeitherTotal();
    void lastInsertedFirstWhateverItsDate();
    void choosingAProfileListsItsEntriesOfThePeriod();
    void aSaveKeepsThePeriodApplied();

    // Period slots: the bounds of each label, which entry dates a label lists, behaviour around
    // daylight-saving changes, "All", the order and sums of the filtered list, unreadable dates,
    // and picked day ranges.
    void periodBounds_data();
    void periodBounds();
    void periodMembership_data();
    void periodMembership();
    void dailyWhenTheClocksSkipMidnight();
    void localInstantsExactAroundClockChanges();
    void allLeavesBoundsAlone();
    void filteredListKeepsOrderAndTotalsAreItsSums();
    void malformedDateOnlyInAll_data();
    void malformedDateOnlyInAll();
    void customRange();

    // Failures while opening the ledger during the start sequence.
    void openingFailureIsReported_data();
    void openingFailureIsReported();

    // Entry-change slots: how often entries are read, in-memory updates compared with a fresh
    // reading, another writer on the same file, a refused delete, and the checks of the entry and
    // profile forms.
    void startReadsTheEntriesOnce();
    void entryChangesShowWhatAReloadShows_data();
    void entryChangesShowWhatAReloadShows();
    void anotherWriterMeansAFullRead();
    void failedDeleteKeepsTheEntry();
    void addEntryChecksTheForm_data();
    void addEntryChecksTheForm();
    void updateEntryChecksTheForm_data();
    void updateEntryChecksTheForm();
    void createProfileRefusesAnEmptyName();
};

// Offsets are in seconds east of UTC. Berlin is one hour ahead in winter and two in summer.
void TestCashBookHomeState::initTestCase()
{
    // If the zone data were missing, Berlin would silently fall back to UTC.
    QCOMPARE(local(2025, 1, 15, 12, 0).offsetFromUtc(), 3600);
    QCOMPARE(local(2025, 7, 15, 12, 0).offsetFromUtc(), 7200);
}

void TestCashBookHomeState::startSequenceOnNewFile()
{
    Home home;
    // The spies are attached before initState, so they record every signal of the start, including
    // those emitted while the event loop turns.
    QSignalSpy changed(&home.state, &CashBookHomeState::changed);
    QSignalSpy messages(&home.state, &CashBookHomeState::message);

    // Before initState, a new state already reports loading, the "All" label, both bounds at the
    // clock's moment and no selection.
    QVERIFY(home.state.isLoading());
    QCOMPARE(home.state.shown().selectedFilter(), u"All"_s);
    QCOMPARE(home.state.shown().startDate(), home.clock.now());
    QCOMPARE(home.state.shown().endDate(), home.clock.now());
    QVERIFY(!home.state.selectedProfileId());

    home.state.initState();
    // The loading view gets drawn first: nothing is read before the event loop turns.
    QVERIFY(home.state.isLoading());
    QVERIFY(home.state.profiles().isEmpty());
    // The ledger file itself does not exist until the deferred work opens it.
    QVERIFY(!QFile::exists(home.ledger.filePath()));

    QVERIFY(QTest::qWaitFor([&] { return !home.state.isLoading(); }));
    QVERIFY(QFile::exists(home.ledger.filePath()));
    QCOMPARE(namesOf(home.state.profiles()), QStringList{u"Default"_s});
    // The only profile, the Default just made, becomes the selection.
    QCOMPARE(home.state.selectedProfileId(), std::optional<qint64>(home.state.profiles()[0]["id"].toInteger()));
    QVERIFY(home.state.shown().transactions().isEmpty());
    QVERIFY(home.state.shown().filteredTransactions().isEmpty());
    QCOMPARE(home.state.shown().totalCashIn(), 0.0);
    QCOMPARE(home.state.shown().totalCashOut(), 0.0);
    // A successful start emits changed at least once and no message. Messages come with failures,
    // as openingFailureIsReported shows.
    QVERIFY(changed.count() > 0);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(home.state.shown().selectedFilter(), u"All"_s);
}

void TestCashBookHomeState::startSequenceOnExistingFile_data()
{
    // storedProfiles are written to the file in this order before the state starts.
    // profilesAfterStart is the listing the state must show.
    QTest::addColumn<QStringList>("storedProfiles");
    QTest::addColumn<QStringList>("profilesAfterStart");
    QTest::addColumn<int>("selected"); // position in profilesAfterStart

    QTest::newRow("Default first") << QStringList{u"Default"_s, u"Business"_s}
                                   << QStringList{u"Default"_s, u"Business"_s} << 0;
    QTest::newRow("Default after another")
        << QStringList{u"Business"_s, u"Default"_s} << QStringList{u"Business"_s, u"Default"_s} << 1;
    // Without a Default, the start appends one after the stored profiles and selects it, so the
    // selection has no entries.
    QTest::newRow("no Default: one is made")
        << QStringList{u"Business"_s} << QStringList{u"Business"_s, u"Default"_s} << 1;
    // Duplicate names are kept, and the earlier Default is the one selected.
    QTest::newRow("Default twice: the first")
        << QStringList{u"Default"_s, u"Default"_s} << QStringList{u"Default"_s, u"Default"_s} << 0;
}

void TestCashBookHomeState::startSequenceOnExistingFile()
{
    QFETCH(QStringList, storedProfiles);
    QFETCH(QStringList, profilesAfterStart);
    QFETCH(int, selected);

    // Write the file with one helper, then start on it with a new one, as the next run would.
    TempLedger earlier;
    // Each profile p gets a Cash In of 10 × (p + 1) and a Cash Out of 1.5 on the same day, so the
    // totals tell which profile is shown. For example, the second profile's Cash In is 20.
    for (qsizetype p = 0; p < storedProfiles.size(); ++p) {
        const qint64 id = earlier.db().createProfile(storedProfiles[p]).value_or(0);
        earlier.addEntry(id, u"Cash In"_s, 10.0 * double(p + 1), u"first of %1"_s.arg(p),
                         u"Sat, 5 Apr 2025 09:00 AM"_s);
        earlier.addEntry(id, u"Cash Out"_s, 1.5, u"second of %1"_s.arg(p), u"Sat, 5 Apr 2025 10:00 AM"_s);
    }

    // A second DatabaseHelper opens the file TempLedger wrote, as the next run of the program
    // would. The lambda supplies the folder.
    DatabaseHelper db([folder = earlier.folder()] { return folder; });
    FixedClock clock;
    LedgerHistory stateHistory;
    CashBookHomeState state(db, clock, stateHistory);
    state.initState();
    QVERIFY(QTest::qWaitFor([&] { return !state.isLoading(); }));

    QCOMPARE(namesOf(state.profiles()), profilesAfterStart);
    QCOMPARE(state.selectedProfileId(), std::optional<qint64>(state.profiles()[selected]["id"].toInteger()));
    // A position beyond the stored profiles means the Default made during the start, which has no
    // entries.
    if (selected < storedProfiles.size()) {
        // The later insertion comes first, so "second" precedes "first". For the row "Default
        // first" the totals are 10 and 1.5; for "Default after another" they are 20 and 1.5.
        QCOMPARE(notesOf(state.shown().filteredTransactions()),
                 (QStringList{u"second of %1"_s.arg(selected), u"first of %1"_s.arg(selected)}));
        QCOMPARE(state.shown().totalCashIn(), 10.0 * (selected + 1));
        QCOMPARE(state.shown().totalCashOut(), 1.5);
    } else {
        QVERIFY(state.shown().filteredTransactions().isEmpty());
    }
}

void TestCashBookHomeState::defaultSelectedAgainAfterLoadingProfiles()
{
    Home home;
    const qint64 defaultId = home.defaultId();
    home.ledger.addEntry(defaultId, u"Cash In"_s, 5, u"default entry"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    const qint64 business = home.ledger.db().createProfile(u"Business"_s).value_or(0);
    QVERIFY(home.start());

    // The selection moves to Business only so that the slot can see creating a profile reset it.
    home.state.selectProfile(business);
    QCOMPARE(home.state.selectedProfileId(), std::optional<qint64>(business));

    // After a new profile, the list is read again with Work last, and the selection returns to
    // Default. Default's entry is then what the page lists.
    QVERIFY(home.state.createProfile(u"Work"_s).has_value());
    QCOMPARE(namesOf(home.state.profiles()), (QStringList{u"Default"_s, u"Business"_s, u"Work"_s}));
    QCOMPARE(home.state.selectedProfileId(), std::optional<qint64>(defaultId));
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"default entry"_s});
}

void TestCashBookHomeState::profileWithoutEntriesHasZeroTotals()
{
    Home home;
    const qint64 defaultId = home.defaultId();
    home.ledger.addEntry(defaultId, u"Cash In"_s, 300, u"in"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(defaultId, u"Cash Out"_s, 20, u"out"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    const qint64 empty = home.ledger.db().createProfile(u"Empty"_s).value_or(0);
    QVERIFY(home.start());
    QCOMPARE(home.state.shown().totalCashIn(), 300.0);

    // The totals of the previous profile must not linger.
    home.state.selectProfile(empty);
    // The lists and sums all come from the new profile. The 300 and 20 of Default would show here
    // if anything from the previous profile remained.
    QVERIFY(home.state.shown().transactions().isEmpty());
    QVERIFY(home.state.shown().filteredTransactions().isEmpty());
    QCOMPARE(home.state.shown().totalCashIn(), 0.0);
    QCOMPARE(home.state.shown().totalCashOut(), 0.0);
    QCOMPARE(home.state.shown().netBalance(), 0.0);
}

void TestCashBookHomeState::otherTypesListedButInNeitherTotal()
{
    Home home;
    const qint64 id = home.defaultId();
    // Only the exact "Cash In" and "Cash Out" spellings count. Lower case, upper case, a trailing
    // blank, Transfer and an empty type are all listed, yet added to neither sum.
    const QStringList types{u"Cash In"_s,  u"cash in"_s,  u"Cash In "_s, u"Cash Out"_s,
                            u"CASH OUT"_s, u"Transfer"_s, u""_s};
    for (const QString& type : types)
        home.ledger.addEntry(id, type, 100 + types.indexOf(type), type, u"Sat, 5 Apr 2025 09:00 AM"_s);
    QVERIFY(home.start());

    QCOMPARE(home.state.shown().filteredTransactions().size(), types.size());
    QCOMPARE(home.state.shown().totalCashIn(), 100.0);
    QCOMPARE(home.state.shown().totalCashOut(), 103.0);

    // Yearly keeps all seven entries, because their day lies in the clock's year, and the same
    // sums follow.
    home.state.shown().applyFilter(u"Yearly"_s);
    QCOMPARE(home.state.shown().filteredTransactions().size(), types.size());
    QCOMPARE(home.state.shown().totalCashIn(), 100.0);
    QCOMPARE(home.state.shown().totalCashOut(), 103.0);
}

void TestCashBookHomeState::lastInsertedFirstWhateverItsDate()
{
    Home home;
    const qint64 id = home.defaultId();
    home.ledger.addEntry(id, u"Cash In"_s, 1, u"recent"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 2, u"long ago"_s, u"Wed, 1 Jan 2020 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 3, u"middle"_s, u"Fri, 1 Jan 2021 09:00 AM"_s);
    QVERIFY(home.start());
    // Newest insertion comes first: "middle" was added last, although 2021 lies between the other
    // two dates. Under "All", the full and the filtered lists agree.
    const QStringList expected{u"middle"_s, u"long ago"_s, u"recent"_s};
    QCOMPARE(notesOf(home.state.shown().transactions()), expected);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), expected);
}

void TestCashBookHomeState::choosingAProfileListsItsEntriesOfThePeriod()
{
    Home home;
    const qint64 defaultId = home.defaultId();
    const qint64 business = home.ledger.db().createProfile(u"Business"_s).value_or(0);
    home.ledger.addEntry(defaultId, u"Cash In"_s, 1, u"default"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(business, u"Cash In"_s, 70, u"this month"_s, u"Tue, 1 Apr 2025 10:00 AM"_s);
    home.ledger.addEntry(business, u"Cash Out"_s, 30, u"last year"_s, u"Sun, 1 Dec 2024 10:00 AM"_s);
    QVERIFY(home.start());
    // Monthly, taken from the fixed clock's moment, keeps the April entry and drops the December
    // one. Its bounds are saved to check that changing profile leaves them alone.
    home.state.shown().applyFilter(u"Monthly"_s);
    const QDateTime start = home.state.shown().startDate(), end = home.state.shown().endDate();

    QSignalSpy changed(&home.state, &CashBookHomeState::changed);
    home.state.selectProfile(business);
    QVERIFY(changed.count() > 0);
    QCOMPARE(home.state.selectedProfileId(), std::optional<qint64>(business));
    // The chosen period stays applied to the other profile's entries.
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"this month"_s});
    QCOMPARE(home.state.shown().transactions().size(), 2);
    QCOMPARE(home.state.shown().totalCashIn(), 70.0);
    QCOMPARE(home.state.shown().totalCashOut(), 0.0);
    QCOMPARE(home.state.shown().selectedFilter(), u"Monthly"_s);
    QCOMPARE(home.state.shown().startDate(), start);
    QCOMPARE(home.state.shown().endDate(), end);

    // Choosing the profile already chosen reads it again.
    home.ledger.addEntry(business, u"Cash In"_s, 5, u"added elsewhere"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    // The entry was written straight into the ledger behind the state's back. Choosing Business
    // again reads it, giving 70 + 5 = 75 and two April entries.
    home.state.selectProfile(business);
    QCOMPARE(home.state.shown().filteredTransactions().size(), 2);
    QCOMPARE(home.state.shown().totalCashIn(), 75.0);

    // "All" lists every entry of the profile.
    home.state.shown().applyFilter(u"All"_s);
    // All three of Business's entries are listed, the December Cash Out of 30 included.
    QCOMPARE(home.state.shown().filteredTransactions().size(), 3);
    QCOMPARE(home.state.shown().totalCashOut(), 30.0);
}

void TestCashBookHomeState::aSaveKeepsThePeriodApplied()
{
    // The present is 21:07:45 on Saturday 5 April 2025, so Monthly covers April.
    Home home(local(2025, 4, 5, 21, 7, 45));
    const qint64 id = home.defaultId();
    home.ledger.addEntry(id, u"Cash In"_s, 100, u"march"_s, u"Mon, 10 Mar 2025 10:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 10, u"april"_s, u"Thu, 3 Apr 2025 10:00 AM"_s);
    QVERIFY(home.start());

    home.state.shown().applyFilter(u"Monthly"_s);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"april"_s});
    const QDateTime start = home.state.shown().startDate(), end = home.state.shown().endDate();

    // Saving an entry keeps the period applied: the list and the totals are the month's.
    QVERIFY(home.state.addEntry(u"Cash In"_s, u"1"_s, u"new"_s, local(2025, 4, 5, 21, 7)).has_value());
    // The new entry, dated 21:07 today, lies in April and comes first. "march" is outside, so Cash
    // In is the new 1 alone and Cash Out is april's 10.
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), (QStringList{u"new"_s, u"april"_s}));
    QCOMPARE(home.state.shown().totalCashIn(), 1.0);
    QCOMPARE(home.state.shown().totalCashOut(), 10.0);
    QCOMPARE(home.state.shown().selectedFilter(), u"Monthly"_s);
    QCOMPARE(home.state.shown().startDate(), start);
    QCOMPARE(home.state.shown().endDate(), end);
    // An entry saved for a day outside the period is stored, not listed.
    QVERIFY(home.state.addEntry(u"Cash Out"_s, u"2"_s, u"february"_s, local(2025, 2, 1, 10, 0)).has_value());
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), (QStringList{u"new"_s, u"april"_s}));
    // transactions() holds all four stored entries, while the filtered list keeps two.
    QCOMPARE(home.state.shown().transactions().size(), 4);

    // "Weekly" is computed afresh from the present moment at each change.
    home.state.shown().applyFilter(u"Weekly"_s);
    // Weekly ends at the present moment, seconds included.
    QCOMPARE(home.state.shown().endDate(), local(2025, 4, 5, 21, 7, 45));
    // Moving the clock a week on and saving recomputes Weekly from the new moment, giving 5 Apr
    // 9:00 to 12 Apr 9:00. "new" at 21:07 on 5 April stays listed, while "april" on 3 April drops
    // out.
    home.clock.moment = local(2025, 4, 12, 9, 0);
    QVERIFY(home.state.addEntry(u"Cash In"_s, u"3"_s, u"a week on"_s, local(2025, 4, 12, 8, 0)).has_value());
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), (QStringList{u"a week on"_s, u"new"_s}));
    QCOMPARE(home.state.shown().startDate(), local(2025, 4, 5, 9, 0));
    QCOMPARE(home.state.shown().endDate(), local(2025, 4, 12, 9, 0));

    // Pressing the label again narrows anew, from the present moment.
    home.clock.moment = local(2025, 3, 20, 8, 0);
    // With the clock back in March, Monthly runs from 1 March to 1 April, so only "march" on the
    // 10th remains. The February and April entries fall outside.
    home.state.shown().applyFilter(u"Monthly"_s);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"march"_s});
    QCOMPARE(home.state.shown().startDate(), local(2025, 3, 1, 0, 0));
    QCOMPARE(home.state.shown().endDate(), local(2025, 4, 1, 0, 0));
}

void TestCashBookHomeState::periodBounds_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");

    // A summer Wednesday afternoon, with seconds, so that Weekly's bounds show they are not
    // rounded to the minute.
    const QDateTime summer = local(2025, 7, 9, 14, 30, 20);
    // Daily and Monthly run from midnight to the next period's midnight. Weekly runs from 7 × 24
    // hours before now up to now.
    QTest::newRow("Daily") << summer << u"Daily"_s << local(2025, 7, 9, 0, 0) << local(2025, 7, 10, 0, 0);
    QTest::newRow("Weekly") << summer << u"Weekly"_s << local(2025, 7, 2, 14, 30, 20) << summer;
    QTest::newRow("Monthly") << summer << u"Monthly"_s << local(2025, 7, 1, 0, 0) << local(2025, 8, 1, 0, 0);
    // December's month ends at midnight on 1 January of the next year, and a leap February ends on
    // 1 March, after its 29th day.
    QTest::newRow("Monthly in December") << local(2025, 12, 31, 23, 59, 59) << u"Monthly"_s << local(2025, 12, 1, 0, 0)
                                         << local(2026, 1, 1, 0, 0);
    QTest::newRow("Monthly in a leap February")
        << local(2028, 2, 29, 12, 0) << u"Monthly"_s << local(2028, 2, 1, 0, 0) << local(2028, 3, 1, 0, 0);
    QTest::newRow("Yearly") << summer << u"Yearly"_s << local(2025, 1, 1, 0, 0) << local(2026, 1, 1, 0, 0);
    QTest::newRow("Yearly on New Year's Eve")
        << local(2025, 12, 31, 23, 59) << u"Yearly"_s << local(2025, 1, 1, 0, 0) << local(2026, 1, 1, 0, 0);
    // 24 hours after midnight on the 23-hour day of 30 March 2025 is 1 AM on the next day;
    // on the 25-hour day of 26 October 2025 it is 11 PM on the same day.
    QTest::newRow("Daily, clocks go forward")
        << local(2025, 3, 30, 12, 0) << u"Daily"_s << local(2025, 3, 30, 0, 0) << local(2025, 3, 31, 1, 0);
    QTest::newRow("Daily, clocks go back")
        << local(2025, 10, 26, 12, 0) << u"Daily"_s << local(2025, 10, 26, 0, 0) << local(2025, 10, 26, 23, 0);
    // Seven times 24 hours back across the change is one hour earlier on the wall clock.
    QTest::newRow("Weekly across the change")
        << local(2025, 4, 4, 10, 0, 30) << u"Weekly"_s << local(2025, 3, 28, 9, 0, 30) << local(2025, 4, 4, 10, 0, 30);
}

void TestCashBookHomeState::periodBounds()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, label);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);

    // A new Home for each row, so each label is applied to a state whose clock is exactly that
    // row's moment.
    Home home(now);
    QVERIFY(home.start());
    home.state.shown().applyFilter(label);
    QCOMPARE(home.state.shown().selectedFilter(), label);
    QCOMPARE(home.state.shown().startDate(), start);
    QCOMPARE(home.state.shown().endDate(), end);
    // Compared as wall-clock times too, so a bound in another zone or offset shows.
    QCOMPARE(home.state.shown().startDate().toLocalTime().date(), start.date());
    QCOMPARE(home.state.shown().startDate().toLocalTime().time(), start.time());
    QCOMPARE(home.state.shown().endDate().toLocalTime().date(), end.date());
    QCOMPARE(home.state.shown().endDate().toLocalTime().time(), end.time());
    // A Daily period always lasts 86,400 seconds, even on the 23- and 25-hour days; that is why
    // its end moves off midnight there. Weekly always lasts 604,800 seconds.
    if (label == u"Daily"_s)
        QCOMPARE(home.state.shown().startDate().secsTo(home.state.shown().endDate()), 24 * 60 * 60);
    if (label == u"Weekly"_s)
        QCOMPARE(home.state.shown().startDate().secsTo(home.state.shown().endDate()), 7 * 24 * 60 * 60);
}

void TestCashBookHomeState::periodMembership_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("listed");

    const QDateTime summer = local(2025, 7, 9, 14, 30, 20); // a Wednesday
    // The lambda keeps each row on one line. QTest::newRow takes the row name as a C string.
    const auto row = [](const char* name, const QDateTime& now, const QString& label, const QString& date,
                        bool listed) { QTest::newRow(name) << now << label << date << listed; };

    // Entry dates carry only minutes. Both bounds are left out: an entry exactly at the start or
    // at the end is not listed, while every minute strictly between them is.
    row("Daily: 12:00 AM today is the start, left out", summer, u"Daily"_s, u"Wed, 9 Jul 2025 12:00 AM"_s, false);
    row("Daily: 12:01 AM today", summer, u"Daily"_s, u"Wed, 9 Jul 2025 12:01 AM"_s, true);
    row("Daily: the current minute", summer, u"Daily"_s, u"Wed, 9 Jul 2025 02:30 PM"_s, true);
    // Daily is not cut off at the present moment, so the rest of today is listed. Monthly likewise
    // lists later days of the month.
    row("Daily: later today, after now", summer, u"Daily"_s, u"Wed, 9 Jul 2025 11:59 PM"_s, true);
    row("Daily: 12:00 AM tomorrow is the end", summer, u"Daily"_s, u"Thu, 10 Jul 2025 12:00 AM"_s, false);
    row("Daily: yesterday's last minute", summer, u"Daily"_s, u"Tue, 8 Jul 2025 11:59 PM"_s, false);
    row("Daily: same day a year ago", summer, u"Daily"_s, u"Tue, 9 Jul 2024 10:00 AM"_s, false);

    // Now is 14:30:20, so the start is 2 July 14:30:20, and 14:30 lies 20 seconds before it. The
    // end is now itself, so 14:31 today is already outside.
    row("Weekly: exactly 7 x 24 h before the current minute", summer, u"Weekly"_s, u"Wed, 2 Jul 2025 02:30 PM"_s,
        false);
    row("Weekly: the minute after", summer, u"Weekly"_s, u"Wed, 2 Jul 2025 02:31 PM"_s, true);
    row("Weekly: the current minute", summer, u"Weekly"_s, u"Wed, 9 Jul 2025 02:30 PM"_s, true);
    row("Weekly: the next minute, after now", summer, u"Weekly"_s, u"Wed, 9 Jul 2025 02:31 PM"_s, false);
    row("Weekly: later today", summer, u"Weekly"_s, u"Wed, 9 Jul 2025 11:00 PM"_s, false);
    row("Weekly: tomorrow", summer, u"Weekly"_s, u"Thu, 10 Jul 2025 09:00 AM"_s, false);
    const QDateTime afterChange = local(2025, 4, 4, 10, 0, 30); // clocks went forward on 30 March
    // The start is 28 March 9:00:30 on the wall clock, one hour earlier than now's 10:00:30,
    // because the 168 hours cross the change. 10:00 on the 28th is therefore inside.
    row("Weekly across the change: 7 x 24 h before", afterChange, u"Weekly"_s, u"Fri, 28 Mar 2025 09:00 AM"_s, false);
    row("Weekly across the change: the minute after", afterChange, u"Weekly"_s, u"Fri, 28 Mar 2025 09:01 AM"_s, true);
    row("Weekly across the change: same wall-clock time", afterChange, u"Weekly"_s, u"Fri, 28 Mar 2025 10:00 AM"_s,
        true);

    const QDateTime december = local(2025, 12, 15, 10, 0);
    // December's rows check both ends, and that the year matters: the same month of 2024 or 2026
    // is not listed.
    row("Monthly: 12:00 AM on the 1st is the start", december, u"Monthly"_s, u"Mon, 1 Dec 2025 12:00 AM"_s, false);
    row("Monthly: 12:01 AM on the 1st", december, u"Monthly"_s, u"Mon, 1 Dec 2025 12:01 AM"_s, true);
    row("Monthly: after now", december, u"Monthly"_s, u"Sat, 20 Dec 2025 10:00 AM"_s, true);
    row("Monthly: last minute of December", december, u"Monthly"_s, u"Wed, 31 Dec 2025 11:59 PM"_s, true);
    row("Monthly: 1 January next year is the end", december, u"Monthly"_s, u"Thu, 1 Jan 2026 12:00 AM"_s, false);
    row("Monthly: last minute of November", december, u"Monthly"_s, u"Sun, 30 Nov 2025 11:59 PM"_s, false);
    row("Monthly: December a year later", december, u"Monthly"_s, u"Tue, 15 Dec 2026 10:00 AM"_s, false);
    row("Monthly: December a year before", december, u"Monthly"_s, u"Sun, 15 Dec 2024 10:00 AM"_s, false);

    const QDateTime april = local(2025, 4, 5, 21, 7, 45);
    row("Yearly: 12:00 AM on 1 January is the start", april, u"Yearly"_s, u"Wed, 1 Jan 2025 12:00 AM"_s, false);
    row("Yearly: 12:01 AM on 1 January", april, u"Yearly"_s, u"Wed, 1 Jan 2025 12:01 AM"_s, true);
    row("Yearly: 11:59 PM on 31 December", april, u"Yearly"_s, u"Wed, 31 Dec 2025 11:59 PM"_s, true);
    row("Yearly: 1 January next year is the end", april, u"Yearly"_s, u"Thu, 1 Jan 2026 12:00 AM"_s, false);
    row("Yearly: last minute of last year", april, u"Yearly"_s, u"Tue, 31 Dec 2024 11:59 PM"_s, false);

    // The 23-hour day: its "Daily" period runs to 1 AM on the next day.
    const QDateTime forward = local(2025, 3, 30, 12, 0);
    row("Forward day: 12:00 AM is the start", forward, u"Daily"_s, u"Sun, 30 Mar 2025 12:00 AM"_s, false);
    row("Forward day: last minute before the change", forward, u"Daily"_s, u"Sun, 30 Mar 2025 01:59 AM"_s, true);
    row("Forward day: first minute after the change", forward, u"Daily"_s, u"Sun, 30 Mar 2025 03:00 AM"_s, true);
    row("Forward day: 12:59 AM the next day", forward, u"Daily"_s, u"Mon, 31 Mar 2025 12:59 AM"_s, true);
    row("Forward day: 1:00 AM the next day is the end", forward, u"Daily"_s, u"Mon, 31 Mar 2025 01:00 AM"_s, false);
    // The 25-hour day: its "Daily" period ends at 11 PM on the same day.
    const QDateTime back = local(2025, 10, 26, 12, 0);
    row("Back day: 12:01 AM", back, u"Daily"_s, u"Sun, 26 Oct 2025 12:01 AM"_s, true);
    // 2:30 AM occurs twice on this day. Both instants fall between the bounds, so the entry is
    // listed whichever one its text is read as.
    row("Back day: inside the repeated hour", back, u"Daily"_s, u"Sun, 26 Oct 2025 02:30 AM"_s, true);
    row("Back day: 10:59 PM", back, u"Daily"_s, u"Sun, 26 Oct 2025 10:59 PM"_s, true);
    row("Back day: 11:00 PM is the end", back, u"Daily"_s, u"Sun, 26 Oct 2025 11:00 PM"_s, false);
    row("Back day: 11:59 PM", back, u"Daily"_s, u"Sun, 26 Oct 2025 11:59 PM"_s, false);
    row("Back day: previous day", back, u"Daily"_s, u"Sat, 25 Oct 2025 11:59 PM"_s, false);
}

void TestCashBookHomeState::periodMembership()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, label);
    QFETCH(QString, date);
    QFETCH(bool, listed);

    Home home(now);
    const qint64 id = home.defaultId();
    // The probe is added first, so it is listed after "before". The totals check the two rows
    // together: 40 in and 1 out when listed, nothing otherwise.
    home.ledger.addEntry(id, u"Cash In"_s, 40, u"probe"_s, date);
    // Listed first, this one fills the filter's day cache before the probe is read.
    home.ledger.addEntry(id, u"Cash Out"_s, 1, u"before"_s, date);
    QVERIFY(home.start());

    home.state.shown().applyFilter(label);
    const bool found = notesOf(home.state.shown().filteredTransactions()).contains(u"probe"_s);
    QCOMPARE(found, listed);
    QCOMPARE(home.state.shown().totalCashIn(), listed ? 40.0 : 0.0);
    QCOMPARE(home.state.shown().totalCashOut(), listed ? 1.0 : 0.0);
}

void TestCashBookHomeState::dailyWhenTheClocksSkipMidnight()
{
    // In Chile the clocks go from 12:00 AM straight to 1:00 AM on 7 September 2025,
    // so that day starts at 1:00 AM and its "Daily" period ends 24 hours later.
    const LocalZone santiago("America/Santiago");
    // The offsets confirm the zone data: four hours behind UTC on 6 September, three behind on the
    // 7th.
    QCOMPARE(local(2025, 9, 6, 12, 0).offsetFromUtc(), -4 * 3600);
    QCOMPARE(local(2025, 9, 7, 12, 0).offsetFromUtc(), -3 * 3600);

    // home is built while Santiago is the local zone, so its clock moment and every date parsed
    // during the slot are Santiago times. Declared after santiago, it is destroyed before the zone
    // goes back to Berlin.
    Home home(local(2025, 9, 7, 12, 0));
    const qint64 id = home.defaultId();
    // This entry lies before the start of 7 September. "the end", at 1:00 AM on the 8th, is the
    // excluded end, so the sum is 2 + 4 + 8 = 14.
    home.ledger.addEntry(id, u"Cash In"_s, 1, u"day before"_s, u"Sat, 6 Sep 2025 11:59 PM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 2, u"morning"_s, u"Sun, 7 Sep 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 4, u"last minute"_s, u"Sun, 7 Sep 2025 11:59 PM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 8, u"after midnight"_s, u"Mon, 8 Sep 2025 12:30 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 16, u"the end"_s, u"Mon, 8 Sep 2025 01:00 AM"_s);
    QVERIFY(home.start());

    home.state.shown().applyFilter(u"Daily"_s);
    // Both bounds must be valid, even though 12:00 AM on 7 September does not exist in this zone.
    QVERIFY(home.state.shown().startDate().isValid());
    QVERIFY(home.state.shown().endDate().isValid());
    QCOMPARE(home.state.shown().startDate(), local(2025, 9, 7, 1, 0));
    QCOMPARE(home.state.shown().endDate(), local(2025, 9, 8, 1, 0));
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()),
             (QStringList{u"after midnight"_s, u"last minute"_s, u"morning"_s}));
    QCOMPARE(home.state.shown().totalCashIn(), 14.0);
}

void TestCashBookHomeState::localInstantsExactAroundClockChanges()
{
    // Days around both changes of 2025, visited in an order that makes the
    // offset cache serve a later day before an earlier one.
    const QList<QDate> days{QDate(2025, 3, 31),  QDate(2025, 3, 29),  QDate(2025, 3, 30),
                            QDate(2025, 10, 27), QDate(2025, 10, 26), QDate(2025, 10, 25)};
    // msSinceEpoch must agree with CivilMinute::toLocalDateTime for every one of the 1,440 minutes
    // of each day, the skipped and repeated hours included.
    LocalInstants instants;
    // The second pass repeats all six days with whatever the first pass left cached, making 2 × 6
    // × 1,440 = 17,280 comparisons in all.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QDate& day : days) {
            for (int minute = 0; minute < 24 * 60; ++minute) {
                const CivilMinute civil{day.year(), day.month(), day.day(), minute / 60, minute % 60};
                const qint64 expected = civil.toLocalDateTime().toMSecsSinceEpoch();
                const qint64 actual = instants.msSinceEpoch(civil);
                // QFAIL stops at the first mismatch and names the day, the hour, the minute and
                // both millisecond values.
                if (actual != expected)
                    QFAIL(qPrintable(u"%1 %2:%3 gives %4, expected %5"_s.arg(day.toString(Qt::ISODate))
                                         .arg(minute / 60)
                                         .arg(minute % 60)
                                         .arg(actual)
                                         .arg(expected)));
            }
        }
    }
}

void TestCashBookHomeState::allLeavesBoundsAlone()
{
    Home home(local(2025, 4, 5, 21, 7, 45));
    const qint64 id = home.defaultId();
    home.ledger.addEntry(id, u"Cash In"_s, 5, u"today"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 2, u"old"_s, u"Fri, 1 Jan 2021 09:00 AM"_s);
    // A date the filter cannot read still counts under "All".
    home.ledger.addEntry(id, u"Cash In"_s, 1, u"unreadable"_s, u"yesterday"_s);
    QVERIFY(home.start());

    // "All" leaves the bounds where they were when the state was built, even though the clock has
    // moved on to June.
    const QDateTime created = home.clock.now();
    home.clock.moment = local(2025, 6, 1, 12, 0);
    home.state.shown().applyFilter(u"All"_s);
    QCOMPARE(home.state.shown().startDate(), created);
    QCOMPARE(home.state.shown().endDate(), created);
    QCOMPARE(home.state.shown().filteredTransactions().size(), 3);

    // Weekly from 1 June 12:00 reaches back to 25 May, and no entry lies inside it.
    home.state.shown().applyFilter(u"Weekly"_s);
    const QDateTime start = home.state.shown().startDate(), end = home.state.shown().endDate();
    QCOMPARE(home.state.shown().filteredTransactions().size(), 0);
    home.clock.moment = local(2025, 8, 1, 12, 0);
    // Switching back to "All" lists all three entries again, newest insertion first, while keeping
    // Weekly's bounds. Cash In adds the 5 and the unreadable entry's 1.
    home.state.shown().applyFilter(u"All"_s);
    QCOMPARE(home.state.shown().selectedFilter(), u"All"_s);
    QCOMPARE(home.state.shown().startDate(), start);
    QCOMPARE(home.state.shown().endDate(), end);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), (QStringList{u"unreadable"_s, u"old"_s, u"today"_s}));
    QCOMPARE(home.state.shown().totalCashIn(), 6.0);
    QCOMPARE(home.state.shown().totalCashOut(), 2.0);
}

void TestCashBookHomeState::filteredListKeepsOrderAndTotalsAreItsSums()
{
    Home home(local(2025, 4, 5, 21, 7, 45));
    const qint64 id = home.defaultId();
    // Dates out of insertion order, some outside the year.
    home.ledger.addEntry(id, u"Cash In"_s, 0.1, u"a"_s, u"Sat, 1 Mar 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 7, u"b"_s, u"Mon, 1 Jan 2024 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 0.2, u"c"_s, u"Wed, 1 Jan 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 2.5, u"d"_s, u"Sat, 5 Apr 2025 08:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 0.3, u"e"_s, u"Fri, 4 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 1000, u"f"_s, u"Thu, 1 Jan 2026 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 0.25, u"g"_s, u"Sun, 2 Feb 2025 09:00 AM"_s);
    QVERIFY(home.start());

    home.state.shown().applyFilter(u"Yearly"_s);
    // Yearly keeps the five entries of 2025, in reverse insertion order. b in 2024 and f in 2026
    // are left out.
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), (QStringList{u"g"_s, u"e"_s, u"d"_s, u"c"_s, u"a"_s}));
    // Added in list order: (0.3 + 0.2) + 0.1 is 0.6 exactly, unlike 0.1 + 0.2 + 0.3,
    // and the difference would show on screen as 0.6000000000000001.
    const double expectedIn = 0.3 + 0.2 + 0.1;
    QVERIFY2(home.state.shown().totalCashIn() == expectedIn,
             qPrintable(QString::number(home.state.shown().totalCashIn(), 'g', 17)));
    // Cash Out is summed in the same order: g's 0.25, then d's 2.5.
    QVERIFY(home.state.shown().totalCashOut() == 0.25 + 2.5);
}

void TestCashBookHomeState::malformedDateOnlyInAll_data()
{
    QTest::addColumn<QString>("label");
    // "custom range" is not a period label; the slot turns that row into a one-day pick.
    for (const QString& label : {u"All"_s, u"Daily"_s, u"Weekly"_s, u"Monthly"_s, u"Yearly"_s, u"custom range"_s})
        QTest::newRow(qPrintable(label)) << label;
}

void TestCashBookHomeState::malformedDateOnlyInAll()
{
    QFETCH(QString, label);

    Home home(local(2025, 4, 5, 21, 7, 45));
    const qint64 id = home.defaultId();
    const QStringList malformed{
        u""_s,
        u"2025-04-05 21:00"_s,
        u"Sat, 5 Apr 2025 21:00"_s,      // no marker
        u"sat, 5 Apr 2025 09:00 PM"_s,   // weekday in lower case
        u"Sat, 5 April 2025 09:00 PM"_s, // full month name
        u"Sat, 31 Apr 2025 09:00 PM"_s,  // no such day
        u"Sat, 5 Apr 2025 13:00 PM"_s,   // hour beyond the 12-hour clock
        u"Sat, 5 Apr 2025 00:30 AM"_s,   // hour 0
        u"Sat, 5 Apr 2025 09:60 PM"_s,   // minute 60
        u"Sat, 5 Apr 2025 09:00 pm"_s,   // marker in lower case
        u"Sat,  5 Apr 2025 09:00 PM"_s,  // two spaces
        u"Sat, 5 Apr 2025 09:00"_s,      // cut short
    };
    // Each malformed date also serves as the entry's notes and carries 1,000. Any entry that
    // slipped into a period would show its text in the notes and add thousands to the total.
    for (const QString& date : malformed)
        home.ledger.addEntry(id, u"Cash In"_s, 1000, date, date);
    // 9:00 PM on 5 April lies before the present 21:07:45 and inside every period, including
    // Weekly and the picked day.
    home.ledger.addEntry(id, u"Cash In"_s, 5, u"readable"_s, u"Sat, 5 Apr 2025 09:00 PM"_s);
    QVERIFY(home.start());

    if (label == u"custom range"_s) {
        // Weekly is pressed first, so the pick replaces a narrowed period rather than "All".
        home.state.shown().applyFilter(u"Weekly"_s);
        home.state.shown().selectCustomDatePeriod(QDate(2025, 4, 5), QDate(2025, 4, 5));
    } else {
        home.state.shown().applyFilter(label);
    }
    if (label == u"All"_s) {
        QCOMPARE(home.state.shown().filteredTransactions().size(), malformed.size() + 1);
        // Twelve malformed entries of 1,000, plus the readable 5, give 12,005.
        QCOMPARE(home.state.shown().totalCashIn(), 1000.0 * double(malformed.size()) + 5);
    } else {
        QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"readable"_s});
        QCOMPARE(home.state.shown().totalCashIn(), 5.0);
    }
}

void TestCashBookHomeState::customRange()
{
    Home home(local(2025, 7, 9, 14, 30, 20));
    const qint64 id = home.defaultId();
    // The entries probe both edges of a 3–5 July pick: the minutes just outside it, midnight at
    // the start of the first day, and the last minute of the last day. "long ago" falls on 3 July
    // of the year before.
    home.ledger.addEntry(id, u"Cash In"_s, 1, u"day before"_s, u"Wed, 2 Jul 2025 11:59 PM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 10, u"first day, midnight"_s, u"Thu, 3 Jul 2025 12:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 4, u"middle"_s, u"Fri, 4 Jul 2025 01:00 PM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 100, u"last day, last minute"_s, u"Sat, 5 Jul 2025 11:59 PM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 1000, u"day after"_s, u"Sun, 6 Jul 2025 12:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 7, u"long ago"_s, u"Wed, 3 Jul 2024 10:00 AM"_s);
    QVERIFY(home.start());
    home.state.shown().applyFilter(u"Weekly"_s);

    QSignalSpy changed(&home.state, &CashBookHomeState::changed);
    // A picked range includes midnight of its first day, unlike a period's start. It covers the
    // last day up to the next midnight, which is left out.
    home.state.shown().selectCustomDatePeriod(QDate(2025, 7, 3), QDate(2025, 7, 5));
    QVERIFY(changed.count() > 0);
    const QStringList inRange{u"last day, last minute"_s, u"middle"_s, u"first day, midnight"_s};
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), inRange);
    QCOMPARE(home.state.shown().totalCashIn(), 110.0);
    QCOMPARE(home.state.shown().totalCashOut(), 4.0);
    // The label shown stays Weekly. Only the bounds change, and their dates are the picked days.
    QCOMPARE(home.state.shown().selectedFilter(), u"Weekly"_s);
    QCOMPARE(home.state.shown().startDate().date(), QDate(2025, 7, 3));
    QCOMPARE(home.state.shown().endDate().date(), QDate(2025, 7, 5));

    // A range picked back to front is the same range.
    home.state.shown().selectCustomDatePeriod(QDate(2025, 7, 5), QDate(2025, 7, 3));
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), inRange);
    QCOMPARE(home.state.shown().startDate().date(), QDate(2025, 7, 3));
    QCOMPARE(home.state.shown().endDate().date(), QDate(2025, 7, 5));

    // One day.
    home.state.shown().selectCustomDatePeriod(QDate(2025, 7, 6), QDate(2025, 7, 6));
    // A pick of 6 July alone includes its own midnight, which is the very entry left out of the
    // 3–5 range.
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"day after"_s});

    // A reload keeps the picked days applied, with the label.
    home.state.shown().selectCustomDatePeriod(QDate(2025, 7, 3), QDate(2025, 7, 5));
    // Choosing the same profile reads it again. showsCustomDays stays true, so the picked days
    // remain in force.
    home.state.selectProfile(id);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), inRange);
    QCOMPARE(home.state.shown().totalCashIn(), 110.0);
    QVERIFY(home.state.shown().showsCustomDays());
    QCOMPARE(home.state.shown().selectedFilter(), u"Weekly"_s);
    QCOMPARE(home.state.shown().startDate().date(), QDate(2025, 7, 3));
    QCOMPARE(home.state.shown().endDate().date(), QDate(2025, 7, 5));

    // The next period press computes that label's own bounds again.
    home.state.shown().selectCustomDatePeriod(QDate(2025, 7, 3), QDate(2025, 7, 5));
    home.state.shown().applyFilter(u"Weekly"_s);
    QCOMPARE(home.state.shown().startDate(), local(2025, 7, 2, 14, 30, 20));
    QCOMPARE(home.state.shown().endDate(), local(2025, 7, 9, 14, 30, 20));
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()),
             (QStringList{u"day after"_s, u"last day, last minute"_s, u"middle"_s, u"first day, midnight"_s,
                          u"day before"_s}));
}

void TestCashBookHomeState::openingFailureIsReported_data()
{
    // With folderUnderAFile, the documents path lies inside a regular file and cannot be created.
    // Otherwise the folder exists, and cashbook.db in it holds plain text.
    QTest::addColumn<bool>("folderUnderAFile");
    QTest::addColumn<QString>("prefix");

    // Each failure has its own message prefix, and the reason follows it.
    QTest::newRow("documents folder cannot be made") << true << u"Error initializing database: "_s;
    QTest::newRow("cashbook.db is not a SQLite file") << false << u"Error creating tables: "_s;
}

void TestCashBookHomeState::openingFailureIsReported()
{
    QFETCH(bool, folderUnderAFile);
    QFETCH(QString, prefix);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Text long enough that SQLite reads a full header and refuses it.
    const QByteArray content = QByteArray("These are my notes, not a ledger.\n").repeated(200);
    // untouched is the file the user already had, which the failed start must leave byte for byte.
    QString documents, untouched;
    if (folderUnderAFile) {
        // Even root cannot make a folder inside a regular file.
        untouched = dir.filePath(u"plain"_s);
        documents = untouched + u"/Documents"_s;
    } else {
        documents = dir.path();
        untouched = dir.filePath(u"cashbook.db"_s);
    }
    {
        QFile file(untouched);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The console is captured before the state exists, so the line written during the failed start
    // is recorded.
    ConsoleCapture console;
    DatabaseHelper db([documents] { return documents; });
    FixedClock clock;
    LedgerHistory stateHistory;
    CashBookHomeState state(db, clock, stateHistory);
    QSignalSpy messages(&state, &CashBookHomeState::message);
    state.initState();
    QVERIFY(QTest::qWaitFor([&] { return !state.isLoading(); }));

    // Exactly one message is emitted, and the same text is the first console line.
    QCOMPARE(messages.count(), 1);
    const QString text = messages.at(0).at(0).toString();
    QVERIFY2(text.startsWith(prefix), qPrintable(text));
    QVERIFY(text.size() > prefix.size()); // the reason follows
    QVERIFY(!console.lines().isEmpty());
    QCOMPARE(text, console.lines().first());

    // An empty ledger with nothing selected, and the user's file as it was.
    QVERIFY(!state.selectedProfileId());
    QVERIFY(state.shown().filteredTransactions().isEmpty());
    QFile file(untouched);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // In the folder case the one file is "plain"; in the other it is cashbook.db. Either way, the
    // failed start leaves no further file in the temporary folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 1);
}

namespace {

// Ids come in list order, like namesOf.
QList<qint64> idsOf(const RowList& rows)
{
    QList<qint64> ids;
    for (const RowView row : rows)
        ids.append(row["id"].toInteger());
    return ids;
}

// Everything the page shows of a state's entries, to compare with a fresh reading.
struct Shown {
    // The totals are taken as text, so two states agree only if the page would print the same
    // figures.
    explicit Shown(const CashBookHomeState& state)
        : transactions(idsOf(state.shown().transactions()))
        , listed(idsOf(state.shown().filteredTransactions()))
        , notes(notesOf(state.shown().filteredTransactions()))
        , totals{state.shown().totalCashInText(), state.shown().totalCashOutText(), state.shown().netBalanceText()}
    {
    }
    // Compares the four members in order. QCOMPARE uses it and prints a mismatch with toString
    // below.
    bool operator==(const Shown&) const = default;
    QList<qint64> transactions;
    QList<qint64> listed;
    QStringList notes;
    QStringList totals;
};

// QCOMPARE finds this overload for Shown by argument-dependent lookup and frees the string with
// delete[], which is why the string comes from qstrdup. It prints the listed ids, notes and
// totals, but not the unfiltered ids.
char* toString(const Shown& shown)
{
    QStringList ids;
    for (qint64 id : shown.listed)
        ids.append(QString::number(id));
    return qstrdup(qPrintable(ids.join(u',') + u" / "_s + shown.notes.join(u',') + u" / "_s + shown.totals.join(u',')));
}

} // namespace

// Counts the statements that read entries on every connection opened while it
// lives, the workers' own included.
class EntryReads {
public:
    // The count is reset at construction, so each object counts from zero. The hook reaches only
    // connections opened after this point, because SQLite runs auto extensions when a connection
    // opens.
    EntryReads()
    {
        _count = 0;
        // sqlite3_auto_extension takes a pointer of type void(*)(void), so the entry point is
        // cast, and SQLite calls it with its real arguments.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&EntryReads::_traceConnection));
    }
    // Cancelling stops later connections from being traced. Connections already traced keep
    // calling _traced, which only touches the static counter.
    ~EntryReads() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&EntryReads::_traceConnection)); }
    EntryReads(const EntryReads&) = delete;
    EntryReads& operator=(const EntryReads&) = delete;
    int count() const { return _count; }

private:
    // SQLite calls this as each new connection opens. Returning SQLITE_OK lets the open go on with
    // statement tracing turned on.
    static int _traceConnection(sqlite3* db, char**, const void*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &EntryReads::_traced, nullptr);
        return SQLITE_OK;
    }
    // For SQLITE_TRACE_STMT, the last argument is the statement's SQL text. Only statements
    // beginning with this exact prefix count as reads of entries.
    static int _traced(unsigned, void*, void*, void* sql)
    {
        if (std::string_view(static_cast<const char*>(sql)).starts_with("SELECT * FROM transactions"))
            ++_count;
        return 0;
    }
    // Atomic, since traced connections may run on other threads. inline lets the static live in
    // the class without a separate definition.
    static inline std::atomic<int> _count;
};

void TestCashBookHomeState::startReadsTheEntriesOnce()
{
    Home home;
    // The entry is written before reads exists, so statements on the setup connection are not
    // counted.
    home.ledger.addEntry(home.defaultId(), u"Cash In"_s, 5, u"only"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    const EntryReads reads;
    QVERIFY(home.start());
    QCOMPARE(reads.count(), 1); // the second read of the start would give the same rows
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"only"_s});
    // The printed totals carry one decimal even for whole amounts.
    QCOMPARE(home.state.shown().totalCashInText(), u"5.0"_s);

    // Saving, editing and deleting read nothing.
    QVERIFY(home.state.addEntry(u"Cash Out"_s, u"2"_s, u"out"_s, home.clock.now()).has_value());
    // transactions()[0] is the Cash Out just saved, since the newest comes first. It becomes 3
    // with the original day, and transactions()[1], deleted next, is then "only".
    QVERIFY(home.state
                .updateEntry(home.state.shown().transactions()[0], u"Cash Out"_s, u"3"_s, u"out"_s,
                             u"Sat, 5 Apr 2025 09:00 AM"_s)
                .has_value());
    home.state.deleteTransaction(home.state.shown().transactions()[1]["id"].toInteger());
    // All three changes are applied in memory, so the count is still the start's single read.
    QCOMPARE(reads.count(), 1);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"out"_s});
    QCOMPARE(home.state.shown().totalCashOutText(), u"3.0"_s);
    QCOMPARE(home.state.shown().totalCashInText(), u"0.0"_s);
}

void TestCashBookHomeState::entryChangesShowWhatAReloadShows_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("narrowed"); // a period was chosen before the change
    QTest::addColumn<int>("kind");      // ListChange::Kind when everything was listed
    QTest::addColumn<int>("position");

    // Positions index the profile's list, newest first: e 0, d 1, c 2, b 3, a 4. "elsewhere"
    // belongs to Other and never appears.
    const int inserted = int(ListChange::Kind::Inserted), updated = int(ListChange::Kind::Updated),
              removed = int(ListChange::Kind::Removed);
    for (const bool narrowed : {false, true}) {
        const char* suffix = narrowed ? ", period chosen" : "";
        QTest::addRow("add%s", suffix) << u"add"_s << narrowed << inserted << 0;
        // "update amount" changes c at position 2. "update type" turns e at position 0 from Cash
        // Out into Cash In. An added entry goes to position 0.
        QTest::addRow("update amount%s", suffix) << u"update amount"_s << narrowed << updated << 2;
        QTest::addRow("update type%s", suffix) << u"update type"_s << narrowed << updated << 0;
        QTest::addRow("delete first%s", suffix) << u"delete first"_s << narrowed << removed << 0;
        QTest::addRow("delete middle%s", suffix) << u"delete middle"_s << narrowed << removed << 2;
        QTest::addRow("delete last%s", suffix) << u"delete last"_s << narrowed << removed << 4;
    }
}

void TestCashBookHomeState::entryChangesShowWhatAReloadShows()
{
    QFETCH(QString, change);
    QFETCH(bool, narrowed);
    QFETCH(int, kind);
    QFETCH(int, position);

    Home home(local(2025, 4, 5, 21, 7, 45));
    const qint64 id = home.defaultId();
    const qint64 other = home.ledger.db().createProfile(u"Other"_s).value_or(0);
    home.ledger.addEntry(id, u"Cash In"_s, 0.1, u"a"_s, u"Sat, 1 Mar 2025 09:00 AM"_s);
    home.ledger.addEntry(other, u"Cash In"_s, 1000, u"elsewhere"_s, u"Sat, 1 Mar 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 7.25, u"b"_s, u"Mon, 1 Jan 2024 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash In"_s, 0.2, u"c"_s, u"Thu, 3 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Transfer"_s, 50, u"d"_s, u"Fri, 4 Apr 2025 09:00 AM"_s);
    home.ledger.addEntry(id, u"Cash Out"_s, 0.3, u"e"_s, u"Sat, 5 Apr 2025 08:00 AM"_s);
    QVERIFY(home.start());
    // Monthly, for April, keeps e, d and c. a in March and b in 2024 drop out.
    if (narrowed)
        home.state.shown().applyFilter(u"Monthly"_s);
    const RowList before = home.state.shown().transactions();
    const QDateTime start = home.state.shown().startDate(), end = home.state.shown().endDate();
    QSignalSpy changes(&home.state.shown(), &HomeProjection::filteredTransactionsChanged);

    // done() is a successful result. The delete branch leaves it as is, since deleteTransaction
    // returns nothing to check.
    ActionResult result = done();
    if (change == u"add"_s)
        result = home.state.addEntry(u"Cash In"_s, u"12.5"_s, u""_s, local(2025, 4, 5, 20, 0));
    else if (change == u"update amount"_s)
        result = home.state.updateEntry(before[2], u"Cash In"_s, u"0.7"_s, u"c, corrected"_s,
                                        u"Thu, 3 Apr 2025 09:00 AM"_s);
    else if (change == u"update type"_s)
        result = home.state.updateEntry(before[0], u"Cash In"_s, u"0.3"_s, u"e"_s, u"Sat, 5 Apr 2025 08:00 AM"_s);
    else
        home.state.deleteTransaction(before[position]["id"].toInteger());
    QVERIFY(result.has_value());
    QVERIFY(messagesOf(result).isEmpty());

    // What a fresh state reading the file shows, with the same period chosen.
    LedgerHistory freshHistory;
    // A second state on the same connection, never started. selectProfile reads the profile
    // directly, giving what a full reload shows.
    CashBookHomeState fresh(home.ledger.db(), home.clock, freshHistory);
    fresh.selectProfile(id);
    if (narrowed)
        fresh.shown().applyFilter(u"Monthly"_s);
    // Ids, notes and printed totals must match; the totals are then compared as numbers too.
    QCOMPARE(Shown(home.state), Shown(fresh));
    QCOMPARE(home.state.shown().totalCashIn(), fresh.shown().totalCashIn());
    QCOMPARE(home.state.shown().selectedFilter(), narrowed ? u"Monthly"_s : u"All"_s);
    QCOMPARE(home.state.shown().startDate(), start);
    QCOMPARE(home.state.shown().endDate(), end);

    // Applied to the rows in memory, not read again: the other rows are the very same records.
    const RowList& after = home.state.shown().transactions();
    for (qsizetype i = 0, j = 0; i < before.size(); ++i) {
        if (i == position && kind != int(ListChange::Kind::Inserted))
            continue;
        const qsizetype at = kind == int(ListChange::Kind::Inserted) && j >= position ? j + 1 : j;
        QVERIFY(after.view(kind == int(ListChange::Kind::Updated) ? i : at).record() == before.view(i).record());
        ++j;
    }
    // The list model hears of the one row, unless a period had narrowed the list, which a reload widens again.
    QVERIFY(!changes.isEmpty());
    const auto last = changes.last().at(0).value<ListChange>();
    // With everything listed, the last signal names exactly the one row, by kind and position.
    // Under Monthly, it replaces the whole list.
    QCOMPARE(int(last.kind), narrowed ? int(ListChange::Kind::Replaced) : kind);
    if (!narrowed)
        QCOMPARE(last.position, qsizetype(position));
}

void TestCashBookHomeState::anotherWriterMeansAFullRead()
{
    Home home;
    const qint64 id = home.defaultId();
    home.ledger.addEntry(id, u"Cash In"_s, 10, u"first"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    QVERIFY(home.start());

    // Another program (a second connection) adds an entry meanwhile.
    {
        // A separate DatabaseHelper on the same folder, closed at the end of the block before the
        // state writes again.
        DatabaseHelper elsewhere([folder = home.ledger.folder()] { return folder; });
        elsewhere.insertTransaction(Row::fromPairs({{"type", u"Cash Out"_s},
                                                    {"amount", 4.0},
                                                    {"notes", u"from elsewhere"_s},
                                                    {"date", u"Sat, 5 Apr 2025 10:00 AM"_s},
                                                    {"profileId", QVariant::fromValue(id)}}));
    }
    // After the save the state shows what the file holds, so "from elsewhere" appears between the
    // two entries. The totals are 10 + 1 in and 4 out.
    QVERIFY(home.state.addEntry(u"Cash In"_s, u"1"_s, u"mine"_s, home.clock.now()).has_value());
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()),
             (QStringList{u"mine"_s, u"from elsewhere"_s, u"first"_s}));
    QCOMPARE(home.state.shown().totalCashInText(), u"11.0"_s);
    QCOMPARE(home.state.shown().totalCashOutText(), u"4.0"_s);

    // Deleting an entry that another program deleted already reads the file again too.
    const qint64 mine = home.state.shown().transactions()[0]["id"].toInteger();
    {
        DatabaseHelper elsewhere([folder = home.ledger.folder()] { return folder; });
        elsewhere.deleteTransaction(mine);
    }
    // transactions()[1] is "from elsewhere". Deleting it while "mine" is already gone from the
    // file leaves "first" alone.
    home.state.deleteTransaction(home.state.shown().transactions()[1]["id"].toInteger());
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"first"_s});
    QCOMPARE(home.state.shown().totalCashInText(), u"10.0"_s);
    QCOMPARE(home.state.shown().totalCashOutText(), u"0.0"_s);
}

void TestCashBookHomeState::failedDeleteKeepsTheEntry()
{
    Home home;
    const qint64 id = home.defaultId();
    // The ledger's addEntry returns the new id, which the slot deletes later.
    const qint64 entry = home.ledger.addEntry(id, u"Cash In"_s, 10, u"kept"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    // The file refuses every deletion.
    QVERIFY(sqlite3_exec(home.ledger.db().database(),
                         "CREATE TRIGGER keep BEFORE DELETE ON transactions BEGIN SELECT RAISE(ABORT, 'kept'); END",
                         nullptr, nullptr, nullptr)
            == SQLITE_OK);
    // The trigger exists before the start, so the state's delete meets it.
    QVERIFY(home.start());
    // The console is captured only around the delete, so the one line counted is the delete's
    // error.
    ConsoleCapture console;
    home.state.deleteTransaction(entry);
    QCOMPARE(console.startingWith(u"Error deleting transaction: "_s).size(), 1);
    // The entry stays listed and counted, since the file still holds it.
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), QStringList{u"kept"_s});
    QCOMPARE(home.state.shown().totalCashInText(), u"10.0"_s);
}

void TestCashBookHomeState::addEntryChecksTheForm_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("error"); // empty: stored
    QTest::addColumn<double>("storedAmount");
    QTest::addColumn<QString>("storedNotes");

    const QString invalid = u"Enter a valid amount!"_s;
    // Blanks around the amount are trimmed, and "1e3" is read as 1000.
    QTest::newRow("12.5 between blanks") << u" 12.5 "_s << u"lunch"_s << QString() << 12.5 << u"lunch"_s;
    QTest::newRow("1e3") << u"1e3"_s << u"x"_s << QString() << 1000.0 << u"x"_s;
    // Empty notes become "No notes", while blank notes are kept as typed.
    QTest::newRow("empty notes") << u"3"_s << u""_s << QString() << 3.0 << u"No notes"_s;
    QTest::newRow("blank notes kept") << u"3"_s << u"  "_s << QString() << 3.0 << u"  "_s;
    // A new entry refuses zero and negative amounts, as well as text, a comma decimal, a currency
    // sign, NaN and Infinity. Each refusal gives the same message.
    for (const QString& refused : {u"0"_s, u"-5"_s, u""_s, u"abc"_s, u"1,5"_s, u"$5"_s, u"NaN"_s, u"Infinity"_s})
        QTest::newRow(qPrintable(u"refused: "_s + refused)) << refused << u"x"_s << invalid << 0.0 << QString();
    // Digits a double keeps are stored, more are refused rather than changed.
    QTest::newRow("twenty nines") << u"99999999999999999999"_s << u"x"_s << invalid << 0.0 << QString();
    // Twenty nines round to the double 1e20 and are refused, while the exact text of 1e20 below is
    // stored. 1234567890123456.78 has more significant digits than a double keeps, and 1e-400
    // underflows to zero.
    QTest::newRow("cents beyond the digits") << u"1234567890123456.78"_s << u"x"_s << invalid << 0.0 << QString();
    QTest::newRow("too small for a double") << u"1e-400"_s << u"x"_s << invalid << 0.0 << QString();
    QTest::newRow("1 and twenty zeros") << u"100000000000000000000"_s << u"x"_s << QString() << 1e20 << u"x"_s;
    // Fifteen significant digits, and the shortest text of the double nearest 0.1 + 0.2, are
    // stored as given. Trailing zeros after 12.5 change nothing.
    QTest::newRow("fifteen digits") << u"123456789012.345"_s << u"x"_s << QString() << 123456789012.345 << u"x"_s;
    QTest::newRow("the shortest digits of a double")
        << u"0.30000000000000004"_s << u"x"_s << QString() << 0.30000000000000004 << u"x"_s;
    QTest::newRow("trailing zeros") << u"12.50000000000000000000"_s << u"x"_s << QString() << 12.5 << u"x"_s;
    // Notes are stored whole up to a million characters, and refused beyond.
    const QString million(entry_rules::MaxNotesLength, u'n');
    QTest::newRow("a million characters of notes") << u"1"_s << million << QString() << 1.0 << million;
    QTest::newRow("one more") << u"1"_s << million + u'n'
                              << u"Notes can hold up to 1,000,000 characters; these have 1,000,001."_s << 0.0
                              << QString();
}

void TestCashBookHomeState::addEntryChecksTheForm()
{
    QFETCH(QString, amount);
    QFETCH(QString, notes);
    QFETCH(QString, error);

    Home home;
    QVERIFY(home.start());
    const ActionResult result = home.state.addEntry(u"Cash Out"_s, amount, notes, local(2025, 4, 5, 21, 7, 45));
    QCOMPARE(result.has_value(), error.isEmpty());
    QCOMPARE(messagesOf(result), error.isEmpty() ? QStringList() : QStringList{error});
    // Rows are read from the file, not from the state, so a refused entry must leave the table
    // empty.
    const RowList rows = home.ledger.db().getTransactions();
    QCOMPARE(rows.size(), error.isEmpty() ? 1 : 0);
    if (error.isEmpty()) {
        QTEST(rows[0]["amount"].toDouble(), "storedAmount");
        QTEST(rows[0]["notes"].toString(), "storedNotes");
        QCOMPARE(rows[0]["type"].toString(), u"Cash Out"_s);
        QCOMPARE(rows[0]["date"].toString(), u"Sat, 5 Apr 2025 09:07 PM"_s); // no seconds
        // The entry goes to the selected profile and, under "All", appears as the only listed row.
        QCOMPARE(rows[0]["profileId"].toInteger(), *home.state.selectedProfileId());
        QCOMPARE(idsOf(home.state.shown().filteredTransactions()), QList<qint64>{rows[0]["id"].toInteger()});
    }
}

void TestCashBookHomeState::updateEntryChecksTheForm_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("error"); // empty: stored

    QTest::newRow("as shown") << u"250.0"_s << u"Sat, 5 Apr 2025 09:00 AM"_s << QString();
    // Unlike a new entry, an edit may store a negative amount.
    QTest::newRow("negative") << u"-20"_s << u"Sat, 5 Apr 2025 09:00 AM"_s << QString();
    QTest::newRow("letters") << u"abc"_s << u"Sat, 5 Apr 2025 09:00 AM"_s << u"Enter a valid amount!"_s;
    QTest::newRow("not a number") << u"NaN"_s << u"Sat, 5 Apr 2025 09:00 AM"_s << u"Enter a valid amount!"_s;
    QTest::newRow("more digits than kept")
        << u"-99999999999999999999"_s << u"Sat, 5 Apr 2025 09:00 AM"_s << u"Enter a valid amount!"_s;
    // Dates are checked on edit too, and an unreadable one is refused with its own message.
    QTest::newRow("unreadable date") << u"250"_s << u"5 April 2025"_s << u"Enter a valid date!"_s;
}

void TestCashBookHomeState::updateEntryChecksTheForm()
{
    QFETCH(QString, amount);
    QFETCH(QString, date);
    QFETCH(QString, error);

    Home home;
    home.ledger.addEntry(home.defaultId(), u"Cash In"_s, 250, u"pay"_s, u"Sat, 5 Apr 2025 09:00 AM"_s);
    QVERIFY(home.start());
    // The one row, a Cash In of 250, is edited with its own type and notes.
    const ActionResult result = home.state.updateEntry(home.state.shown().filteredTransactions()[0], u"Cash In"_s,
                                                       amount, u"pay"_s, date);
    QCOMPARE(result.has_value(), error.isEmpty());
    QCOMPARE(messagesOf(result), error.isEmpty() ? QStringList() : QStringList{error});
    const RowList rows = home.ledger.db().getTransactions();
    const double stored = rows[0]["amount"].toDouble();
    // readAmount gives the value the form text should store: 250 for "250.0" and −20 for "-20". On
    // a refusal the 250 stays. Either way, the Cash In total follows the stored amount.
    QCOMPARE(stored, error.isEmpty() ? *readAmount(amount) : 250.0);
    QCOMPARE(home.state.shown().totalCashIn(), stored);
}

void TestCashBookHomeState::createProfileRefusesAnEmptyName()
{
    Home home;
    QVERIFY(home.start());
    // An empty name is refused without a message, leaving only Default.
    const ActionResult refused = home.state.createProfile(QString());
    QVERIFY(!refused.has_value());
    QVERIFY(messagesOf(refused).isEmpty()); // silently: the dialog stays open
    QCOMPARE(namesOf(home.state.profiles()), QStringList{u"Default"_s});

    // A name of blanks is not empty and is stored untrimmed. Creating it sends the selection back
    // to Default, at position 0.
    QVERIFY(home.state.createProfile(u"   "_s).has_value()); // stored as typed
    QCOMPARE(namesOf(home.state.profiles()), (QStringList{u"Default"_s, u"   "_s}));
    QCOMPARE(home.state.selectedProfileId(), std::optional<qint64>(home.state.profiles()[0]["id"].toInteger()));
}

int main(int argc, char** argv)
{
    // Before anything reads the local zone.
    qputenv("TZ", "Europe/Berlin");
    // tzset runs before the application is built, so Qt's first look at the local zone already
    // sees Berlin.
    tzset();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // numbers in messages

    TestCashBookHomeState test;
    // QTEST_SET_MAIN_SOURCE_PATH records this source's folder for QFINDTESTDATA. qExec then runs
    // each private slot in declared order, with the command-line options.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_cash_book_home_state.moc"
