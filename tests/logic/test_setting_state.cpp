/*
 * Tests the settings screen's logic (SettingState) without its page, against a FakeEnvironment
 * whose ledger, clock and history are shared by every state built on its context. Profile
 * deletions go through LedgerHistory, so they can be undone or redone after the state that made
 * them is gone. Restores run on a LedgerBackups worker and report through restoreEnded, which
 * endOf waits for. The restoring flag lives in the shared backups, so every state on the context
 * sees it. Listing copies answers through a callback, one listing per state at a time, and never
 * after the state is destroyed.
 */
#include "fakes.h"
#include "setting_state.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

// The backups folder at `path`, found only after `ms` off the window's thread:
// a listing takes at least that long.
LedgerBackups::Folder slowToListFolder(const QString& path, int ms)
{
    // The returned function runs on whichever thread asks for the folder. Only calls off the
    // application's main thread sleep, so the window's own calls return at once while a worker's
    // listing takes at least `ms`.
    return [path, ms] {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            QThread::msleep(ms);
        return path;
    };
}

// A settings state whose ledger keeps its copies in a folder of its own. A
// worker finds the folder only through the gate.
struct WithBackups {
    // Members are built in declaration order. env, folder and gate must exist before backups
    // captures them, and state comes last so it is built once the context holds the backups, and
    // is destroyed first.
    FakeEnvironment env;
    QTemporaryDir folder;
    Gate gate;
    // The path is captured by value when the fixture is built. Every worker that asks for the
    // folder first waits at the gate, so gate.close() holds a restore or listing at that point
    // while the main thread never blocks.
    LedgerBackups backups{env.ledger.db(), env.preferences, env.clock, [this, path = folder.path()] {
                              if (QThread::currentThread() != QCoreApplication::instance()->thread())
                                  gate.pass();
                              return path;
                          }};
    // Made once the context holds the backups, as the program makes its screens.
    SettingState state{[this]() -> AppContext& {
        // An immediately invoked lambda runs inside the member initializer, so the context already
        // points at the backups when SettingState's constructor reads it.
        env.context.backups = &backups;
        return env.context;
    }()};

    // The day's copy, taken now, to restore.
    BackupCopy dailyCopy()
    {
        // waitForCopy makes sure the copy is on disk before copies() is read. The folder is a
        // fresh temporary one, so the first copy listed is the one just taken.
        backups.backUpToday();
        backups.waitForCopy();
        return backups.copies().constFirst();
    }
};

// What the restore's end handed over through `ended`, waited for.
ActionResult endOf(QSignalSpy& ended)
{
    // A signal that arrived earlier is taken without waiting. After 20 seconds with none, a
    // refused result comes back, so a has_value check fails cleanly instead of reading an empty
    // spy.
    if (ended.isEmpty() && !ended.wait(20000))
        return refused(u"never ended"_s);
    // takeFirst removes the emission, so a later endOf call on the same spy sees only a later end.
    // The first argument carries the ActionResult.
    return ended.takeFirst().at(0).value<ActionResult>();
}

} // namespace

// The settings screen's actions, driven without the page.
class TestSettingState : public QObject {
    Q_OBJECT

private slots:
    void deletesAProfileThatUndoPutsBackWhole();
    void aRestoreClearsTheHistory();
    void aRefusedDeletionChangesNothing();
    void restoreSaysFromWhichDay();
    void aForeignCopyIsRefusedAndSaysWhy();
    void listsNoCopiesWithoutBackups();
    void listsOneAtATime();
    void aStateGoneWhileListingNeverAnswers();
    void theListingAnswersAfterTheBackupsAreGone();
    void theEventLoopTurnsWhileARestoreRuns();
    void oneRestoreAtATime();
    void aDeletionWaitsForTheRestore();
    void theHistoryIsClearedWhenTheStateIsGone();
};

