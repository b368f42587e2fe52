#pragma once

// The storage behind Row and RowList; only the ledger's record code sees it.

#include "chunk_pool.h"
#include "record.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace tilvex {

// Storage of one query result. A record is `_kindBytes` kind bytes (padded to
// 8) followed by one 8-byte slot per column: the integer, the double, a text of
// up to 8 bytes itself (its kind byte InlineText + its length), or the address
// of a longer text stored as its length (a varint: 7 bits a byte, low bits
// first, so short texts take one byte) and its UTF-8 bytes. Texts such as the
// entry types then take no room besides their rows.
class RowBlock {
public:
    static constexpr unsigned InlineText = 0x10;
    static constexpr std::size_t MostInline = 8;

    explicit RowBlock(std::vector<std::string> columns)
        : columns(std::move(columns))
        , kindBytes((this->columns.size() + 7) / 8 * 8)
        , stride(
              std::max<std::size_t>(kindBytes + this->columns.size() * 8, 8)) // never 0: records are counted by stride
    {
    }

    std::byte* newRecord()
    {
        // Only the kinds need clearing: a slot is read only under a kind that set it.
        std::byte* r = records.take(stride);
        std::memset(r, 0, kindBytes);
        return r;
    }

    const std::byte* storeText(std::string_view utf8)
    {
        std::size_t prefixBytes = 1;
        for (std::size_t rest = utf8.size() >> 7; rest != 0; rest >>= 7)
            ++prefixBytes;
        std::byte* const t = texts.take(prefixBytes + utf8.size());
        std::byte* at = t;
        for (std::size_t length = utf8.size(); length > 0x7f; length >>= 7)
            *at++ = std::byte((length & 0x7f) | 0x80);
        *at++ = std::byte(utf8.size() >> (7 * (prefixBytes - 1)));
        std::memcpy(at, utf8.data(), utf8.size());
        return t;
    }

    // A text stored by storeText.
    static std::string_view textAt(const std::byte* stored)
    {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = std::to_integer<std::size_t>(*stored++);
            length |= (byte & 0x7f) << shift;
            if (!(byte & 0x80))
                break;
        }
        return {reinterpret_cast<const char*>(stored), length};
    }

    // Every record in the order it was made.
    template<typename Visit> void forEachRecord(Visit visit) const
    {
        records.forEachChunk([&](const std::byte* begin, std::size_t used) {
            for (std::size_t at = 0; at + stride <= used; at += stride)
                visit(begin + at);
        });
    }

    int columnIndex(std::string_view name) const
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name)
                return int(i);
        return -1;
    }

    ValueView value(const std::byte* record, int column) const
    {
        const auto kind = std::to_integer<unsigned>(record[column]);
        const std::byte* slot = record + kindBytes + std::size_t(column) * 8;
        if (kind >= InlineText)
            return ValueView::text({reinterpret_cast<const char*>(slot), kind - InlineText});
        switch (ValueKind(kind)) {
        case ValueKind::Null:
            return {};
        case ValueKind::Integer: {
            qint64 v;
            std::memcpy(&v, slot, sizeof v);
            return ValueView::integer(v);
        }
        case ValueKind::Real: {
            double v;
            std::memcpy(&v, slot, sizeof v);
            return ValueView::real(v);
        }
        case ValueKind::Text: {
            const std::byte* text;
            std::memcpy(&text, slot, sizeof text);
            return ValueView::text(textAt(text));
        }
        }
        return {};
    }

    const std::vector<std::string> columns;
    const std::size_t kindBytes;
    const std::size_t stride;

private:
    // Bump allocation from chunks that never move, so stored addresses stay
    // valid. Chunks double from 4 KiB, so a one-row record stays small, up to
    // 2 MiB. They are plain malloc memory, without huge-page advice, which would
    // make the kernel zero whole 2 MiB pages; full-size chunks of a result that
    // is gone are reused by the next one (see ChunkPool).
    class Arena {
    public:
        std::byte* take(std::size_t bytes)
        {
            if (_chunks.empty() || _used + bytes > _capacity) {
                if (!_chunks.empty())
                    _usedInFull.push_back(_used);
                _capacity = std::max(_chunks.empty() ? FirstChunk : std::min(_capacity * 2, ChunkPool::ChunkBytes),
                                     bytes);
                _chunks.push_back(allocate(_capacity));
                _used = 0;
            }
            std::byte* at = _chunks.back().get() + _used;
            _used += bytes;
            return at;
        }

        // Calls `visit(begin, usedBytes)` for each chunk, oldest first.
        template<typename Visit> void forEachChunk(Visit visit) const
        {
            for (std::size_t i = 0; i < _chunks.size(); ++i)
                visit(_chunks[i].get(), i + 1 == _chunks.size() ? _used : _usedInFull[i]);
        }

    private:
        static constexpr std::size_t FirstChunk = 4 * 1024;
        struct Free {
            std::size_t bytes;
            void operator()(std::byte* p) const
            {
                if (bytes != ChunkPool::ChunkBytes || !ChunkPool::shared().keep(p))
                    std::free(p);
            }
        };
        using Chunk = std::unique_ptr<std::byte[], Free>;

        static Chunk allocate(std::size_t bytes)
        {
            void* p = bytes == ChunkPool::ChunkBytes ? ChunkPool::shared().take() : nullptr;
            if (!p)
                p = std::malloc(bytes);
            if (!p)
                throw std::bad_alloc();
            return Chunk(static_cast<std::byte*>(p), Free{bytes});
        }

        std::vector<Chunk> _chunks;
        std::vector<std::size_t> _usedInFull; // bytes used in each chunk but the last
        std::size_t _used = 0;
        std::size_t _capacity = 0;
    };

    Arena records;
    Arena texts;
};

} // namespace tilvex
