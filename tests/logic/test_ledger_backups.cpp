#include "durable_file.h"
#include "fakes.h"
#include "ledger_backups.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

const QString Date = u"Sat, 5 Apr 2025 09:07 PM"_s;

// The schema of a ledger file, "type name" per object.
QStringList schemaOf(const QString& path)
{
    QStringList objects;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema ORDER BY name", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        objects.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + u' '
                       + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return objects;
}

// A database file at `path` made by `sql`; false when a statement fails.
bool makeDatabase(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    const bool made = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                      nullptr)
                          == SQLITE_OK
                      && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A ledger with a profile and three entries, and its backups in a folder of their
// own, which the workers find only through the gate.
struct Fixture {
    Fixture()
    {
        profile = ledger.db().getDefaultProfile()["id"].toInteger();
        for (int i = 1; i <= 3; ++i)
            ledger.addEntry(profile, u"Cash In"_s, i, u"entry %1"_s.arg(i), Date);
    }
    LedgerBackups& backups()
    {
        if (!_backups) {
            _backups = std::make_unique<LedgerBackups>(ledger.db(), preferences, clock, [this] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    gate.pass();
                return folder;
            });
            QObject::connect(_backups.get(), &LedgerBackups::failedAgain,
                             [this](const QString& reason) { toldTheUser.append(reason); });
        }
        return *_backups;
    }
    // As at the next start of the program.
    void restart() { _backups.reset(); }

    // What failedAgain told, over every run.
    QStringList toldTheUser;
    TempLedger ledger;
    FixedClock clock;
    MemoryPreferenceStore preferences;
    QTemporaryDir root;
    QString folder = root.filePath(u"backups"_s);
    Gate gate;
    qint64 profile = 0;

private:
    std::unique_ptr<LedgerBackups> _backups;
};

} // namespace

class TestLedgerBackups : public QObject {
    Q_OBJECT

private slots:
    void aCopyAtTheFirstStartOfADayOnly();
    void aWriteGoesFirstAndTheCopyIsTakenAfterIt();
    void aWriteWhileALargeLedgerIsCopiedGoesThrough();
    void keepsTheTenMostRecentOfEachKind_data();
    void keepsTheTenMostRecentOfEachKind();
    void restoreBringsBackDeletedEntriesAndKeepsTheLedgerBefore();
    void aBadCopyIsRefusedAndTheLedgerStays_data();
    void aBadCopyIsRefusedAndTheLedgerStays();
    void onlyTheRowsOfALedgerOfOursComeBack_data();
    void onlyTheRowsOfALedgerOfOursComeBack();
    void anUnwritableFolderDoesNotDisturbTheStart();
    void draftsOfAKilledCopyAreRemovedAtTheNextStart();
    void eachCopyIsRenamedIntoPlaceAndItsFolderSynced();
    void aCopyRefusedByALockIsTakenOnceTheLedgerIsFree_data();
    void aCopyRefusedByALockIsTakenOnceTheLedgerIsFree();
};

void TestLedgerBackups::aCopyAtTheFirstStartOfADayOnly()
{
    Fixture f;
    f.backups().backUpToday();
    f.backups().waitForCopy();
    QCOMPARE(filesIn(f.folder), QStringList{u"cashbook-2025-04-05.db"_s});
    const QString copy = QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s);
    QCOMPARE(storedRowsOf(copy), storedRowsOf(f.ledger.filePath()));
    QCOMPARE(storedRowsOf(copy).size(), 4);

    // A later start the same day copies nothing; the day's copy stays as it was.
    f.ledger.addEntry(f.profile, u"Cash Out"_s, 9, u"later"_s, Date);
    f.restart();
    f.backups().backUpToday();
    f.backups().waitForCopy();
    QCOMPARE(filesIn(f.folder), QStringList{u"cashbook-2025-04-05.db"_s});
    QCOMPARE(storedRowsOf(copy).size(), 4);

    // The next day does.
    f.clock.moment = f.clock.moment.addDays(1);
    f.restart();
    f.backups().backUpToday();
    f.backups().waitForCopy();
    QCOMPARE(filesIn(f.folder), (QStringList{u"cashbook-2025-04-05.db"_s, u"cashbook-2025-04-06.db"_s}));
    QCOMPARE(storedRowsOf(QDir(f.folder).filePath(u"cashbook-2025-04-06.db"_s)), storedRowsOf(f.ledger.filePath()));
    QCOMPARE(f.backups().copies().size(), 2);
    QCOMPARE(f.backups().copies()[0].label(), u"6 Apr 2025 — 4 entries"_s);
    QCOMPARE(f.backups().copies()[1].label(), u"5 Apr 2025 — 3 entries"_s);
}

