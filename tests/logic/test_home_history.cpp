/*
 * Drives CashBookHomeState over a temporary ledger of five entries and compares what it lists,
 * totals and writes against the file itself. Each change (add, edit, delete, create profile) must
 * push one history step. Its undo must restore the stored rows, the list and the totals, and its
 * redo must give the same list as a state that reads the file afresh. Outside SQLite connections
 * change or lock the file to show that a refused undo leaves everything as it was. Search, order
 * and the saved sort preference are checked through the state's shown() projection.
 */
#include "cash_book_home_state.h"
#include "fakes.h"

#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// The home state's undo history, search and order, against the ledger file.
class TestHomeHistory : public QObject {
    Q_OBJECT

private slots:
    void undoPutsBackExactlyWhatWasThere_data();
    void undoPutsBackExactlyWhatWasThere();
    void historyRunsInOrder();
    void anUndoTheLedgerRefusesChangesNothing_data();
    void anUndoTheLedgerRefusesChangesNothing();
    void searchNarrowsWithinThePeriod_data();
    void searchNarrowsWithinThePeriod();
    void orderChangesTheListOnly_data();
    void orderChangesTheListOnly();
    void theOrderIsKeptAsAPreference_data();
    void theOrderIsKeptAsAPreference();
};

Q_DECLARE_METATYPE(tilvex::EntryOrder)

namespace {

// Builds a local wall-clock time, the form addEntry takes.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// Runs SQL on a connection of its own, as another program would, and reports only whether
// sqlite3_exec succeeded.
bool exec(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const bool ran = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ran;
}

// The five entries are stored in this order and get ids 1 to 5. The state loads them
// asynchronously, so the constructor waits until loading ends and records in started whether it
// did.
struct Home {
    Home()
        : state(ledger.db(), clock, history)
    {
        profile = ledger.db().getDefaultProfile()["id"].toInteger();
        ledger.addEntry(profile, u"Cash In"_s, 700, u"Rent from lodger"_s, u"Thu, 3 Apr 2025 10:00 AM"_s);
        ledger.addEntry(profile, u"Cash Out"_s, 12.5, u"Lunch"_s, u"Fri, 4 Apr 2025 01:00 PM"_s);
        ledger.addEntry(profile, u"Cash Out"_s, 650, u"RENT March"_s, u"Mon, 10 Mar 2025 09:00 AM"_s);
        ledger.addEntry(profile, u"Cash In"_s, 250, u"Salary"_s, u"not a date"_s);
        ledger.addEntry(profile, u"Cash Out"_s, 3.75, u"Coffee"_s, u"Sat, 5 Apr 2025 08:00 AM"_s);
        state.initState();
        started = QTest::qWaitFor([this] { return !state.isLoading(); });
    }

    // What a state that reads the file afresh lists, with the same choices.
    QStringList freshNotes()
    {
        // A history of its own keeps this state's steps apart from the one under test.
        LedgerHistory freshHistory;
        CashBookHomeState fresh(ledger.db(), clock, freshHistory);
        fresh.selectProfile(profile);
        // Copies the period, search text and order, so that both states should list the same rows.
        fresh.shown().applyFilter(state.shown().selectedFilter());
        // The custom start and end dates are copied only when the live state shows custom days.
        if (state.shown().showsCustomDays())
            fresh.shown().selectCustomDatePeriod(state.shown().startDate().date(), state.shown().endDate().date());
        fresh.shown().search(state.shown().searchText());
        fresh.shown().setOrder(state.shown().order());
        return notesOf(fresh.shown().filteredTransactions());
    }

    TempLedger ledger;
    FixedClock clock;
    LedgerHistory history;
    CashBookHomeState state;
    qint64 profile = 0;
    bool started = false;
};

} // namespace

void TestHomeHistory::undoPutsBackExactlyWhatWasThere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("period");
    // Ten rows: five changes under each of two periods.
    for (const QString& period : {u"All"_s, u"Monthly"_s}) {
        for (const QString& change : {u"add"_s, u"edit"_s, u"edit NULL notes"_s, u"delete"_s, u"create profile"_s})
            QTest::addRow("%s, %s", qPrintable(change), qPrintable(period)) << change << period;
    }
}

