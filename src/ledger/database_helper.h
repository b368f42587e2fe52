#pragma once

#include "record.h"

#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace tilvex {

// The one way into the ledger file "cashbook.db" in the documents folder.
// The file is opened at the first operation and stays open for the run.
// No failure crosses this boundary: each operation writes one console line
// ("Error fetching profiles: " + the reason, ...) and returns its fallback
// (an empty list, a record with no keys, or 0).
class DatabaseHelper {
public:
    // Gives the folder that holds the ledger file; an empty text means it cannot be found.
    using DocumentsFolder = std::function<QString()>;

    explicit DatabaseHelper(DocumentsFolder documentsFolder);
    ~DatabaseHelper();
    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

    // The shared instance the program uses, on the platform's documents folder.
    static DatabaseHelper& instance();

    static constexpr const char* FileName = "cashbook.db";

    // The open connection, opening it on first use; null when opening failed
    // (then `error` holds the reason and the next call tries again).
    sqlite3* database(QString* error = nullptr);

    RowList getProfiles();
    // Entries of one profile, or of all profiles without an id; ascending id.
    RowList getTransactions(std::optional<qint64> profileId = std::nullopt);
    // The first profile named "Default", created when there is none.
    Row getDefaultProfile();
    qint64 createProfile(const QString& name);
    int deleteProfile(qint64 profileId);
    // Reads `type`, `amount`, `notes`, `date` and `profileId` of the record; a missing key binds NULL.
    qint64 insertTransaction(const RowView& entry);
    int updateTransaction(qint64 id, const RowView& entry);
    int deleteTransaction(qint64 id);

    // SQLite's "PRAGMA data_version": it changes when another connection has
    // committed to the file since the last reading; this connection's own writes
    // leave it alone. Nothing when it cannot be read.
    std::optional<qint64> dataVersion();

    // The console line of the last failed opening ("Error initializing database: ..."
    // or "Error creating tables: ..."), for screens that must tell the user; empty after a clean opening.
    QString openingError() const { return _openingError; }
    // Where the ledger file lies (empty while the documents folder is unknown).
    QString filePath() const;

private:
    bool _initDB(QString* error);
    void _createDB();

    DocumentsFolder _documentsFolder;
    sqlite3* _db = nullptr;
    QString _openingError;
};

} // namespace tilvex