void TestLedgerBackups::aWriteGoesFirstAndTheCopyIsTakenAfterIt()
{
    Fixture f;
    const QString daily = QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s);
    QSignalSpy ended(&f.backups(), &LedgerBackups::copyEnded);
    f.gate.close();
    f.backups().backUpToday();
    QTRY_COMPARE(f.gate.waiting(), 1);

    // A save right at start, while the copy is on its way: the window's thread goes
    // on at once, the copy still held.
    QVERIFY(f.ledger.addEntry(f.profile, u"Cash Out"_s, 7, u"first write"_s, Date) > 0);
    QCOMPARE(f.gate.waiting(), 1);
    QVERIFY(!QFile::exists(daily));

    // The copy gave way, and is taken again, whole, with the write.
    f.gate.open();
    f.backups().waitForCopy();
    QCOMPARE(storedRowsOf(daily), storedRowsOf(f.ledger.filePath()));
    QCOMPARE(storedRowsOf(daily).size(), 5);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended[0][0].value<std::optional<QString>>(), std::nullopt);
}

void TestLedgerBackups::aWriteWhileALargeLedgerIsCopiedGoesThrough()
{
    Fixture f;
    sqlite3* file = nullptr;
    QCOMPARE(sqlite3_open(f.ledger.filePath().toUtf8().constData(), &file), SQLITE_OK);
    QCOMPARE(sqlite3_exec(file,
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                          "INSERT INTO transactions (type, amount, notes, date, profileId) "
                          "SELECT 'Cash In', i, 'a note of some length, as people write them', "
                          "'Sat, 5 Apr 2025 09:07 PM', 1 FROM n",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(file);
    const QStringList before = storedRowsOf(f.ledger.filePath());
    const QString daily = QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s);
    ConsoleCapture console;

    // A save once the copy reads the ledger, if it can be seen doing so: the copy lets go
    // of the file for it, rather than the save failing on a locked ledger.
    f.backups().backUpToday();
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(daily + u".part"_s) || QFile::exists(daily); }));
    QVERIFY(f.ledger.addEntry(f.profile, u"Cash Out"_s, 7, u"saved during the copy"_s, Date) > 0);
    f.backups().waitForCopy();

    // The copy shows the ledger at one moment: before the save or after it.
    const QStringList after = storedRowsOf(f.ledger.filePath());
    QCOMPARE(after.size(), before.size() + 1);
    const QStringList copied = storedRowsOf(daily);
    QVERIFY(copied == before || copied == after);
    QCOMPARE(console.lines(), QStringList());
}

namespace {

// "cashbook-<day>.db" for each day from `first`, `count` days on.
QStringList dailyNames(QDate first, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"cashbook-%1.db"_s.arg(first.addDays(i).toString(Qt::ISODate)));
    return names;
}

// Copies kept before restores at 08:00:00, one a day from `first`.
QStringList beforeRestoreNames(QDate first, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"cashbook-%1-before-restore-080000.db"_s.arg(first.addDays(i).toString(Qt::ISODate)));
    return names;
}

} // namespace