void TestHomeHistory::undoPutsBackExactlyWhatWasThere()
{
    QFETCH(QString, change);
    QFETCH(QString, period);

    Home home;
    QVERIFY(home.started);
    // Sets Lunch's notes to NULL outside the state before the snapshot, so the edit's undo has a
    // NULL to put back.
    if (change == u"edit NULL notes"_s)
        QVERIFY(exec(home.ledger.filePath(), "UPDATE transactions SET notes = NULL WHERE id = 2"));
    home.state.selectProfile(home.profile);
    home.state.shown().applyFilter(period);
    // The stored rows, the listed notes and the totals are all taken before the change, so the
    // undo can be compared on each of them.
    const QStringList before = home.ledger.storedRows();
    const QStringList listedBefore = notesOf(home.state.shown().filteredTransactions());
    const QString totalsBefore = home.state.shown().totalCashInText() + u'/' + home.state.shown().totalCashOutText();

    const Row lunch = [&] {
        const RowList rows = home.state.shown().transactions();
        return rows[3]; // id 2, newest entered first
    }();
    QCOMPARE(lunch["id"].toInteger(), 2);
    if (change == u"add"_s)
        QVERIFY(home.state.addEntry(u"Cash In"_s, u"5"_s, u"tip"_s, local(2025, 4, 5, 20, 0)).has_value());
    else if (change.startsWith(u"edit"_s))
        QVERIFY(home.state.updateEntry(lunch, u"Cash Out"_s, u"13"_s, u"Lunch, corrected"_s, lunch["date"].toString())
                    .has_value());
    else if (change == u"delete"_s)
        home.state.deleteTransaction(2);
    else
        QVERIFY(home.state.createProfile(u"Holiday"_s).has_value());
    // The change must alter the file and leave exactly one step to undo.
    const QStringList after = home.ledger.storedRows();
    QVERIFY(after != before);
    QCOMPARE(home.state.history().count(), 1);

    // After the undo, the file, the list and the totals match the snapshot, and the list also
    // matches a fresh read of the file.
    home.state.history().undo();
    QCOMPARE(home.ledger.storedRows(), before);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), listedBefore);
    QCOMPARE(home.state.shown().totalCashInText() + u'/' + home.state.shown().totalCashOutText(), totalsBefore);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), home.freshNotes());

    // Redo restores the changed file, and the period chosen before the change is still selected.
    home.state.history().redo();
    QCOMPARE(home.ledger.storedRows(), after);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), home.freshNotes());
    QCOMPARE(home.state.shown().selectedFilter(), period);
}

void TestHomeHistory::historyRunsInOrder()
{
    Home home;
    QVERIFY(home.started);
    const QStringList start = home.ledger.storedRows();
    QVERIFY(home.state.addEntry(u"Cash In"_s, u"5"_s, u"tip"_s, local(2025, 4, 5, 20, 0)).has_value());
    // The tip is the newest entry, so it comes first in transactions().
    const Row tip = [&] {
        const RowList rows = home.state.shown().transactions();
        return rows[0];
    }();
    QVERIFY(home.state.updateEntry(tip, u"Cash In"_s, u"6"_s, u"bigger tip"_s, tip["date"].toString()).has_value());
    // Add, edit and delete of the same entry make three steps, and each later step depends on the
    // one before it.
    home.state.deleteTransaction(tip["id"].toInteger());
    QCOMPARE(home.state.history().count(), 3);

    // Three undos go back to the start, three redos forward to the end, through every step.
    while (home.state.history().canUndo())
        home.state.history().undo();
    QCOMPARE(home.ledger.storedRows(), start);
    // Each redo is checked on the first listed note: the tip, then the edited tip, then no tip at
    // all.
    home.state.history().redo();
    QCOMPARE(notesOf(home.state.shown().transactions()).first(), u"tip"_s);
    home.state.history().redo();
    QCOMPARE(notesOf(home.state.shown().transactions()).first(), u"bigger tip"_s);
    home.state.history().redo();
    QVERIFY(notesOf(home.state.shown().transactions()).filter(u"tip"_s).isEmpty());
    // Undoing and redoing keeps all three steps.
    QCOMPARE(home.state.history().count(), 3);
}

void TestHomeHistory::anUndoTheLedgerRefusesChangesNothing_data()
{
    // meanwhile is SQL run on another connection after the two adds. An empty value means the file
    // is locked instead.
    QTest::addColumn<QByteArray>("meanwhile");
    QTest::addColumn<QString>("told");
    QTest::newRow("changed by another program") << QByteArray("UPDATE transactions SET amount = 6 WHERE notes = 'tip'")
                                                << u"Could not undo \"Add Entry\": the ledger was changed meanwhile."_s;
    QTest::newRow("removed by another program") << QByteArray("DELETE FROM transactions WHERE notes = 'tip'")
                                                << u"Could not undo \"Add Entry\": the ledger was changed meanwhile."_s;
    QTest::newRow("locked by another program")
        << QByteArray() << u"Could not undo \"Add Entry\": the ledger could not be written."_s;
}

