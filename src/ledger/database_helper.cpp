#include "database_helper.h"

#include <QDir>
#include <QStandardPaths>
#include <QtDebug>

#include <sqlite3.h>

#include <array>

namespace tilvex {

namespace {

// A statement is given up after this long when another program holds the file's lock.
constexpr int BusyTimeoutMs = 1500;

void consoleLine(const QString& line)
{
    qWarning().noquote() << line;
}

QString sqliteError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// One prepared statement, finalized when it goes out of scope.
// Parameters are 1-based, as SQLite numbers them.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db)
    {
        _ok = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, qint64 value)
    {
        if (_ok)
            _ok = sqlite3_bind_int64(_stmt, index, value) == SQLITE_OK;
    }
    void bind(int index, const Value& value)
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
        _ok = rc == SQLITE_OK;
    }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        bind(index, Value::text(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
    }

    // Runs a write to completion.
    bool run()
    {
        if (_ok)
            _ok = sqlite3_step(_stmt) == SQLITE_DONE;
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
        _ok = rc == SQLITE_DONE;
        if (!_ok)
            return std::nullopt;
        return builder.finish();
    }

    QString error() const { return sqliteError(_db); }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    bool _ok = false;
};

// Binds the five entry columns of a record, in the order of the INSERT and UPDATE texts.
void bindEntry(Statement& statement, const RowView& entry)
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

DatabaseHelper::DatabaseHelper(DocumentsFolder documentsFolder)
    : _documentsFolder(std::move(documentsFolder))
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

sqlite3* DatabaseHelper::database(QString* error)
{
    if (_db)
        return _db;
    QString reason;
    if (!_initDB(&reason)) {
        _openingError = QStringLiteral("Error initializing database: ") + reason;
        consoleLine(_openingError);
        if (error)
            *error = reason;
        return nullptr;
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
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("could not create the folder ") + folder;
        return false;
    }
    sqlite3* db = nullptr;
    const QByteArray path = QDir(folder).filePath(QString::fromLatin1(FileName)).toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = db ? sqliteError(db) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    _db = db;
    _openingError.clear();
    _createDB();
    return true;
}

void DatabaseHelper::_createDB()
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
            // The connection stays open; later operations fail with their own lines.
            _openingError = QStringLiteral("Error creating tables: ") + statement.error();
            consoleLine(_openingError);
            return;
        }
    }
}

RowList DatabaseHelper::getProfiles()
{
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement statement(db, "SELECT * FROM profiles");
        if (auto rows = statement.rows())
            return *rows;
        error = statement.error();
    }
    consoleLine(QStringLiteral("Error fetching profiles: ") + error);
    return {};
}

RowList DatabaseHelper::getTransactions(std::optional<qint64> profileId)
{
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement statement(db, profileId ? "SELECT * FROM transactions WHERE profileId = ?"
                                          : "SELECT * FROM transactions");
        if (profileId)
            statement.bind(1, *profileId);
        if (auto rows = statement.rows())
            return *rows;
        error = statement.error();
    }
    consoleLine(QStringLiteral("Error fetching transactions: ") + error);
    return {};
}

Row DatabaseHelper::getDefaultProfile()
{
    const QString Default = QStringLiteral("Default");
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement select(db, "SELECT * FROM profiles WHERE name = ?");
        select.bind(1, Default);
        if (auto rows = select.rows()) {
            if (!rows->isEmpty())
                return (*rows)[0];
            Statement insert(db, "INSERT INTO profiles (name) VALUES (?)");
            insert.bind(1, Default);
            if (insert.run())
                return Row::fromPairs({{"id", QVariant::fromValue(qint64(sqlite3_last_insert_rowid(db)))},
                                       {"name", Default}});
            error = insert.error();
        } else {
            error = select.error();
        }
    }
    consoleLine(QStringLiteral("Error getting default profile: ") + error);
    return {};
}

qint64 DatabaseHelper::createProfile(const QString& name)
{
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement insert(db, "INSERT INTO profiles (name) VALUES (?)");
        insert.bind(1, name);
        if (insert.run())
            return sqlite3_last_insert_rowid(db);
        error = insert.error();
    }
    consoleLine(QStringLiteral("Error creating profile: ") + error);
    return 0;
}

int DatabaseHelper::deleteProfile(qint64 profileId)
{
    QString error;
    if (sqlite3* db = database(&error)) {
        // Two statements that each commit: the entries go first, then the profile.
        Statement entries(db, "DELETE FROM transactions WHERE profileId = ?");
        entries.bind(1, profileId);
        if (entries.run()) {
            Statement profile(db, "DELETE FROM profiles WHERE id = ?");
            profile.bind(1, profileId);
            if (profile.run())
                return 1;
            error = profile.error();
        } else {
            error = entries.error();
        }
    }
    consoleLine(QStringLiteral("Error deleting profile: ") + error);
    return 0;
}

qint64 DatabaseHelper::insertTransaction(const RowView& entry)
{
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement insert(db, "INSERT INTO transactions (type, amount, notes, date, profileId) VALUES (?, ?, ?, ?, ?)");
        bindEntry(insert, entry);
        if (insert.run())
            return sqlite3_last_insert_rowid(db);
        error = insert.error();
    }
    consoleLine(QStringLiteral("Error inserting transaction: ") + error);
    return 0;
}

int DatabaseHelper::updateTransaction(qint64 id, const RowView& entry)
{
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement update(db, "UPDATE transactions SET type = ?, amount = ?, notes = ?, date = ?, profileId = ? WHERE id = ?");
        bindEntry(update, entry);
        update.bind(6, id);
        if (update.run()) {
            consoleLine(QStringLiteral("Transaction updated successfully: ") + QString::number(id));
            return 1;
        }
        error = update.error();
    }
    consoleLine(QStringLiteral("Error updating transaction: ") + error);
    return 0;
}

int DatabaseHelper::deleteTransaction(qint64 id)
{
    QString error;
    if (sqlite3* db = database(&error)) {
        Statement remove(db, "DELETE FROM transactions WHERE id = ?");
        remove.bind(1, id);
        if (remove.run())
            return 1;
        error = remove.error();
    }
    consoleLine(QStringLiteral("Error deleting transaction: ") + error);
    return 0;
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
