#include "ledger_file.h"

#include "database_helper.h"
#include "sqlite_support.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tilvex::ledger_file {

namespace {

using sqlite::Connection;
using sqlite::Statement;

// "PRAGMA quick_check" on the whole file, then the two tables the program needs.
std::optional<QString> check(sqlite3* db)
{
    Statement quickCheck(db, "PRAGMA quick_check");
    const std::optional<RowList> verdict = quickCheck.rows();
    if (!verdict)
        return quickCheck.error();
    if (verdict->size() != 1 || verdict->view(0).at(0).toString() != u"ok")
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
        return sqlite::errorOf(to);
    const int stepped = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (stepped != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(stepped));
    if (finished != SQLITE_OK)
        return sqlite::errorOf(to);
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
        failure = to.open(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!failure)
            failure = backup(to.handle(), from);
        if (!failure)
            failure = check(to.handle());
    }
    if (!failure && std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure)
        QFile::remove(part);
    return failure;
}

} // namespace

std::optional<QString> copyFile(const QString& source, const QString& target)
{
    Connection from;
    if (auto failure = from.open(source, SQLITE_OPEN_READONLY))
        return failure;
    return copyInto(from.handle(), target);
}

std::optional<QString> copyTo(DatabaseHelper& ledger, const QString& target)
{
    QString error;
    sqlite3* db = ledger.database(&error);
    if (!db)
        return error;
    return copyInto(db, target);
}

std::optional<QString> checkFile(const QString& path)
{
    Connection connection;
    if (auto failure = connection.open(path, SQLITE_OPEN_READONLY))
        return failure;
    return check(connection.handle());
}

std::optional<QString> restoreFrom(DatabaseHelper& ledger, const QString& source)
{
    Connection from;
    std::optional<QString> failure = from.open(source, SQLITE_OPEN_READONLY);
    if (!failure)
        failure = check(from.handle());
    if (failure)
        return failure;
    // The backup writes the whole ledger in one transaction: a failure rolls it back.
    return ledger.rewrite([&](sqlite3* db) { return backup(db, from.handle()); });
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
