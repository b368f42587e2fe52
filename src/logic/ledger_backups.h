#pragma once

#include "background_task.h"
#include "database_helper.h"
#include "ledger_file.h"
#include "platform.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <stop_token>

namespace tilvex {

// One copy of the ledger in the backups folder.
struct BackupCopy {
    QString path;
    QDate date;
    // Copies taken right before a restore carry the time too ("…-before-restore-HHmmss").
    std::optional<QTime> beforeRestoreAt;
    int sequence = 0;              // orders copies taken before restores within one second
    std::optional<qint64> entries; // nothing when the copy cannot be read
    // Set when the copy is not a ledger a restore takes (see ledger_file::makeRestoreDraft),
    // with the reason why.
    bool refused = false;
    QString refusal;

    // "5 Apr 2025", the form in which the user is told of a copy.
    QString dateText() const;
    // The copy as the restore list shows it: its date (and time when taken before
    // a restore) and its number of entries, or why it cannot be restored.
    QString label() const;
};

// The daily copies of the ledger and the restore from one of them.
//
// Once per calendar day, at start, the ledger file is copied into
// "cashbook-YYYY-MM-DD.db" in the backups folder, on a worker thread with its
// own connection, which reads the whole file at one moment. A write of the
// program never waits for the copy: the copy gives way to it (it is stopped,
// and lets go of the file at once), and is taken again, whole, once the write
// is done. Daily copies and
// copies kept before a restore are counted apart: the 10 most recent of each
// kind are kept, and a copy dated today (by the clock) is never deleted. A
// restore deletes only copies kept before a restore. A failure writes "Error backing up the ledger: " + the
// reason to the console; when the copy before failed too, failedAgain tells
// whoever shows the user messages.
//
// A copy refused by another program's lock on the ledger is tried again once
// the ledger is free: right after the program's next successful write, or after
// RetryInterval, whichever comes first, and so on until the day's copy is taken.
// A retry that meets the lock again writes its console line and waits for the
// next chance; it neither counts as another failure nor tells the user again.
//
// A restore (restore()) keeps the ledger as it is as a copy first, then
// replaces it with a fresh ledger holding the rows of the chosen copy. All but
// its last step run on a worker thread; the ledger's writes are refused until
// it ends, so that none is lost with the file it went into.
//
// Lives on the window's thread; the ends of copies and restores are handled there.
class LedgerBackups : public QObject {
    Q_OBJECT
public:
    // Gives the backups folder; an empty text means there is none. Copies of it
    // are called on worker threads, and must be safe there.
    using Folder = std::function<QString()>;
    // "backups" under the platform's application data folder.
    static QString platformFolder();

    static constexpr int Kept = 10;
    // How long a copy refused by a lock waits, at most, before it is tried again.
    static constexpr std::chrono::milliseconds RetryInterval = std::chrono::minutes(3);
    // Preference that remembers a failed copy until the next one ends.
    static constexpr const char16_t* FailedKey = u"lastBackupFailed";

    LedgerBackups(DatabaseHelper& db, PreferenceStore& preferences, const Clock& clock, Folder folder,
                  QObject* parent = nullptr);
    // Stops a copy that is still being taken, and a restore (see restore()).
    ~LedgerBackups() override;

    // Another wait than RetryInterval before a copy refused by a lock is tried again (tests).
    void setRetryInterval(std::chrono::milliseconds interval) { _retryTimer.setInterval(interval); }
    // Whether a copy refused by a lock waits to be tried again.
    bool retryPending() const { return _retryPending; }

    // Starts today's copy on the worker unless one exists. Never blocks on the
    // copy. First removes what a copy or restore killed on its way left behind
    // (drafts and their journals).
    void backUpToday();
    // Blocks until a running copy, and a copy taken again after giving way, has
    // ended and been handled (tests, benchmarks, and the program's end).
    void waitForCopy();

    // What a restore's writes are refused with meanwhile (DatabaseHelper::refuseWrites).
    static QString restoringReason() { return QStringLiteral("a backup is being restored"); }

    // What finds the backups folder, for a worker that lists the copies (copiesIn).
    Folder folder() const { return _folder; }
    // Every copy in `folder`, newest first, each counted and checked. Safe on
    // any thread: it reads only the folder and the copies (each with a connection
    // of its own). Once `stop` is requested it gives up between two copies, with
    // an empty list.
    static QList<BackupCopy> copiesIn(const QString& folder, const std::stop_token& stop = {});
    // copiesIn the backups folder, on this thread.
    QList<BackupCopy> copies(const std::stop_token& stop = {}) const;
    // Starts replacing the ledger's rows with those of `copy`, after keeping the
    // current ledger as a copy "…-before-restore-HHmmss.db". The copy, the checks
    // and the new ledger's draft are made on a worker thread, with connections
    // of its own, once a running day's copy has been taken. Back on this thread,
    // the draft replaces the ledger file and the connection opens it again (the
    // old file is let go of on the worker); then `replaced` runs, before
    // restoreEnded tells anyone else. A restore ends
    // through restoreEnded, on failure with the reason (refused for a copy that
    // is not a ledger of ours); the ledger is then untouched. False, starting
    // nothing, while another restore runs. This object's end stops a running
    // restore, which then leaves the ledger as it was and never ends.
    bool restore(const BackupCopy& copy, std::function<void()> replaced = {});
    // From restore() until restoreEnded.
    bool isRestoring() const { return _restoring; }

signals:
    // A copy ended: nothing on success, the reason on failure.
    void copyEnded(const std::optional<QString>& failure);
    // A copy failed for `reason` right after another failed: the user must know.
    void failedAgain(const QString& reason);
    // The restore of `copy` ended: nothing on success, the reason on failure.
    void restoreEnded(const tilvex::BackupCopy& copy, const std::optional<tilvex::ledger_file::Failure>& failure);

private:
    // How the worker's day's copy went.
    struct CopyRun;
    void _copyEnded(const CopyRun& run);
    // The draft is made: it replaces the ledger, tried again while a lock refuses it.
    void _placeDraft(const BackupCopy& copy, int attempt);
    void _restoreEnded(const BackupCopy& copy, const std::optional<ledger_file::Failure>& failure);
    void _retry();
    enum class CopyKind { Daily, BeforeRestore };
    // Deletes the copies of `kind` in `folder` beyond the Kept most recent, except
    // those dated `today`. Safe on any thread.
    static void _rotate(const QString& folder, CopyKind kind, QDate today);
    static void _removeLeftovers(const QString& folder, const QString& ledger);

    DatabaseHelper& _db;
    PreferenceStore& _preferences;
    const Clock& _clock;
    Folder _folder;
    QTimer _retryTimer;                  // the longest a copy refused by a lock waits to be tried again
    bool _retryPending = false;          // such a copy waits
    bool _retrying = false;              // the running copy is such a retry (or taken again after one)
    std::shared_future<void> _copyTaken; // the running day's copy, which a restore waits for
    bool _restoring = false;
    std::function<void()> _replaced; // what the running restore calls once the ledger is replaced
    // Both stopped and joined when this object goes; each is quick to end then.
    BackgroundTask _worker;   // takes the day's copy
    BackgroundTask _restorer; // makes the restore's draft, then lets go of the old ledger
    // Both go first, before the workers.
    DatabaseHelper::Listening _writeListener;       // starts a waiting retry
    DatabaseHelper::Listening _beforeWriteListener; // has a running copy give way
};

} // namespace tilvex