// Two adds make two steps. The last one, the tip, is the undo that fails: its row was changed or
// removed outside the state, or another connection holds an exclusive transaction.
void TestHomeHistory::anUndoTheLedgerRefusesChangesNothing()
{
    QFETCH(QByteArray, meanwhile);
    QFETCH(QString, told);

    Home home;
    QVERIFY(home.started);
    QVERIFY(home.state.addEntry(u"Cash Out"_s, u"2"_s, u"earlier"_s, local(2025, 4, 5, 19, 0)).has_value());
    QVERIFY(home.state.addEntry(u"Cash In"_s, u"5"_s, u"tip"_s, local(2025, 4, 5, 20, 0)).has_value());
    sqlite3* lock = nullptr;
    if (!meanwhile.isEmpty())
        QVERIFY(exec(home.ledger.filePath(), meanwhile.constData()));
    // Taken after the outside change, so it is what the failed undo must leave in place.
    const QStringList before = home.ledger.storedRows();
    if (meanwhile.isEmpty()) {
        // BEGIN EXCLUSIVE on a second connection keeps the state from writing until the ROLLBACK
        // below.
        sqlite3_open(home.ledger.filePath().toUtf8().constData(), &lock);
        QCOMPARE(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    QSignalSpy messages(&home.state, &CashBookHomeState::message);

    ConsoleCapture console;
    home.state.history().undo();
    // The state reports the failure through its message signal and names the step by its undo
    // text.
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.last().at(0).toString(), told);
    // The lock is released before the file is read back.
    if (lock) {
        sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lock);
    }
    QCOMPARE(home.ledger.storedRows(), before);
    // The refused step left the history; the one before it can still be undone.
    QCOMPARE(home.state.history().count(), 1);
    // Nothing can be redone either, since the refused step is gone rather than moved to the redo
    // side.
    QVERIFY(!home.state.history().canRedo());
    home.state.history().undo();
    // The earlier add's undo works and takes its entry out of the file.
    QVERIFY(!notesOf(home.ledger.db().getTransactions()).contains(u"earlier"_s));
}

void TestHomeHistory::searchNarrowsWithinThePeriod_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("text");
    // Expected notes in list order, newest entered first.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("totals"); // in / out
    // All finds both rent entries whatever their case: 700.0 in from the lodger and 650.0 out in
    // March.
    QTest::newRow("all, a word in any case")
        << u"All"_s << u"rent"_s << QStringList{u"RENT March"_s, u"Rent from lodger"_s} << u"700.0/650.0"_s;
    // Monthly leaves out the March entry, so only the lodger's 700.0 is counted.
    QTest::newRow("month") << u"Monthly"_s << u"rent"_s << QStringList{u"Rent from lodger"_s} << u"700.0/0.0"_s;
    QTest::newRow("an amount") << u"All"_s << u"12.5"_s << QStringList{u"Lunch"_s} << u"0.0/12.5"_s;
    // Salary's date cannot be read, yet All still lists it.
    QTest::newRow("an unreadable date under All") << u"All"_s << u"sal"_s << QStringList{u"Salary"_s} << u"250.0/0.0"_s;
    QTest::newRow("nothing found") << u"Daily"_s << u"rent"_s << QStringList() << u"0.0/0.0"_s;
    // Custom days of March with "r" find only RENT March, 650.0 out.
    QTest::newRow("custom days") << u"custom"_s << u"r"_s << QStringList{u"RENT March"_s} << u"0.0/650.0"_s;
}

void TestHomeHistory::searchNarrowsWithinThePeriod()
{
    QFETCH(QString, period);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    QFETCH(QString, totals);

    Home home;
    QVERIFY(home.started);
    // Custom days are chosen from Monthly by selecting a start and an end date.
    if (period == u"custom"_s) {
        home.state.shown().applyFilter(u"Monthly"_s);
        home.state.shown().selectCustomDatePeriod(QDate(2025, 3, 1), QDate(2025, 3, 31));
    } else {
        home.state.shown().applyFilter(period);
    }
    home.state.shown().search(text);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), listed);
    // Totals count only the entries the search finds.
    QCOMPARE(home.state.shown().totalCashInText() + u'/' + home.state.shown().totalCashOutText(), totals);

    // A save keeps the search applied; ending the search lists the period again.
    QVERIFY(home.state.addEntry(u"Cash Out"_s, u"1"_s, u"Rent deposit"_s, local(2025, 3, 15, 9, 0)).has_value());
    // The new entry is dated 15 March and contains "Rent", so whether it shows depends on both the
    // period and the search. A fresh read of the file decides.
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), home.freshNotes());
    home.state.shown().search(QString());
    // An empty search clears the stored search text too.
    QCOMPARE(home.state.shown().searchText(), QString());
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), home.freshNotes());
}

