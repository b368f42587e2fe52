#include "record.h"

#include "chunk_pool.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace tilvex {

// Storage of one query result. A record is `_kindBytes` kind bytes (padded to
// 8) followed by one 8-byte slot per column: the integer, the double, or the
// address of a text stored as its length (a varint: 7 bits a byte, low bits
// first, so short texts take one byte) and its UTF-8 bytes.
class RowBlock {
public:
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
        const auto kind = ValueKind(record[column]);
        const std::byte* slot = record + kindBytes + std::size_t(column) * 8;
        switch (kind) {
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

// --- ValueView

ValueView ValueView::integer(qint64 value)
{
    ValueView v;
    v._kind = ValueKind::Integer;
    v._number.integer = value;
    return v;
}

ValueView ValueView::real(double value)
{
    ValueView v;
    v._kind = ValueKind::Real;
    v._number.real = value;
    return v;
}

ValueView ValueView::text(std::string_view utf8)
{
    ValueView v;
    v._kind = ValueKind::Text;
    v._text = utf8;
    return v;
}

double ValueView::toDouble() const
{
    switch (_kind) {
    case ValueKind::Integer:
        return double(_number.integer);
    case ValueKind::Real:
        return _number.real;
    default:
        return 0.0;
    }
}

QString ValueView::toString() const
{
    return _kind == ValueKind::Text ? QString::fromUtf8(_text.data(), qsizetype(_text.size())) : QString();
}

QVariant ValueView::toVariant() const
{
    switch (_kind) {
    case ValueKind::Integer:
        return QVariant::fromValue(_number.integer);
    case ValueKind::Real:
        return QVariant(_number.real);
    case ValueKind::Text:
        return QVariant(toString());
    case ValueKind::Null:
        break;
    }
    return {};
}

// --- RowView / Row

ValueView RowView::operator[](std::string_view column) const
{
    if (!_block)
        return {};
    const int index = _block->columnIndex(column);
    return index < 0 ? ValueView() : _block->value(_record, index);
}

ValueView RowView::at(int index) const
{
    if (!_block || index < 0 || std::size_t(index) >= _block->columns.size())
        return {};
    return _block->value(_record, index);
}

bool RowView::contains(std::string_view column) const
{
    return _block && _block->columnIndex(column) >= 0;
}

bool RowView::isEmpty() const
{
    return !_block || _block->columns.empty();
}

Row Row::fromPairs(std::initializer_list<std::pair<std::string_view, QVariant>> pairs)
{
    std::vector<std::string> columns;
    for (const auto& pair : pairs)
        columns.emplace_back(pair.first);
    RowBlockBuilder builder(std::move(columns));
    builder.beginRow();
    int column = 0;
    for (const auto& [key, value] : pairs) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            builder.setInteger(column, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            builder.setReal(column, value.toDouble());
            break;
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            builder.setText(column, std::string_view(utf8.constData(), std::size_t(utf8.size())));
            break;
        }
        default:
            break; // anything else, and an invalid QVariant, stays Null
        }
        ++column;
    }
    const RowList list = builder.finish();
    return list[0];
}

// --- RowList

RowList::RowList(std::shared_ptr<const RowBlock> block, std::vector<const std::byte*> records)
    : _block(block.get())
    , _order(std::make_shared<Order>(Order{std::move(records), {std::move(block)}}))
{
}

RowList RowList::_withRecords(std::vector<const std::byte*> records) const
{
    RowList list;
    list._block = _block;
    list._order = std::make_shared<Order>(
        Order{std::move(records), _order ? _order->owners : decltype(Order::owners){}});
    return list;
}

RowList RowList::_withRecords(std::vector<const std::byte*> records, const Row& added) const
{
    Q_ASSERT(takes(added));
    auto owners = _order->owners;
    owners.push_back(added._owner);
    RowList list;
    list._block = _block;
    list._order = std::make_shared<Order>(Order{std::move(records), std::move(owners)});
    return list;
}

int RowList::column(std::string_view name) const
{
    return _block ? _block->columnIndex(name) : -1;
}

bool RowList::takes(const Row& row) const
{
    return _block && row._block && row._record && _block->columns == row._block->columns;
}

RowList RowList::inserted(qsizetype position, const Row& row) const
{
    Q_ASSERT(position >= 0 && position <= size());
    std::vector<const std::byte*> out;
    out.reserve(records().size() + 1);
    out.insert(out.end(), records().begin(), records().begin() + position);
    out.push_back(row.record());
    out.insert(out.end(), records().begin() + position, records().end());
    return _withRecords(std::move(out), row);
}

RowList RowList::removed(qsizetype position) const
{
    Q_ASSERT(position >= 0 && position < size());
    std::vector<const std::byte*> out;
    out.reserve(records().size() - 1);
    out.insert(out.end(), records().begin(), records().begin() + position);
    out.insert(out.end(), records().begin() + position + 1, records().end());
    return _withRecords(std::move(out));
}

