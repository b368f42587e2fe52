/*
 * Tests DatabaseHelper, which opens a SQLite ledger named cashbook.db in the folder returned by
 * the function it is given. On first use it creates the profiles and transactions tables, and it
 * runs each profile or entry operation so that a failure returns a fallback value and writes one
 * console line. TempLedger and ConsoleCapture supply a fresh file and capture those lines.
 * RawConnection opens a second connection to inspect or lock the same file, and RecordingVfs
 * records the file deletions SQLite makes. The table-driven slots run each operation through Op
 * and returnsFallback, and the last slots check split_read::entries against a single ordered
 * query.
 */
#include "database_helper.h"
#include "fakes.h"
#include "split_read.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <stop_token>
#include <thread>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

// The operations of the helper, for tables that run each of them.
enum class Op {
    GetProfiles,
    // Reads the entries of profile 1, whereas GetAllTransactions calls getTransactions with no
    // argument.
    GetTransactions,
    GetAllTransactions,
    GetDefaultProfile,
    CreateProfile,
    InsertTransaction,
    UpdateTransaction,
    DeleteTransaction,
};
// These declarations let the enums, Row and id lists serve as QTest data columns read with QFETCH.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(tilvex::ValueKind)
Q_DECLARE_METATYPE(tilvex::Row)
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// Whether `row` has exactly `columns`, in this order.
bool hasColumns(const Row& row, std::vector<std::string> columns)
{
    // Builds an empty RowList with the wanted columns and asks whether the row fits it, so both
    // the names and their order are checked.
    return RowBlockBuilder(std::move(columns)).finish().takes(row);
}

// The order matters in notADatabase, where only the first operation run also prints the
// table-creation line.
constexpr Op AllOps[] = {Op::GetProfiles,   Op::GetTransactions,   Op::GetAllTransactions, Op::GetDefaultProfile,
                         Op::CreateProfile, Op::InsertTransaction, Op::UpdateTransaction,  Op::DeleteTransaction};

const char* opName(Op op)
{
    // The names are used as data-row suffixes and as failure messages.
    switch (op) {
    case Op::GetProfiles:
        return "getProfiles";
    case Op::GetTransactions:
        return "getTransactions(1)";
    case Op::GetAllTransactions:
        return "getTransactions()";
    case Op::GetDefaultProfile:
        return "getDefaultProfile";
    case Op::CreateProfile:
        return "createProfile";
    case Op::InsertTransaction:
        return "insertTransaction";
    case Op::UpdateTransaction:
        return "updateTransaction";
    case Op::DeleteTransaction:
        return "deleteTransaction";
    }
    // Reached only for a value outside the enum.
    return "";
}

// The fixed start of the console line each operation writes when it fails.
QString failureLine(Op op)
{
    // The tests append the SQLite or opening reason to this prefix and compare the whole line.
    switch (op) {
    case Op::GetProfiles:
        return u"Error fetching profiles: "_s;
    case Op::GetTransactions:
    case Op::GetAllTransactions:
        return u"Error fetching transactions: "_s;
    case Op::GetDefaultProfile:
        return u"Error getting default profile: "_s;
    case Op::CreateProfile:
        return u"Error creating profile: "_s;
    case Op::InsertTransaction:
        return u"Error inserting transaction: "_s;
    case Op::UpdateTransaction:
        return u"Error updating transaction: "_s;
    case Op::DeleteTransaction:
        return u"Error deleting transaction: "_s;
    }
    return {};
}

// By default this is a valid record for profile 1. Each field is a QVariant so that a test can
// pass a null or a value of a different kind and see how it is bound.
Row entry(const QVariant& type = u"Cash In"_s, const QVariant& amount = 12.5, const QVariant& notes = u"Lunch"_s,
          const QVariant& date = u"Sat, 5 Apr 2025 09:07 PM"_s, const QVariant& profileId = 1)
{
    return Row::fromPairs(
        {{"type", type}, {"amount", amount}, {"notes", notes}, {"date", date}, {"profileId", profileId}});
}

// Runs `op` against profile 1 / entry 1 and tells whether it returned its fallback
// (an empty list, a record with no keys, or 0).
bool returnsFallback(DatabaseHelper& db, Op op)
{
    // A failed create or insert counts through value_or(0) == 0, and update and delete through the
    // Expected converting to false. For getDefaultProfile, the fallback is a record with no keys
    // whose "id" reads as null.
    switch (op) {
    case Op::GetProfiles:
        return db.getProfiles().isEmpty();
    case Op::GetTransactions:
        return db.getTransactions(1).isEmpty();
    case Op::GetAllTransactions:
        return db.getTransactions().isEmpty();
    case Op::GetDefaultProfile: {
        const Row row = db.getDefaultProfile();
        return row.isEmpty() && row["id"].isNull();
    }
    case Op::CreateProfile:
        return db.createProfile(u"Work"_s).value_or(0) == 0;
    case Op::InsertTransaction:
        return db.insertTransaction(entry()).value_or(0) == 0;
    case Op::UpdateTransaction:
        return !db.updateTransaction(1, entry());
    case Op::DeleteTransaction:
        return !db.deleteTransaction(1);
    }
    return false;
}