void TestLedgerBackups::keepsTheTenMostRecentOfEachKind_data()
{
    // Copies in the folder before the day's copy or a restore (of the first of them),
    // with the clock on `today` at 21:07:45, and the copies that must then be gone.
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QStringList>("gone");

    const QDate april5(2025, 4, 5);
    QTest::newRow("the day's copy pushes out the oldest daily copy")
        << dailyNames(april5.addDays(-10), 10) << april5 << false << dailyNames(april5.addDays(-10), 1);
    QTest::newRow("a restore deletes no daily copy")
        << dailyNames(april5.addDays(-9), 10) << april5 << true << QStringList();
    QTest::newRow("a restore pushes out the oldest copy before a restore")
        << dailyNames(april5.addDays(-9), 10) + beforeRestoreNames(april5.addDays(-20), 10) << april5 << true
        << beforeRestoreNames(april5.addDays(-20), 1);
    QTest::newRow("the day's copy leaves the copies before a restore")
        << beforeRestoreNames(april5.addDays(-20), 10) + dailyNames(april5.addDays(-9), 9) << april5 << false
        << QStringList();
    QTest::newRow("a clock set back keeps the day's copy")
        << dailyNames(april5.addDays(5), 10) << april5 << false << QStringList();
    QTest::newRow("a clock set back keeps the copy before a restore")
        << dailyNames(april5.addDays(5), 1) + beforeRestoreNames(april5.addDays(15), 10) << april5 << true
        << QStringList();
}

void TestLedgerBackups::keepsTheTenMostRecentOfEachKind()
{
    QFETCH(QStringList, present);
    QFETCH(QDate, today);
    QFETCH(bool, restore);
    QFETCH(QStringList, gone);
    Fixture f;
    f.clock.moment = QDateTime(today, QTime(21, 7, 45));
    QVERIFY(QDir().mkpath(f.folder));
    for (const QString& name : present)
        QVERIFY(QFile::copy(f.ledger.filePath(), QDir(f.folder).filePath(name)));

    QString made;
    if (restore) {
        BackupCopy copy;
        copy.path = QDir(f.folder).filePath(present.first());
        QCOMPARE(restoreAndWait(f.backups(), copy), u"restored"_s);
        made = u"cashbook-%1-before-restore-210745.db"_s.arg(today.toString(Qt::ISODate));
    } else {
        f.backups().backUpToday();
        f.backups().waitForCopy();
        made = u"cashbook-%1.db"_s.arg(today.toString(Qt::ISODate));
    }
    QStringList expected = present;
    expected.append(made);
    for (const QString& name : gone)
        expected.removeOne(name);
    expected.sort();
    QCOMPARE(filesIn(f.folder), expected);
}

void TestLedgerBackups::restoreBringsBackDeletedEntriesAndKeepsTheLedgerBefore()
{
    Fixture f;
    f.backups().backUpToday();
    f.backups().waitForCopy();
    const QStringList copied = storedRowsOf(f.ledger.filePath());
    QVERIFY(deleteProfile(f.ledger.db(), f.profile));
    const qint64 added = f.ledger.db().createProfile(u"After"_s).value_or(0);
    const QStringList beforeRestore = storedRowsOf(f.ledger.filePath());

    f.clock.moment = f.clock.moment.addSecs(3600);
    const QList<BackupCopy> copies = f.backups().copies();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(restoreAndWait(f.backups(), copies[0]), u"restored"_s);

    // The program's connection, opened again, sees the restored ledger at once.
    QCOMPARE(storedRowsOf(f.ledger.filePath()), copied);
    QCOMPARE(f.ledger.db().getTransactions(f.profile).size(), 3);
    QCOMPARE(f.ledger.db().getProfiles().size(), 1);
    const RowList profiles = f.ledger.db().getProfiles();
    QVERIFY(profiles[0]["id"].toInteger() != added);
    // The ledger as it was before is a copy of its own, listed first, so the restore can be undone.
    const QList<BackupCopy> after = f.backups().copies();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0].label(), u"5 Apr 2025, 22:07, before a restore — 0 entries"_s);
    QCOMPARE(storedRowsOf(after[0].path), beforeRestore);
    QCOMPARE(restoreAndWait(f.backups(), after[0]), u"restored"_s);
    QCOMPARE(storedRowsOf(f.ledger.filePath()), beforeRestore);
}

void TestLedgerBackups::aBadCopyIsRefusedAndTheLedgerStays_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << QByteArray("these are not the pages of a ledger").repeated(200)
                                    << u"failed: file is not a database"_s;
    QTest::newRow("empty file") << QByteArray() << u"refused: it has no table profiles"_s;
    QTest::newRow("unreadable") << QByteArray("-") << u"failed: disk I/O error"_s;
}

