#pragma once

#include "durable_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace tilvex::durability {

// One change that reached the kernel, as a disk that loses power sees it.
struct DiskEvent {
    enum class Kind {
        Write,      // `data` at `offset` of `path`, not durable until the file's sync
        Truncate,   // `path` cut to `offset` bytes, not durable until the file's sync
        SyncFile,   // everything written to `path` so far is on the disk
        Create,     // `path` made empty; its name lasts only once its folder is synced
        Remove,     // `path` unlinked; the same
        Rename,     // `path` renamed over `to` in one step; the same, for both folders
        SyncFolder, // the names in folder `path` are on the disk as they are now
    };
    Kind kind;
    QString path;
    QString to;
    qint64 offset = 0;
    QByteArray data;
};

// Records what the program does to the files under `root` while it lives, so
// that a test can later replay the disk as a power cut at any point of it
// would have left it.
//
// SQLite's file operations come through a VFS that wraps "unix" (crash_vfs::install(),
// made the default); the renames and syncs of finished files, and the commits
// of QSaveFiles through durable_file::commit, come from durable_file's recorder. Files written by other means and never
// synced (or renamed) through durable_file are not seen; nor are deletions outside SQLite (QFile::remove), which the
// replay keeps as a disk that lost them would. One recording at a time; notes come from any thread.
class DiskRecording {
public:
    // Takes the files under `root` as they are now as durable, and starts recording.
    explicit DiskRecording(const QString& root);
    ~DiskRecording();
    DiskRecording(const DiskRecording&) = delete;
    DiskRecording& operator=(const DiskRecording&) = delete;

    // Ends the recording (also done when it goes); the events stay for replays.
    void stop();

    // The number of events so far: a power cut can come after any of them (0 to points()).
    qsizetype points() const;

    // Writes into the empty folder `into` the files under the root as the disk
    // holds them after a power cut that came once `point` events had happened.
    // Each write not yet synced is dropped, kept or torn at a 512-byte boundary,
    // each truncation kept or not, and each folder keeps its names as they were
    // at its last sync plus a prefix of the changes since: choices drawn from
    // `seed`, so one (point, seed) is one state, every time.
    void replay(qsizetype point, quint64 seed, const QString& into) const;

    // For the VFS and durable_file's recorder: notes an event under the root.
    void note(DiskEvent event);
    // The path the recording knows to exist: a file made behind SQLite's back
    // (private_file::createIfMissing) is created as it stands now.
    void knowFile(const QString& path);

private:
    // Notes `path` as created with what `contentFrom` holds now, unless known.
    void _knowFileLocked(const QString& path, const QString& contentFrom);
    void _noteLocked(DiskEvent event);
    void _noteStep(const QString& step);
    bool _under(const QString& path) const;

    QString _root;
    struct Snapshot {
        QString path;
        QByteArray content;
    };
    std::vector<Snapshot> _initial;
    QStringList _folders;
    mutable std::mutex _mutex;
    std::vector<DiskEvent> _events;
    QStringList _known; // files under the root now, as the events tell
    std::unique_ptr<durable_file::Recorder> _steps;
};

} // namespace tilvex::durability
