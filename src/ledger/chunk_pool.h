#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace tilvex {

// Full-size storage chunks of query results that are gone, kept for the next
// result: a reload that replaces a long list then writes into memory the
// process already has instead of fresh pages the kernel must fault in and
// zero. Chunks are malloc memory of ChunkBytes each; the pool holds at most
// `keptBytes` of them. Any thread may give and take (a worker may read the
// ledger too).
//
// Under AddressSanitizer the pool keeps nothing: a kept chunk would stay
// addressable, so a view that outlives its rows would read them unnoticed.
// Every chunk is then freed at once, and such a read is reported.
class ChunkPool {
public:
    static constexpr std::size_t ChunkBytes = 2 * 1024 * 1024;
    // False in a build with AddressSanitizer, where keep() always refuses.
    static const bool Enabled;

    // The pool every query result uses. Never destroyed: results may still be
    // freed while statics are torn down.
    static ChunkPool& shared();

    explicit ChunkPool(std::size_t keptBytes);
    // Frees the chunks it keeps.
    ~ChunkPool();
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    // A chunk of ChunkBytes, the one kept last, or null when none is kept.
    void* take();
    // Keeps a chunk of ChunkBytes for a later take(); false when the pool is full
    // (or not Enabled), and the caller frees the chunk itself.
    bool keep(void* chunk);

private:
    const std::size_t _keptBytes;
    std::mutex _mutex;
    std::vector<void*> _kept;
};

} // namespace tilvex
