/*
 * Builds a SQLite VFS on top of "unix" that passes every file and VFS call on unchanged. After
 * each successful write, truncation, sync, open or delete of a named file, an event goes to the
 * DiskRecording held in `active`, if any. Each open file's memory holds a CrashFile header
 * followed by unix's own file object, so the wrappers reach the real file through real().
 * install() must run before SQLite opens files through the VFS. record and stopRecording only swap
 * the atomic pointer, so hooks on other threads see either the recording or none.
 */
#include "crash_vfs.h"

#include "crash_disk.h"

#include <QFile>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace tilvex::durability::crash_vfs {

namespace {

// Read by every hook on SQLite's threads; null while nothing records.
std::atomic<DiskRecording*> active{nullptr};
// Set once by install and not changed after.
sqlite3_vfs* unixVfs = nullptr;

QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf(u'/'));
}

// Sits at the start of the szOsFile bytes SQLite hands to xOpen; base must stay first so an
// sqlite3_file* can be cast to it, and unix's object starts just past it. SQLite does not
// construct this memory, so the path is a heap pointer set in crashOpen rather than a QString
// member.
struct CrashFile {
    sqlite3_file base;
    QString* path;              // null for SQLite's nameless temporary files; owned
    bool syncFolderAtFirstSync; // unix syncs a new journal's folder at its first sync
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CrashFile* crashFile(sqlite3_file* file)
{
    return reinterpret_cast<CrashFile*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return crashFile(file)->real();
}

// Events go out only while a recording is active and only for named files; the recording itself
// drops paths outside its root.
void noteFor(sqlite3_file* file, DiskEvent::Kind kind, qint64 offset = 0, QByteArray data = {})
{
    DiskRecording* recording = active.load();
    if (recording && crashFile(file)->path)
        recording->note({kind, *crashFile(file)->path, {}, offset, std::move(data)});
}

int crashClose(sqlite3_file* file)
{
    const int rc = real(file)->pMethods->xClose(real(file));
    // The path is freed after unix closes the file; exchange leaves null behind, so no later note
    // can reach it.
    delete std::exchange(crashFile(file)->path, nullptr);
    return rc;
}

int crashRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int crashWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    const int rc = real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    // Only writes unix accepted are noted, with a copy of the buffer, which SQLite may reuse once
    // this returns.
    if (rc == SQLITE_OK)
        noteFor(file, DiskEvent::Kind::Write, offset, QByteArray(static_cast<const char*>(buffer), amount));
    return rc;
}

int crashTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    const int rc = real(file)->pMethods->xTruncate(real(file), size);
    // The offset field carries the new size.
    if (rc == SQLITE_OK)
        noteFor(file, DiskEvent::Kind::Truncate, size);
    return rc;
}

int crashSync(sqlite3_file* file, int flags)
{
    const int rc = real(file)->pMethods->xSync(real(file), flags);
    if (rc != SQLITE_OK)
        return rc;
    noteFor(file, DiskEvent::Kind::SyncFile);
    DiskRecording* recording = active.load();
    // exchange clears the flag, so the folder sync is noted once per open file, right after its
    // first successful file sync.
    if (std::exchange(crashFile(file)->syncFolderAtFirstSync, false) && recording && crashFile(file)->path)
        recording->note({DiskEvent::Kind::SyncFolder, folderOf(*crashFile(file)->path), {}, 0, {}});
    return rc;
}

int crashFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int crashLock(sqlite3_file* file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int crashUnlock(sqlite3_file* file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int crashCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
}

int crashFileControl(sqlite3_file* file, int op, void* argument)
{
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}

int crashSectorSize(sqlite3_file* file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int crashDeviceCharacteristics(sqlite3_file* file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int crashShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory)
{
    return real(file)->pMethods->xShmMap(real(file), page, size, extend, memory);
}

int crashShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}

void crashShmBarrier(sqlite3_file* file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int crashShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int crashFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    // A mapped page could be written behind the VFS's back: none is handed out.
    Q_UNUSED(file);
    Q_UNUSED(offset);
    Q_UNUSED(amount);
    *pointer = nullptr;
    return SQLITE_OK;
}

int crashUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    Q_UNUSED(file);
    Q_UNUSED(offset);
    Q_UNUSED(pointer);
    // Nothing was handed out, so there is nothing to release.
    return SQLITE_OK;
}

// Version 3, so SQLite may call the shared-memory and fetch methods; shared memory passes straight
// to unix and is not recorded.
const sqlite3_io_methods CrashMethods = {
    3,
    crashClose,
    crashRead,
    crashWrite,
    crashTruncate,
    crashSync,
    crashFileSize,
    crashLock,
    crashUnlock,
    crashCheckReservedLock,
    crashFileControl,
    crashSectorSize,
    crashDeviceCharacteristics,
    crashShmMap,
    crashShmLock,
    crashShmBarrier,
    crashShmUnmap,
    crashFetch,
    crashUnfetch,
};

int crashOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    CrashFile* crash = crashFile(file);
    // Cleared first so close and noteFor see no path when unix fails or the file has no name.
    crash->path = nullptr;
    // Checked before unix opens it, since an open with SQLITE_OPEN_CREATE makes the file.
    const bool existed = name && ::access(name, F_OK) == 0;
    const int rc = unixVfs->xOpen(unixVfs, name, crash->real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        // A null pMethods tells SQLite not to call xClose on a file that never opened.
        file->pMethods = nullptr;
        return rc;
    }
    file->pMethods = &CrashMethods;
    if (name)
        crash->path = new QString(QFile::decodeName(name));
    constexpr int Journals = SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL;
    // Only a journal, super-journal or WAL file opened with SQLITE_OPEN_CREATE gets the folder
    // sync at its first sync.
    crash->syncFolderAtFirstSync = (flags & SQLITE_OPEN_CREATE) && (flags & Journals);
    if (DiskRecording* recording = active.load(); recording && crash->path) {
        // A file already on disk is made known with its current bytes unless the recording knows
        // it already; a new one is a plain Create.
        if (existed)
            recording->knowFile(*crash->path);
        else
            recording->note({DiskEvent::Kind::Create, *crash->path, {}, 0, {}});
    }
    return rc;
}

int crashDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    const int rc = unixVfs->xDelete(unixVfs, name, syncFolder);
    DiskRecording* recording = active.load();
    // A failed delete, or no recording, leaves no event.
    if (rc != SQLITE_OK || !recording)
        return rc;
    const QString path = QFile::decodeName(name);
    recording->note({DiskEvent::Kind::Remove, path, {}, 0, {}});
    // Bit 1 of syncFolder asks unix to sync the folder after the unlink, so a SyncFolder follows
    // the Remove.
    if (syncFolder & 1)
        recording->note({DiskEvent::Kind::SyncFolder, folderOf(path), {}, 0, {}});
    return rc;
}

int crashAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return unixVfs->xAccess(unixVfs, name, flags, result);
}

int crashFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return unixVfs->xFullPathname(unixVfs, name, size, out);
}

void* crashDlOpen(sqlite3_vfs*, const char* name)
{
    return unixVfs->xDlOpen(unixVfs, name);
}

void crashDlError(sqlite3_vfs*, int size, char* out)
{
    unixVfs->xDlError(unixVfs, size, out);
}

void (*crashDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return unixVfs->xDlSym(unixVfs, library, symbol);
}

void crashDlClose(sqlite3_vfs*, void* library)
{
    unixVfs->xDlClose(unixVfs, library);
}

int crashRandomness(sqlite3_vfs*, int size, char* out)
{
    return unixVfs->xRandomness(unixVfs, size, out);
}

int crashSleep(sqlite3_vfs*, int microseconds)
{
    return unixVfs->xSleep(unixVfs, microseconds);
}

int crashCurrentTime(sqlite3_vfs*, double* now)
{
    return unixVfs->xCurrentTime(unixVfs, now);
}

int crashGetLastError(sqlite3_vfs*, int size, char* out)
{
    return unixVfs->xGetLastError(unixVfs, size, out);
}

int crashCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return unixVfs->xCurrentTimeInt64(unixVfs, now);
}

} // namespace

void install()
{
    // Static so the registered pointer stays valid for the process; the unixVfs check makes later
    // calls return at once.
    static sqlite3_vfs vfs;
    if (unixVfs)
        return;
    unixVfs = sqlite3_vfs_find("unix");
    // Starts as a copy of unix's table; szOsFile grows by the CrashFile header.
    vfs = *unixVfs;
    vfs.szOsFile = int(sizeof(CrashFile)) + unixVfs->szOsFile;
    vfs.zName = "tilvex-crash";
    vfs.pAppData = nullptr;
    vfs.xOpen = crashOpen;
    vfs.xDelete = crashDelete;
    vfs.xAccess = crashAccess;
    vfs.xFullPathname = crashFullPathname;
    vfs.xDlOpen = crashDlOpen;
    vfs.xDlError = crashDlError;
    vfs.xDlSym = crashDlSym;
    vfs.xDlClose = crashDlClose;
    vfs.xRandomness = crashRandomness;
    vfs.xSleep = crashSleep;
    vfs.xCurrentTime = crashCurrentTime;
    vfs.xGetLastError = crashGetLastError;
    vfs.xCurrentTimeInt64 = crashCurrentTimeInt64;
    // The system-call table stays unix's own.
    vfs.xSetSystemCall = nullptr;
    vfs.xGetSystemCall = nullptr;
    vfs.xNextSystemCall = nullptr;
    // Version 2 keeps SQLite from using the system-call entries set to null above.
    vfs.iVersion = 2;
    // The 1 makes it the default, so connections opened without a VFS name use it.
    sqlite3_vfs_register(&vfs, 1);
}

void record(DiskRecording* recording)
{
    // A later record replaces any earlier recording without stopping it.
    active.store(recording);
}

void stopRecording(DiskRecording* recording)
{
    // Clears only if recording is still the active one, so stopping an older recording leaves a
    // newer one in place.
    active.compare_exchange_strong(recording, nullptr);
}

} // namespace tilvex::durability::crash_vfs