void TestHomeHistory::orderChangesTheListOnly_data()
{
    QTest::addColumn<EntryOrder>("order");
    QTest::addColumn<QStringList>("listed");
    // Ids 5 down to 1.
    QTest::newRow("newest entered") << EntryOrder::NewestEntered
                                    << QStringList{u"Coffee"_s, u"Salary"_s, u"RENT March"_s, u"Lunch"_s,
                                                   u"Rent from lodger"_s};
    // Dates of 5, 4 and 3 April, then 10 March. Salary's unreadable date comes last.
    QTest::newRow("date, newest first") << EntryOrder::DateNewestFirst
                                        << QStringList{u"Coffee"_s, u"Lunch"_s, u"Rent from lodger"_s, u"RENT March"_s,
                                                       u"Salary"_s};
    QTest::newRow("date, oldest first") << EntryOrder::DateOldestFirst
                                        << QStringList{u"RENT March"_s, u"Rent from lodger"_s, u"Lunch"_s, u"Coffee"_s,
                                                       u"Salary"_s};
    // Amounts 700, 650, 250, 12.5 and 3.75, whatever their type.
    QTest::newRow("amount, largest first")
        << EntryOrder::AmountLargestFirst
        << QStringList{u"Rent from lodger"_s, u"RENT March"_s, u"Salary"_s, u"Lunch"_s, u"Coffee"_s};
}

void TestHomeHistory::orderChangesTheListOnly()
{
    QFETCH(EntryOrder, order);
    QFETCH(QStringList, listed);

    Home home;
    QVERIFY(home.started);
    // Totals are taken before the order changes and must not move.
    const QString totals = home.state.shown().totalCashInText() + u'/' + home.state.shown().totalCashOutText();
    home.state.shown().setOrder(order);
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), listed);
    QCOMPARE(home.state.shown().totalCashInText() + u'/' + home.state.shown().totalCashOutText(), totals);
    // A save keeps the order.
    QVERIFY(home.state.addEntry(u"Cash In"_s, u"1"_s, u"tip"_s, local(2025, 4, 5, 20, 0)).has_value());
    QCOMPARE(notesOf(home.state.shown().filteredTransactions()), home.freshNotes());
    // The tip, dated 5 April, is listed under the starting period, so the list holds one row more
    // than before.
    QCOMPARE(home.state.shown().filteredTransactions().size(), listed.size() + 1);
}

void TestHomeHistory::theOrderIsKeptAsAPreference_data()
{
    // The value stored under the sortOrder preference before the state starts. An invalid value
    // means nothing is stored.
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<EntryOrder>("atStart");
    QTest::newRow("nothing saved") << QVariant() << EntryOrder::NewestEntered;
    QTest::newRow("a date order") << QVariant(u"dateOldestFirst"_s) << EntryOrder::DateOldestFirst;
    QTest::newRow("by amount") << QVariant(u"amountLargestFirst"_s) << EntryOrder::AmountLargestFirst;
    // An unknown key and a value that is not text both fall back to NewestEntered.
    QTest::newRow("an unknown word") << QVariant(u"byColour"_s) << EntryOrder::NewestEntered;
    QTest::newRow("not a text") << QVariant(true) << EntryOrder::NewestEntered;
}

void TestHomeHistory::theOrderIsKeptAsAPreference()
{
    QFETCH(QVariant, saved);
    QFETCH(EntryOrder, atStart);
    // A fake context whose preferences are a plain value map that the test can set and read.
    FakeEnvironment env;
    if (saved.isValid())
        env.preferences.values[u"sortOrder"_s] = saved;
    {
        // This state shows the saved order or NewestEntered. It is destroyed at the block's end,
        // so the checks below read what it left behind.
        CashBookHomeState state(env.context);
        QCOMPARE(state.shown().order(), atStart);
        state.shown().setOrder(EntryOrder::DateNewestFirst);
    }
    // The preference holds the order's key, which the next state reads when it starts.
    QCOMPARE(env.preferences.values[u"sortOrder"_s], QVariant(u"dateNewestFirst"_s));
    QCOMPARE(CashBookHomeState(env.context).shown().order(), EntryOrder::DateNewestFirst);
}

QTEST_GUILESS_MAIN(TestHomeHistory)
#include "test_home_history.moc"
