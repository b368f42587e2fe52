#pragma once

namespace tilvex::durability {
class DiskRecording;
}

// A SQLite VFS, "tilvex-crash", that passes every call to "unix" and tells the
// recording of the moment each change that went through: writes, truncations,
// syncs (with the folder sync unix makes at a new journal's first sync), files
// created and deleted. Memory-mapped pages are never handed out, so no write
// passes by it.
namespace tilvex::durability::crash_vfs {

// Registers the VFS as SQLite's default; once per process, before the first connection.
void install();
// From now on the changes go to `recording` (any thread).
void record(DiskRecording* recording);
// No more changes go to `recording`, if they went there.
void stopRecording(DiskRecording* recording);

} // namespace tilvex::durability::crash_vfs
