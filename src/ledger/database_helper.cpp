#include "database_helper.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>

#include <sqlite3.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

namespace tilvex {

namespace {

void consoleLine(const QString& line)
{
    qWarning().noquote() << line;
}

QString sqliteError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

#if defined(__x86_64__)
__attribute__((target("avx"))) void zeroUpperVectorHalves()
{
    _mm256_zeroupper();
}
#endif

// Qt's start-up and drawing can leave the upper halves of the AVX registers in use, and
// glibc's AVX-512 copy routines never clear them; until something does, every SSE
// instruction pays a transition penalty, which made reading a million rows after the
// first frame about a third slower than the same read in a fresh process. One
// vzeroupper before a long read clears that state. A no-op where AVX is missing.
void clearVectorUpperState()
{
#if defined(__x86_64__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        zeroUpperVectorHalves();
#endif
}

// One prepared statement, finalized when it goes out of scope.
// Parameters are 1-based, as SQLite numbers them.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : _db(db)
    {
        _ok = _check(sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, qint64 value)
    {
        if (_ok)
            _ok = _check(sqlite3_bind_int64(_stmt, index, value));
    }
    void bind(int index, const ValueView& value)
    {
        if (!_ok)
            return;
        int rc = SQLITE_OK;
        switch (value.kind()) {
        case ValueKind::Null:
            rc = sqlite3_bind_null(_stmt, index);
            break;
        case ValueKind::Integer:
            rc = sqlite3_bind_int64(_stmt, index, value.toInteger());
            break;
        case ValueKind::Real:
            rc = sqlite3_bind_double(_stmt, index, value.toDouble());
            break;
        case ValueKind::Text:
            rc = sqlite3_bind_text64(_stmt, index, value.utf8().data(), value.utf8().size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        _ok = _check(rc);
    }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        bind(index, ValueView::text(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
    }

    // Runs a write to completion.
    bool run()
    {
        if (_ok)
            _ok = _check(sqlite3_step(_stmt), SQLITE_DONE);
        return _ok;
    }

    // Collects every row, keyed by column name; nothing on failure.
    std::optional<RowList> rows()
    {
        if (!_ok)
            return std::nullopt;
        const int count = sqlite3_column_count(_stmt);
        std::vector<std::string> columns;
        for (int c = 0; c < count; ++c)
            columns.emplace_back(sqlite3_column_name(_stmt, c));
        RowBlockBuilder builder(std::move(columns));
        clearVectorUpperState();
        int rc;
        while ((rc = sqlite3_step(_stmt)) == SQLITE_ROW) {
            builder.beginRow();
            for (int c = 0; c < count; ++c) {
                switch (sqlite3_column_type(_stmt, c)) {
                case SQLITE_INTEGER:
                    builder.setInteger(c, sqlite3_column_int64(_stmt, c));
                    break;
                case SQLITE_FLOAT:
                    builder.setReal(c, sqlite3_column_double(_stmt, c));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, c));
                    builder.setText(c, std::string_view(text ? text : "", std::size_t(sqlite3_column_bytes(_stmt, c))));
                    break;
                }
                default:
                    break; // NULL
                }
            }
        }
        _ok = _check(rc, SQLITE_DONE);
        if (!_ok)
            return std::nullopt;
        return builder.finish();
    }

    QString error() const { return sqliteError(_db); }
    // Whether the statement failed because another connection holds the file's lock.
    bool busy() const { return (_code & 0xff) == SQLITE_BUSY; }

private:
    bool _check(int rc, int wanted = SQLITE_OK)
    {
        if (rc != wanted)
            _code = rc;
        return rc == wanted;
    }

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    bool _ok = false;
    int _code = SQLITE_OK;
};

// A connection closed when it goes out of scope.
struct Connection {
    ~Connection() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// Opens `path` for this thread alone; gives the reason on failure.
std::optional<QString> open(Connection& connection, const QString& path, int flags)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection.db, flags | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(connection.db, DatabaseHelper::BusyTimeoutMs);
        return std::nullopt;
    }
    return connection.db ? sqliteError(connection.db) : QStringLiteral("out of memory");
}

// A read transaction on `db` while it lives, unless the connection is in a
// transaction already. It holds the file's shared lock from its first read to
// its end, so no other connection can commit meanwhile.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db)
    {
        if (sqlite3_get_autocommit(db) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
            _db = db;
    }
    ~ReadTransaction()
    {
        if (_db && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // Whether this object began the transaction (and ends it).
    bool began() const { return _db != nullptr; }

private:
    sqlite3* _db = nullptr;
};

// Consecutive ids, both ends included; by default every id there can be.
struct IdSpan {
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();

    bool isWhole() const { return *this == IdSpan{}; }
    bool operator==(const IdSpan&) const = default;
};

// Reading a long table is split by id into parts that threads read side by
// side. Fewer ids than this in a part, and a thread costs more than it saves.
constexpr qint64 IdsPerPart = 50'000;
constexpr unsigned MaxParts = 4;

// Up to `threads` consecutive spans of ids that together cover every id, split
// evenly over the ids from `lowest` to `highest` that the table holds.
std::vector<IdSpan> partsOf(const ValueView& lowest, const ValueView& highest, unsigned threads)
{
    if (!lowest.isInteger() || !highest.isInteger()) // an empty table
        return {IdSpan{}};
    // Unsigned, so that the width is exact even when the ids cross zero.
    const auto low = quint64(lowest.toInteger());
    const quint64 width = quint64(highest.toInteger()) - low;
    const auto count = std::clamp<quint64>(width / IdsPerPart, 1, threads);
    std::vector<IdSpan> spans(count);
    for (quint64 i = 1; i < count; ++i) {
        const auto boundary = qint64(low + width / count * i);
        spans[i - 1].last = boundary;
        spans[i].first = boundary + 1;
    }
    return spans;
}

// The entries of one profile, or of all, whose ids lie in `span`; a table read
// whole is read by the plain query.
const char* entriesSql(std::optional<qint64> profileId, IdSpan span)
{
    if (span.isWhole())
        return profileId ? "SELECT * FROM transactions WHERE profileId = ?" : "SELECT * FROM transactions";
    return profileId ? "SELECT * FROM transactions WHERE profileId = ?1 AND id BETWEEN ?2 AND ?3"
                     : "SELECT * FROM transactions WHERE id BETWEEN ?2 AND ?3";
}

// Binds the parameters of entriesSql.
void bindEntries(Statement& select, std::optional<qint64> profileId, IdSpan span)
{
    if (profileId)
        select.bind(1, *profileId);
    if (!span.isWhole()) {
        select.bind(2, span.first);
        select.bind(3, span.last);
    }
}

// One part read on a worker's own read-only connection; nothing when it could
// not be read there, and the caller reads it itself.
std::optional<RowList> readEntriesApart(const QString& path, std::optional<qint64> profileId, IdSpan span)
{
    Connection connection;
    if (open(connection, path, SQLITE_OPEN_READONLY))
        return std::nullopt;
    // The caller's transaction keeps writers from committing. One that waits to
    // commit already refuses new readers, and waiting for it here would only
    // wait for the caller's own transaction to end.
    sqlite3_busy_timeout(connection.db, 0);
    Statement select(connection.db, entriesSql(profileId, span));
    bindEntries(select, profileId, span);
    return select.rows();
}

// "PRAGMA quick_check" on the whole file, then the two tables the program needs.
std::optional<QString> check(sqlite3* db)
{
    Statement quickCheck(db, "PRAGMA quick_check");
    const std::optional<RowList> verdict = quickCheck.rows();
    if (!verdict)
        return quickCheck.error();
    if (verdict->size() != 1 || (*verdict)[0].at(0).toString() != u"ok")
        return QStringLiteral("the copy is damaged");
    Statement tables(db, "SELECT name FROM sqlite_master "
                         "WHERE type = 'table' AND name IN ('profiles', 'transactions')");
    const std::optional<RowList> found = tables.rows();
    if (!found)
        return tables.error();
    if (found->size() != 2)
        return QStringLiteral("the copy holds no ledger");
    return std::nullopt;
}

// Copies the main database of `from` into that of `to` in one step.
std::optional<QString> backup(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy)
        return sqliteError(to);
    const int stepped = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (stepped != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(stepped));
    if (finished != SQLITE_OK)
        return sqliteError(to);
    return std::nullopt;
}

// Copies the open database `from` into a checked file at `target`.
std::optional<QString> copyInto(sqlite3* from, const QString& target)
{
    // Written beside the target and renamed over it, so a copy is never seen half made.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    std::optional<QString> failure;
    {
        Connection to;
        failure = open(to, part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!failure)
            failure = backup(to.db, from);
        if (!failure)
            failure = check(to.db);
    }
    if (!failure && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure)
        QFile::remove(part);
    return failure;
}

// Binds the five entry columns of a record, in the order of the INSERT and UPDATE texts.
void bindEntry(Statement& statement, const Row& entry)
{
    static constexpr std::array<std::string_view, 5> Keys = {"type", "amount", "notes", "date", "profileId"};
    for (std::size_t i = 0; i < Keys.size(); ++i)
        statement.bind(int(i) + 1, entry[Keys[i]]);
}

QString platformDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

struct DatabaseHelper::Failure {
    QString reason;
    bool busy = false;

    static Failure of(const Statement& statement) { return {statement.error(), statement.busy()}; }

    // The three ends of a statement inside DatabaseHelper::_run's work: each
    // runs `statement` and, when it fails, keeps its failure here and gives nothing.

    // Every row of a query.
    std::optional<RowList> rowsOf(Statement& statement)
    {
        std::optional<RowList> rows = statement.rows();
        if (!rows)
            *this = of(statement);
        return rows;
    }
    // A write run to completion: whether it was.
    bool ran(Statement& statement)
    {
        if (statement.run())
            return true;
        *this = of(statement);
        return false;
    }
    // A write whose one parameter is `id`: whether it ran.
    bool ranWith(sqlite3* db, const char* sql, qint64 id)
    {
        Statement statement(db, sql);
        statement.bind(1, id);
        return ran(statement);
    }
    // An INSERT: the id of the new row.
    std::optional<qint64> insertedId(sqlite3* db, Statement& insert)
    {
        if (!ran(insert))
            return std::nullopt;
        return sqlite3_last_insert_rowid(db);
    }
};

DatabaseHelper::DatabaseHelper(DocumentsFolder documentsFolder, Access access)
    : _documentsFolder(std::move(documentsFolder))
    , _access(access)
{
}

DatabaseHelper::~DatabaseHelper()
{
    sqlite3_close(_db);
}

DatabaseHelper& DatabaseHelper::instance()
{
    static DatabaseHelper shared(platformDocumentsFolder);
    return shared;
}

QString DatabaseHelper::filePath() const
{
    const QString folder = _documentsFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(FileName));
}

void DatabaseHelper::notify(const QString& text) const
{
    if (_notice)
        _notice(text);
}

sqlite3* DatabaseHelper::database(QString* error)
{
    if (!_db) {
        QString reason;
        if (!_initDB(&reason)) {
            _openingError = QStringLiteral("Error initializing database: ") + reason;
            consoleLine(_openingError);
            if (error)
                *error = reason;
            return nullptr;
        }
    }
    if (!_tablesReady) {
        const std::optional<QString> failure = _createDB();
        if (failure && _busy) {
            // Another program's lock kept the tables from being checked; the next call tries again.
            if (error)
                *error = *failure;
            return nullptr;
        }
        // Any other failure keeps the connection in use; later operations fail with their own lines.
        _tablesReady = true;
    }
    return _db;
}

bool DatabaseHelper::_initDB(QString* error)
{
    const QString folder = _documentsFolder();
    if (folder.isEmpty()) {
        *error = QStringLiteral("the documents folder could not be found");
        return false;
    }
    // A fresh account may have no documents folder yet.
    if (_access == Access::ReadWrite && !QDir().mkpath(folder)) {
        *error = QStringLiteral("could not create the folder ") + folder;
        return false;
    }
    Connection connection;
    const int flags = _access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (auto failure = open(connection, QDir(folder).filePath(QString::fromLatin1(FileName)), flags)) {
        *error = *failure;
        return false;
    }
    _db = std::exchange(connection.db, nullptr);
    _openingError.clear();
    // A reader neither creates nor changes anything.
    _tablesReady = _access == Access::ReadOnly;
    // In the rollback journal, only EXTRA makes the journal's deletion at a commit
    // durable: with FULL a power cut right after it could roll the commit back.
    sqlite3_exec(_db, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    return true;
}

// Gives the reason when a table could not be made. A lock held by another
// program is not the file's fault and is not an opening error.
std::optional<QString> DatabaseHelper::_createDB()
{
    static constexpr std::array<const char*, 2> Tables = {
        "CREATE TABLE IF NOT EXISTS profiles ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "name TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS transactions ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "type TEXT NOT NULL, "
        "amount REAL NOT NULL, "
        "notes TEXT, "
        "date TEXT NOT NULL, "
        "profileId INTEGER NOT NULL, "
        "FOREIGN KEY (profileId) REFERENCES profiles (id) ON DELETE CASCADE)",
    };
    for (const char* sql : Tables) {
        Statement statement(_db, sql);
        if (!statement.run()) {
            const QString line = QStringLiteral("Error creating tables: ") + statement.error();
            consoleLine(line);
            _noteOutcome(statement.busy());
            if (!statement.busy())
                _openingError = line;
            return statement.error();
        }
    }
    return std::nullopt;
}

void DatabaseHelper::_noteOutcome(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    // One wait per spell of another program's lock; then fail at once until it is gone.
    sqlite3_busy_timeout(_db, busy ? 0 : BusyTimeoutMs);
    if (busy)
        notify(QString::fromUtf16(BusyNotice));
}

template<typename Result, typename Work>
Result DatabaseHelper::_run(const char* failureText, bool writes, Result fallback, Work work)
{
    if (writes)
        _awaitCopy();
    Failure failure;
    if (sqlite3* db = database(&failure.reason)) {
        if (std::optional<Result> result = work(db, failure)) {
            _noteOutcome(false);
            return std::move(*result);
        }
        _noteOutcome(failure.busy);
    }
    consoleLine(QString::fromLatin1(failureText) + failure.reason);
    return fallback;
}

RowList DatabaseHelper::getProfiles()
{
    return _run("Error fetching profiles: ", false, RowList(), [](sqlite3* db, Failure& failure) {
        Statement statement(db, "SELECT * FROM profiles");
        return failure.rowsOf(statement);
    });
}

RowList DatabaseHelper::getTransactions(std::optional<qint64> profileId)
{
    const auto work = [&](sqlite3* db, Failure& failure) -> std::optional<RowList> {
        // The parts read by other connections must show the ledger as this one
        // does: its transaction keeps others from committing until all are read.
        const ReadTransaction transaction(db);
        const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
        // A reader beside the program's own connection works in the background
        // (an export): it keeps to its thread, and the window to the other cores.
        const bool waitedFor = _access == Access::ReadWrite;
        const unsigned threads = waitedFor && transaction.began() && !path.isEmpty()
                                     ? std::clamp(std::thread::hardware_concurrency(), 1u, MaxParts)
                                     : 1;
        std::vector<IdSpan> spans = {IdSpan{}};
        if (threads > 1) {
            Statement ends(db, "SELECT (SELECT min(id) FROM transactions), (SELECT max(id) FROM transactions)");
            const std::optional<RowList> bounds = failure.rowsOf(ends);
            if (!bounds)
                return std::nullopt;
            spans = partsOf((*bounds)[0].at(0), (*bounds)[0].at(1), threads);
        }

        // The first part is read here while workers read the others.
        std::vector<std::future<std::optional<RowList>>> workers;
        for (std::size_t i = 1; i < spans.size(); ++i) {
            try {
                workers.push_back(std::async(std::launch::async, readEntriesApart, path, profileId, spans[i]));
            } catch (const std::system_error&) {
                workers.emplace_back(); // no thread to be had: read here too
            }
        }
        std::vector<RowList> parts;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            std::optional<RowList> rows = i > 0 && workers[i - 1].valid() ? workers[i - 1].get() : std::nullopt;
            if (!rows) {
                Statement select(db, entriesSql(profileId, spans[i]));
                bindEntries(select, profileId, spans[i]);
                if (!(rows = failure.rowsOf(select)))
                    return std::nullopt;
            }
            parts.push_back(std::move(*rows));
        }
        return RowList::joined(parts);
    };
    return _run("Error fetching transactions: ", false, RowList(), work);
}

Row DatabaseHelper::getDefaultProfile()
{
    const auto work = [this](sqlite3* db, Failure& failure) -> std::optional<Row> {
        const QString Default = QStringLiteral("Default");
        Statement select(db, "SELECT * FROM profiles WHERE name = ?");
        select.bind(1, Default);
        const std::optional<RowList> rows = failure.rowsOf(select);
        if (!rows)
            return std::nullopt;
        if (!rows->isEmpty())
            return (*rows)[0];
        _awaitCopy();
        Statement insert(db, "INSERT INTO profiles (name) VALUES (?)");
        insert.bind(1, Default);
        const std::optional<qint64> id = failure.insertedId(db, insert);
        if (!id)
            return std::nullopt;
        return Row::fromPairs({{"id", QVariant::fromValue(*id)}, {"name", Default}});
    };
    return _run("Error getting default profile: ", false, Row(), work);
}

qint64 DatabaseHelper::createProfile(const QString& name)
{
    const auto work = [&](sqlite3* db, Failure& failure) -> std::optional<qint64> {
        Statement insert(db, "INSERT INTO profiles (name) VALUES (?)");
        insert.bind(1, name);
        return failure.insertedId(db, insert);
    };
    return _run("Error creating profile: ", true, qint64(0), work);
}

int DatabaseHelper::deleteProfile(qint64 profileId)
{
    return _run("Error deleting profile: ", true, 0, [&](sqlite3* db, Failure& failure) -> std::optional<int> {
        // Two statements that each commit: the entries go first, then the profile.
        if (!failure.ranWith(db, "DELETE FROM transactions WHERE profileId = ?", profileId)
            || !failure.ranWith(db, "DELETE FROM profiles WHERE id = ?", profileId))
            return std::nullopt;
        return 1;
    });
}

qint64 DatabaseHelper::insertTransaction(const Row& entry)
{
    const auto work = [&](sqlite3* db, Failure& failure) -> std::optional<qint64> {
        Statement insert(db, "INSERT INTO transactions (type, amount, notes, date, profileId) VALUES (?, ?, ?, ?, ?)");
        bindEntry(insert, entry);
        return failure.insertedId(db, insert);
    };
    return _run("Error inserting transaction: ", true, qint64(0), work);
}

int DatabaseHelper::updateTransaction(qint64 id, const Row& entry)
{
    return _run("Error updating transaction: ", true, 0, [&](sqlite3* db, Failure& failure) -> std::optional<int> {
        Statement update(
            db, "UPDATE transactions SET type = ?, amount = ?, notes = ?, date = ?, profileId = ? WHERE id = ?");
        bindEntry(update, entry);
        update.bind(6, id);
        if (!failure.ran(update))
            return std::nullopt;
        consoleLine(QStringLiteral("Transaction updated successfully: ") + QString::number(id));
        return 1;
    });
}

int DatabaseHelper::deleteTransaction(qint64 id)
{
    return _run("Error deleting transaction: ", true, 0, [&](sqlite3* db, Failure& failure) -> std::optional<int> {
        if (!failure.ranWith(db, "DELETE FROM transactions WHERE id = ?", id))
            return std::nullopt;
        return 1;
    });
}

std::optional<QString> DatabaseHelper::copyFile(const QString& source, const QString& target)
{
    Connection from;
    if (auto failure = open(from, source, SQLITE_OPEN_READONLY))
        return failure;
    return copyInto(from.db, target);
}

std::optional<QString> DatabaseHelper::copyTo(const QString& target)
{
    QString error;
    sqlite3* db = database(&error);
    if (!db)
        return error;
    return copyInto(db, target);
}

std::optional<QString> DatabaseHelper::checkFile(const QString& path)
{
    Connection connection;
    if (auto failure = open(connection, path, SQLITE_OPEN_READONLY))
        return failure;
    return check(connection.db);
}

void DatabaseHelper::_awaitCopy() const
{
    if (_pendingCopy.valid())
        _pendingCopy.wait();
}

std::optional<QString> DatabaseHelper::restoreFrom(const QString& source)
{
    _awaitCopy();
    Connection from;
    std::optional<QString> failure = open(from, source, SQLITE_OPEN_READONLY);
    if (!failure)
        failure = check(from.db);
    if (failure)
        return failure;
    QString error;
    sqlite3* db = database(&error);
    if (!db)
        return error;
    // The backup writes the whole ledger in one transaction: a failure rolls it back.
    failure = backup(db, from.db);
    _noteOutcome(failure && sqlite3_errcode(db) == SQLITE_BUSY);
    return failure;
}

std::optional<qint64> DatabaseHelper::countEntries(const QString& path)
{
    Connection connection;
    if (open(connection, path, SQLITE_OPEN_READONLY))
        return std::nullopt;
    Statement count(connection.db, "SELECT COUNT(*) FROM transactions");
    const std::optional<RowList> rows = count.rows();
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return (*rows)[0].at(0).toInteger();
}

std::optional<qint64> DatabaseHelper::dataVersion()
{
    sqlite3* db = database();
    sqlite3_stmt* pragma = nullptr;
    if (!db || sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &pragma, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<qint64> version;
    if (sqlite3_step(pragma) == SQLITE_ROW)
        version = sqlite3_column_int64(pragma, 0);
    sqlite3_finalize(pragma);
    return version;
}

} // namespace tilvex
