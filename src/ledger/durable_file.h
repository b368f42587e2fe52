#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class QSaveFile;

// Moving finished files into place so that the move survives a power cut:
// a rename changes the folder, and only a sync of the folder makes that
// change durable. Every rename of a finished file goes through here.
namespace tilvex::durable_file {

// Renames the finished file `from` over `to` in one step, then syncs the
// folder of `to`. The file's own data must already be synced. False, with
// errno set, when the rename failed (e.g. EXDEV across file systems: nothing
// moved) or when the folder could not be synced (the file is then in place).
// A file system that cannot sync folders at all counts as synced.
bool rename(const QString& from, const QString& to);
// Syncs `folder`, e.g. after a rename made by another means; false with errno set on failure.
bool syncFolder(const QString& folder);
// Syncs the data of the file at `path`, written by means that did not sync it
// (SQLite with synchronous=OFF), before it is renamed into place; false with errno set on failure.
bool syncFile(const QString& path);

// Commits `file`, open and written, so that its replacement of its target
// survives a power cut: its data is synced, then QSaveFile renames it over the
// target, then the target's folder is synced. QSaveFile's own commit renames
// even when its sync failed; here a failed sync keeps the earlier target and
// leaves `file` uncommitted (it discards what it wrote when it goes). True once
// the target is replaced: a folder that cannot be synced after is logged, since
// the new file is in place and whole, as a copy of the ledger renamed into
// place counts as taken. On false the reason is file.errorString() when
// file.error() is set (a write or the rename failed), else errno.
bool commit(QSaveFile& file);

// A read-only descriptor of a file, closed when the hold goes. A file that has
// been replaced or deleted keeps its storage while a descriptor of it is open,
// and freeing a large one takes a while: where the last hold goes, that time is spent.
class FileHold {
public:
    FileHold() = default;
    // Holds nothing when the file cannot be opened.
    explicit FileHold(const QString& path);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;

    bool holds() const { return _fd >= 0; }

private:
    int _fd = -1;
};

// Notes each step of the functions above, from any thread, while it lives:
// "rename <from> -> <to>" once the rename is done, "replace <to>" once a
// committed file (synced, and without a name before its rename) is renamed over
// `to`, "sync <folder>" or "sync <file>" once synced. For tests, one at a time. `listener`, when given,
// is told each step as it is noted, on the thread that made it, before the
// function returns: a test that models the disk sees the steps in the order
// of its own file operations.
class Recorder {
public:
    explicit Recorder(std::function<void(const QString& step)> listener = {});
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    QStringList steps() const;
    void note(const QString& step);

private:
    std::function<void(const QString& step)> _listener;
    mutable std::mutex _mutex;
    QStringList _steps;
};

} // namespace tilvex::durable_file
