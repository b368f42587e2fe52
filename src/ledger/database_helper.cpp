#include "database_helper.h"

#include "durable_file.h"
#include "ledger_log.h"
#include "ledger_schema.h"
#include "private_file.h"
#include "split_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

namespace tilvex {

Q_LOGGING_CATEGORY(ledgerLog, "tilvex.ledger")

namespace {

using sqlite::Failure;
using sqlite::Statement;

void consoleLine(const QString& line)
{
    qCWarning(ledgerLog).noquote() << line;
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

QString DatabaseHelper::folder() const
{
    const QString path = filePath();
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

DatabaseHelper DatabaseHelper::readerOn(const QString& folder)
{
    return DatabaseHelper([folder] { return folder; }, Access::ReadOnly);
}

DatabaseHelper::Listening DatabaseHelper::_addListener(Moment moment, std::function<void()> listener)
{
    _listeners.emplace(++_lastListenerId, std::pair(moment, std::move(listener)));
    return Listening(this, _lastListenerId);
}

DatabaseHelper::Listening DatabaseHelper::addBusyListener(BusyListener listener)
{
    return _addListener(Moment::Busy, std::move(listener));
}

DatabaseHelper::Listening DatabaseHelper::addWriteListener(WriteListener listener)
{
    return _addListener(Moment::Written, std::move(listener));
}

DatabaseHelper::Listening DatabaseHelper::addBeforeWriteListener(WriteListener listener)
{
    return _addListener(Moment::BeforeWrite, std::move(listener));
}

void DatabaseHelper::_removeListener(int id)
{
    _listeners.erase(id);
}

void DatabaseHelper::_tell(Moment moment) const
{
    // A listener may remove itself while it is told.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners)
        if (listener.first == moment)
            listener.second();
}

sqlite3* DatabaseHelper::database(QString* error)
{
    if (!_db) {
        QString reason;
        if (!_initDB(&reason)) {
            _openingFailure = OpeningFailure{OpeningFailure::Step::Initializing, reason};
            consoleLine(QStringLiteral("Error initializing database: ") + reason);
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
    const QString path = QDir(folder).filePath(QString::fromLatin1(FileName));
    // A new ledger is the user's alone. Should this fail, SQLite's own opening
    // below tells why.
    if (_access == Access::ReadWrite)
        private_file::createIfMissing(path);
    sqlite::Connection connection;
    const int flags = _access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (auto failure = connection.open(path, flags)) {
        *error = *failure;
        return false;
    }
    _db = connection.release();
    if (_access == Access::ReadOnly)
        sqlite::keepSmallCache(_db);
    _openingFailure.reset();
    // A reader neither creates nor changes anything.
    _tablesReady = _access == Access::ReadOnly;
    // In the rollback journal, only EXTRA makes the journal's deletion at a commit
    // durable: with FULL a power cut right after it could roll the commit back.
    sqlite3_exec(_db, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    return true;
}

// Gives the reason when a table could not be made. A lock held by another
// program is not the file's fault and is not an opening failure.
std::optional<QString> DatabaseHelper::_createDB()
{
    for (const char* sql : ledger_schema::CreateTables) {
        Statement statement(_db, sql);
        if (!statement.run()) {
            consoleLine(QStringLiteral("Error creating tables: ") + statement.error());
            _noteOutcome(statement.busy());
            if (!statement.busy())
                _openingFailure = OpeningFailure{OpeningFailure::Step::CreatingTables, statement.error()};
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
        _tell(Moment::Busy);
}

void DatabaseHelper::_prepareWrite() const
{
    _tell(Moment::BeforeWrite);
}

std::optional<QString> DatabaseHelper::_startWrite() const
{
    if (_writesRefused)
        return _writesRefused;
    _prepareWrite();
    return std::nullopt;
}

template<typename Result, typename Work> Expected<Result> DatabaseHelper::_run(const char* failureText, Work work)
{
    Failure failure;
    if (sqlite3* db = database(&failure.reason)) {
        if (std::optional<Result> result = work(db, failure)) {
            _noteOutcome(false);
            return std::move(*result);
        }
        _noteOutcome(failure.busy);
    }
    consoleLine(QString::fromLatin1(failureText) + failure.reason);
    return Unexpected(failure.reason);
}

void DatabaseHelper::_regainWriteAccess()
{
    // SQLite opens the file read-only when opening it for writing fails, even for
    // a moment (EIO): every write of the run would fail then. A write opens it
    // again. Nothing is lost with the connection: a read-only one keeps nothing aside.
    if (_db && _access == Access::ReadWrite && sqlite3_db_readonly(_db, "main") == 1 && sqlite3_get_autocommit(_db)) {
        sqlite3_close(std::exchange(_db, nullptr));
        _tablesReady = false;
    }
}

template<typename Result, typename Work> Expected<Result> DatabaseHelper::_write(const char* failureText, Work work)
{
    if (const std::optional<QString> refused = _startWrite()) {
        consoleLine(QString::fromLatin1(failureText) + *refused);
        return Unexpected(*refused);
    }
    _regainWriteAccess();
    Expected<Result> result = _run<Result>(failureText, work);
    if (result)
        _tell(Moment::Written);
    return result;
}

RowList DatabaseHelper::getProfiles()
{
    return _run<RowList>("Error fetching profiles: ",
                         [](sqlite3* db, Failure& failure) {
                             Statement statement(db, "SELECT * FROM profiles");
                             return failure.rowsOf(statement);
                         })
        .value_or(RowList());
}

RowList DatabaseHelper::getTransactions(std::optional<qint64> profileId)
{
    // A reader beside the program's own connection works in the background
    // (an export): it keeps to its thread, and leaves the other cores to the window.
    const unsigned threads = _access == Access::ReadWrite
                                 ? std::clamp(std::thread::hardware_concurrency(), 1u, split_read::MaxParts)
                                 : 1;
    return _run<RowList>(
               "Error fetching transactions: ",
               [&](sqlite3* db, Failure& failure) { return split_read::entries(db, profileId, threads, failure); })
        .value_or(RowList());
}

std::optional<RowList> DatabaseHelper::getTransactions(qint64 profileId, const std::stop_token& stop)
{
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, split_read::MaxParts);
    // Given up: an engaged nothing, which _run takes for a result rather than a failure.
    return _run<std::optional<RowList>>("Error fetching transactions: ",
                                        [&](sqlite3* db, Failure& failure) -> std::optional<std::optional<RowList>> {
                                            std::optional<RowList> rows = split_read::entries(db, profileId, threads,
                                                                                              failure, stop);
                                            if (!rows && !stop.stop_requested())
                                                return std::nullopt;
                                            return rows;
                                        })
        .value_or(RowList());
}

RowList DatabaseHelper::getNewestTransactions(qint64 profileId, int count)
{
    return _run<RowList>("Error fetching transactions: ",
                         [&](sqlite3* db, Failure& failure) {
                             Statement statement(
                                 db, "SELECT * FROM transactions WHERE profileId = ? ORDER BY id DESC LIMIT ?");
                             statement.bind(1, profileId);
                             statement.bind(2, qint64(count));
                             return failure.rowsOf(statement);
                         })
        .value_or(RowList());
}

DatabaseHelper::PartsRead DatabaseHelper::getTransactionsInParts(std::span<const qint64> profileIds,
                                                                 const PartReceiver& part)
{
    // The ids as literals: a list of bound values would need an extension.
    QByteArray sql = "SELECT * FROM transactions WHERE id BETWEEN ?1 AND ?2 AND profileId IN (";
    for (std::size_t i = 0; i < profileIds.size(); ++i)
        sql += (i == 0 ? "" : ",") + QByteArray::number(profileIds[i]);
    sql += ')';
    return _run<PartsRead>("Error fetching transactions: ",
                           [&](sqlite3* db, Failure& failure) -> std::optional<PartsRead> {
                               const auto ended = split_read::inSpans(db, sql, IdsPerPart, part, failure);
                               if (!ended)
                                   return std::nullopt;
                               return *ended == split_read::Ended::Done ? PartsRead::Done : PartsRead::Stopped;
                           })
        .value_or(PartsRead::Failed);
}

Row DatabaseHelper::getDefaultProfile()
{
    // Run as a read: only the insert, which a ledger with "Default" never needs,
    // is a write that the listeners hear of.
    return _run<Row>("Error getting default profile: ",
                     [this](sqlite3* db, Failure& failure) -> std::optional<Row> {
                         const QString Default = QStringLiteral("Default");
                         Statement select(db, "SELECT * FROM profiles WHERE name = ?");
                         select.bind(1, Default);
                         const std::optional<RowList> rows = failure.rowsOf(select);
                         if (!rows)
                             return std::nullopt;
                         if (!rows->isEmpty())
                             return (*rows)[0];
                         if (const std::optional<QString> refused = _startWrite()) {
                             failure.reason = *refused;
                             return std::nullopt;
                         }
                         Statement insert(db, "INSERT INTO profiles (name) VALUES (?)");
                         insert.bind(1, Default);
                         const std::optional<qint64> id = failure.insertedId(db, insert);
                         if (!id)
                             return std::nullopt;
                         return Row::fromPairs({{"id", QVariant::fromValue(*id)}, {"name", Default}});
                     })
        .value_or(Row());
}

Expected<qint64> DatabaseHelper::createProfile(const QString& name)
{
    return _write<qint64>("Error creating profile: ", [&](sqlite3* db, Failure& failure) {
        Statement insert(db, "INSERT INTO profiles (name) VALUES (?)");
        insert.bind(1, name);
        return failure.insertedId(db, insert);
    });
}

Expected<qint64> DatabaseHelper::insertTransaction(const Row& entry)
{
    return _write<qint64>("Error inserting transaction: ", [&](sqlite3* db, Failure& failure) {
        Statement insert(db, "INSERT INTO transactions (type, amount, notes, date, profileId) VALUES (?, ?, ?, ?, ?)");
        bindEntry(insert, entry);
        return failure.insertedId(db, insert);
    });
}

Expected<void> DatabaseHelper::updateTransaction(qint64 id, const Row& entry)
{
    const auto updated = _write<bool>("Error updating transaction: ", [&](sqlite3* db, Failure& failure) {
        Statement update(
            db, "UPDATE transactions SET type = ?, amount = ?, notes = ?, date = ?, profileId = ? WHERE id = ?");
        bindEntry(update, entry);
        update.bind(6, id);
        if (!failure.ran(update))
            return std::optional<bool>();
        consoleLine(QStringLiteral("Transaction updated successfully: ") + QString::number(id));
        return std::optional(true);
    });
    return updated ? Expected<void>() : Unexpected(updated.error());
}

Expected<void> DatabaseHelper::deleteTransaction(qint64 id)
{
    const auto deleted = _write<bool>("Error deleting transaction: ", [&](sqlite3* db, Failure& failure) {
        return failure.ranWith(db, "DELETE FROM transactions WHERE id = ?", id) ? std::optional(true) : std::nullopt;
    });
    return deleted ? Expected<void>() : Unexpected(deleted.error());
}

DatabaseHelper::CheckedWrite
DatabaseHelper::writeChecked(const char* failureText,
                             const std::function<CheckedWrite(sqlite3* db, Failure& failure)>& work)
{
    return _write<CheckedWrite>(failureText,
                                [&](sqlite3* db, Failure& failure) -> std::optional<CheckedWrite> {
                                    // IMMEDIATE: what is checked cannot change before it is written.
                                    Statement begin(db, "BEGIN IMMEDIATE");
                                    if (!failure.ran(begin))
                                        return std::nullopt;
                                    const CheckedWrite result = work(db, failure);
                                    Statement end(db, result == CheckedWrite::Done ? "COMMIT" : "ROLLBACK");
                                    if (!end.run()) {
                                        if (result != CheckedWrite::Failed)
                                            failure = Failure::of(end);
                                        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                                        return std::nullopt;
                                    }
                                    return result == CheckedWrite::Failed ? std::nullopt : std::optional(result);
                                })
        .value_or(CheckedWrite::Failed);
}

std::optional<QString> DatabaseHelper::replaceFile(const QString& replacement, durable_file::FileHold* replaced)
{
    _prepareWrite();
    QString error;
    sqlite3* db = database(&error);
    if (!db)
        return error;
    // Held through the rename: another connection's journal, left beside the new
    // file, would be taken for one of it. Never waited for on this thread.
    sqlite3_busy_timeout(db, 0);
    const bool locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(db, _busy ? 0 : BusyTimeoutMs);
    if (!locked)
        return sqlite::errorOf(db);
    if (replaced)
        *replaced = durable_file::FileHold(filePath());
    if (!durable_file::rename(replacement, filePath())) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (QFile::exists(replacement)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (replaced)
                *replaced = {};
            return reason;
        }
        consoleLine(QStringLiteral("Error syncing the ledger's folder: ") + reason);
    }
    // The new file is opened while the old one is still locked, then the old connection goes.
    sqlite3* old = std::exchange(_db, nullptr);
    _tablesReady = false;
    database();
    sqlite3_exec(old, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(old);
    if (_db)
        _noteOutcome(false);
    _tell(Moment::Written);
    return std::nullopt;
}

std::optional<qint64> DatabaseHelper::dataVersion()
{
    sqlite3* db = database();
    if (!db)
        return std::nullopt;
    Statement pragma(db, "PRAGMA data_version");
    const std::optional<RowList> rows = pragma.rows();
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->view(0).at(0).toInteger();
}

} // namespace tilvex
