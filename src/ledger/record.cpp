/*
 * Writes and reads the compact row storage that RowBlock lays out. ValueView carries one decoded
 * value; RowView and Row look values up by column name or index through their RowBlock, and a view
 * without a block answers Null. RowBlockBuilder fills each record's kind bytes and 8-byte slots,
 * keeping short texts inline and longer ones in the block's text arena, and finish() hands the
 * records to a RowList in the order they were made. orderKey and radixSort supply the unsigned
 * keys and the stable byte-wise sort behind RowList::sortedByKey.
 */
#include "record.h"

#include "row_block.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace tilvex {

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
    // Integers, reals and Null all give an empty QString, so they cannot be told apart from an
    // empty text here.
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
    // columnIndex scans the names one by one, so hot loops should take the index once with
    // column() and read with at().
    return index < 0 ? ValueView() : _block->value(_record, index);
}

ValueView RowView::at(int index) const
{
    // An out-of-range index gives Null instead of reading past the record's slots.
    if (!_block || index < 0 || std::size_t(index) >= _block->columns.size())
        return {};
    return _block->value(_record, index);
}

int RowView::column(std::string_view name) const
{
    return _block ? _block->columnIndex(name) : -1;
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
    // The keys become the columns in the given order; with a duplicate key, lookups by name find
    // only the first.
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
            // setText copies the bytes into the record or the text arena, so `utf8` may go out of
            // scope afterwards.
            builder.setText(column, std::string_view(utf8.constData(), std::size_t(utf8.size())));
            break;
        }
        default:
            break; // anything else, and an invalid QVariant, stays Null
        }
        ++column;
    }
    const RowList list = builder.finish();
    // Exactly one row was begun, so the list holds exactly one record.
    return list[0];
}

// --- RowBlockBuilder

RowBlockBuilder::RowBlockBuilder(std::vector<std::string> columns)
    : _block(std::make_shared<RowBlock>(std::move(columns)))
{
}

RowBlockBuilder::~RowBlockBuilder() = default;

void RowBlockBuilder::_checkSlot(int column) const
{
    // These checks run only in debug builds; Q_UNUSED keeps release builds quiet about `column`.
    Q_ASSERT_X(_current, "RowBlockBuilder", "a value set before beginRow()");
    Q_ASSERT_X(column >= 0 && std::size_t(column) < _block->columns.size(), "RowBlockBuilder", "no such column");
    Q_UNUSED(column);
}

void RowBlockBuilder::beginRow()
{
    // newRecord clears the kind bytes, which is why columns left unset read as Null.
    _current = _block->newRecord();
    ++_rowCount;
}

void RowBlockBuilder::setInteger(int column, qint64 value)
{
    _checkSlot(column);
    _current[column] = std::byte(ValueKind::Integer);
    // The slot follows the kind bytes; with 3 columns kindBytes is 8, so column 2 starts at byte 8
    // + 2·8 = 24.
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
    std::byte* const slot = _current + _block->kindBytes + std::size_t(column) * 8;
    if (utf8.size() <= RowBlock::MostInline) {
        // The kind byte carries the length: "Cash In" (7 bytes) gets 0x17, and value() reads the
        // length back as kind minus InlineText.
        _current[column] = std::byte(RowBlock::InlineText + utf8.size());
        if (!utf8.empty()) // no address to copy from
            std::memcpy(slot, utf8.data(), utf8.size());
        return;
    }
    // The slot keeps only the stored text's address, which stays valid because arena chunks never
    // move.
    const std::byte* text = _block->storeText(utf8);
    _current[column] = std::byte(ValueKind::Text);
    std::memcpy(slot, &text, sizeof text);
}

RowList RowBlockBuilder::finish()
{
    // Records lie back to back in their chunks, so the order is read off the chunks
    // into one exact allocation instead of growing a vector row by row.
    std::vector<const std::byte*> order;
    // _rowCount counts beginRow calls, one per record made, so the reserve is exact.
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
    // Every NaN gets the same key, above every number's.
    if (std::isnan(value))
        return std::numeric_limits<quint64>::max();
    // IEEE 754 bits: positive numbers order as unsigned once the sign bit is set,
    // negative ones once every bit is flipped.
    const auto bits = std::bit_cast<quint64>(value == 0 ? 0.0 : value); // -0 sorts as 0
    // 1.0 (0x3FF0…) gains the top bit and becomes 0xBFF0…; -1.0 (0xBFF0…) is flipped to 0x400F…,
    // so it sorts first. Larger negative magnitudes flip to smaller keys.
    return (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
}

void radixSort(std::vector<KeyedRecord>& keyed)
{
    // Least significant byte first, each pass a stable counting sort; a byte
    // that is the same in every key needs no pass.
    if (keyed.size() < 2)
        return;
    // `differing` gathers every bit in which some key differs from the first one.
    quint64 differing = 0;
    for (const KeyedRecord& entry : keyed)
        differing |= entry.key ^ keyed.front().key;
    std::vector<KeyedRecord> buffer(keyed.size());
    // Passes stop once no higher byte differs; keys that differ only in their low 16 bits take two
    // passes.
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
