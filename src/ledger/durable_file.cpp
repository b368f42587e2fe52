/*
 * Makes file changes durable on disk: syncs files and folders with fsync, renames with a sync of
 * the target's folder after, and commits a QSaveFile with its data synced before the commit and
 * its folder after. Each step that went through is passed to the Recorder currently registered, if
 * any, which keeps the steps under its mutex and hands each to its listener. FileHold keeps a
 * read-only descriptor on a file until it is destroyed or moved from.
 */
#include "durable_file.h"

#include "ledger_log.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tilvex::durable_file {

namespace {

std::atomic<Recorder*>& recorder()
{
    // One process-wide slot: the latest Recorder constructed receives the notes, and the
    // destruction of any Recorder empties it.
    static std::atomic<Recorder*> current{nullptr};
    return current;
}

void note(const QString& step)
{
    if (Recorder* current = recorder().load())
        current->note(step);
}

// Syncs the file or folder at `path`, opened read-only with `flags` besides.
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return false;
    int result = ::fsync(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to make durable.
    if (result != 0 && (flags & O_DIRECTORY) && (errno == EINVAL || errno == ENOTSUP))
        result = 0;
    // errno is kept across close, so the caller sees the open or fsync error rather than close's.
    const int error = errno;
    ::close(fd);
    errno = error;
    if (result != 0)
        return false;
    // Only steps that succeeded are noted.
    note(QStringLiteral("sync ") + path);
    return true;
}

} // namespace

Recorder::Recorder(std::function<void(const QString& step)> listener)
    : _listener(std::move(listener))
{
    recorder().store(this);
}

Recorder::~Recorder()
{
    recorder().store(nullptr);
}

QStringList Recorder::steps() const
{
    const std::lock_guard lock(_mutex);
    return _steps;
}

void Recorder::note(const QString& step)
{
    {
        const std::lock_guard lock(_mutex);
        _steps.append(step);
    }
    if (_listener)
        _listener(step);
}

bool syncFolder(const QString& folder)
{
    return syncPath(folder, O_DIRECTORY);
}

// A failed open leaves _fd negative, which the destructor and the move assignment skip.
FileHold::FileHold(const QString& path)
    : _fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
{
}

FileHold::~FileHold()
{
    if (_fd >= 0)
        ::close(_fd);
}

// The moved-from hold takes -1, so only one owner closes the descriptor.
FileHold::FileHold(FileHold&& other) noexcept
    : _fd(std::exchange(other._fd, -1))
{
}

FileHold& FileHold::operator=(FileHold&& other) noexcept
{
    if (this != &other) {
        if (_fd >= 0)
            ::close(_fd);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

bool syncFile(const QString& path)
{
    return syncPath(path, 0);
}

bool rename(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    note(QStringLiteral("rename %1 -> %2").arg(from, to));
    // Gives false when the folder sync fails, though the rename has already happened.
    return syncFolder(QFileInfo(to).absolutePath());
}

bool commit(QSaveFile& file)
{
    if (!file.flush())
        return false;
    // The data reaches the disk before commit renames it into place, so the target never names an
    // unsynced file.
    if (::fsync(file.handle()) != 0)
        return false;
    if (!file.commit())
        return false;
    const QString target = file.fileName();
    note(QStringLiteral("replace ") + target);
    // A folder that cannot be synced only warns: the replacement has happened, so commit still
    // gives true.
    if (!syncFolder(QFileInfo(target).absolutePath()))
        qCWarning(ledgerLog).noquote() << QStringLiteral("Error syncing the folder of %1: %2")
                                              .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

} // namespace tilvex::durable_file
