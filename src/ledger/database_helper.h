#pragma once

#include "expected.h"
#include "record.h"
#include "split_read.h"
#include "sqlite_support.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stop_token>
#include <utility>

struct sqlite3;

namespace tilvex {

namespace durable_file {
class FileHold;
}

// The one way into the ledger file "cashbook.db" in the documents folder.
// The file is opened at the first operation and stays open for the run.
// No exception crosses this boundary: each failed operation writes one console
// line ("Error fetching profiles: " + the reason, ...). A read then gives its
// fallback (an empty list, a record with no keys); a write gives the reason,
// which the caller tells the user.
//
// The connection belongs to the thread that uses the helper (it is opened
// without SQLite's own mutexes). A worker thread that reads the ledger makes
// a read-only helper of its own on the same folder. Copies and restores of the
// whole file are in ledger_file.h.
class DatabaseHelper {
public:
    // Gives the folder that holds the ledger file; an empty text means it cannot be found.
    using DocumentsFolder = std::function<QString()>;
    // Called, on the helper's thread, each time another program's lock starts to refuse the operations.
    using BusyListener = std::function<void()>;
    // Called, on the helper's thread, after each write that went through (the file was free to write).
    using WriteListener = std::function<void()>;

    enum class Access {
        ReadWrite, // the program's own connection: creates the file and its tables
        ReadOnly,  // a reader beside it: never creates or changes anything
    };

    // Why the file could not be opened for use.
    struct OpeningFailure {
        enum class Step {
            Initializing,   // the folder or the file could not be opened
            CreatingTables, // the file opened, but its tables could not be made
        };
        Step step;
        QString reason;
    };

    explicit DatabaseHelper(DocumentsFolder documentsFolder, Access access = Access::ReadWrite);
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
    // On the program's own connection a long table is read in parts on several
    // threads (see split_read.h).
    RowList getTransactions(std::optional<qint64> profileId = std::nullopt);
    // How a read in parts ended.
    enum class PartsRead {
        Done,    // every part was handed over
        Stopped, // the receiver asked to stop
        Failed,  // a part could not be read (the console has the line)
    };
    // Receives one part of a read in parts and how far the read has come (0 to 1);
    // gives false to stop the read.
    using PartReceiver = split_read::SpanReceiver;
    // The entries of the profiles `profileIds` in ascending id, as getTransactions gives
    // them for each (profileId among the columns), those of all the profiles mixed in one
    // order, handed to `part` IdsPerPart ids at a time (a part may be empty). The whole
    // table is walked once, whatever the number of profiles: with no index on profileId,
    // each profile read alone would walk it again. Each part is read in a read
    // transaction of its own, so a write of another connection waits for one part at most
    // and never for a whole profile. The parts show no single moment: an entry changed
    // during the read comes as it was when its part was read, and ids above the highest
    // one at the start are not read. The next part is read on another thread, with this
    // helper's connection, while `part` takes the current one on the calling thread: `part`
    // must not use this helper. On a failure writes "Error fetching transactions: " + the reason.
    PartsRead getTransactionsInParts(std::span<const qint64> profileIds, const PartReceiver& part);
    // The entries of one profile for the window, read as getTransactions reads them
    // on the program's own connection (in parts on several threads, one moment of the
    // ledger), on any connection. Once `stop` is requested the read is given up
    // within milliseconds: then nothing, and no console line. A failure gives an
    // empty list, as getTransactions does.
    std::optional<RowList> getTransactions(qint64 profileId, const std::stop_token& stop);
    // The `count` entries of one profile with the highest ids, highest first.
    RowList getNewestTransactions(qint64 profileId, int count);
    static constexpr qint64 IdsPerPart = 4096;
    // The first profile named "Default", created when there is none.
    Row getDefaultProfile();
    // The writes give the new row's id, or the reason they failed (also written to the console).
    // A profile is deleted with its entries as one change: ledger_steps::setProfileAside.
    Expected<qint64> createProfile(const QString& name);
    // Reads `type`, `amount`, `notes`, `date` and `profileId` of the record; a missing key binds NULL.
    Expected<qint64> insertTransaction(const Row& entry);
    // Done also when no entry has the id.
    Expected<void> updateTransaction(qint64 id, const Row& entry);
    Expected<void> deleteTransaction(qint64 id);

    // SQLite's "PRAGMA data_version": it changes when another connection has
    // committed to the file since the last reading; this connection's own writes
    // leave it alone. Nothing when it cannot be read.
    std::optional<qint64> dataVersion();

    // The last failed opening, for screens that must tell the user; nothing after a clean opening.
    const std::optional<OpeningFailure>& openingFailure() const { return _openingFailure; }
    // Where the ledger file lies (empty while the documents folder is unknown).
    QString filePath() const;
    // The folder of that file, absolute (empty while it is unknown), for a worker's readerOn.
    QString folder() const;
    // A read-only connection of a worker thread's own on the ledger in `folder`
    // (a helper's folder()). With an empty folder its operations fail as the
    // owner's would, with the same console lines.
    static DatabaseHelper readerOn(const QString& folder);

