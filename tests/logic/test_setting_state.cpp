#include "fakes.h"
#include "setting_state.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// The settings screen's actions, driven without the page.
class TestSettingState : public QObject {
    Q_OBJECT

private slots:
    void deletesAProfileAndSaysWhatToDoNext();
    void aRefusedDeletionChangesNothing();
    void restoreSaysFromWhichDay();
    void listsNoCopiesWithoutBackups();
};

void TestSettingState::deletesAProfileAndSaysWhatToDoNext()
{
    FakeEnvironment env;
    SettingState state(env.context);
    const qint64 shop = env.ledger.db().createProfile(u"Shop"_s);
    env.ledger.addEntry(shop, u"Cash In"_s, 1, u"n"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    QSignalSpy changed(&state, &SettingState::ledgerChanged);

    const ActionResult result = state.deleteProfile(shop, u"Shop"_s);
    QVERIFY(result.done);
    QCOMPARE(result.messages, (QStringList{u"Profile deleted successfully!"_s,
                                           u"Please restart app now to complete \"Shop\" deletion."_s}));
    QCOMPARE(changed.size(), 1);
    QVERIFY(state.profiles().isEmpty());
    QVERIFY(env.ledger.db().getTransactions().isEmpty());
}

void TestSettingState::aRefusedDeletionChangesNothing()
{
    FakeEnvironment env;
    SettingState state(env.context);
    const qint64 shop = env.ledger.db().createProfile(u"Shop"_s);
    QCOMPARE(sqlite3_exec(env.ledger.db().database(),
                          "CREATE TRIGGER keep BEFORE DELETE ON profiles BEGIN SELECT RAISE(ABORT, 'kept'); END",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QSignalSpy changed(&state, &SettingState::ledgerChanged);
    const ActionResult result = state.deleteProfile(shop, u"Shop"_s);
    QVERIFY(!result.done);
    QCOMPARE(result.messages, QStringList{u"Error deleting profile: the ledger could not be changed."_s});
    QCOMPARE(changed.size(), 0);
    QCOMPARE(state.profiles().size(), 1);
}

void TestSettingState::restoreSaysFromWhichDay()
{
    FakeEnvironment env;
    QTemporaryDir folder;
    LedgerBackups backups(env.ledger.db(), env.preferences, env.clock, [path = folder.path()] { return path; });
    env.context.backups = &backups;
    SettingState state(env.context);
    const qint64 shop = env.ledger.db().createProfile(u"Shop"_s);
    backups.backUpToday();
    backups.waitForCopy();
    env.ledger.db().deleteProfile(shop);
    QSignalSpy changed(&state, &SettingState::ledgerChanged);

    QList<BackupCopy> copies;
    state.listBackupCopies([&](const QList<BackupCopy>& listed) { copies = listed; });
    QVERIFY(QTest::qWaitFor([&] { return !copies.isEmpty(); }));
    QCOMPARE(SettingState::restoreQuestion(copies[0]),
             u"Restore the ledger as it was on 5 Apr 2025? The current ledger is kept as a backup first."_s);
    const ActionResult result = state.restore(copies[0]);
    QVERIFY(result.done);
    QCOMPARE(result.messages, QStringList{u"Ledger restored from 5 Apr 2025."_s});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(state.profiles().size(), 1);
}

void TestSettingState::listsNoCopiesWithoutBackups()
{
    FakeEnvironment env;
    SettingState state(env.context);
    std::optional<QList<BackupCopy>> copies;
    state.listBackupCopies([&](const QList<BackupCopy>& listed) { copies = listed; });
    QVERIFY(copies && copies->isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingState)
#include "test_setting_state.moc"
