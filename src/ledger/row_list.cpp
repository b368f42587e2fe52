#include "record.h"

#include "row_block.h"

#include <algorithm>
#include <utility>

namespace tilvex {

namespace {

// Free slots left in front of an order copied for a row added in front, so
// that the rows added after it take slots without a copy: a few saves on a
// short list, thousands on a long one, for at most 1/64 more room.
std::size_t roomInFront(std::size_t count)
{
    return std::max<std::size_t>(16, count / 64);
}

} // namespace

RowList::RowList(std::shared_ptr<const RowBlock> block, std::vector<const std::byte*> records)
    : _block(block.get())
    , _slots(std::make_shared<Slots>(std::move(records), 0))
    , _count(_slots->handles.size())
    , _owners(std::make_shared<const Owners>(Owners{std::move(block)}))
{
}

RowList RowList::_withRecords(std::vector<const std::byte*> records, std::size_t front) const
{
    RowList list;
    list._block = _block;
    list._slots = std::make_shared<Slots>(std::move(records), front);
    list._begin = front;
    list._count = list._slots->handles.size() - front;
    list._owners = _owners;
    return list;
}

RowList RowList::_withStretch(std::size_t begin, std::size_t count, std::shared_ptr<const Owners> owners) const
{
    RowList list = *this;
    list._begin = begin;
    list._count = count;
    list._owners = std::move(owners);
    return list;
}

std::shared_ptr<const RowList::Owners> RowList::_ownersWith(const Row& added) const
{
    Q_ASSERT(takes(added));
    Owners owners = *_owners;
    owners.push_back(added._owner);
    return std::make_shared<const Owners>(std::move(owners));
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
    // A new entry goes in front of the list. When this list starts at the first
    // slot in use, the row takes the free slot before it, claimed at most once
    // (by this list or by a copy, on any thread).
    if (position == 0 && _begin > 0) {
        std::size_t front = _begin;
        if (_slots->front.compare_exchange_strong(front, _begin - 1)) {
            _slots->handles[_begin - 1] = row.record();
            return _withStretch(_begin - 1, _count + 1, _ownersWith(row));
        }
    }
    const std::size_t room = position == 0 ? roomInFront(_count) : 0;
    std::vector<const std::byte*> out;
    out.reserve(room + _count + 1);
    out.resize(room);
    out.insert(out.end(), records().begin(), records().begin() + position);
    out.push_back(row.record());
    out.insert(out.end(), records().begin() + position, records().end());
    RowList list = _withRecords(std::move(out), room);
    list._owners = _ownersWith(row);
    return list;
}

RowList RowList::removed(qsizetype position) const
{
    Q_ASSERT(position >= 0 && position < size());
    // Without its first or last row the list is a shorter stretch of the same slots.
    if (position == 0)
        return _withStretch(_begin + 1, _count - 1, _owners);
    if (position == size() - 1)
        return _withStretch(_begin, _count - 1, _owners);
    std::vector<const std::byte*> out;
    out.reserve(_count - 1);
    out.insert(out.end(), records().begin(), records().begin() + position);
    out.insert(out.end(), records().begin() + position + 1, records().end());
    return _withRecords(std::move(out));
}

RowList RowList::replaced(qsizetype position, const Row& row) const
{
    Q_ASSERT(position >= 0 && position < size());
    std::vector<const std::byte*> out(records().begin(), records().end());
    out[std::size_t(position)] = row.record();
    RowList list = _withRecords(std::move(out));
    list._owners = _ownersWith(row);
    return list;
}

RowList RowList::reversed() const&
{
    return _withRecords(std::vector<const std::byte*>(records().rbegin(), records().rend()));
}

RowList RowList::reversed() &&
{
    // A list whose slots no other list sees is turned round where it lies, without a second vector.
    if (_slots.use_count() != 1)
        return std::as_const(*this).reversed();
    const auto stretch = _slots->handles.begin() + std::ptrdiff_t(_begin);
    std::reverse(stretch, stretch + std::ptrdiff_t(_count));
    return std::move(*this);
}

RowList RowList::joined(std::span<const RowList> parts)
{
    if (parts.size() == 1)
        return parts.front();
    std::vector<const std::byte*> records;
    std::size_t count = 0;
    for (const RowList& part : parts)
        count += part._count;
    records.reserve(count);
    Owners owners;
    RowList list;
    for (const RowList& part : parts) {
        if (!part._block)
            continue;
        Q_ASSERT(!list._block || list._block->columns == part._block->columns);
        if (!list._block)
            list._block = part._block;
        records.insert(records.end(), part.records().begin(), part.records().end());
        owners.push_back(part._owners);
    }
    if (!list._block)
        return list;
    list._owners = std::make_shared<const Owners>(std::move(owners));
    return list._withRecords(std::move(records));
}

RowList RowList::first(qsizetype count) const
{
    const auto n = std::size_t(std::clamp<qsizetype>(count, 0, size()));
    return _withRecords(std::vector<const std::byte*>(records().begin(), records().begin() + std::ptrdiff_t(n)));
}

} // namespace tilvex