void TestSettingState::deletesAProfileThatUndoPutsBackWhole()
{
    FakeEnvironment env;
    auto state = std::make_unique<SettingState>(env.context);
    DatabaseHelper& db = env.ledger.db();
    db.createProfile(u"Home"_s);
    const qint64 shop = db.createProfile(u"Shop"_s).value_or(0);
    // An inexact amount and a date that does not parse are among the rows that undo must give back
    // exactly as stored.
    env.ledger.addEntry(shop, u"Cash In"_s, 1, u"n"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    env.ledger.addEntry(shop, u"Cash Out"_s, 0.1, u"odd"_s, u"not a date"_s);
    // Profile id 1 is taken to be Home, created first. Its entry must outlive Shop's deletion,
    // which leaves one transaction in the ledger.
    env.ledger.addEntry(1, u"Cash Out"_s, 2, u"kept"_s, u"Sat, 5 Apr 2025 09:08 PM"_s);
    const QStringList before = env.ledger.storedRows();
    QSignalSpy changed(&env.history, &LedgerHistory::ledgerChanged);

    // The deletion removes the profile together with its entries and emits ledgerChanged exactly
    // once.
    const ActionResult result = state->deleteProfile(shop, u"Shop"_s);
    QVERIFY(result.has_value());
    QCOMPARE(messagesOf(result), QStringList{u"Profile deleted successfully!"_s});
    QCOMPARE(changed.size(), 1);
    const QList<Profile> left = state->profiles();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].name, u"Home"_s);
    QCOMPARE(db.getTransactions().size(), 1);
    const QStringList deleted = env.ledger.storedRows();

    // The history outlives the screen: the change is undone after the state is gone.
    const LedgerHistory::ChangeId deletion = env.history.lastChange();
    QVERIFY(deletion != 0);
    state.reset();
    // undoIfLast acts only while `deletion` is still the latest change. The second call finds it
    // already undone and changes nothing.
    env.history.undoIfLast(deletion);
    QCOMPARE(env.ledger.storedRows(), before);
    QCOMPARE(changed.size(), 2);
    env.history.undoIfLast(deletion); // undone already: nothing more happens
    QCOMPARE(env.ledger.storedRows(), before);
    env.history.redo();
    QCOMPARE(env.ledger.storedRows(), deleted);
    env.history.undo();
    QCOMPARE(env.ledger.storedRows(), before);
    // Four emissions: the deletion, the first undo, the redo and the second undo. The ineffective
    // undoIfLast emitted none.
    QCOMPARE(changed.size(), 4);
}

void TestSettingState::aRestoreClearsTheHistory()
{
    WithBackups f;
    const qint64 shop = f.env.ledger.db().createProfile(u"Shop"_s).value_or(0);
    // The copy is taken before the deletion, so the restore replaces a ledger that has a change on
    // the undo stack.
    f.backups.backUpToday();
    f.backups.waitForCopy();
    QVERIFY(f.state.deleteProfile(shop, u"Shop"_s).has_value());
    QVERIFY(f.env.history.canUndo());

    const QList<BackupCopy> copies = f.backups.copies();
    QCOMPARE(copies.size(), 1);
    QSignalSpy ended(&f.state, &SettingState::restoreEnded);
    QVERIFY(f.state.restore(copies[0]));
    QVERIFY(endOf(ended).has_value());
    // After a restore the history is emptied, because undoing a change made before the restore
    // would no longer apply to the ledger.
    QCOMPARE(f.env.history.count(), 0);
}