RowList RowList::replaced(qsizetype position, const Row& row) const
{
    Q_ASSERT(position >= 0 && position < size());
    std::vector<const std::byte*> out(records().begin(), records().end());
    out[std::size_t(position)] = row.record();
    return _withRecords(std::move(out), row);
}

RowList RowList::reversed() const&
{
    return _withRecords(std::vector<const std::byte*>(records().rbegin(), records().rend()));
}

RowList RowList::reversed() &&
{
    // A list no copy shares is turned round where it lies, without a second vector.
    if (_order.use_count() != 1)
        return std::as_const(*this).reversed();
    std::reverse(_order->records.begin(), _order->records.end());
    return std::move(*this);
}

RowList RowList::joined(std::span<const RowList> parts)
{
    if (parts.size() == 1)
        return parts.front();
    Order order;
    std::size_t count = 0;
    for (const RowList& part : parts)
        count += part.records().size();
    order.records.reserve(count);
    RowList list;
    for (const RowList& part : parts) {
        if (!part._order)
            continue;
        Q_ASSERT(!list._block || !part._block || list._block->columns == part._block->columns);
        if (!list._block)
            list._block = part._block;
        order.records.insert(order.records.end(), part._order->records.begin(), part._order->records.end());
        order.owners.insert(order.owners.end(), part._order->owners.begin(), part._order->owners.end());
    }
    if (list._block)
        list._order = std::make_shared<Order>(std::move(order));
    return list;
}

RowList RowList::first(qsizetype count) const
{
    const auto n = std::size_t(std::clamp<qsizetype>(count, 0, size()));
    return _withRecords(std::vector<const std::byte*>(records().begin(), records().begin() + std::ptrdiff_t(n)));
}

// --- RowBlockBuilder

RowBlockBuilder::RowBlockBuilder(std::vector<std::string> columns)
    : _block(std::make_shared<RowBlock>(std::move(columns)))
{
}

RowBlockBuilder::~RowBlockBuilder() = default;

void RowBlockBuilder::_checkSlot(int column) const
{
    Q_ASSERT_X(_current, "RowBlockBuilder", "a value set before beginRow()");
    Q_ASSERT_X(column >= 0 && std::size_t(column) < _block->columns.size(), "RowBlockBuilder", "no such column");
    Q_UNUSED(column);
}

void RowBlockBuilder::beginRow()
{
    _current = _block->newRecord();
    ++_rowCount;
}

void RowBlockBuilder::setInteger(int column, qint64 value)
{
    _checkSlot(column);
    _current[column] = std::byte(ValueKind::Integer);
    std::memcpy(_current + _block->kindBytes + std::size_t(column) * 8, &value, sizeof value);
}

void RowBlockBuilder::setReal(int column, double value)
{
    _checkSlot(column);
    _current[column] = std::byte(ValueKind::Real);
    std::memcpy(_current + _block->kindBytes + std::size_t(column) * 8, &value, sizeof value);
}

void RowBlockBuilder::setText(int column, std::string_view utf8)
{
    _checkSlot(column);
    const std::byte* text = _block->storeText(utf8);
    _current[column] = std::byte(ValueKind::Text);
    std::memcpy(_current + _block->kindBytes + std::size_t(column) * 8, &text, sizeof text);
}

RowList RowBlockBuilder::finish()
{
    // Records lie back to back in their chunks, so the order is read off the chunks
    // into one exact allocation instead of growing a vector row by row.
    std::vector<const std::byte*> order;
    order.reserve(_rowCount);
    _block->forEachRecord([&order](const std::byte* record) { order.push_back(record); });
    return RowList(std::move(_block), std::move(order));
}

quint64 orderKey(qint64 value)
{
    // Flipping the sign bit maps the signed order onto the unsigned one.
    return quint64(value) ^ (quint64(1) << 63);
}

quint64 orderKey(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<quint64>::max();
    // IEEE 754 bits: positive numbers order as unsigned once the sign bit is set,
    // negative ones once every bit is flipped.
    const auto bits = std::bit_cast<quint64>(value == 0 ? 0.0 : value); // -0 sorts as 0
    return (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
}

void radixSort(std::vector<KeyedRecord>& keyed)
{
    // Least significant byte first, each pass a stable counting sort; a byte
    // that is the same in every key needs no pass.
    if (keyed.size() < 2)
        return;
    quint64 differing = 0;
    for (const KeyedRecord& entry : keyed)
        differing |= entry.key ^ keyed.front().key;
    std::vector<KeyedRecord> buffer(keyed.size());
    for (int shift = 0; shift < 64 && (differing >> shift) != 0; shift += 8) {
        if (((differing >> shift) & 0xff) == 0)
            continue;
        std::array<std::size_t, 257> start{};
        for (const KeyedRecord& entry : keyed)
            ++start[((entry.key >> shift) & 0xff) + 1];
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const KeyedRecord& entry : keyed)
            buffer[start[(entry.key >> shift) & 0xff]++] = entry;
        keyed.swap(buffer);
    }
}

} // namespace tilvex