// A second, plain connection to the ledger file, to look at it (and lock it)
// the way another program would.
class RawConnection {
public:
    // Without SQLITE_OPEN_CREATE the file must already exist, which is why tests run a helper
    // operation first. If the open fails, qFatal ends the whole test run.
    explicit RawConnection(const QString& path)
    {
        const QByteArray file = path.toUtf8();
        if (sqlite3_open_v2(file.constData(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", file.constData());
    }
    ~RawConnection() { sqlite3_close(_db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // sqlite3_exec runs every statement in the text, so strings such as "BEGIN IMMEDIATE; ...;
    // COMMIT" or a DELETE followed by a trigger work in one call.
    bool exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* handle() const { return _db; }

    // Every row, its columns joined by '|'; NULL as "NULL".
    QStringList query(const char* sql)
    {
        QStringList rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return {u"prepare failed: "_s + QString::fromUtf8(sqlite3_errmsg(_db))};
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // sqlite3_column_text converts numbers to text; it returns null only for NULL,
                // which is shown as "NULL".
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                columns.append(text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, c)) : u"NULL"_s);
            }
            rows.append(columns.join(u'|'));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // The whole content with the storage kind of every value (quote() writes
    // texts in quotes, reals with a point or exponent, NULL as NULL).
    QStringList snapshot()
    {
        // The leading tag keeps the two tables apart in one list, and ORDER BY id makes two
        // snapshots equal only when content and order match. For example, a fresh ledger gives
        // "profile|1|'Default'".
        return query("SELECT 'profile', quote(id), quote(name) FROM profiles ORDER BY id")
               + query("SELECT 'entry', quote(id), quote(type), quote(amount), quote(notes), quote(date), "
                       "quote(profileId) FROM transactions ORDER BY id");
    }

    QStringList userTables()
    {
        // The name filter leaves out sqlite_sequence and any other internal table.
        return query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    }

private:
    sqlite3* _db = nullptr;
};

// The platform's file system as SQLite sees it, recording every file deletion
// and whether SQLite asked for the folder to be synced after it. Installed as
// the default while it lives, so connections opened meanwhile use it.
class RecordingVfs {
public:
    RecordingVfs()
        : _real(sqlite3_vfs_find(nullptr))
        , _recording(*_real)
    {
        // The other methods stay the platform's: they read its own app data.
        _recording.zName = "recording";
        _recording.xDelete = &RecordingVfs::deleteFile;
        _current = this;
        // Registering with 1 makes this VFS the default, so it must be created before the
        // TempLedger opens its file.
        sqlite3_vfs_register(&_recording, 1);
    }
    ~RecordingVfs()
    {
        // Unregistering alone would not bring back the old default, so the real VFS is registered
        // as default again.
        sqlite3_vfs_unregister(&_recording);
        sqlite3_vfs_register(_real, 1);
        _current = nullptr;
    }
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

    QList<std::pair<QString, bool>> deletes; // file, folder synced after it

private:
    // The deletion is recorded before it is forwarded, so it is listed even if the real deletion
    // then fails. A nonzero syncFolder means SQLite asked for the directory to be synced.
    static int deleteFile(sqlite3_vfs*, const char* name, int syncFolder)
    {
        _current->deletes.append({QString::fromUtf8(name), syncFolder != 0});
        return _current->_real->xDelete(_current->_real, name, syncFolder);
    }

    // SQLite calls xDelete as a plain function with no user pointer, so the live instance is
    // reached through this static; only one may exist at a time.
    static inline RecordingVfs* _current = nullptr;
    sqlite3_vfs* _real;
    sqlite3_vfs _recording;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a content comparison then fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only if every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList folderListing(const QString& folder)
{
    // Hidden entries are included, so a journal or dot file left behind would show up in listing
    // comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A text of exactly `length` UTF-16 units mixing ASCII, accents, quotes, SQL and emoji.
QString longText(qsizetype length)
{
    // The piece includes an emoji made of two UTF-16 units, plus quotes, SQL and wildcard
    // characters.
    const QString piece = u"Caf\u00e9 'quoted' \"double\"; DROP TABLE x; -- \U0001F4B0\u4e2d\u0627 \\ % _ \n"_s;
    QString text;
    while (text.size() < length)
        text += piece;
    // Truncation can split the emoji between its two units; replacing a lone high surrogate at the
    // end keeps the text valid so that it survives conversion to UTF-8. For example,
    // longText(10000) always has exactly 10000 units.
    text.truncate(length);
    if (text.back().isHighSurrogate())
        text.back() = u'x';
    return text;
}

} // namespace

// Each slot builds its own TempLedger or temporary folder, so no test sees another's file.
class TestDatabaseHelper : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesTablesAndDefault();
    void tableLayout();
    void connectionIsOpenedOnceAndKept();
    void laterStartChangesNothing();
    void deletedDefaultComesBackWithHigherId();
    void twoDefaultsGiveTheLowerId();
    void readsKeysKindsAndOrder();
    void createAndDeleteProfile();
    void updateChangesOneEntry();

    void unknownIds_data();
    void unknownIds();
    void insertRejected_data();
    void insertRejected();
    void insertReadsOnlyItsFiveKeys();
    void updateWithMissingKey();
    void bindingByKind_data();
    void bindingByKind();
    void textsStoredUnchanged_data();
    void textsStoredUnchanged();

    void statementFailures_data();
    void statementFailures();

    void createsMissingDocumentsFolder();
    void unopenableFolder_data();
    void unopenableFolder();
    void openingIsRetried();
    void notADatabase_data();
    void notADatabase();
    void lockedByAnotherProgram_data();
    void lockedByAnotherProgram();
    void commitsSurvivePowerLoss();
    void aLockCostsOneWaitAndIsToldOnce();
    void aReaderLetsGoOfTheFileWhenAWriteIsComing();
    void longTablesReadAsOneQueryWould_data();
    void longTablesReadAsOneQueryWould();
    void partsShowOneMomentOfTheLedger();
};

void TestDatabaseHelper::firstStartCreatesTablesAndDefault()
{
    ConsoleCapture console;
    TempLedger ledger;
    // The file does not exist until the first operation, which creates the file, both tables and
    // the "Default" profile as id 1.
    QVERIFY(!QFile::exists(ledger.filePath()));
    QCOMPARE(ledger.db().filePath(), ledger.filePath());

    const Row profile = ledger.db().getDefaultProfile();
    QCOMPARE(profile["id"].kind(), ValueKind::Integer);
    QCOMPARE(profile["id"].toInteger(), 1);
    QCOMPARE(profile["name"].toString(), u"Default"_s);
    QVERIFY(hasColumns(profile, {"id", "name"}));

    QVERIFY(QFile::exists(ledger.filePath()));
    RawConnection raw(ledger.filePath());
    QCOMPARE(raw.userTables(), (QStringList{u"profiles"_s, u"transactions"_s}));
    QCOMPARE(raw.snapshot(), QStringList{u"profile|1|'Default'"_s});
    QCOMPARE(console.lines(), QStringList());
    QVERIFY(!ledger.db().openingFailure());
}

void TestDatabaseHelper::tableLayout()
{
    TempLedger ledger;
    // The call makes the helper create the file, which RawConnection cannot do itself.
    ledger.db().getProfiles();
    RawConnection raw(ledger.filePath());
    // cid | name | type | notnull | default | pk
    QCOMPARE(raw.query("PRAGMA table_info(profiles)"),
             (QStringList{u"0|id|INTEGER|0|NULL|1"_s, u"1|name|TEXT|1|NULL|0"_s}));
    QCOMPARE(raw.query("PRAGMA table_info(transactions)"),
             (QStringList{u"0|id|INTEGER|0|NULL|1"_s, u"1|type|TEXT|1|NULL|0"_s, u"2|amount|REAL|1|NULL|0"_s,
                          u"3|notes|TEXT|0|NULL|0"_s, u"4|date|TEXT|1|NULL|0"_s, u"5|profileId|INTEGER|1|NULL|0"_s}));
    // id | seq | table | from | to | on_update | on_delete | match
    QCOMPARE(raw.query("PRAGMA foreign_key_list(transactions)"),
             QStringList{u"0|0|profiles|profileId|id|NO ACTION|CASCADE|NONE"_s});
    QCOMPARE(raw.query("PRAGMA foreign_key_list(profiles)"), QStringList());
    // Both ids are AUTOINCREMENT: SQLite keeps their counters in sqlite_sequence.
    QCOMPARE(raw.query("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%id INTEGER PRIMARY KEY AUTOINCREMENT%'"),
             QStringList{u"2"_s});
    QCOMPARE(raw.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"),
             QStringList{u"sqlite_sequence"_s});
    // No index on the filtered columns: reads are plain scans in id order.
    QCOMPARE(raw.query("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%'"),
             QStringList());
}

void TestDatabaseHelper::connectionIsOpenedOnceAndKept()
{
    TempLedger ledger;
    QString error;
    // The returned pointer must be the same after later writes, which shows that the connection is
    // opened once and reused.
    sqlite3* first = ledger.db().database(&error);
    QVERIFY(first);
    QVERIFY(error.isEmpty());
    ledger.db().createProfile(u"Work"_s);
    ledger.db().insertTransaction(entry());
    QCOMPARE(ledger.db().database(), first);
    // SQLite reports the main database's full, resolved path, so it is compared with the canonical
    // file path.
    QCOMPARE(QString::fromUtf8(sqlite3_db_filename(first, "main")), QFileInfo(ledger.filePath()).canonicalFilePath());
    // Foreign keys stay at SQLite's default (off), and no transaction is left open.
    sqlite3_stmt* statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(first, "PRAGMA foreign_keys", -1, &statement, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(statement, 0), 0);
    sqlite3_finalize(statement);
    // A nonzero autocommit means the connection has no open transaction.
    QVERIFY(sqlite3_get_autocommit(first));
}

void TestDatabaseHelper::laterStartChangesNothing()
{
    TempLedger ledger;
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 1);
    QCOMPARE(ledger.db().createProfile(u"Work"_s).value_or(0), 2);
    // addEntry returns the new entry's id: 1 for the first entry.
    QCOMPARE(ledger.addEntry(2, u"Cash Out"_s, 40, u"Rent"_s, u"Sat, 5 Apr 2025 09:07 PM"_s), 1);
    const QStringList before = RawConnection(ledger.filePath()).snapshot();

    // A second run on the same file.
    ConsoleCapture console;
    // A second helper on the same folder. The unchanged snapshot shows that opening an existing
    // ledger adds no second Default profile and changes no rows.
    DatabaseHelper later([folder = ledger.folder()] { return folder; });
    const Row profile = later.getDefaultProfile();
    QCOMPARE(profile["id"].toInteger(), 1);
    QCOMPARE(profile["name"].toString(), u"Default"_s);
    QCOMPARE(later.getProfiles().size(), 2);
    const RowList laterRows = later.getTransactions(2);
    QCOMPARE(laterRows[0]["notes"].toString(), u"Rent"_s);
    QCOMPARE(RawConnection(ledger.filePath()).snapshot(), before);
    QCOMPARE(console.lines(), QStringList());
}

void TestDatabaseHelper::deletedDefaultComesBackWithHigherId()
{
    TempLedger ledger;
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 1);
    // With AUTOINCREMENT, the deleted id 1 is not reused: the next Default is 2, Work is 3, and
    // after deleting 2 the next Default is 4.
    QVERIFY(deleteProfile(ledger.db(), 1));
    QVERIFY(ledger.db().getProfiles().isEmpty());
    // The table is empty again, yet the id of the deleted row is never given out again.
    const Row again = ledger.db().getDefaultProfile();
    QCOMPARE(again["id"].toInteger(), 2);
    QCOMPARE(again["name"].toString(), u"Default"_s);
    QCOMPARE(ledger.db().createProfile(u"Work"_s).value_or(0), 3);
    QVERIFY(deleteProfile(ledger.db(), 2));
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 4);
    // The record built on the spot matches what a later read returns.
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 4);
    QCOMPARE(ledger.db().getProfiles().size(), 2);
}

