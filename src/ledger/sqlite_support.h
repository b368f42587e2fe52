#pragma once

#include "record.h"

#include <QString>

#include <optional>
#include <stop_token>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

// Small RAII pieces over the SQLite C API, for the ledger's own use.
namespace tilvex::sqlite {

// How long an operation waits the first time another program's lock refuses it.
inline constexpr int BusyTimeoutMs = 2000;

// SQLite's text for the last failure on `db`.
QString errorOf(sqlite3* db);

// One prepared statement, finalized when it goes out of scope.
// Parameters are 1-based, as SQLite numbers them; columns are 0-based.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, qint64 value);
    void bind(int index, const ValueView& value);
    void bind(int index, const QString& text);

    // Runs a write to completion.
    bool run();
    // Collects every row, keyed by column name; nothing on failure.
    std::optional<RowList> rows();

    // The prepared statement, for a loop that steps and binds it itself (the
    // import's hot path); null when preparing or an earlier bind failed.
    sqlite3_stmt* handle() const { return _ok ? _stmt : nullptr; }

    QString error() const { return errorOf(_db); }
    // Whether the statement failed because another connection holds the file's lock.
    bool busy() const;

private:
    bool _check(int rc, int wanted);

    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    bool _ok = false;
    int _code = 0;
};

// A connection of its own, closed when it goes out of scope.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens `path` for this thread alone (without SQLite's mutexes) with the
    // ledger's busy timeout; gives the reason on failure.
    std::optional<QString> open(const QString& path, int flags);
    sqlite3* handle() const { return _db; }
    // Hands the open connection over; the caller closes it.
    sqlite3* release() { return std::exchange(_db, nullptr); }

private:
    sqlite3* _db = nullptr;
};

// Gives a connection that only scans a small page cache: the program's readers
// beside its own connection read a table or a file once, and a cache of the usual
// 2 MiB each would only raise the program's peak memory while several read at once.
void keepSmallCache(sqlite3* db);

// While it lives, the statements on `db` give up (SQLITE_INTERRUPT) within a
// few thousand steps of `stop` being requested.
class StopWatch {
public:
    StopWatch(sqlite3* db, std::stop_token stop);
    ~StopWatch();
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;

private:
    static int _stopRequested(void* watch);

    sqlite3* _db;
    std::stop_token _stop;
};

// A read transaction on `db` while it lives, unless the connection is in a
// transaction already. It holds the file's shared lock from its first read to
// its end, so no other connection can commit meanwhile.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // Whether this object began the transaction (and ends it).
    bool began() const { return _db != nullptr; }

private:
    sqlite3* _db = nullptr;
};

// Why a statement failed, kept by the ledger's operations. Each helper runs a
// statement and, when it fails, keeps its failure here and gives nothing.
struct Failure {
    QString reason;
    bool busy = false;

    static Failure of(const Statement& statement) { return {statement.error(), statement.busy()}; }

    // Every row of a query.
    std::optional<RowList> rowsOf(Statement& statement);
    // A write run to completion: whether it was.
    bool ran(Statement& statement);
    // A write whose one parameter is `id`: whether it ran.
    bool ranWith(sqlite3* db, const char* sql, qint64 id);
    // An INSERT: the id of the new row.
    std::optional<qint64> insertedId(sqlite3* db, Statement& insert);
};

} // namespace tilvex::sqlite
