#include "fakes.h"
#include "ledger_backups.h"
#include "ledger_steps.h"

#include <QDir>
#include <QFile>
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

const QString Date = u"Sat, 5 Apr 2025 09:07 PM"_s;

// A ledger with a profile and two entries, a copy of it dated 4 April in the
// backups folder, and the backups, whose workers find the folder only through the gate.
struct Fixture {
    Fixture()
    {
        profile = ledger.db().getDefaultProfile()["id"].toInteger();
        ledger.addEntry(profile, u"Cash In"_s, 1, u"in the copy"_s, Date);
        ledger.addEntry(profile, u"Cash In"_s, 2, u"in the copy too"_s, Date);
        QDir().mkpath(folder);
        copy.path = QDir(folder).filePath(u"cashbook-2025-04-04.db"_s);
        copy.date = QDate(2025, 4, 4);
        QFile::copy(ledger.filePath(), copy.path);
        copied = ledger.storedRows();
        ledger.addEntry(profile, u"Cash Out"_s, 3, u"after the copy"_s, Date);
    }
    std::unique_ptr<LedgerBackups> makeBackups()
    {
        return std::make_unique<LedgerBackups>(ledger.db(), preferences, clock, [this] {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                gate.pass();
            return folder;
        });
    }
    QString beforeRestore() const { return QDir(folder).filePath(u"cashbook-2025-04-05-before-restore-210745.db"_s); }

    TempLedger ledger;
    FixedClock clock;
    MemoryPreferenceStore preferences;
    QTemporaryDir root;
    QString folder = root.filePath(u"backups"_s);
    Gate gate;
    qint64 profile = 0;
    BackupCopy copy;
    QStringList copied; // the rows of the copy
};

// Each kind of write the program makes, run once; whether it went through.
bool writeOnce(DatabaseHelper& db, qint64 profile, const QString& kind)
{
    if (kind == u"entry")
        return db.insertTransaction(Row::fromPairs({{"type", u"Cash In"_s},
                                                    {"amount", 9},
                                                    {"notes", u"during"_s},
                                                    {"date", Date},
                                                    {"profileId", QVariant::fromValue(profile)}}))
                   .value_or(0)
               != 0;
    if (kind == u"profile")
        return db.createProfile(u"During"_s).value_or(0) != 0;
    // A step of the undo history.
    return ledger_steps::putBackProfile(db, 77, u"Put back"_s) == ledger_steps::Outcome::Done;
}

} // namespace

// A restore's worker and its hand-over: the window goes on, writes wait for
// nothing and are lost nowhere, and the ledger is replaced whole or not at all.
class TestBackupRestore : public QObject {
    Q_OBJECT

private slots:
    void writesWhileARestoreRunsAreRefusedAndLostNowhere_data();
    void writesWhileARestoreRunsAreRefusedAndLostNowhere();
    void theDaysCopyIsTakenBeforeTheRestore();
    void anEndingProgramStopsTheRestoreAndKeepsTheLedger();
    void theLedgerHeldByAnotherConnectionIsTriedAgain_data();
    void theLedgerHeldByAnotherConnectionIsTriedAgain();
};

void TestBackupRestore::writesWhileARestoreRunsAreRefusedAndLostNowhere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("console");
    QTest::newRow("an entry") << u"entry"_s << u"Error inserting transaction: a backup is being restored"_s;
    QTest::newRow("a profile") << u"profile"_s << u"Error creating profile: a backup is being restored"_s;
    QTest::newRow("an undo") << u"undo"_s << u"Error putting back profile: a backup is being restored"_s;
}