void TestSettingState::aRefusedDeletionChangesNothing()
{
    FakeEnvironment env;
    SettingState state(env.context);
    const qint64 shop = env.ledger.db().createProfile(u"Shop"_s).value_or(0);
    // A trigger that aborts every delete on profiles makes the deletion fail inside SQLite. This
    // checks the failure path: an error message, no ledgerChanged, and the profile still listed.
    QCOMPARE(sqlite3_exec(env.ledger.db().database(),
                          "CREATE TRIGGER keep BEFORE DELETE ON profiles BEGIN SELECT RAISE(ABORT, 'kept'); END",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QSignalSpy changed(&env.history, &LedgerHistory::ledgerChanged);
    const ActionResult result = state.deleteProfile(shop, u"Shop"_s);
    QVERIFY(!result.has_value());
    QCOMPARE(messagesOf(result), QStringList{u"Error deleting profile: the ledger could not be changed."_s});
    QCOMPARE(changed.size(), 0);
    QCOMPARE(state.profiles().size(), 1);
}

void TestSettingState::restoreSaysFromWhichDay()
{
    WithBackups f;
    const qint64 shop = f.env.ledger.db().createProfile(u"Shop"_s).value_or(0);
    f.backups.backUpToday();
    f.backups.waitForCopy();
    // The free function deletes without going through the history, and the spy is made afterwards,
    // so only the restore can emit ledgerChanged.
    QVERIFY(deleteProfile(f.env.ledger.db(), shop));
    QSignalSpy changed(&f.env.history, &LedgerHistory::ledgerChanged);

    QList<BackupCopy> copies;
    // With backups present, the answer comes later through the event loop, so the test waits for
    // it.
    f.state.listBackupCopies([&](const QList<BackupCopy>& listed) { copies = listed; });
    QVERIFY(QTest::qWaitFor([&] { return !copies.isEmpty(); }));
    // The day named in the question and in the result comes from the copy, which is dated by the
    // fake clock at backUpToday.
    QCOMPARE(SettingState::restoreQuestion(copies[0]),
             u"Restore the ledger as it was on 5 Apr 2025? The current ledger is kept as a backup first."_s);
    QSignalSpy ended(&f.state, &SettingState::restoreEnded);
    QVERIFY(f.state.restore(copies[0]));
    const ActionResult result = endOf(ended);
    QVERIFY(result.has_value());
    QCOMPARE(messagesOf(result), QStringList{u"Ledger restored from 5 Apr 2025."_s});
    // The restore emits ledgerChanged once, and Shop is back because the copy was taken before it
    // was deleted.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.state.profiles().size(), 1);
}

void TestSettingState::aForeignCopyIsRefusedAndSaysWhy()
{
    WithBackups f;
    f.env.ledger.db().createProfile(u"Shop"_s);
    // A ledger with another schema is placed under a name shaped like a day's copy, so the listing
    // picks it up as a copy.
    QVERIFY(writeForeignLedger(f.folder.filePath(u"cashbook-2025-04-04.db"_s)));
    QSignalSpy changed(&f.env.history, &LedgerHistory::ledgerChanged);

    QList<BackupCopy> copies;
    f.state.listBackupCopies([&](const QList<BackupCopy>& listed) { copies = listed; });
    QVERIFY(QTest::qWaitFor([&] { return !copies.isEmpty(); }));
    // The refusal is found while listing: the copy is flagged and its label says it cannot be
    // restored.
    QCOMPARE(copies[0].label(), u"4 Apr 2025 — cannot be restored"_s);
    QVERIFY(copies[0].refused);
    QCOMPARE(SettingState::cannotRestoreText(copies[0].refusal),
             u"This backup cannot be restored: its table transactions has other columns"_s);
    QSignalSpy ended(&f.state, &SettingState::restoreEnded);
    // restore still accepts a refused copy and returns true. The refusal arrives through
    // restoreEnded, and the ledger is left as it was.
    QVERIFY(f.state.restore(copies[0]));
    const ActionResult result = endOf(ended);
    QVERIFY(!result.has_value());
    QCOMPARE(messagesOf(result),
             QStringList{u"This backup cannot be restored: its table transactions has other columns"_s});
    QCOMPARE(changed.size(), 0);
    QCOMPARE(f.state.profiles().size(), 1);
}

void TestSettingState::listsNoCopiesWithoutBackups()
{
    FakeEnvironment env;
    SettingState state(env.context);
    // The optional tells "never answered" apart from "answered with an empty list".
    std::optional<QList<BackupCopy>> copies;
    // Without backups in the context, the callback runs before listBackupCopies returns.
    state.listBackupCopies([&](const QList<BackupCopy>& listed) { copies = listed; });
    QVERIFY(copies && copies->isEmpty());
}

void TestSettingState::listsOneAtATime()
{
    FakeEnvironment env;
    QTemporaryDir folder;
    // The folder takes 200 ms to list off the main thread, so the first listing is still running
    // when the second request arrives.
    LedgerBackups backups(env.ledger.db(), env.preferences, env.clock, slowToListFolder(folder.path(), 200));
    env.context.backups = &backups;
    SettingState state(env.context);
    env.ledger.db().createProfile(u"Shop"_s);
    backups.backUpToday();
    backups.waitForCopy();

    QStringList answers;
    QVERIFY(state.listBackupCopies([&](const QList<BackupCopy>& copies) { answers.append(copies[0].label()); }));
    // While a listing is pending, the second request returns false and its callback is never
    // called.
    QVERIFY(!state.listBackupCopies([&](const QList<BackupCopy>&) { answers.append(u"second"_s); }));
    QVERIFY(QTest::qWaitFor([&] { return !answers.isEmpty(); }));
    // 300 ms is longer than the 200 ms a listing takes, so a second answer would have arrived by
    // now.
    QTest::qWait(300); // a second listing would have ended by now
    // The one copy holds a profile but no entries, hence the count of zero in its label.
    QCOMPARE(answers, QStringList{u"5 Apr 2025 — 0 entries"_s});

    // Once answered, the next request lists again.
    QVERIFY(state.listBackupCopies([&](const QList<BackupCopy>&) { answers.append(u"again"_s); }));
    QVERIFY(QTest::qWaitFor([&] { return answers.size() == 2; }));
    QCOMPARE(answers.last(), u"again"_s);
}

void TestSettingState::aStateGoneWhileListingNeverAnswers()
{
    FakeEnvironment env;
    QTemporaryDir folder;
    auto backups = std::make_unique<LedgerBackups>(env.ledger.db(), env.preferences, env.clock,
                                                   slowToListFolder(folder.path(), 200));
    env.context.backups = backups.get();
    auto state = std::make_unique<SettingState>(env.context);
    bool answered = false;
    // The listing is started while the worker still sleeps in the folder function.
    QVERIFY(state->listBackupCopies([&](const QList<BackupCopy>&) { answered = true; }));

    // As when the settings page closes while the copies are counted, and then the program ends:
    // nothing may read the backups after they are gone, nor answer the state.
    state.reset();
    // Both the state and the backups are gone before the 200 ms listing ends, and the callback
    // into the destroyed state is never run.
    backups.reset();
    QTest::qWait(300);
    QVERIFY(!answered);
}

void TestSettingState::theListingAnswersAfterTheBackupsAreGone()
{
    FakeEnvironment env;
    QTemporaryDir folder;
    auto backups = std::make_unique<LedgerBackups>(env.ledger.db(), env.preferences, env.clock,
                                                   slowToListFolder(folder.path(), 200));
    env.context.backups = backups.get();
    SettingState state(env.context);
    env.ledger.db().createProfile(u"Shop"_s);
    backups->backUpToday();
    backups->waitForCopy();
    std::optional<QStringList> answer;
    // The callback runs on the test's thread, so it may write to `answer` directly.
    QVERIFY(state.listBackupCopies([&](const QList<BackupCopy>& copies) {
        answer = QStringList();
        for (const BackupCopy& copy : copies)
            answer->append(copy.label());
    }));

    // The worker holds plain values only: the backups, an object of this thread, may go meanwhile.
    backups.reset();
    // The context must no longer point at the destroyed backups.
    env.context.backups = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }));
    QCOMPARE(*answer, QStringList{u"5 Apr 2025 — 0 entries"_s});
}

