#include "ledger_file.h"

#include "database_helper.h"
#include "durable_file.h"
#include "ledger_log.h"
#include "ledger_schema.h"
#include "private_file.h"
#include "sqlite_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QtDebug>

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace tilvex::ledger_file {

namespace {

using sqlite::Connection;
using sqlite::ReadTransaction;
using sqlite::Statement;

// The columns of `table` in the main database of `db`, one text each: name,
// declared type, NOT NULL and primary key, as "PRAGMA table_info" gives them.
std::optional<QStringList> columnsOf(sqlite3* db, const char* table)
{
    Statement info(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?, 'main')");
    info.bind(1, QString::fromLatin1(table));
    const std::optional<RowList> rows = info.rows();
    if (!rows)
        return std::nullopt;
    QStringList columns;
    for (RowView row : *rows)
        columns.append(QStringLiteral("%1 %2 %3 %4")
                           .arg(row.at(0).toString(), row.at(1).toString())
                           .arg(row.at(2).toInteger())
                           .arg(row.at(3).toInteger()));
    return columns;
}

// The columns of each table as the program's own statements make them,
// read once from a ledger made in memory.
const std::array<QStringList, ledger_schema::Tables.size()>& ownColumns()
{
    static const auto columns = [] {
        std::array<QStringList, ledger_schema::Tables.size()> made;
        Connection memory;
        if (memory.open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
            return made;
        for (const char* sql : ledger_schema::CreateTables)
            sqlite3_exec(memory.handle(), sql, nullptr, nullptr, nullptr);
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = columnsOf(memory.handle(), ledger_schema::Tables[i]).value_or(QStringList());
        return made;
    }();
    return columns;
}

QString stopped()
{
    return QStringLiteral("stopped");
}

Failure refusal(const QString& reason)
{
    return {reason, true};
}

// "PRAGMA quick_check" on the whole file.
std::optional<QString> checkSound(sqlite3* db)
{
    Statement quickCheck(db, "PRAGMA quick_check");
    const std::optional<RowList> verdict = quickCheck.rows();
    if (!verdict)
        return quickCheck.error();
    if (verdict->size() != 1 || verdict->view(0).at(0).toString() != u"ok")
        return QStringLiteral("the copy is damaged");
    return std::nullopt;
}

// A sound file, then the two tables with their columns.
std::optional<Failure> check(sqlite3* db)
{
    if (auto damage = checkSound(db))
        return Failure{*damage};
    for (std::size_t i = 0; i < ledger_schema::Tables.size(); ++i) {
        const QString table = QString::fromLatin1(ledger_schema::Tables[i]);
        Statement kind(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
        kind.bind(1, table);
        const std::optional<RowList> found = kind.rows();
        if (!found)
            return Failure{kind.error()};
        if (found->isEmpty())
            return refusal(QCoreApplication::translate("tilvex::ledger_file", "it has no table %1").arg(table));
        const std::optional<QStringList> columns = columnsOf(db, ledger_schema::Tables[i]);
        if (!columns)
            return Failure{sqlite::errorOf(db)};
        if (*columns != ownColumns()[i])
            return refusal(
                QCoreApplication::translate("tilvex::ledger_file", "its table %1 has other columns").arg(table));
    }
    return std::nullopt;
}

// Copies the main database of `from` into that of `to` in one transaction of
// `to`, a few megabytes at a time so that a stop request is heard between two
// steps. `from` is read at one moment when it is in a read transaction.
std::optional<QString> backup(sqlite3* to, sqlite3* from, const std::stop_token& stop)
{
    constexpr int PagesPerStep = 1024;
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy)
        return sqlite::errorOf(to);
    int stepped = SQLITE_OK;
    while (stepped == SQLITE_OK && !stop.stop_requested())
        stepped = sqlite3_backup_step(copy, PagesPerStep);
    // Unfinished, the copy's transaction is rolled back.
    const int finished = sqlite3_backup_finish(copy);
    if (stepped == SQLITE_OK)
        return stopped();
    if (stepped != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(stepped));
    if (finished != SQLITE_OK)
        return sqlite::errorOf(to);
    return std::nullopt;
}

// Copies the open database `from` into a checked file at `target`.
std::optional<QString> copyInto(sqlite3* from, const QString& target, const std::stop_token& stop)
{
    // Written beside the target and renamed over it, so a copy is never seen half made.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    std::optional<QString> failure;
    {
        Connection to;
        // Private from the start, and so is its journal; the copy keeps the mode through the rename.
        if (!private_file::createIfMissing(part))
            failure = QString::fromLocal8Bit(std::strerror(errno));
        if (!failure)
            failure = to.open(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!failure) {
            sqlite::keepSmallCache(to.handle());
            failure = backup(to.handle(), from, stop);
        }
        // The ledger's own shape is not checked: a copy keeps whatever it holds.
        if (!failure) {
            const sqlite::StopWatch watch(to.handle(), stop);
            failure = checkSound(to.handle());
        }
    }
    if (!failure && !durable_file::rename(part, target)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        // Renamed, but its folder could not be synced: the copy is in place and
        // whole, and counts as taken, as the ledger's own replacement does.
        if (QFile::exists(part))
            failure = reason;
        else
            qCWarning(ledgerLog).noquote() << QStringLiteral("Error syncing the folder of %1: %2").arg(target, reason);
    }
    if (failure)
        QFile::remove(part);
    return failure;
}

// Runs `sql` on `db`; gives the reason on failure.
std::optional<QString> exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return std::nullopt;
    return sqlite::errorOf(db);
}

using PreparedStatement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

PreparedStatement prepare(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
    return PreparedStatement(statement, &sqlite3_finalize);
}

// Makes the program's tables in the empty database `fresh` and copies into them
// the rows of the checked copy `from`, ids kept: only the columns the program
// makes, read by name, so nothing else of the copy is run or carried along.
std::optional<QString> fillFresh(sqlite3* fresh, sqlite3* from, const std::stop_token& stop)
{
    // A draft that is thrown away on any failure needs no journal, and is synced once whole.
    if (auto failure = exec(fresh, "PRAGMA journal_mode=OFF"))
        return failure;
    if (auto failure = exec(fresh, "PRAGMA synchronous=OFF"))
        return failure;
    if (auto failure = exec(fresh, "BEGIN"))
        return failure;
    for (const char* sql : ledger_schema::CreateTables)
        if (auto failure = exec(fresh, sql))
            return failure;
    for (std::size_t t = 0; t < ledger_schema::Tables.size(); ++t) {
        const QByteArray table(ledger_schema::Tables[t]);
        const QByteArray columns(ledger_schema::ColumnLists[t]);
        const int count = int(columns.count(',')) + 1;
        QByteArray places = QByteArray("?, ").repeated(count);
        places.chop(2);
        const PreparedStatement select = prepare(from, "SELECT " + columns + " FROM main." + table + " ORDER BY id");
        if (!select)
            return sqlite::errorOf(from);
        const PreparedStatement insert = prepare(fresh,
                                                 "INSERT INTO " + table + " (" + columns + ") VALUES (" + places + ")");
        if (!insert)
            return sqlite::errorOf(fresh);
        int rc;
        qint64 rows = 0;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (++rows % 4096 == 0 && stop.stop_requested())
                return stopped();
            for (int c = 0; c < count; ++c)
                sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(select.get(), c));
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                return sqlite::errorOf(fresh);
            sqlite3_reset(insert.get());
        }
        if (rc != SQLITE_DONE)
            return sqlite::errorOf(from);
    }
    return exec(fresh, "COMMIT");
}

} // namespace

