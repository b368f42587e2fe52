/*
 * Thin RAII helpers over the SQLite C API for the ledger's reads and writes. A Statement prepares
 * itself on construction and keeps a sticky `_ok` flag, so after a failed prepare or bind every
 * later bind, run or rows call does nothing and reports failure; Failure then copies the
 * connection's error text and the busy flag from it. Connection opens a connection without
 * SQLite's mutexes and with the busy timeout set. StopWatch and ReadTransaction are scope guards:
 * one lets a stop token interrupt statements, the other begins a transaction only when none is
 * open and ends it on destruction.
 */
#include "sqlite_support.h"

#include "ledger_log.h"

#include <QFile>
#include <QtDebug>

#include <sqlite3.h>

namespace tilvex::sqlite {

QString errorOf(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// --- Statement

Statement::Statement(sqlite3* db, const char* sql)
    : _db(db)
{
    // A length of -1 reads `sql` up to its NUL; on failure `_stmt` stays null and `_ok` false.
    _ok = _check(sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr), SQLITE_OK);
}

Statement::~Statement()
{
    sqlite3_finalize(_stmt);
}

void Statement::bind(int index, qint64 value)
{
    if (_ok)
        _ok = _check(sqlite3_bind_int64(_stmt, index, value), SQLITE_OK);
}

void Statement::bind(int index, const ValueView& value)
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since the view may point into a
        // temporary, such as the QByteArray of the QString overload.
        rc = sqlite3_bind_text64(_stmt, index, value.utf8().data(), value.utf8().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    _ok = _check(rc, SQLITE_OK);
}

void Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    bind(index, ValueView::text(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

bool Statement::run()
{
    if (!_ok)
        return false;
    const int rc = sqlite3_step(_stmt);
    // The journal's deletion commits; only the sync of its folder, which makes the
    // deletion last through a power cut, failed. The change is in the file, and a
    // failure told would have the user make it twice: as for a rename whose folder
    // could not be synced, it counts as done, with a console line.
    if (rc != SQLITE_DONE && sqlite3_extended_errcode(_db) == SQLITE_IOERR_DIR_FSYNC && sqlite3_get_autocommit(_db)) {
        qCWarning(ledgerLog).noquote() << QStringLiteral("Error syncing the ledger's folder: ") + error();
        return true;
    }
    _ok = _check(rc, SQLITE_DONE);
    return _ok;
}

std::optional<RowList> Statement::rows()
{
    if (!_ok)
        return std::nullopt;
    // Names are read before any step, so a query with no rows still gives an empty list that has
    // its columns.
    const int count = sqlite3_column_count(_stmt);
    std::vector<std::string> columns;
    for (int c = 0; c < count; ++c)
        columns.emplace_back(sqlite3_column_name(_stmt, c));
    RowBlockBuilder builder(std::move(columns));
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
            // BLOBs are taken as text; the byte count is read after the text pointer, and a null
            // pointer for an empty value becomes "".
            case SQLITE_BLOB: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, c));
                builder.setText(c, std::string_view(text ? text : "", std::size_t(sqlite3_column_bytes(_stmt, c))));
                break;
            }
            // Nothing is set for a NULL cell.
            default:
                break; // NULL
            }
        }
    }
    // The loop stops on SQLITE_DONE or on an error, and an error drops every row collected so far.
    _ok = _check(rc, SQLITE_DONE);
    if (!_ok)
        return std::nullopt;
    return builder.finish();
}

bool Statement::busy() const
{
    // Masking keeps the primary code, so an extended code such as SQLITE_BUSY_SNAPSHOT (517 & 0xff
    // = 5) also counts as busy.
    return (_code & 0xff) == SQLITE_BUSY;
}

bool Statement::_check(int rc, int wanted)
{
    // Successes never clear `_code`, so it holds the latest failing code.
    if (rc != wanted)
        _code = rc;
    return rc == wanted;
}

// --- Connection

Connection::~Connection()
{
    sqlite3_close(_db);
}

std::optional<QString> Connection::open(const QString& path, int flags)
{
    // Any connection this object already holds is closed first, so open() can be called again.
    sqlite3_close(std::exchange(_db, nullptr));
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(_db, BusyTimeoutMs);
        return std::nullopt;
    }
    // sqlite3_open_v2 can leave a handle even when it fails, which gives the message and is closed
    // later by the destructor; no handle means it could not be allocated.
    return _db ? errorOf(_db) : QStringLiteral("out of memory");
}

void keepSmallCache(sqlite3* db)
{
    // Reads the schema, so it waits for the file's lock as any read would.
    sqlite3_exec(db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
}

// --- StopWatch

StopWatch::StopWatch(sqlite3* db, std::stop_token stop)
    : _db(db)
    , _stop(std::move(stop))
{
    // SQLite calls the handler every 4096 virtual-machine steps, and a nonzero return makes the
    // running statement fail with SQLITE_INTERRUPT.
    if (_stop.stop_possible())
        sqlite3_progress_handler(_db, 4096, &StopWatch::_stopRequested, this);
}

StopWatch::~StopWatch()
{
    // Removed here so the handler never points at a destroyed watch.
    if (_stop.stop_possible())
        sqlite3_progress_handler(_db, 0, nullptr, nullptr);
}

int StopWatch::_stopRequested(void* watch)
{
    return static_cast<StopWatch*>(watch)->_stop.stop_requested() ? 1 : 0;
}

// --- ReadTransaction

ReadTransaction::ReadTransaction(sqlite3* db)
{
    // A plain BEGIN is deferred: the shared lock is taken at the first read, not here.
    if (sqlite3_get_autocommit(db) && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
        _db = db;
}

ReadTransaction::~ReadTransaction()
{
    // When COMMIT fails, ROLLBACK ends the transaction so the connection does not stay inside it.
    if (_db && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// --- Failure

std::optional<RowList> Failure::rowsOf(Statement& statement)
{
    std::optional<RowList> rows = statement.rows();
    // A success leaves whatever an earlier failure stored.
    if (!rows)
        *this = of(statement);
    return rows;
}

bool Failure::ran(Statement& statement)
{
    if (statement.run())
        return true;
    *this = of(statement);
    return false;
}

bool Failure::ranWith(sqlite3* db, const char* sql, qint64 id)
{
    Statement statement(db, sql);
    statement.bind(1, id);
    return ran(statement);
}

std::optional<qint64> Failure::insertedId(sqlite3* db, Statement& insert)
{
    if (!ran(insert))
        return std::nullopt;
    // The rowid is the connection's latest insert, so it must be read right after the run on this
    // connection.
    return sqlite3_last_insert_rowid(db);
}

} // namespace tilvex::sqlite