void TestDatabaseHelper::twoDefaultsGiveTheLowerId()
{
    TempLedger ledger;
    QCOMPARE(ledger.db().createProfile(u"Work"_s).value_or(0), 1);
    QCOMPARE(ledger.db().createProfile(u"Default"_s).value_or(0), 2);
    // The lookup compares the name exactly, with case, and picks the lowest id among the matches:
    // 2, not 4. Once 2 is deleted, 4 is found.
    QCOMPARE(ledger.db().createProfile(u"default"_s).value_or(0), 3); // not the same name
    QCOMPARE(ledger.db().createProfile(u"Default"_s).value_or(0), 4);
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 2);
    QCOMPARE(ledger.db().getProfiles().size(), 4); // nothing was added
    QVERIFY(deleteProfile(ledger.db(), 2));
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 4);
}

void TestDatabaseHelper::readsKeysKindsAndOrder()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.db().createProfile(u"Work"_s);
    // Entries 1 and 3 belong to profile 1 and entry 2 to profile 2, so getTransactions(1) must
    // skip entry 2 and keep id order.
    ledger.addEntry(1, u"Cash In"_s, 100, u"Salary"_s, u"Sat, 5 Apr 2025 09:07 PM"_s);
    ledger.addEntry(2, u"Cash Out"_s, 7.5, u"Taxi"_s, u"Sun, 6 Apr 2025 08:00 AM"_s);
    ledger.addEntry(1, u"Cash Out"_s, 0.25, u"Gum"_s, u"Mon, 7 Apr 2025 12:30 PM"_s);

    const RowList profiles = ledger.db().getProfiles();
    QCOMPARE(profiles.size(), 2);
    QVERIFY(hasColumns(profiles[0], {"id", "name"}));
    QCOMPARE(profiles[1]["name"].toString(), u"Work"_s);

    const RowList mine = ledger.db().getTransactions(1);
    QCOMPARE(mine.size(), 2);
    QVERIFY(hasColumns(mine[0], {"id", "type", "amount", "notes", "date", "profileId"}));
    const Row first = mine[0];
    QCOMPARE(first["id"].kind(), ValueKind::Integer);
    QCOMPARE(first["type"].kind(), ValueKind::Text);
    QCOMPARE(first["amount"].kind(), ValueKind::Real);
    QCOMPARE(first["notes"].kind(), ValueKind::Text);
    QCOMPARE(first["date"].kind(), ValueKind::Text);
    QCOMPARE(first["profileId"].kind(), ValueKind::Integer);
    // The amount was given as the integer 100, yet the REAL column stores 100.0 and it reads back
    // with the Real kind.
    QCOMPARE(first["amount"].toDouble(), 100.0);
    QCOMPARE(first["date"].toString(), u"Sat, 5 Apr 2025 09:07 PM"_s);
    QCOMPARE(mine[1]["id"].toInteger(), 3);

    const RowList all = ledger.db().getTransactions();
    QCOMPARE(all.size(), 3);
    for (qsizetype i = 0; i < all.size(); ++i)
        QCOMPARE(all[i]["id"].toInteger(), i + 1); // ascending id
    QCOMPARE(all[1]["profileId"].toInteger(), 2);

    ConsoleCapture console;
    // An unknown profile gives an empty list with no console line, unlike a failure.
    QVERIFY(ledger.db().getTransactions(99).isEmpty());
    QCOMPARE(console.lines(), QStringList());
}

void TestDatabaseHelper::createAndDeleteProfile()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    const qint64 work = ledger.db().createProfile(u"Work"_s).value_or(0);
    QCOMPARE(work, 2);
    ledger.addEntry(1, u"Cash In"_s, 1, u"a"_s, u"d"_s);
    ledger.addEntry(work, u"Cash In"_s, 2, u"b"_s, u"d"_s);
    ledger.addEntry(work, u"Cash Out"_s, 3, u"c"_s, u"d"_s);

    ConsoleCapture console;
    // Only profile 1 and its entry remain; both entries of Work are gone, even though foreign key
    // enforcement on the connection is off, as the test above shows.
    QVERIFY(deleteProfile(ledger.db(), work));
    QCOMPARE(RawConnection(ledger.filePath()).snapshot(),
             (QStringList{u"profile|1|'Default'"_s, u"entry|1|'Cash In'|1.0|'a'|'d'|1"_s}));
    QCOMPARE(console.lines(), QStringList());
}

void TestDatabaseHelper::updateChangesOneEntry()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.db().createProfile(u"Work"_s);
    for (int i = 0; i < 3; ++i)
        ledger.addEntry(1, u"Cash In"_s, i + 1, u"n"_s, u"d"_s);

    ConsoleCapture console;
    // The update rewrites all five columns: the empty notes is stored as '' rather than NULL, and
    // profileId moves to 2.
    QVERIFY(ledger.db().updateTransaction(2, entry(u"Cash Out"_s, 99.5, u""_s, u"Sun, 6 Apr 2025 08:00 AM"_s, 2)));
    QCOMPARE(console.lines(), QStringList{u"Transaction updated successfully: 2"_s});
    QCOMPARE(RawConnection(ledger.filePath()).snapshot(),
             (QStringList{u"profile|1|'Default'"_s, u"profile|2|'Work'"_s, u"entry|1|'Cash In'|1.0|'n'|'d'|1"_s,
                          u"entry|2|'Cash Out'|99.5|''|'Sun, 6 Apr 2025 08:00 AM'|2"_s,
                          u"entry|3|'Cash In'|3.0|'n'|'d'|1"_s}));
}

// With id 999 nothing matches, and both calls still succeed. The update prints its success line
// anyway, while the delete prints nothing.
void TestDatabaseHelper::unknownIds_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("updateTransaction") << Op::UpdateTransaction
                                       << QStringList{u"Transaction updated successfully: 999"_s};
    QTest::newRow("deleteTransaction") << Op::DeleteTransaction << QStringList();
}

