#include "chunk_pool.h"
#include "record.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TILVEX_TEST_ASAN 1
#endif

using namespace tilvex;

class TestChunkPool : public QObject {
    Q_OBJECT

private slots:
    void keepsUpToItsSizeAndHandsBackWhatItKept();
    void threadsShareItWithoutLosingAChunk();
    void aResultThatIsGoneIsNotReadableUnderAddressSanitizer();
};

namespace {

void* newChunk()
{
    return std::malloc(ChunkPool::ChunkBytes);
}

} // namespace

void TestChunkPool::keepsUpToItsSizeAndHandsBackWhatItKept()
{
    if (!ChunkPool::Enabled)
        QSKIP("the pool keeps nothing under AddressSanitizer");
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
    if (!ChunkPool::Enabled)
        QSKIP("the pool keeps nothing under AddressSanitizer");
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

void TestChunkPool::aResultThatIsGoneIsNotReadableUnderAddressSanitizer()
{
#if defined(TILVEX_TEST_ASAN)
    // Texts enough for the result's storage to reach full-size chunks, the ones a pool would keep.
    const std::string text(4096, 'x');
    RowBlockBuilder builder({"notes"});
    for (int row = 0; row < 4 * 1024; ++row) {
        builder.beginRow();
        builder.setText(0, text);
    }
    const char* lastText = nullptr;
    {
        const RowList rows = builder.finish();
        lastText = rows.view(rows.size() - 1).at(0).utf8().data();
    }
    // A view kept past this point would read freed memory, which the sanitizer must see.
    QVERIFY(__asan_address_is_poisoned(lastText));
    QVERIFY(!ChunkPool::Enabled);
#else
    QSKIP("only a build with AddressSanitizer can tell");
#endif
}

QTEST_GUILESS_MAIN(TestChunkPool)
#include "test_chunk_pool.moc"