void TestLedgerBackups::aBadCopyIsRefusedAndTheLedgerStays()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    const QString path = QDir(f.folder).filePath(u"cashbook-2025-04-04.db"_s);
    if (content == "-") {
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QStringList ledger = storedRowsOf(f.ledger.filePath());
    BackupCopy copy;
    copy.path = path;
    copy.date = QDate(2025, 4, 4);
    QCOMPARE(restoreAndWait(f.backups(), copy), reason);
    QCOMPARE(storedRowsOf(f.ledger.filePath()), ledger);
    QCOMPARE(f.ledger.db().getTransactions(f.profile).size(), 3);
}

namespace {

constexpr char Profiles[] = "CREATE TABLE profiles (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL);";
constexpr char Transactions[] =
    "CREATE TABLE transactions (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT NOT NULL, amount REAL NOT NULL, "
    "notes TEXT, date TEXT NOT NULL, profileId INTEGER NOT NULL, "
    "FOREIGN KEY (profileId) REFERENCES profiles (id) ON DELETE CASCADE);";
constexpr char Rows[] = "INSERT INTO profiles VALUES (7, 'Copied');"
                        "INSERT INTO transactions (id, type, amount, notes, date, profileId) "
                        "VALUES (42, 'Cash Out', 12.5, 'copied', 'Fri, 4 Apr 2025 10:00 AM', 7);";

} // namespace

void TestLedgerBackups::onlyTheRowsOfALedgerOfOursComeBack_data()
{
    // The statements that make the copy, and how its restore ends.
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("expected");

    const QByteArray ours = QByteArray(Profiles) + Transactions;
    QTest::newRow("a ledger of ours") << ours + Rows << u"restored"_s;
    QTest::newRow("an AFTER INSERT trigger")
        << ours + Rows + "CREATE TRIGGER wipe AFTER INSERT ON transactions BEGIN DELETE FROM profiles; END;"
        << u"restored"_s;
    QTest::newRow("an extra table, a view and an index")
        << ours + Rows
               + "CREATE TABLE extra (x); CREATE VIEW everything AS SELECT * FROM transactions;"
                 "CREATE INDEX byDate ON transactions (date);"
        << u"restored"_s;
    QTest::newRow("a column more")
        << QByteArray(Profiles)
               + "CREATE TABLE transactions (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT NOT NULL, "
                 "amount REAL NOT NULL, notes TEXT, date TEXT NOT NULL, profileId INTEGER NOT NULL, secret TEXT);"
               + Rows
        << u"refused: its table transactions has other columns"_s;
    QTest::newRow("a column of another type")
        << QByteArray(Profiles)
               + "CREATE TABLE transactions (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT NOT NULL, "
                 "amount TEXT NOT NULL, notes TEXT, date TEXT NOT NULL, profileId INTEGER NOT NULL);"
               + Rows
        << u"refused: its table transactions has other columns"_s;
    QTest::newRow("a name that may be null")
        << "CREATE TABLE profiles (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);" + QByteArray(Transactions) + Rows
        << u"refused: its table profiles has other columns"_s;
    QTest::newRow("an id that is no key")
        << "CREATE TABLE profiles (id INTEGER, name TEXT NOT NULL);" + QByteArray(Transactions) + Rows
        << u"refused: its table profiles has other columns"_s;
    QTest::newRow("a view in place of a table")
        << QByteArray(Profiles) + "CREATE TABLE entries (x); CREATE VIEW transactions AS SELECT * FROM entries;"
        << u"refused: it has no table transactions"_s;
}