std::optional<QString> copyFile(const QString& source, const QString& target, const std::stop_token& stop)
{
    Connection from;
    if (auto failure = from.open(source, SQLITE_OPEN_READONLY))
        return failure;
    sqlite::keepSmallCache(from.handle());
    // The copy is taken in steps: the first read holds the file as it is until the last.
    const ReadTransaction reading(from.handle());
    if (auto failure = exec(from.handle(), "SELECT count(*) FROM sqlite_schema"))
        return failure;
    return copyInto(from.handle(), target, stop);
}

std::optional<Failure> checkFile(const QString& path, const std::stop_token& stop)
{
    Connection connection;
    if (auto failure = connection.open(path, SQLITE_OPEN_READONLY))
        return Failure{*failure};
    const sqlite::StopWatch watch(connection.handle(), stop);
    return check(connection.handle());
}

QString restoreDraftPath(const QString& ledgerPath)
{
    return ledgerPath + QStringLiteral(".restore.part");
}

void removeRestoreDraft(const QString& ledgerPath)
{
    const QString draft = restoreDraftPath(ledgerPath);
    QFile::remove(draft);
    QFile::remove(draft + QStringLiteral("-journal"));
}

std::optional<Failure> makeRestoreDraft(const QString& source, const QString& ledgerPath, const std::stop_token& stop)
{
    Connection from;
    if (auto failure = from.open(source, SQLITE_OPEN_READONLY))
        return Failure{*failure};
    const sqlite::StopWatch watch(from.handle(), stop);
    // The copy is checked and read at one moment, even if something else writes to it.
    const ReadTransaction reading(from.handle());
    if (auto failure = check(from.handle()))
        return failure;
    if (ledgerPath.isEmpty())
        return Failure{QStringLiteral("the documents folder could not be found")};

    const QString draft = restoreDraftPath(ledgerPath);
    removeRestoreDraft(ledgerPath);
    std::optional<QString> failure;
    {
        Connection fresh;
        if (!private_file::createIfMissing(draft))
            failure = QString::fromLocal8Bit(std::strerror(errno));
        // It becomes the ledger, whose mode its owner may have chosen.
        struct stat ledger {};
        if (!failure && ::stat(QFile::encodeName(ledgerPath).constData(), &ledger) == 0)
            ::chmod(QFile::encodeName(draft).constData(), ledger.st_mode & 07777);
        if (!failure)
            failure = fresh.open(draft, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!failure)
            failure = fillFresh(fresh.handle(), from.handle(), stop);
    }
    // It becomes the ledger by a rename: its content must be on the disk before.
    if (!failure && !durable_file::syncFile(draft))
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure) {
        removeRestoreDraft(ledgerPath);
        return Failure{*failure};
    }
    return std::nullopt;
}

std::optional<QString> placeRestoreDraft(DatabaseHelper& ledger, durable_file::FileHold* replaced)
{
    const QString ledgerPath = ledger.filePath();
    if (ledgerPath.isEmpty())
        return QStringLiteral("the documents folder could not be found");
    return ledger.replaceFile(restoreDraftPath(ledgerPath), replaced);
}

std::optional<qint64> countEntries(const QString& path)
{
    Connection connection;
    if (connection.open(path, SQLITE_OPEN_READONLY))
        return std::nullopt;
    Statement count(connection.handle(), "SELECT COUNT(*) FROM transactions");
    const std::optional<RowList> rows = count.rows();
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return rows->view(0).at(0).toInteger();
}

} // namespace tilvex::ledger_file
