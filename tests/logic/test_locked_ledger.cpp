/*
 * Tests that the cash book home screen copes with a ledger that a second SQLite connection holds
 * under an exclusive lock. The first load reports the lock once as a message and shows no
 * transactions. Once the lock is released, a later profile load reads the stored entry without
 * adding a message.
 */
#include "cash_book_home_state.h"
#include "fakes.h"

#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// The home screen on a ledger that another program holds locked.
class TestLockedLedger : public QObject {
    Q_OBJECT

private slots:
    void startShowsTheLockOnceAndLaterActionsSucceed();
};

void TestLockedLedger::startShowsTheLockOnceAndLaterActionsSucceed()
{
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(profile, u"Cash In"_s, 5, u"stored"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    FixedClock clock;
    LedgerHistory stateHistory;
    CashBookHomeState state(ledger.db(), clock, stateHistory);
    QSignalSpy messages(&state, &CashBookHomeState::message);

    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(ledger.filePath().toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction on the second connection keeps every other connection from reading
    // the file until it ends, so the load below meets the lock.
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    state.initState();
    // The load finishes after initState returns, so the test waits for isLoading to turn false
    // before reading the results.
    QVERIFY(QTest::qWaitFor([&] { return !state.isLoading(); }));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), u"The ledger is in use by another program."_s);
    QVERIFY(state.shown().transactions().isEmpty());

    // The program keeps working: once the lock is gone the next action loads the ledger.
    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    state.loadProfiles();
    QCOMPARE(state.shown().transactions().size(), 1);
    // The count stays at one, so a load that succeeds adds no message of its own.
    QCOMPARE(messages.size(), 1);
}

QTEST_GUILESS_MAIN(TestLockedLedger)
#include "test_locked_ledger.moc"