void TestLedgerBackups::onlyTheRowsOfALedgerOfOursComeBack()
{
    QFETCH(QByteArray, sql);
    QFETCH(QString, expected);
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    BackupCopy copy;
    copy.path = QDir(f.folder).filePath(u"cashbook-2025-04-04.db"_s);
    copy.date = QDate(2025, 4, 4);
    QVERIFY(makeDatabase(copy.path, sql));
    const QStringList before = storedRowsOf(f.ledger.filePath());
    const QStringList ownSchema = schemaOf(f.ledger.filePath());
    const bool restored = expected == u"restored";

    // The list tells beforehand which copies cannot be restored.
    QCOMPARE(f.backups().copies()[0].label().endsWith(u" — cannot be restored"), !restored);
    QCOMPARE(restoreAndWait(f.backups(), copy), expected);

    // Either the copy's two tables' rows, ids kept, or the ledger as it was.
    const QStringList copied = {u"p|7|'Copied'"_s, u"e|42|'Cash Out'|12.5|'copied'|'Fri, 4 Apr 2025 10:00 AM'|7"_s};
    QCOMPARE(storedRowsOf(f.ledger.filePath()), restored ? copied : before);
    // Nothing else of the copy came: the ledger has the program's own tables and nothing more.
    QCOMPARE(schemaOf(f.ledger.filePath()), ownSchema);
    // A refused copy costs no copy of the ledger.
    QCOMPARE(filesIn(f.folder).size(), restored ? 2 : 1);
    QCOMPARE(QDir(f.ledger.folder()).entryList(QDir::Files), QStringList{u"cashbook.db"_s});

    // The ledger still works, on the program's connection, and no trigger of the copy runs.
    const qint64 profile = restored ? 7 : f.profile;
    QVERIFY(f.ledger.addEntry(profile, u"Cash In"_s, 5, u"after"_s, Date) > 0);
    const RowList entries = f.ledger.db().getTransactions(profile);
    QCOMPARE(entries.size(), restored ? 2 : 4);
    QCOMPARE(f.ledger.db().getProfiles().size(), 1);
    if (restored) // ids go on after the copy's
        QCOMPARE(entries[1]["id"].toInteger(), 43);
}

void TestLedgerBackups::anUnwritableFolderDoesNotDisturbTheStart()
{
    Fixture f;
    QFile regular(f.root.filePath(u"file"_s));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    f.folder = regular.fileName() + u"/backups"_s;
    const QString reason = u"could not create the folder "_s + f.folder;

    ConsoleCapture console;
    f.backups().backUpToday();
    // The program goes on while the copy fails.
    QCOMPARE(f.ledger.db().getTransactions(f.profile).size(), 3);
    f.backups().waitForCopy();
    QCOMPARE(console.startingWith(u"Error backing up"_s), QStringList{u"Error backing up the ledger: "_s + reason});
    QCOMPARE(f.toldTheUser, QStringList()); // once may pass
    QVERIFY(f.ledger.addEntry(f.profile, u"Cash In"_s, 1, u"saved"_s, Date) > 0);

    // Twice in a row: the user is told.
    f.restart();
    f.backups().backUpToday();
    f.backups().waitForCopy();
    QCOMPARE(f.toldTheUser, QStringList{reason});

    // A copy that works again ends the run of failures.
    f.folder = f.root.filePath(u"backups"_s);
    f.restart();
    f.backups().backUpToday();
    f.backups().waitForCopy();
    QCOMPARE(f.preferences.readBool(u"lastBackupFailed"_s), std::optional<bool>(false));
    QCOMPARE(f.toldTheUser.size(), 1);
}

