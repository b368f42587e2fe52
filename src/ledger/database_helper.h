#pragma once

#include "record.h"

#include <QString>

#include <functional>
#include <future>
#include <optional>

struct sqlite3;

namespace tilvex {

// The one way into the ledger file "cashbook.db" in the documents folder.
// The file is opened at the first operation and stays open for the run.
// No failure crosses this boundary: each operation writes one console line
// ("Error fetching profiles: " + the reason, ...) and returns its fallback
// (an empty list, a record with no keys, or 0).
//
// The connection belongs to the thread that uses the helper (it is opened
// without SQLite's own mutexes). A worker thread that reads the ledger makes
// a read-only helper of its own on the same folder.
class DatabaseHelper {
public:
    // Gives the folder that holds the ledger file; an empty text means it cannot be found.
    using DocumentsFolder = std::function<QString()>;
    // Receives, on the helper's thread, what the user must be told about the ledger file itself.
    using NoticeHandler = std::function<void(const QString& text)>;

    enum class Access {
        ReadWrite, // the program's own connection: creates the file and its tables
        ReadOnly,  // a reader beside it: never creates or changes anything
    };

    explicit DatabaseHelper(DocumentsFolder documentsFolder, Access access = Access::ReadWrite);
    ~DatabaseHelper();
    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

    // The shared instance the program uses, on the platform's documents folder.
    static DatabaseHelper& instance();

    static constexpr const char* FileName = "cashbook.db";
    // Told once each time another program's lock starts to refuse the operations.
    static constexpr const char16_t* BusyNotice = u"The ledger is in use by another program.";

    // The open connection, opening it on first use; null when opening failed
    // (then `error` holds the reason and the next call tries again).
    sqlite3* database(QString* error = nullptr);

    RowList getProfiles();
    // Entries of one profile, or of all profiles without an id; ascending id.
    // On the program's own connection a long table is read in parts, by id, on
    // several threads with read-only connections of their own; this connection's
    // read transaction keeps other programs from committing until all are read.
    RowList getTransactions(std::optional<qint64> profileId = std::nullopt);
    // The first profile named "Default", created when there is none.
    Row getDefaultProfile();
    qint64 createProfile(const QString& name);
    int deleteProfile(qint64 profileId);
    // Reads `type`, `amount`, `notes`, `date` and `profileId` of the record; a missing key binds NULL.
    qint64 insertTransaction(const Row& entry);
    int updateTransaction(qint64 id, const Row& entry);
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

    // Whether the last operation was refused because another program holds the
    // file's lock. The first refusal waits up to BusyTimeoutMs; while the lock
    // stays, later operations fail at once, and each one tries again.
    bool isBusy() const { return _busy; }
    static constexpr int BusyTimeoutMs = 2000;

    void setNoticeHandler(NoticeHandler handler) { _notice = std::move(handler); }
    // Hands `text` to the notice handler, if there is one.
    void notify(const QString& text) const;

    // Writes wait until `copy` is ready, so that a copy of the ledger being taken
    // on another thread holds the file as it was before them. Reads go on meanwhile.
    void holdWritesUntil(std::shared_future<void> copy) { _pendingCopy = std::move(copy); }

    // Copies the ledger file `source` into `target` through SQLite's online
    // backup, on the calling thread with connections of its own (the source is
    // opened read-only), and checks the copy with "PRAGMA quick_check". The copy
    // is written beside `target` and renamed over it once checked. Gives the
    // reason on failure, nothing on success; a failure leaves no file behind.
    static std::optional<QString> copyFile(const QString& source, const QString& target);
    // The same from this helper's open connection, e.g. before a restore.
    std::optional<QString> copyTo(const QString& target);
    // Replaces the whole ledger with the copy at `source`, in one transaction on
    // the live connection, after checking the copy ("PRAGMA quick_check" and the
    // two tables). Gives the reason on failure; the ledger is then untouched.
    std::optional<QString> restoreFrom(const QString& source);
    // Checks the ledger file at `path` as restoreFrom does; gives the reason when it would be refused.
    static std::optional<QString> checkFile(const QString& path);
    // The number of entries in the ledger file at `path`, read-only; nothing when it cannot be read.
    static std::optional<qint64> countEntries(const QString& path);

private:
    struct Failure;
    // Runs one operation: opens the connection, runs `work` (which gives its
    // result, or nothing after filling in the failure), and on failure writes
    // `failureText` + the reason and returns `fallback`. Writes wait for a pending copy first
    // (getDefaultProfile only before its insert, so a start on a ledger with "Default" never waits).
    template<typename Result, typename Work>
    Result _run(const char* failureText, bool writes, Result fallback, Work work);
    void _noteOutcome(bool busy);
    void _awaitCopy() const;
    bool _initDB(QString* error);
    std::optional<QString> _createDB();

    DocumentsFolder _documentsFolder;
    Access _access;
    sqlite3* _db = nullptr;
    bool _tablesReady = false;
    bool _busy = false;
    QString _openingError;
    NoticeHandler _notice;
    std::shared_future<void> _pendingCopy;
};

} // namespace tilvex