    // Whether the last operation was refused because another program holds the
    // file's lock. The first refusal waits up to BusyTimeoutMs; while the lock
    // stays, later operations fail at once, and each one tries again.
    bool isBusy() const { return _busy; }
    static constexpr int BusyTimeoutMs = sqlite::BusyTimeoutMs;

    // A listener's registration: the listener stays until the handle goes (or is reset).
    // The handle must not outlive the helper.
    class Listening {
    public:
        Listening() = default;
        Listening(Listening&& other) noexcept
            : _helper(std::exchange(other._helper, nullptr))
            , _id(other._id)
        {
        }
        Listening& operator=(Listening&& other) noexcept
        {
            if (this != &other) {
                reset();
                _helper = std::exchange(other._helper, nullptr);
                _id = other._id;
            }
            return *this;
        }
        ~Listening() { reset(); }
        void reset()
        {
            if (_helper)
                std::exchange(_helper, nullptr)->_removeListener(_id);
        }

    private:
        friend class DatabaseHelper;
        Listening(DatabaseHelper* helper, int id)
            : _helper(helper)
            , _id(id)
        {
        }
        DatabaseHelper* _helper = nullptr;
        int _id = 0;
    };

    // Adds a listener told each time another program's lock starts to refuse the operations.
    [[nodiscard]] Listening addBusyListener(BusyListener listener);
    // The same for listeners told after each successful write: the operations that
    // write, writeChecked (whatever the check gave) and replaceFile.
    [[nodiscard]] Listening addWriteListener(WriteListener listener);
    // The same for listeners told before each of those writes asks for the file,
    // so that a long read of the program's own can let go of it first.
    [[nodiscard]] Listening addBeforeWriteListener(WriteListener listener);

    // Until allowWrites(), every write is refused at once: it writes its console
    // line with `reason` and gives its fallback, as for any failure. For a file
    // about to be replaced (a restore), where a write let through would be lost
    // with it. Reads go on.
    void refuseWrites(const QString& reason) { _writesRefused = reason; }
    // For a write of this program on a connection of its own (an import's
    // worker): refused as the helper's own writes are, with the reason; else
    // tells the before-write listeners, so that a long read gives way to it.
    std::optional<QString> startWriteElsewhere() const { return _startWrite(); }
    void allowWrites() { _writesRefused.reset(); }

    // What a write that first checks what the file holds gives.
    enum class CheckedWrite {
        Done,    // checked and written
        Changed, // the file no longer holds what the write expected: nothing written
        Failed,  // the statements failed (the console has the line): nothing written
    };
    // Runs `work` as one transaction among the write operations (noting another
    // program's lock): committed when it gives Done, rolled
    // back otherwise. On a failure writes `failureText` + the reason to the console.
    // The steps that take a change back are made of it (ledger_steps.h).
    CheckedWrite writeChecked(const char* failureText,
                              const std::function<CheckedWrite(sqlite3* db, sqlite::Failure& failure)>& work);

    // Puts the finished file `replacement` (its data synced, in the ledger's
    // folder) in place of the ledger file by one rename, the folder synced
    // after it, and opens the connection on it again; what the old connection
    // kept in its temporary storage goes with it. Refused at once, without
    // waiting, while another connection holds the file (SQLite's "database is
    // locked"): none may be in the middle of a transaction on the file that
    // goes. Gives the reason on failure; nothing has moved then. A rename whose
    // folder could not be synced counts as done, with a console line. When
    // `replaced` is given, it holds the replaced file afterwards, so that the
    // caller frees its storage where it lets go of it (not here, on closing).
    std::optional<QString> replaceFile(const QString& replacement, durable_file::FileHold* replaced = nullptr);

private:
    // Runs one operation: opens the connection, runs `work` (which gives its
    // result, or nothing after filling in the failure), and on failure writes
    // `failureText` + the reason and gives the reason.
    template<typename Result, typename Work> Expected<Result> _run(const char* failureText, Work work);
    // The same for an operation that writes: it tells the listeners first.
    template<typename Result, typename Work> Expected<Result> _write(const char* failureText, Work work);
    enum class Moment { Busy, BeforeWrite, Written };
    Listening _addListener(Moment moment, std::function<void()> listener);
    void _removeListener(int id);
    void _tell(Moment moment) const;
    void _noteOutcome(bool busy);
    // Tells the listeners a write is coming.
    void _prepareWrite() const;
    // The same for one of the operations that write, unless writes are refused
    // (a restore is under way): then gives the reason and prepares nothing.
    std::optional<QString> _startWrite() const;
    // Closes a connection that SQLite fell back to opening read-only, for the write to open it again.
    void _regainWriteAccess();
    bool _initDB(QString* error);
    std::optional<QString> _createDB();

    DocumentsFolder _documentsFolder;
    Access _access;
    sqlite3* _db = nullptr;
    bool _tablesReady = false;
    bool _busy = false;
    std::optional<OpeningFailure> _openingFailure;
    std::map<int, std::pair<Moment, std::function<void()>>> _listeners;
    int _lastListenerId = 0;
    std::optional<QString> _writesRefused; // why writes are refused, while they are
};

} // namespace tilvex