void TestDatabaseHelper::unknownIds()
{
    QFETCH(Op, op);
    QFETCH(QStringList, lines);

    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.addEntry(1, u"Cash In"_s, 5, u"kept"_s, u"d"_s);
    const QStringList before = RawConnection(ledger.filePath()).snapshot();

    ConsoleCapture console;
    // Default-constructed here and then replaced by the result of the operation chosen in the
    // switch.
    Expected<void> result;
    switch (op) {
    case Op::UpdateTransaction:
        result = ledger.db().updateTransaction(999, entry());
        break;
    case Op::DeleteTransaction:
        result = ledger.db().deleteTransaction(999);
        break;
    default:
        QFAIL("not an operation on an id");
    }
    QVERIFY(result); // the statements ran, although no row matched
    QCOMPARE(console.lines(), lines);
    QCOMPARE(RawConnection(ledger.filePath()).snapshot(), before);
}

// A missing key binds NULL, so the NOT NULL message names that column. A record with no keys
// reports "type", the first NOT NULL column of the table.
void TestDatabaseHelper::insertRejected_data()
{
    QTest::addColumn<Row>("record");
    QTest::addColumn<QString>("line");

    const QString prefix = u"Error inserting transaction: NOT NULL constraint failed: transactions."_s;
    QTest::newRow("no type") << Row::fromPairs({{"amount", 1.0}, {"notes", u"n"_s}, {"date", u"d"_s}, {"profileId", 1}})
                             << prefix + u"type"_s;
    QTest::newRow("no amount") << Row::fromPairs(
        {{"type", u"Cash In"_s}, {"notes", u"n"_s}, {"date", u"d"_s}, {"profileId", 1}})
                               << prefix + u"amount"_s;
    QTest::newRow("no date") << Row::fromPairs(
        {{"type", u"Cash In"_s}, {"amount", 1.0}, {"notes", u"n"_s}, {"profileId", 1}})
                             << prefix + u"date"_s;
    QTest::newRow("no profileId") << Row::fromPairs(
        {{"type", u"Cash In"_s}, {"amount", 1.0}, {"notes", u"n"_s}, {"date", u"d"_s}})
                                  << prefix + u"profileId"_s;
    QTest::newRow("profileId present but null")
        << entry(u"Cash In"_s, 1.0, u"n"_s, u"d"_s, QVariant()) << prefix + u"profileId"_s;
    QTest::newRow("record with no keys") << Row() << prefix + u"type"_s;
    // SQLite stores a NaN as NULL, which the amount column refuses.
    QTest::newRow("NaN amount") << entry(u"Cash In"_s, std::numeric_limits<double>::quiet_NaN())
                                << prefix + u"amount"_s;
}

void TestDatabaseHelper::insertRejected()
{
    QFETCH(Row, record);
    QFETCH(QString, line);

    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.addEntry(1, u"Cash In"_s, 5, u"kept"_s, u"d"_s);
    const QStringList before = RawConnection(ledger.filePath()).snapshot();

    ConsoleCapture console;
    // A rejected insert gives 0, exactly one line, and leaves the table as it was.
    QCOMPARE(ledger.db().insertTransaction(record).value_or(0), 0);
    QCOMPARE(console.lines(), QStringList{line});
    QCOMPARE(RawConnection(ledger.filePath()).snapshot(), before);
    // The next insert is not disturbed by the failed one.
    QCOMPARE(ledger.db().insertTransaction(entry()).value_or(0), 2);
}

void TestDatabaseHelper::insertReadsOnlyItsFiveKeys()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.addEntry(1, u"Cash In"_s, 5, u"first"_s, u"d"_s);
    ConsoleCapture console;
    // An `id` in the record is ignored: the database gives the id. A missing notes binds NULL.
    const Row record = Row::fromPairs({{"id", 77},
                                       {"extra", u"ignored"_s},
                                       {"profileId", 1},
                                       {"date", u"d"_s},
                                       {"amount", 2.5},
                                       {"type", u"Cash Out"_s}});
    // The new id is 2, the next after the one existing entry, and the 77 in the record is not
    // used.
    QCOMPARE(ledger.db().insertTransaction(record).value_or(0), 2);
    QCOMPARE(RawConnection(ledger.filePath())
                 .query("SELECT quote(id), quote(type), quote(amount), quote(notes) "
                        "FROM transactions WHERE id = 2"),
             QStringList{u"2|'Cash Out'|2.5|NULL"_s});
    const RowList rows = ledger.db().getTransactions(1);
    const Row stored = rows[1];
    QVERIFY(stored["notes"].isNull());
    QVERIFY(stored.contains("notes")); // the key is there, holding no value
    QCOMPARE(console.lines(), QStringList());
}

void TestDatabaseHelper::updateWithMissingKey()
{
    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.addEntry(1, u"Cash In"_s, 5, u"kept"_s, u"d"_s);
    const QStringList before = RawConnection(ledger.filePath()).snapshot();

    ConsoleCapture console;
    const Row noType = Row::fromPairs({{"amount", 1.0}, {"notes", u"n"_s}, {"date", u"d"_s}, {"profileId", 1}});
    // An update lacking a key fails in the same way as an insert: type binds NULL, and the single
    // aborted UPDATE leaves the row unchanged.
    QVERIFY(!ledger.db().updateTransaction(1, noType));
    QCOMPARE(console.lines(),
             QStringList{u"Error updating transaction: NOT NULL constraint failed: transactions.type"_s});
    QCOMPARE(RawConnection(ledger.filePath()).snapshot(), before);
}

void TestDatabaseHelper::bindingByKind_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // The helper binds by the QVariant's type, and the column's affinity may then convert the
    // value. An integer in the REAL column becomes 250.0, non-numeric text stays text, numbers in
    // TEXT columns become text, and 1.5 in the INTEGER column stays real because it is not whole.
    QTest::addColumn<QString>("stored");     // quote() of the column
    QTest::addColumn<ValueKind>("readKind"); // the kind getTransactions gives back

    QTest::newRow("real amount") << u"amount"_s << QVariant(12.5) << u"12.5"_s << ValueKind::Real;
    QTest::newRow("integer amount becomes real") << u"amount"_s << QVariant(250) << u"250.0"_s << ValueKind::Real;
    QTest::newRow("text amount stays text") << u"amount"_s << QVariant(u"abc"_s) << u"'abc'"_s << ValueKind::Text;
    // quote() writes an infinite REAL as Inf.
    QTest::newRow("infinite amount") << u"amount"_s << QVariant(std::numeric_limits<double>::infinity()) << u"Inf"_s
                                     << ValueKind::Real;
    // quote() prints fifteen significant digits, which gives 4.94065645841247e-324 for denorm_min;
    // the value still reads back with the Real kind.
    QTest::newRow("tiny amount") << u"amount"_s << QVariant(5e-324) << u"4.94065645841247e-324"_s << ValueKind::Real;
    QTest::newRow("null notes") << u"notes"_s << QVariant() << u"NULL"_s << ValueKind::Null;
    QTest::newRow("empty notes") << u"notes"_s << QVariant(u""_s) << u"''"_s << ValueKind::Text;
    QTest::newRow("integer notes become text") << u"notes"_s << QVariant(7) << u"'7'"_s << ValueKind::Text;
    QTest::newRow("real notes become text") << u"notes"_s << QVariant(0.5) << u"'0.5'"_s << ValueKind::Text;
    // 1 << 40 is 1099511627776, beyond 32 bits, so the id must be bound as a 64-bit integer.
    QTest::newRow("integer profileId") << u"profileId"_s << QVariant::fromValue(qint64(1) << 40) << u"1099511627776"_s
                                       << ValueKind::Integer;
    QTest::newRow("real profileId stays real") << u"profileId"_s << QVariant(1.5) << u"1.5"_s << ValueKind::Real;
    QTest::newRow("text profileId stays text") << u"profileId"_s << QVariant(u"one"_s) << u"'one'"_s << ValueKind::Text;
    QTest::newRow("integer type becomes text") << u"type"_s << QVariant(3) << u"'3'"_s << ValueKind::Text;
    QTest::newRow("any type label") << u"type"_s << QVariant(u"cash in"_s) << u"'cash in'"_s << ValueKind::Text;
}