void TestBackupRestore::writesWhileARestoreRunsAreRefusedAndLostNowhere()
{
    QFETCH(QString, kind);
    QFETCH(QString, console);
    Fixture f;
    const QStringList before = f.ledger.storedRows();
    const auto backups = f.makeBackups();
    QSignalSpy ended(backups.get(), &LedgerBackups::restoreEnded);
    f.gate.close();
    QVERIFY(backups->restore(f.copy));
    QTRY_COMPARE(f.gate.waiting(), 1);

    // Refused at once, and said so: it would have gone into the ledger about to be replaced.
    ConsoleCapture lines;
    QVERIFY(!writeOnce(f.ledger.db(), f.profile, kind));
    QCOMPARE(lines.lines(), QStringList{console});
    QCOMPARE(f.ledger.storedRows(), before);
    // Reads go on.
    QCOMPARE(f.ledger.db().getTransactions(f.profile).size(), 3);

    f.gate.open();
    QVERIFY(ended.wait(20000));
    QCOMPARE(f.ledger.storedRows(), f.copied);
    QCOMPARE(storedRowsOf(f.beforeRestore()), before);
    // Writes go through again, into the restored ledger.
    QVERIFY(writeOnce(f.ledger.db(), f.profile, kind));
    QCOMPARE(f.ledger.storedRows().size(), f.copied.size() + 1);
}

void TestBackupRestore::theDaysCopyIsTakenBeforeTheRestore()
{
    Fixture f;
    const QStringList before = f.ledger.storedRows();
    const auto backups = f.makeBackups();
    // The restore starts while the day's copy is being taken: it waits for the copy.
    backups->backUpToday();
    QCOMPARE(restoreAndWait(*backups, f.copy), u"restored"_s);
    backups->waitForCopy();
    QCOMPARE(storedRowsOf(QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s)), before);
    QCOMPARE(f.ledger.storedRows(), f.copied);
}

void TestBackupRestore::anEndingProgramStopsTheRestoreAndKeepsTheLedger()
{
    Fixture f;
    const QStringList before = f.ledger.storedRows();
    auto backups = f.makeBackups();
    bool ended = false;
    QObject::connect(backups.get(), &LedgerBackups::restoreEnded, [&ended] { ended = true; });
    f.gate.close();
    QVERIFY(backups->restore(f.copy));
    QTRY_COMPARE(f.gate.waiting(), 1);

    // The window closes: the worker goes on from the gate, hears the stop and is joined.
    f.gate.open();
    backups.reset();
    QTest::qWait(20);
    QVERIFY(!ended);
    QCOMPARE(f.ledger.storedRows(), before);
    QVERIFY(f.ledger.addEntry(f.profile, u"Cash In"_s, 4, u"saved"_s, Date) > 0);
    // Whatever the worker left beside the ledger goes at the next start.
    backups = f.makeBackups();
    backups->backUpToday();
    backups->waitForCopy();
    QCOMPARE(QDir(f.ledger.folder()).entryList(QDir::Files), QStringList{u"cashbook.db"_s});
}

void TestBackupRestore::theLedgerHeldByAnotherConnectionIsTriedAgain_data()
{
    QTest::addColumn<bool>("letGo"); // the other connection ends its read while the restore tries
    QTest::newRow("let go") << true;
    QTest::newRow("held") << false;
}

void TestBackupRestore::theLedgerHeldByAnotherConnectionIsTriedAgain()
{
    QFETCH(bool, letGo);
    Fixture f;
    const QStringList before = f.ledger.storedRows();
    const auto backups = f.makeBackups();
    QSignalSpy ended(backups.get(), &LedgerBackups::restoreEnded);

    // Another connection (an export's reader, say) in the middle of a read.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(f.ledger.filePath().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM transactions", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(backups->restore(f.copy));

    // The draft is made, and waits for the read to end while the window goes on.
    const QString draft = ledger_file::restoreDraftPath(f.ledger.filePath());
    QTRY_VERIFY(QFile::exists(draft) && QFile::exists(f.beforeRestore()));
    bool turned = false;
    QTimer::singleShot(0, backups.get(), [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    QVERIFY(backups->isRestoring());
    if (letGo)
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);

    QVERIFY(ended.wait(20000));
    const auto failure = ended[0][1].value<std::optional<ledger_file::Failure>>();
    QCOMPARE(restoreOutcome(failure), letGo ? u"restored"_s : u"failed: database is locked"_s);
    QCOMPARE(f.ledger.storedRows(), letGo ? f.copied : before);
    QVERIFY(!QFile::exists(draft));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QVERIFY(f.ledger.addEntry(f.profile, u"Cash In"_s, 4, u"saved"_s, Date) > 0);
}

QTEST_GUILESS_MAIN(TestBackupRestore)
#include "test_backup_restore.moc"
