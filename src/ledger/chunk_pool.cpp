/*
 * Defines the process-wide chunk pool. Enabled is fixed at build time from the sanitizer checks,
 * and take() and keep() share a stack guarded by a mutex, so the chunk kept last is the first one
 * taken.
 */
#include "chunk_pool.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TILVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TILVEX_ADDRESS_SANITIZER 1
#endif
#endif

namespace tilvex {

#if defined(TILVEX_ADDRESS_SANITIZER)
const bool ChunkPool::Enabled = false;
#else
const bool ChunkPool::Enabled = true;
#endif

ChunkPool& ChunkPool::shared()
{
    // Enough for the rows of a million-entry profile.
    static ChunkPool* const pool = new ChunkPool(160 * 1024 * 1024);
    return *pool;
}

ChunkPool::ChunkPool(std::size_t keptBytes)
    : _keptBytes(keptBytes)
{
}

ChunkPool::~ChunkPool()
{
    // Chunks are malloc memory, so free releases them.
    for (void* chunk : _kept)
        std::free(chunk);
}

void* ChunkPool::take()
{
    const std::lock_guard lock(_mutex);
    // take() never allocates; a null result leaves the allocation to the caller.
    if (_kept.empty())
        return nullptr;
    void* chunk = _kept.back();
    _kept.pop_back();
    return chunk;
}

bool ChunkPool::keep(void* chunk)
{
    if (!Enabled)
        return false;
    const std::lock_guard lock(_mutex);
    // With 160 MiB and 2 MiB chunks the pool keeps up to 80; the 81st is refused because 81 × 2
    // MiB is more than 160 MiB.
    if ((_kept.size() + 1) * ChunkBytes > _keptBytes)
        return false;
    _kept.push_back(chunk);
    return true;
}

} // namespace tilvex