void TestSettingState::theEventLoopTurnsWhileARestoreRuns()
{
    WithBackups f;
    f.env.ledger.db().createProfile(u"Shop"_s);
    const BackupCopy copy = f.dailyCopy();
    QSignalSpy ended(&f.state, &SettingState::restoreEnded);
    // With the gate closed, the restore's worker stops at the folder function.
    f.gate.close();

    // The call returns at once and the window's events go on while the worker is held.
    QVERIFY(f.state.restore(copy));
    // restore has returned while its worker is still held at the gate.
    QVERIFY(f.state.isRestoring());
    bool turned = false;
    // The timer is parented to the state, so it fires only if the event loop turns during the
    // restore.
    QTimer::singleShot(0, &f.state, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    // One waiter shows that the worker has reached the folder and is held there.
    QTRY_COMPARE(f.gate.waiting(), 1);
    QVERIFY(f.state.isRestoring());
    QCOMPARE(ended.size(), 0);
    // Reads go on, on the ledger as it was.
    QCOMPARE(f.state.profiles().size(), 1);

    // Opening the gate lets the worker finish, and the end then arrives through restoreEnded.
    f.gate.open();
    const ActionResult result = endOf(ended);
    QVERIFY(result.has_value());
    QCOMPARE(messagesOf(result), QStringList{u"Ledger restored from 5 Apr 2025."_s});
    QVERIFY(!f.state.isRestoring());
}

void TestSettingState::oneRestoreAtATime()
{
    WithBackups f;
    f.env.ledger.db().createProfile(u"Shop"_s);
    const BackupCopy copy = f.dailyCopy();
    QSignalSpy ended(&f.state, &SettingState::restoreEnded);
    f.gate.close();
    // The first restore is held at the gate, so it is still running during the checks that follow.
    QVERIFY(f.state.restore(copy));

    // Neither this state nor another one (a settings page opened again) starts a second.
    QVERIFY(!f.state.restore(copy));
    // A second state on the same context reads the restoring flag from the shared backups.
    SettingState other(f.env.context);
    QVERIFY(other.isRestoring());
    QVERIFY(!other.restore(copy));
    QSignalSpy otherEnded(&other, &SettingState::restoreEnded);

    // Once the restore ends, each state connected to the backups is told, the one that did not
    // start it included.
    f.gate.open();
    QVERIFY(endOf(ended).has_value());
    QVERIFY(endOf(otherEnded).has_value()); // the other page learns the end too
    // The 50 ms pause lets any duplicate restoreEnded arrive before the counts are checked.
    QTest::qWait(50);
    QCOMPARE(ended.size(), 0);
    QCOMPARE(otherEnded.size(), 0);
    // One copy of the ledger was kept, for the one restore.
    QCOMPARE(f.backups.copies().size(), 2);

    // Once ended, the next restore starts.
    QVERIFY(other.restore(copy));
    QVERIFY(endOf(otherEnded).has_value());
}

void TestSettingState::aDeletionWaitsForTheRestore()
{
    WithBackups f;
    const qint64 shop = f.env.ledger.db().createProfile(u"Shop"_s).value_or(0);
    const BackupCopy copy = f.dailyCopy();
    QSignalSpy ended(&f.state, &SettingState::restoreEnded);
    QSignalSpy changed(&f.env.history, &LedgerHistory::ledgerChanged);
    f.gate.close();
    QVERIFY(f.state.restore(copy));

    // During a restore, deleteProfile refuses at once and records nothing in the history.
    const ActionResult refused = f.state.deleteProfile(shop, u"Shop"_s);
    QVERIFY(!refused.has_value());
    QCOMPARE(messagesOf(refused), QStringList{u"A backup is being restored; try again once it is done."_s});
    QCOMPARE(f.env.history.count(), 0);

    f.gate.open();
    QVERIFY(endOf(ended).has_value());
    // The single ledgerChanged comes from the restore. The refused deletion emitted none.
    QCOMPARE(changed.size(), 1);
    QVERIFY(f.state.deleteProfile(shop, u"Shop"_s).has_value());
    QCOMPARE(f.state.profiles().size(), 0);
}

void TestSettingState::theHistoryIsClearedWhenTheStateIsGone()
{
    WithBackups f;
    const qint64 shop = f.env.ledger.db().createProfile(u"Shop"_s).value_or(0);
    const BackupCopy copy = f.dailyCopy();
    QVERIFY(f.state.deleteProfile(shop, u"Shop"_s).has_value());
    QVERIFY(f.env.history.canUndo());
    // A second state starts the restore, so the fixture's state is not the one that owns it.
    auto state = std::make_unique<SettingState>(f.env.context);
    // The spy listens on the backups, because the state that started the restore is destroyed
    // before it ends.
    QSignalSpy backupsEnded(&f.backups, &LedgerBackups::restoreEnded);
    f.gate.close();
    QVERIFY(state->restore(copy));

    // The page that started it closes; the restore goes on and still clears the history.
    state.reset();
    f.gate.open();
    // After the restore ends, the history is empty even though no state that started it remains.
    // The ledger holds Shop again because the copy predates the deletion.
    QVERIFY(backupsEnded.wait(20000));
    QCOMPARE(f.env.history.count(), 0);
    QCOMPARE(f.env.ledger.db().getProfiles().size(), 1);
}

// The test needs an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestSettingState)
#include "test_setting_state.moc"
