#include "chunk_pool.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace tilvex;

class TestChunkPool : public QObject {
    Q_OBJECT

private slots:
    void keepsUpToItsSizeAndHandsBackWhatItKept();
    void threadsShareItWithoutLosingAChunk();
};

namespace {

void* newChunk()
{
    return std::malloc(ChunkPool::ChunkBytes);
}

} // namespace

void TestChunkPool::keepsUpToItsSizeAndHandsBackWhatItKept()
{
    ChunkPool pool(3 * ChunkPool::ChunkBytes + ChunkPool::ChunkBytes / 2);
    QCOMPARE(pool.take(), nullptr);

    std::vector<void*> chunks = {newChunk(), newChunk(), newChunk(), newChunk()};
    QVERIFY(pool.keep(chunks[0]));
    QVERIFY(pool.keep(chunks[1]));
    QVERIFY(pool.keep(chunks[2]));
    // A fourth would pass the size: the caller keeps it.
    QVERIFY(!pool.keep(chunks[3]));
    std::free(chunks[3]);

    // The chunk kept last comes first, while its pages are most likely still in cache.
    QCOMPARE(pool.take(), chunks[2]);
    QCOMPARE(pool.take(), chunks[1]);
    // Room again once one is taken; what is left is freed with the pool.
    void* again = pool.take();
    QCOMPARE(again, chunks[0]);
    QVERIFY(pool.keep(again));
    std::free(chunks[1]);
    std::free(chunks[2]);
}

void TestChunkPool::threadsShareItWithoutLosingAChunk()
{
    constexpr int Threads = 4;
    constexpr int Rounds = 2000;
    ChunkPool pool(8 * ChunkPool::ChunkBytes);
    // Each thread takes a chunk (or makes one) and gives it back; none may be handed to two at once.
    std::vector<std::thread> threads;
    std::atomic<int> conflicts = 0;
    std::mutex owned;
    std::set<void*> inUse;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < Rounds; ++round) {
                void* chunk = pool.take();
                if (!chunk)
                    chunk = newChunk();
                {
                    const std::lock_guard lock(owned);
                    if (!inUse.insert(chunk).second)
                        ++conflicts;
                }
                {
                    const std::lock_guard lock(owned);
                    inUse.erase(chunk);
                }
                if (!pool.keep(chunk))
                    std::free(chunk);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(conflicts.load(), 0);
    // Every chunk came back: at most the size of the pool is held, and all of it can be taken.
    int kept = 0;
    while (void* chunk = pool.take()) {
        ++kept;
        std::free(chunk);
    }
    QVERIFY(kept >= 1 && kept <= 8);
}

QTEST_GUILESS_MAIN(TestChunkPool)
#include "test_chunk_pool.moc"
