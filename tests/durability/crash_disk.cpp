/*
 * Records, under a mutex, every change that the VFS hooks and durable_file's recorder report for
 * files under a root, and rebuilds from that list the files a power cut would leave. DiskRecording
 * takes the tree at construction as durable, then appends DiskEvents through note, knowFile and
 * _noteStep. It keeps _known in step, so a file first seen by a write, rename or sync is given a
 * Create and one Write with its current bytes. replay runs the events up to a point on a model
 * Disk where file data lasts only through SyncFile and names only through SyncFolder. A generator
 * seeded from (seed, point) then chooses which unsynced changes survive before the result is
 * written to a folder.
 */
#include "crash_disk.h"

#include "crash_vfs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <random>

namespace tilvex::durability {

namespace {

// Everything before the last slash, so "/r/a/b" gives "/r/a".
QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf(u'/'));
}

// One file's storage: what is on the disk, and what was written since its last sync.
struct Inode {
    QByteArray durable;
    struct Pending {
        bool truncate;
        qint64 offset; // the new size, for a truncation
        QByteArray data;
    };
    // Writes and truncations since the last sync, oldest first; a SyncFile applies and clears them
    // all, while at the power cut each entry is dropped, kept or torn on its own.
    std::vector<Pending> pending;
};

// Applies one change to content, copying only the first kept bytes of a write. A truncation
// ignores kept and resizes to its offset. A write with kept of zero or less leaves content alone,
// and a write past the end first grows content with zero bytes. Example: content of 100 bytes and
// a write at 200 with kept 512 give 712 bytes, with bytes 100 to 199 zero.
void apply(QByteArray& content, const Inode::Pending& change, qsizetype kept)
{
    if (change.truncate) {
        content.resize(change.offset);
        return;
    }
    if (kept <= 0)
        return;
    if (content.size() < change.offset + kept)
        content.resize(change.offset + kept, '\0');
    std::copy_n(change.data.constData(), kept, content.data() + change.offset);
}

// One folder's names: as on the disk, and the changes since its last sync, each
// a set of names that change together (a rename within the folder is one).
struct Folder {
    std::map<QString, int> durable; // name -> inode, -1 for a removed name
    // Groups of name changes since the last folder sync, oldest first; a group is applied whole or
    // not at all.
    std::vector<std::vector<std::pair<QString, int>>> pending;

    // Applies the first `changes` groups in order and drops the rest, so the names become those of
    // the last sync plus a prefix of later changes; a name mapped to -1 is erased.
    void settle(qsizetype changes)
    {
        for (qsizetype i = 0; i < changes; ++i)
            for (const auto& [name, inode] : pending[std::size_t(i)]) {
                if (inode < 0)
                    durable.erase(name);
                else
                    durable[name] = inode;
            }
        pending.clear();
    }
};

// The model replay runs on. Inodes are never removed, so an index stays valid. `names` follows
// every create, remove and rename at once so writes reach the right inode, while each Folder holds
// what its entries durably say.
struct Disk {
    std::vector<Inode> inodes;
    std::map<QString, int> names; // every path now, to its inode
    std::map<QString, Folder> folders;

    // Gives path a new empty inode, replacing any inode the name had; the old inode stays in the
    // vector.
    int add(const QString& path)
    {
        inodes.emplace_back();
        const int inode = int(inodes.size()) - 1;
        names[path] = inode;
        return inode;
    }
    Inode* at(const QString& path)
    {
        const auto found = names.find(path);
        return found == names.end() ? nullptr : &inodes[std::size_t(found->second)];
    }
    // Queues one group of name changes for folder, creating the folder's entry the first time it
    // is seen.
    void change(const QString& folder, std::vector<std::pair<QString, int>> names)
    {
        folders[folder].pending.push_back(std::move(names));
    }
};

} // namespace