void TestDatabaseHelper::bindingByKind()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QFETCH(ValueKind, readKind);

    // Only the column under test takes the row's value; the others keep valid defaults so the
    // insert succeeds.
    const auto pick = [&](const char* name, const QVariant& normal) {
        return key == QLatin1StringView(name) ? value : normal;
    };
    const Row record = entry(pick("type", u"Cash In"_s), pick("amount", 1.5), pick("notes", u"n"_s),
                             pick("date", u"d"_s), pick("profileId", 1));

    TempLedger ledger;
    ConsoleCapture console;
    const qint64 id = ledger.db().insertTransaction(record).value_or(0);
    QCOMPARE(id, 1);
    QCOMPARE(console.lines(), QStringList());
    // Keys are ASCII column names, so toLatin1 yields valid SQL for the quote() query.
    const QByteArray sql = "SELECT quote(" + key.toLatin1() + ") FROM transactions";
    QCOMPARE(RawConnection(ledger.filePath()).query(sql.constData()), QStringList{stored});
    const RowList rows = ledger.db().getTransactions();
    QCOMPARE(rows.size(), 1);
    const QByteArray column = key.toLatin1();
    // Row lookup takes a std::string_view, built here with an explicit length from the Latin-1
    // bytes.
    const ValueView read = rows[0][std::string_view(column.constData(), std::size_t(column.size()))];
    QCOMPARE(read.kind(), readKind);
    // Exact double equality is checked only when a double was bound; an integer bound and read
    // back as Real is covered by the stored text instead.
    if (readKind == ValueKind::Real && value.typeId() == QMetaType::Double)
        QCOMPARE(read.toDouble(), value.toDouble());

    // An update binds the same way.
    QVERIFY(ledger.db().updateTransaction(id, record));
    QCOMPARE(RawConnection(ledger.filePath()).query(sql.constData()), QStringList{stored});
}

void TestDatabaseHelper::textsStoredUnchanged_data()
{
    QTest::addColumn<QString>("text");
    // Each text must come back unchanged. Quotes, statements and placeholders stay plain data, and
    // the check of the table list below shows that nothing was run as SQL.
    QTest::newRow("single quotes") << u"O'Brien's 'shop'"_s;
    QTest::newRow("double quotes") << u"the \"boss\""_s;
    QTest::newRow("semicolons") << u"a; b;; c;"_s;
    QTest::newRow("injection into profiles") << u"'; DROP TABLE profiles; --"_s;
    QTest::newRow("injection into transactions") << u"Robert'); DROP TABLE transactions;--"_s;
    QTest::newRow("SQL keywords") << u"SELECT * FROM profiles WHERE 1=1 OR name = ?"_s;
    QTest::newRow("placeholders") << u"? ?1 :name @x $y"_s;
    QTest::newRow("LIKE wildcards and backslash") << u"100% _done_ C:\\path\\"_s;
    QTest::newRow("the word NULL") << u"NULL"_s;
    QTest::newRow("empty") << u""_s;
    QTest::newRow("white space only") << u"  \t \n "_s;
    QTest::newRow("line breaks") << u"first line\nsecond line\r\nthird"_s;
    QTest::newRow("emoji") << u"\U0001F4B0\U0001F3E6 savings \U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
    QTest::newRow("accents and scripts")
        << u"Caf\u00e9 \u4e2d\u6587 \u0627\u0644\u0639\u0631\u0628\u064a\u0629 e\u0301"_s;
    // Exactly 10000 UTF-16 units, built from the mixed piece.
    QTest::newRow("10,000 characters") << longText(10000);
}

void TestDatabaseHelper::textsStoredUnchanged()
{
    QFETCH(QString, text);

    TempLedger ledger;
    ConsoleCapture console;
    ledger.db().getDefaultProfile();
    const qint64 profile = ledger.db().createProfile(text).value_or(0);
    // The new profile gets id 2, since Default already holds id 1.
    QCOMPARE(profile, 2);
    const RowList profiles = ledger.db().getProfiles();
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[1]["name"].toString(), text);

    // The same text is used as the type, the notes and the date, in the first entry, which is id
    // 1.
    const qint64 id = ledger.db().insertTransaction(entry(text, 1.0, text, text, profile)).value_or(0);
    QCOMPARE(id, 1);
    const RowList rows = ledger.db().getTransactions(profile);
    Row stored = rows[0];
    QCOMPARE(stored["type"].toString(), text);
    QCOMPARE(stored["notes"].toString(), text);
    QCOMPARE(stored["date"].toString(), text);

    const QString changed = text + u" (edited)"_s;
    QVERIFY(ledger.db().updateTransaction(id, entry(u"Cash In"_s, 2.0, changed, u"d"_s, profile)));
    const RowList after = ledger.db().getTransactions(profile);
    QCOMPARE(after[0]["notes"].toString(), changed);

    // The profile is still found by its id, and nothing else was touched.
    QCOMPARE(ledger.db().getDefaultProfile()["id"].toInteger(), 1);
    QCOMPARE(RawConnection(ledger.filePath()).userTables(), (QStringList{u"profiles"_s, u"transactions"_s}));
    // Creating and inserting print nothing on success; only the update prints its line.
    QCOMPARE(console.lines(), QStringList{u"Transaction updated successfully: 1"_s});
    QVERIFY(deleteProfile(ledger.db(), profile));
    // Deleting the profile also removes its entry, which leaves no transactions at all.
    QVERIFY(ledger.db().getTransactions().isEmpty());
}