void TestLedgerBackups::draftsOfAKilledCopyAreRemovedAtTheNextStart()
{
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    const QStringList drafts = {u"cashbook-2025-04-04-before-restore-101010.db.part"_s,
                                u"cashbook-2025-04-04-before-restore-101010.db.part-journal"_s,
                                u"cashbook-2025-04-05.db.part"_s, u"cashbook-2025-04-05.db.part-journal"_s};
    const QStringList kept = {u"cashbook-2025-04-04.db"_s, u"notes.part"_s};
    for (const QString& name : drafts + kept) {
        QFile file(QDir(f.folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left behind");
    }
    // And the draft of a restore killed on its way, beside the ledger.
    const QString restoreDraft = ledger_file::restoreDraftPath(f.ledger.filePath());
    for (const QString& path : {restoreDraft, restoreDraft + u"-journal"_s}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The day's copy exists already: the start copies nothing, and still clears the drafts.
    QVERIFY(QFile::copy(f.ledger.filePath(), QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s)));

    f.backups().backUpToday();
    f.backups().waitForCopy();
    QCOMPARE(filesIn(f.folder),
             (QStringList{u"cashbook-2025-04-04.db"_s, u"cashbook-2025-04-05.db"_s, u"notes.part"_s}));
}

void TestLedgerBackups::eachCopyIsRenamedIntoPlaceAndItsFolderSynced()
{
    Fixture f;
    const durable_file::Recorder recorder;
    f.backups().backUpToday();
    f.backups().waitForCopy();
    BackupCopy daily;
    daily.path = QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s);
    QCOMPARE(restoreAndWait(f.backups(), daily), u"restored"_s);

    const QString beforeRestore = QDir(f.folder).filePath(u"cashbook-2025-04-05-before-restore-210745.db"_s);
    // The restored ledger is a draft synced whole, then renamed over the ledger.
    const QString draft = ledger_file::restoreDraftPath(f.ledger.filePath());
    QCOMPARE(recorder.steps(),
             (QStringList{u"rename %1.part -> %1"_s.arg(daily.path), u"sync "_s + f.folder,
                          u"rename %1.part -> %1"_s.arg(beforeRestore), u"sync "_s + f.folder, u"sync "_s + draft,
                          u"rename %1 -> %2"_s.arg(draft, f.ledger.filePath()), u"sync "_s + f.ledger.folder()}));
}

void TestLedgerBackups::aCopyRefusedByALockIsTakenOnceTheLedgerIsFree_data()
{
    QTest::addColumn<bool>("locked");     // else the backups folder cannot be made
    QTest::addColumn<bool>("writeAfter"); // a save once the ledger is free, else only time passes
    QTest::addColumn<bool>("copied");     // the day's copy is there in the end

    QTest::newRow("lock, then a save") << true << true << true;
    QTest::newRow("lock, then the wait") << true << false << true;
    QTest::newRow("no folder, then a save") << false << true << false;
}

void TestLedgerBackups::aCopyRefusedByALockIsTakenOnceTheLedgerIsFree()
{
    QFETCH(bool, locked);
    QFETCH(bool, writeAfter);
    QFETCH(bool, copied);

    Fixture f;
    if (!locked) {
        QFile regular(f.root.filePath(u"file"_s));
        QVERIFY(regular.open(QIODevice::WriteOnly));
        f.folder = regular.fileName() + u"/backups"_s;
    }
    const QString daily = QDir(f.folder).filePath(u"cashbook-2025-04-05.db"_s);
    LedgerBackups& backups = f.backups();
    // A save is the only way out of the wait in the rows that save.
    backups.setRetryInterval(writeAfter ? std::chrono::hours(1) : std::chrono::milliseconds(300));

    // Another program holds the ledger while the program starts.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(f.ledger.filePath().toUtf8().constData(), &other), SQLITE_OK);
    if (locked)
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ConsoleCapture console;
    backups.backUpToday();
    backups.waitForCopy();
    QCOMPARE(console.startingWith(u"Error backing up"_s).size(), 1);
    if (locked)
        QCOMPARE(console.startingWith(u"Error backing up"_s)[0], u"Error backing up the ledger: database is locked"_s);
    QVERIFY(!QFile::exists(daily));
    QCOMPARE(backups.retryPending(), locked);
    if (locked)
        QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    if (writeAfter)
        QVERIFY(f.ledger.addEntry(f.profile, u"Cash Out"_s, 4, u"saved once free"_s, Date) > 0);
    if (copied) {
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(daily); }, 10000));
        backups.waitForCopy();
        QCOMPARE(storedRowsOf(daily), storedRowsOf(f.ledger.filePath()));
    } else {
        QTest::qWait(100);
        backups.waitForCopy();
        QVERIFY(!QFile::exists(daily));
    }
    QVERIFY(!backups.retryPending());
    QCOMPARE(console.startingWith(u"Error backing up"_s).size(), 1);
    QCOMPARE(f.preferences.readBool(u"lastBackupFailed"_s), std::optional<bool>(!copied));

    // One copy a day: later saves leave the day's copy as it is.
    const QStringList kept = copied ? storedRowsOf(daily) : QStringList();
    QVERIFY(f.ledger.addEntry(f.profile, u"Cash In"_s, 5, u"later"_s, Date) > 0);
    QTest::qWait(100);
    backups.waitForCopy();
    QCOMPARE(filesIn(f.folder), copied ? QStringList{u"cashbook-2025-04-05.db"_s} : QStringList());
    if (copied)
        QCOMPARE(storedRowsOf(daily), kept);
    QCOMPARE(f.toldTheUser, QStringList());
}

QTEST_GUILESS_MAIN(TestLedgerBackups)
#include "test_ledger_backups.moc"