DiskRecording::DiskRecording(const QString& root)
    : _root(QDir(root).absolutePath())
{
    // The root and every subfolder are kept, so the replay can make empty folders again.
    _folders.append(_root);
    QDirIterator walk(_root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (walk.fileInfo().isDir()) {
            _folders.append(path);
            continue;
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        _initial.push_back({path, file.readAll()});
        _known.append(path);
    }
    // The recorder's steps arrive through _noteStep; the VFS points here only after the snapshot,
    // so no recorded event comes before the initial state.
    _steps = std::make_unique<durable_file::Recorder>([this](const QString& step) { _noteStep(step); });
    crash_vfs::record(this);
}

DiskRecording::~DiskRecording()
{
    stop();
}

// A second call changes nothing: stopRecording clears the VFS only while it still points here, and
// resetting an empty _steps does nothing.
void DiskRecording::stop()
{
    crash_vfs::stopRecording(this);
    _steps.reset();
}

qsizetype DiskRecording::points() const
{
    const std::lock_guard lock(_mutex);
    return qsizetype(_events.size());
}

bool DiskRecording::_under(const QString& path) const
{
    // The trailing slash keeps out the root itself and a sibling such as root + "x".
    return path.startsWith(_root + u'/');
}

void DiskRecording::note(DiskEvent event)
{
    const std::lock_guard lock(_mutex);
    _noteLocked(std::move(event));
}

// Drops events outside the root; otherwise updates _known so later steps know which files already
// have a Create, then appends the event. A Write, Truncate or SyncFile on an unknown file is first
// preceded by a Create and a Write of its current bytes.
void DiskRecording::_noteLocked(DiskEvent event)
{
    if (!_under(event.path))
        return;
    switch (event.kind) {
    case DiskEvent::Kind::Create:
        // A repeated Create still appends its event; the replay then gives the path a fresh, empty
        // inode.
        if (!_known.contains(event.path))
            _known.append(event.path);
        break;
    case DiskEvent::Kind::Remove:
        _known.removeAll(event.path);
        break;
    case DiskEvent::Kind::Rename:
        _known.removeAll(event.path);
        if (!_known.contains(event.to))
            _known.append(event.to);
        break;
    case DiskEvent::Kind::Write:
    case DiskEvent::Kind::Truncate:
    case DiskEvent::Kind::SyncFile:
        _knowFileLocked(event.path, event.path);
        break;
    case DiskEvent::Kind::SyncFolder:
        break;
    }
    _events.push_back(std::move(event));
}

void DiskRecording::knowFile(const QString& path)
{
    const std::lock_guard lock(_mutex);
    _knowFileLocked(path, path);
}

// Adds a Create and one unsynced Write at offset 0 of the whole of contentFrom as read now, so
// that content is durable only after a later SyncFile; an empty or unreadable file gets the Create
// alone.
void DiskRecording::_knowFileLocked(const QString& path, const QString& contentFrom)
{
    if (!_under(path) || _known.contains(path))
        return;
    _known.append(path);
    _events.push_back({DiskEvent::Kind::Create, path, {}, 0, {}});
    QFile file(contentFrom);
    if (file.open(QIODevice::ReadOnly))
        if (QByteArray content = file.readAll(); !content.isEmpty())
            _events.push_back({DiskEvent::Kind::Write, path, {}, 0, std::move(content)});
}

void DiskRecording::_noteStep(const QString& step)
{
    // durable_file's own words: "rename <from> -> <to>", "replace <to>", "sync <path>".
    const std::lock_guard lock(_mutex);
    if (step.startsWith(u"rename ")) {
        // mid(7) skips "rename "; a step without " -> " leaves the second path empty through
        // value(1).
        const QStringList paths = step.mid(7).split(QStringLiteral(" -> "));
        // A file written by other means is as it stands now under its new name.
        _knowFileLocked(paths.value(0), paths.value(1));
        _noteLocked({DiskEvent::Kind::Rename, paths.value(0), paths.value(1), 0, {}});
    } else if (step.startsWith(u"replace ")) {
        // A committed QSaveFile: written without a name, synced, linked under a
        // name beside `to` and renamed over it. Its writes are seen only now, as
        // those of a file of that name, made just before its sync.
        const QString to = step.mid(8);
        // The draft is made known with the bytes `to` holds now, synced, then renamed over `to`,
        // so its data is durable while the new name waits for a folder sync.
        const QString draft = to + QStringLiteral(".replacement");
        _knowFileLocked(draft, to);
        _noteLocked({DiskEvent::Kind::SyncFile, draft, {}, 0, {}});
        _noteLocked({DiskEvent::Kind::Rename, draft, to, 0, {}});
    } else if (step.startsWith(u"sync ")) {
        // A path that is a directory on disk when the step arrives becomes a SyncFolder, anything
        // else a SyncFile.
        const QString path = step.mid(5);
        _noteLocked(
            {QFileInfo(path).isDir() ? DiskEvent::Kind::SyncFolder : DiskEvent::Kind::SyncFile, path, {}, 0, {}});
    }
}

void DiskRecording::replay(qsizetype point, quint64 seed, const QString& into) const
{
    const std::lock_guard lock(_mutex);
    Disk disk;
    // Files found at construction are durable both in bytes and in their folder's names.
    for (const Snapshot& file : _initial) {
        const int inode = disk.add(file.path);
        disk.inodes[std::size_t(inode)].durable = file.content;
        disk.folders[folderOf(file.path)].durable[file.path] = inode;
    }
    // A point past the end replays every event.
    for (std::size_t i = 0; i < std::size_t(point) && i < _events.size(); ++i) {
        const DiskEvent& event = _events[i];
        switch (event.kind) {
        case DiskEvent::Kind::Write:
        case DiskEvent::Kind::Truncate: {
            Inode* inode = disk.at(event.path);
            if (!inode) // written through a name the recording missed: a file of its own
                inode = &disk.inodes[std::size_t(disk.add(event.path))];
            inode->pending.push_back({event.kind == DiskEvent::Kind::Truncate, event.offset, event.data});
            break;
        }
        case DiskEvent::Kind::SyncFile:
            // A sync applies every pending change in full, in order; a sync of an unknown path
            // does nothing.
            if (Inode* inode = disk.at(event.path)) {
                for (const Inode::Pending& change : inode->pending)
                    apply(inode->durable, change, change.data.size());
                inode->pending.clear();
            }
            break;
        case DiskEvent::Kind::Create:
            // The fresh inode replaces any earlier one under that name in names at once, and in
            // the folder only when the change settles.
            disk.change(folderOf(event.path), {{event.path, disk.add(event.path)}});
            break;
        case DiskEvent::Kind::Remove:
            // The inode keeps its pending data; only the name goes.
            disk.names.erase(event.path);
            disk.change(folderOf(event.path), {{event.path, -1}});
            break;
        case DiskEvent::Kind::Rename: {
            const auto found = disk.names.find(event.path);
            // A rename of an unknown name is ignored.
            if (found == disk.names.end())
                break;
            const int inode = found->second;
            disk.names.erase(found);
            disk.names[event.to] = inode;
            // Within one folder both halves form one group, so a partial settle never shows both
            // names or neither; across folders each side settles alone, so the file can end up
            // under both names or under none.
            if (folderOf(event.path) == folderOf(event.to)) {
                disk.change(folderOf(event.to), {{event.path, -1}, {event.to, inode}});
            } else {
                disk.change(folderOf(event.path), {{event.path, -1}});
                disk.change(folderOf(event.to), {{event.to, inode}});
            }
            break;
        }
        case DiskEvent::Kind::SyncFolder: {
            // A folder sync makes every queued group of that folder durable.
            Folder& folder = disk.folders[event.path];
            folder.settle(qsizetype(folder.pending.size()));
            break;
        }
        }
    }

    // The power goes.
    std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ull ^ quint64(point));
    // Seeding from both seed and point makes each pair give the same draws every time; below(n)
    // lies in 0 to n-1.
    const auto below = [&random](qsizetype bound) { return qsizetype(random() % quint64(bound)); };
    for (auto& [path, folder] : disk.folders)
        folder.settle(below(qsizetype(folder.pending.size()) + 1));
    QDir().mkpath(into);
    // Every folder seen at the start is made again, even if empty; mid(_root.size()) keeps the
    // leading slash.
    for (const QString& folder : _folders)
        QDir().mkpath(into + folder.mid(_root.size()));
    for (const auto& [path, folder] : disk.folders)
        for (const auto& [name, inode] : folder.durable) {
            Inode& storage = disk.inodes[std::size_t(inode)];
            QByteArray content = storage.durable;
            for (const Inode::Pending& change : storage.pending) {
                constexpr qsizetype Sector = 512;
                const qsizetype sectors = (change.data.size() + Sector - 1) / Sector;
                // One draw per pending change: a write is dropped, kept or torn, and a truncation
                // is applied in both the kept and the torn case, since apply ignores kept for it.
                switch (below(3)) {
                case 0: // dropped
                    break;
                case 1: // kept
                    apply(content, change, change.data.size());
                    break;
                default: // torn: the first sectors only
                    // Keeps a whole number of leading sectors, fewer than the write spans: a
                    // 1500-byte write spans 3 sectors and keeps 0, 512 or 1024 bytes, while a
                    // write of 512 bytes or less keeps none.
                    apply(content, change, sectors > 1 ? below(sectors) * Sector : 0);
                    break;
                }
            }
            const QString target = into + name.mid(_root.size());
            // Folders made during the recording are created here as needed.
            QDir().mkpath(folderOf(target));
            QFile out(target);
            out.open(QIODevice::WriteOnly | QIODevice::Truncate);
            out.write(content);
        }
}

} // namespace tilvex::durability