void TestDatabaseHelper::statementFailures_data()
{
    QTest::addColumn<QByteArray>("setup"); // run by another connection once the ledger is filled
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("line");

    // RAISE(ABORT, 'refused') makes the SQLite message exactly "refused", so the expected line is
    // the operation's prefix followed by it.
    const QByteArray refuseInsertProfile =
        "CREATE TRIGGER refuse BEFORE INSERT ON profiles BEGIN SELECT RAISE(ABORT, 'refused'); END";
    QTest::newRow("getProfiles") << QByteArray("DROP TABLE profiles") << Op::GetProfiles
                                 << u"Error fetching profiles: no such table: profiles"_s;
    QTest::newRow("getTransactions(id)") << QByteArray("DROP TABLE transactions") << Op::GetTransactions
                                         << u"Error fetching transactions: no such table: transactions"_s;
    QTest::newRow("getTransactions()") << QByteArray("DROP TABLE transactions") << Op::GetAllTransactions
                                       << u"Error fetching transactions: no such table: transactions"_s;
    QTest::newRow("getDefaultProfile, select") << QByteArray("DROP TABLE profiles") << Op::GetDefaultProfile
                                               << u"Error getting default profile: no such table: profiles"_s;
    // Emptying profiles makes getDefaultProfile try to insert a new Default, which the trigger
    // then refuses.
    QTest::newRow("getDefaultProfile, insert") << QByteArray("DELETE FROM profiles; ") + refuseInsertProfile
                                               << Op::GetDefaultProfile << u"Error getting default profile: refused"_s;
    QTest::newRow("createProfile") << refuseInsertProfile << Op::CreateProfile << u"Error creating profile: refused"_s;
    QTest::newRow("insertTransaction") << QByteArray(
        "CREATE TRIGGER refuse BEFORE INSERT ON transactions BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                       << Op::InsertTransaction << u"Error inserting transaction: refused"_s;
    QTest::newRow("updateTransaction") << QByteArray(
        "CREATE TRIGGER refuse BEFORE UPDATE ON transactions BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                       << Op::UpdateTransaction << u"Error updating transaction: refused"_s;
    QTest::newRow("deleteTransaction") << QByteArray(
        "CREATE TRIGGER refuse BEFORE DELETE ON transactions BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                       << Op::DeleteTransaction << u"Error deleting transaction: refused"_s;
}

void TestDatabaseHelper::statementFailures()
{
    QFETCH(QByteArray, setup);
    QFETCH(Op, op);
    QFETCH(QString, line);

    TempLedger ledger;
    ledger.db().getDefaultProfile();
    ledger.addEntry(1, u"Cash In"_s, 5, u"kept"_s, u"d"_s);
    RawConnection raw(ledger.filePath());
    // The setup runs only after the helper has opened the ledger, so the opening succeeds and the
    // failure comes from the operation's statement.
    QVERIFY(raw.exec(setup.constData()));
    const QStringList before = raw.snapshot();

    ConsoleCapture console;
    // Exactly one line: the operation's prefix and the SQLite reason.
    QVERIFY(returnsFallback(ledger.db(), op));
    QCOMPARE(console.lines(), QStringList{line});
    QCOMPARE(raw.snapshot(), before);
    // Only the opening is reported by openingFailure(), and it went well.
    QVERIFY(!ledger.db().openingFailure());
}

void TestDatabaseHelper::createsMissingDocumentsFolder()
{
    QTemporaryDir home;
    // The folder is two levels deep and neither level exists. The helper creates both, and
    // afterwards the folder holds only cashbook.db, with no journal left behind.
    const QString documents = home.filePath(u"fresh account/Documents"_s);
    QVERIFY(!QFileInfo::exists(documents));
    DatabaseHelper db([documents] { return documents; });
    ConsoleCapture console;
    QCOMPARE(db.getDefaultProfile()["id"].toInteger(), 1);
    QVERIFY(QFileInfo(documents).isDir());
    QCOMPARE(folderListing(documents), QStringList{u"cashbook.db"_s});
    QCOMPARE(console.lines(), QStringList());
}

void TestDatabaseHelper::unopenableFolder_data()
{
    QTest::addColumn<QString>("folder"); // below a temporary folder; "" stands for a folder that cannot be found
    QTest::addColumn<Op>("op");
    // Three layouts per operation: a path below a file, a path that is itself a file, and an empty
    // path.
    for (const Op op : AllOps) {
        QTest::addRow("under a file: %s", opName(op)) << u"blocker/Documents"_s << op;
        QTest::addRow("the folder is a file: %s", opName(op)) << u"blocker"_s << op;
        QTest::addRow("no folder: %s", opName(op)) << QString() << op;
    }
}

void TestDatabaseHelper::unopenableFolder()
{
    QFETCH(QString, folder);
    QFETCH(Op, op);

    // A regular file stands where a folder would have to be; root can no more
    // create a folder below it than anyone else.
    QTemporaryDir home;
    const QByteArray blockerBytes = "not a folder\n";
    QVERIFY(writeFile(home.filePath(u"blocker"_s), blockerBytes));
    // An empty folder column makes the provider return a null QString.
    const QString documents = folder.isEmpty() ? QString() : home.filePath(folder);
    DatabaseHelper db([documents] { return documents; });

    ConsoleCapture console;
    // The second attempt shows that the opening is tried again on every operation, so both lines
    // are printed each time, not only the first time.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        console.clear();
        QVERIFY(returnsFallback(db, op));
        // Two lines with the same reason: the failed opening, then the operation's own.
        const QStringList lines = console.lines();
        QCOMPARE(lines.size(), 2);
        const QString opening = u"Error initializing database: "_s;
        QVERIFY2(lines[0].startsWith(opening), qPrintable(lines[0]));
        // The reason text is not fixed by the test. It must be non-empty and the same in both
        // lines and in openingFailure().
        const QString reason = lines[0].mid(opening.size());
        QVERIFY(!reason.isEmpty());
        QCOMPARE(lines[1], failureLine(op) + reason);
        QVERIFY(db.openingFailure());
        QCOMPARE(db.openingFailure()->step, DatabaseHelper::OpeningFailure::Step::Initializing);
        QCOMPARE(db.openingFailure()->reason, reason);
        // While the opening has failed, database() returns null.
        QVERIFY(!db.database());
    }
    // Nothing was created beside the blocker, and the blocker's bytes are unchanged.
    QCOMPARE(folderListing(home.path()), QStringList{u"blocker"_s});
    QCOMPARE(readFile(home.filePath(u"blocker"_s)), blockerBytes);
}

void TestDatabaseHelper::openingIsRetried()
{
    QTemporaryDir home;
    const QString blocker = home.filePath(u"Documents"_s);
    QVERIFY(writeFile(blocker, "in the way"));
    DatabaseHelper db([blocker] { return blocker; });

    ConsoleCapture console;
    // The file "Documents" stands where the folder must go, so the operation fails with one
    // opening line and returns 0.
    QCOMPARE(db.createProfile(u"Work"_s).value_or(0), 0);
    QCOMPARE(console.startingWith(u"Error initializing database: "_s).size(), 1);
    QString error;
    QVERIFY(!db.database(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(db.openingFailure());

    // Once the folder can be made, the next operation opens the file.
    QVERIFY(QFile::remove(blocker));
    console.clear();
    // Once the blocker is gone, the next call creates the folder and file. Work gets id 1 because
    // no Default exists yet, and getDefaultProfile then inserts Default as 2.
    QCOMPARE(db.createProfile(u"Work"_s).value_or(0), 1);
    QCOMPARE(console.lines(), QStringList());
    QVERIFY(!db.openingFailure());
    QCOMPARE(db.getDefaultProfile()["id"].toInteger(), 2);
}

void TestDatabaseHelper::notADatabase_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a short text") << QByteArray("hello") << u"file is not a database"_s;
    QByteArray notes;
    for (int i = 0; i < 400; ++i)
        notes += "Shopping list, line " + QByteArray::number(i) + ": bread, milk, eggs\n";
    QTest::newRow("a long text") << notes << u"file is not a database"_s;
    QTest::newRow("zero bytes") << QByteArray(8192, '\0') << u"file is not a database"_s;
}

void TestDatabaseHelper::notADatabase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir home;
    const QString file = home.filePath(u"cashbook.db"_s);
    QVERIFY(writeFile(file, content));
    QVERIFY(writeFile(home.filePath(u"other.txt"_s), "someone else's file"));
    const QStringList listing = folderListing(home.path());
    // The folder holds a cashbook.db with foreign content and one unrelated file.
    DatabaseHelper db([folder = home.path()] { return folder; });

    ConsoleCapture console;
    bool first = true;
    // The first operation prints "Error creating tables" and then its own line. Later operations
    // print only their own line, because the failed table creation is not tried again on the
    // connection that stays open.
    for (const Op op : AllOps) {
        console.clear();
        QVERIFY2(returnsFallback(db, op), opName(op));
        QStringList expected;
        // The file opens; the tables cannot be made, and the connection stays in use.
        if (first)
            expected.append(u"Error creating tables: "_s + reason);
        expected.append(failureLine(op) + reason);
        QCOMPARE(console.lines(), expected);
        first = false;
    }
    QVERIFY(db.openingFailure());
    QCOMPARE(db.openingFailure()->step, DatabaseHelper::OpeningFailure::Step::CreatingTables);
    QCOMPARE(db.openingFailure()->reason, reason);
    // The foreign file, the listing and the neighbouring file are all unchanged, so nothing was
    // written or left behind.
    QCOMPARE(readFile(file), content);
    QCOMPARE(folderListing(home.path()), listing);
    QCOMPARE(readFile(home.filePath(u"other.txt"_s)), QByteArray("someone else's file"));
}

void TestDatabaseHelper::lockedByAnotherProgram_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("openedBefore"); // has the second program opened the file before the lock?
    QTest::addColumn<Op>("op");
    QTest::addColumn<bool>("succeeds");

    // BEGIN EXCLUSIVE blocks both reading and writing. BEGIN IMMEDIATE still lets the other
    // connection read the committed rows but not write. When openedBefore is false, the helper's
    // first use must create the tables, and that is the step that hits the lock.
    QTest::newRow("exclusive, first use") << QByteArray("BEGIN EXCLUSIVE") << false << Op::CreateProfile << false;
    QTest::newRow("exclusive, read") << QByteArray("BEGIN EXCLUSIVE") << true << Op::GetProfiles << false;
    QTest::newRow("exclusive, write") << QByteArray("BEGIN EXCLUSIVE") << true << Op::InsertTransaction << false;
    QTest::newRow("writing, read") << QByteArray("BEGIN IMMEDIATE") << true << Op::GetTransactions << true;
    QTest::newRow("writing, write") << QByteArray("BEGIN IMMEDIATE") << true << Op::DeleteTransaction << false;
}

void TestDatabaseHelper::lockedByAnotherProgram()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, openedBefore);
    QFETCH(Op, op);
    QFETCH(bool, succeeds);

    // The first program holds a write lock on its own connection, in the middle of a change.
    TempLedger firstProgram;
    firstProgram.db().getDefaultProfile();
    firstProgram.addEntry(1, u"Cash In"_s, 5, u"committed"_s, u"d"_s);
    DatabaseHelper secondProgram([folder = firstProgram.folder()] { return folder; });
    if (openedBefore)
        QVERIFY(secondProgram.database());
    sqlite3* holder = firstProgram.db().database();
    // The lock and an uncommitted insert go through the first program's own connection, leaving a
    // change half done.
    QCOMPARE(sqlite3_exec(holder, lock.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(holder, "INSERT INTO profiles (name) VALUES ('pending')", nullptr, nullptr, nullptr),
             SQLITE_OK);

    ConsoleCapture console;
    if (succeeds) {
        // The read sees only committed data: the one entry, without the pending profile.
        const RowList rows = secondProgram.getTransactions(1);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(console.lines(), QStringList());
    } else {
        // The busy timeout runs out: the fallback and the operation's line, no crash.
        QVERIFY(returnsFallback(secondProgram, op));
        QStringList expected;
        if (!openedBefore)
            expected.append(u"Error creating tables: database is locked"_s);
        expected.append(failureLine(op) + u"database is locked"_s);
        QCOMPARE(console.lines(), expected);
    }

    // The first program finishes its change; the file is intact and the second program carries on.
    QCOMPARE(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    RawConnection raw(firstProgram.filePath());
    QCOMPARE(raw.query("PRAGMA integrity_check"), QStringList{u"ok"_s});
    // The pending profile is committed as id 2, and the existing entry is unchanged.
    QCOMPARE(raw.snapshot(), (QStringList{u"profile|1|'Default'"_s, u"profile|2|'pending'"_s,
                                          u"entry|1|'Cash In'|5.0|'committed'|'d'|1"_s}));
    console.clear();
    // The tables exist from the first program, so the operation now succeeds even where creating
    // them failed before.
    QVERIFY(!returnsFallback(secondProgram, op));
    QCOMPARE(console.startingWith(u"Error"_s), QStringList());
}

void TestDatabaseHelper::commitsSurvivePowerLoss()
{
    // A commit ends when SQLite deletes the rollback journal. Unless the folder
    // is synced after that deletion, a power cut can bring the journal back, and
    // the next opening rolls the commit back.
    RecordingVfs vfs;
    // The VFS is created before the ledger, so the ledger's connection uses it.
    TempLedger ledger;
    const qint64 profile = ledger.db().createProfile(u"Default"_s).value_or(0);
    // The deletions made while opening and creating the profile are dropped, so only those of the
    // three commits below are counted.
    vfs.deletes.clear();
    const qint64 id = ledger.addEntry(profile, u"Cash In"_s, 5, u"kept"_s, u"d"_s);
    QVERIFY(id > 0);
    QVERIFY(ledger.db().updateTransaction(id, entry(u"Cash Out"_s, 6, u"kept"_s, u"d"_s, profile)));
    QVERIFY(ledger.db().deleteTransaction(id));

    QCOMPARE(vfs.deletes.size(), 3); // one journal per commit
    for (const auto& [name, folderSynced] : std::as_const(vfs.deletes)) {
        QVERIFY2(name.endsWith(u"cashbook.db-journal"_s), qPrintable(name));
        QVERIFY2(folderSynced, qPrintable(name));
    }
    RawConnection raw(ledger.filePath());
    // The test depends on the rollback journal being deleted at each commit, which is the "delete"
    // journal mode.
    QCOMPARE(raw.query("PRAGMA journal_mode"), QStringList{u"delete"_s});
}

void TestDatabaseHelper::aLockCostsOneWaitAndIsToldOnce()
{
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    const qint64 profile = db.createProfile(u"Default"_s).value_or(0);
    int lockStarts = 0;
    // The listener stays registered as long as this handle lives; reset() removes it.
    DatabaseHelper::Listening listener = db.addBusyListener([&] { ++lockStarts; });

    RawConnection other(ledger.filePath());
    QVERIFY(other.exec("BEGIN EXCLUSIVE"));
    ConsoleCapture console;
    QElapsedTimer clock;
    clock.start();
    // A start sequence and a save: the first call waits, the others give up at once.
    QVERIFY(db.getDefaultProfile().isEmpty());
    const qint64 firstWait = clock.restart();
    QVERIFY(db.getProfiles().isEmpty());
    QVERIFY(db.getTransactions(profile).isEmpty());
    QCOMPARE(db.insertTransaction(entry(u"Cash In"_s, 5, u"typed while locked"_s, u"d"_s, profile)).value_or(0), 0);
    const qint64 afterwards = clock.elapsed();
    // 500 ms of slack is allowed over the timeout. The three later calls together take less than
    // half the timeout, so none of them waited for it again.
    QVERIFY2(firstWait <= DatabaseHelper::BusyTimeoutMs + 500, qPrintable(QString::number(firstWait)));
    QVERIFY2(afterwards < DatabaseHelper::BusyTimeoutMs / 2, qPrintable(QString::number(afterwards)));
    QVERIFY(db.isBusy());
    QCOMPARE(lockStarts, 1);
    QCOMPARE(console.startingWith(u"Error inserting transaction: "_s),
             QStringList{u"Error inserting transaction: database is locked"_s});

    // Nothing was written; once the lock is gone the next action succeeds.
    QVERIFY(other.exec("ROLLBACK"));
    QCOMPARE(other.query("SELECT COUNT(*) FROM transactions"), QStringList{u"0"_s});
    // After the rollback the same insert succeeds, which also ends the busy state.
    QVERIFY(db.insertTransaction(entry(u"Cash In"_s, 5, u"typed while locked"_s, u"d"_s, profile)).value_or(0) > 0);
    QVERIFY(!db.isBusy());
    QCOMPARE(db.getTransactions(profile).size(), 1);

    // A later lock is a new spell: told again.
    QVERIFY(other.exec("BEGIN EXCLUSIVE"));
    QVERIFY(db.getProfiles().isEmpty());
    QCOMPARE(lockStarts, 2);
    QVERIFY(other.exec("ROLLBACK"));

    // A listener removed is told no more.
    listener.reset();
    QVERIFY(other.exec("BEGIN EXCLUSIVE"));
    QVERIFY(db.getProfiles().isEmpty());
    QCOMPARE(lockStarts, 2);
    QVERIFY(other.exec("ROLLBACK"));
}

void TestDatabaseHelper::aReaderLetsGoOfTheFileWhenAWriteIsComing()
{
    // As the day's copy does: another connection reads the file at one moment and
    // lets go of it once told that a write is coming; the write goes through.
    TempLedger ledger;
    DatabaseHelper& db = ledger.db();
    const qint64 profile = db.createProfile(u"Default"_s).value_or(0);
    std::stop_source writeComing;
    std::atomic<bool> reading{false};
    QStringList seen;
    // The reader opens a transaction and reads, holding its read lock until COMMIT, which would
    // keep the helper's write from committing. Told by the before-write listener, it reads once
    // more and commits, which releases the file.
    std::thread reader([&] {
        RawConnection other(ledger.filePath());
        other.exec("BEGIN");
        seen += other.query("SELECT COUNT(*) FROM transactions");
        reading = true;
        while (!writeComing.stop_requested())
            std::this_thread::yield();
        seen += other.query("SELECT COUNT(*) FROM transactions");
        other.exec("COMMIT");
    });
    // qWaitFor runs the event loop until the reader holds its lock, so the listener is added only
    // after that.
    QVERIFY(QTest::qWaitFor([&] { return bool(reading); }));
    const DatabaseHelper::Listening listening = db.addBeforeWriteListener([&] { writeComing.request_stop(); });

    QVERIFY(db.insertTransaction(entry(u"Cash In"_s, 5, u"n"_s, u"d"_s, profile)).value_or(0) > 0);
    reader.join();
    QCOMPARE(seen, (QStringList{u"0"_s, u"0"_s})); // one moment, before the write
    QCOMPARE(db.getTransactions(profile).size(), 1);
}

// Long tables are read in parts, split by id, on threads side by side. The ids
// below are spread so that few rows span enough ids to be split.
void TestDatabaseHelper::longTablesReadAsOneQueryWould_data()
{
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<bool>("ofProfile"); // profile 2's entries, or all

    QList<qint64> every, spread, acrossZero;
    // 120001 consecutive ids, so every split boundary has rows on both sides.
    for (qint64 id = 1; id <= 120'001; ++id)
        every.append(id);
    // Every 997th id up to 400000: about 400 rows spread over a wide range.
    for (qint64 id = 1; id <= 400'000; id += 997)
        spread.append(id);
    // Ids from -300000 to 300000 in steps of 1500: 401 rows, half of them negative.
    for (qint64 id = -300'000; id <= 300'000; id += 1'500)
        acrossZero.append(id);
    constexpr qint64 Lowest = std::numeric_limits<qint64>::min(), Highest = std::numeric_limits<qint64>::max();

    QTest::newRow("every id") << every << true; // rows on both sides of each boundary
    QTest::newRow("spread, one profile") << spread << true;
    QTest::newRow("spread, all") << spread << false;
    QTest::newRow("across zero") << acrossZero << true;
    QTest::newRow("only at the ends") << QList<qint64>{1, 5'000'000, 5'000'001} << true;
    // The lowest and highest qint64 ids put the split's boundaries at both ends of the id range.
    QTest::newRow("the whole range of ids") << QList<qint64>{Lowest, -1, 0, 1, Highest} << false;
    QTest::newRow("one entry") << QList<qint64>{7} << true;
    QTest::newRow("none") << QList<qint64>{} << true;
}

void TestDatabaseHelper::longTablesReadAsOneQueryWould()
{
    QFETCH(QList<qint64>, ids);
    QFETCH(bool, ofProfile);

    TempLedger ledger;
    ledger.db().getDefaultProfile();
    RawConnection raw(ledger.filePath());
    QVERIFY(raw.exec("INSERT INTO profiles (name) VALUES ('Second')"));
    // A single transaction around all the inserts, so that 120001 rows commit at once.
    QVERIFY(raw.exec("BEGIN"));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Profiles alternate, so that each part holds entries of both.
        const QByteArray insert = "INSERT INTO transactions (id, type, amount, notes, date, profileId) VALUES ("
                                  + QByteArray::number(ids[i]) + ", 'Cash In', 1.5, 'note " + QByteArray::number(ids[i])
                                  + "', 'd', " + QByteArray::number(1 + i % 2) + ")";
        QVERIFY(raw.exec(insert.constData()));
    }
    QVERIFY(raw.exec("COMMIT"));

    const std::optional<qint64> profile = ofProfile ? std::optional<qint64>(2) : std::nullopt;
    // The reference result comes from one ordered query on the plain connection.
    const QStringList expected = raw.query(
        ofProfile ? "SELECT id, notes, profileId FROM transactions WHERE profileId = 2 ORDER BY id"
                  : "SELECT id, notes, profileId FROM transactions ORDER BY id");
    // Each row is listed as id|notes|profileId, so both order and content are compared.
    const auto listed = [](const RowList& rows) {
        QStringList read;
        for (const RowView row : rows)
            read.append(QString::number(row["id"].toInteger()) + u'|' + row["notes"].toString() + u'|'
                        + QString::number(row["profileId"].toInteger()));
        return read;
    };
    // In as many parts as the read may take, whatever this machine's cores; and as the helper reads it here.
    sqlite::Failure failure;
    // MaxParts asks for the largest split whatever the machine's core count.
    const std::optional<RowList> split = split_read::entries(ledger.db().database(), profile, split_read::MaxParts,
                                                             failure);
    QVERIFY2(split, qPrintable(failure.reason));
    QCOMPARE(listed(*split), expected);
    // profileId is column 5 after id, type, amount, notes and date.
    QCOMPARE(split->column("profileId"), 5); // the table's columns, in order, also without rows
    // getTransactions must give the same rows, however it chooses to split the read.
    QCOMPARE(listed(ledger.db().getTransactions(profile)), expected);
    // The connection is left outside any transaction, so its writes commit at once.
    QVERIFY(sqlite3_get_autocommit(ledger.db().database()));
}

void TestDatabaseHelper::partsShowOneMomentOfTheLedger()
{
    // Two entries far apart, so that they are read in different parts, and
    // another program that keeps moving amounts from one to the other. Every
    // read must show one moment of the ledger: the sum never changes.
    TempLedger ledger;
    const qint64 profile = ledger.db().createProfile(u"Default"_s).value_or(0);
    RawConnection setup(ledger.filePath());
    // Ids 1 and 1000000 start at 100 each, so every consistent read sums to 200.
    QVERIFY(setup.exec("INSERT INTO transactions (id, type, amount, notes, date, profileId) VALUES "
                       "(1, 'Cash In', 100, 'a', 'd', 1), (1000000, 'Cash In', 100, 'b', 'd', 1)"));
    std::atomic<bool> stop{false};
    std::atomic<int> moves{0};
    std::thread otherProgram([&, path = ledger.filePath()] {
        RawConnection writer(path);
        // Turning synchronous off speeds up the writer's commits.
        writer.exec("PRAGMA synchronous=OFF");
        // A 10 s busy timeout makes the writer wait for the reads instead of failing.
        sqlite3_busy_timeout(writer.handle(), 10'000);
        while (!stop) {
            // Each move takes 1 from one amount and adds 1 to the other in one transaction; if it
            // fails, it is rolled back.
            if (writer.exec("BEGIN IMMEDIATE; UPDATE transactions SET amount = amount - 1 WHERE id = 1; "
                            "UPDATE transactions SET amount = amount + 1 WHERE id = 1000000; COMMIT"))
                ++moves;
            else
                writer.exec("ROLLBACK");
            // A pause between moves, so that most reads find no move waiting and
            // read their parts side by side; the others read them all here.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Every read is split in parts, whatever this machine's cores.
    int inconsistent = 0, reads = 0;
    // At least 300 reads, and then up to 5000 until the writer has made 100 moves, so reads
    // overlap writes.
    for (; reads < 300 || (reads < 5000 && moves < 100); ++reads) {
        sqlite::Failure failure;
        const std::optional<RowList> rows = split_read::entries(ledger.db().database(), profile, split_read::MaxParts,
                                                                failure);
        // A read counts as inconsistent if it fails, finds a row count other than 2, or sums to
        // anything but 200. The amounts stay whole numbers, so the double sum is exact.
        if (!rows || rows->size() != 2 || (*rows)[0]["amount"].toDouble() + (*rows)[1]["amount"].toDouble() != 200)
            ++inconsistent;
    }
    stop = true;
    otherProgram.join();
    QCOMPARE(inconsistent, 0);
    QVERIFY2(moves >= 100, qPrintable(QString::number(moves))); // the other program did write meanwhile
}

QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "test_database_helper.moc"
