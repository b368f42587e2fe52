#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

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

// Notes each step of the functions above, from any thread, while it lives:
// "rename <from> -> <to>" once the rename is done, then "sync <folder>" once
// synced. For tests, one at a time.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    QStringList steps() const;
    void note(const QString& step);

private:
    mutable std::mutex _mutex;
    QStringList _steps;
};

} // namespace tilvex::durable_file
