/*
 * Keeps the running balances current as single entries are counted in or taken out, and answers
 * the balance after any one entry. Each entry becomes a place (minute, then id) with a change, and
 * is found by two binary searches: _blockFor over the blocks' last places, then _offsetIn within
 * one block. A block built in one pass reads its entries back from the made list until _editable
 * gives it entries of its own. _editable also drops the cached sums before each block. add splits
 * a block that reaches twice BlockSize, and remove erases a block it leaves empty.
 */
#include "running_balances.h"
#include "running_balances_made.h"

#include "timestamp_text.h"

#include <algorithm>

namespace tilvex {

// Nothing when the date text cannot be read; the id orders entries of one minute, so those
// differing in id get distinct places.
std::optional<RunningBalances::Item> RunningBalances::_itemOf(RowView row, const EntryColumns& columns)
{
    const std::optional<CivilMinute> when = timestamp_text::read(row.at(columns.date).utf8());
    if (!when)
        return std::nullopt;
    return Item{{when->minutesSinceEpoch(), row.at(columns.id).toInteger()}, _changeOf(row, columns)};
}

double RunningBalances::_changeOf(RowView row, const EntryColumns& columns)
{
    const ValueView type = row.at(columns.type);
    const double amount = row.at(columns.amount).toDouble();
    // Any other type gives 0, so the entry still has a place and a balance but moves no balance.
    return type.equals(type_labels::CashIn) ? amount : type.equals(type_labels::CashOut) ? -amount : 0.0;
}

RunningBalances::Item RunningBalances::_itemAt(const Block& block, std::size_t k) const
{
    if (block.own)
        return (*block.own)[k];
    // Counted when made, so its date reads.
    return *_itemOf(_made->rowAt(block.first + k), _made->columns);
}

double RunningBalances::_changeAt(const Block& block, std::size_t k) const
{
    return block.own ? (*block.own)[k].change : _changeOf(_made->rowAt(block.first + k), _made->columns);
}

std::size_t RunningBalances::_blockFor(Place place) const
{
    // Valid because blocks lie in date order and each last is its block's greatest place. Example:
    // with blocks ending at places 10 and 20, place 15 gives block 1, and place 25 gives 2, the
    // end.
    const auto found = std::lower_bound(_blocks.begin(), _blocks.end(), place,
                                        [](const Block& block, Place p) { return block.last < p; });
    return std::size_t(found - _blocks.begin());
}

std::size_t RunningBalances::_offsetIn(const Block& block, Place place) const
{
    std::size_t low = 0;
    std::size_t high = block.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        // In a block without entries of its own, each probe reads and parses that row's date
        // again.
        if (_itemAt(block, middle).place < place)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::optional<RunningBalances::Location> RunningBalances::_locate(Place place) const
{
    const std::size_t block = _blockFor(place);
    if (block == _blocks.size())
        return std::nullopt;
    const std::size_t offset = _offsetIn(_blocks[block], place);
    // The search stopped past the block's end or at another place, so no entry at `place` is
    // counted.
    if (offset == _blocks[block].size() || _itemAt(_blocks[block], offset).place != place)
        return std::nullopt;
    return Location{block, offset};
}

std::vector<RunningBalances::Item>& RunningBalances::_editable(std::size_t index)
{
    // A change to any block alters the sums before the later ones, so the cache is dropped for
    // _sumBefore to rebuild.
    _sumsBefore.clear();
    Block& block = _blocks[index];
    if (!block.own) {
        auto items = std::make_shared<std::vector<Item>>();
        // One spare slot for the insert add makes next.
        items->reserve(block.count + 1);
        for (std::size_t k = 0; k < block.count; ++k)
            items->push_back(_itemAt(block, k));
        block.own = std::move(items);
    } else if (block.own.use_count() != 1) {
        block.own = std::make_shared<std::vector<Item>>(*block.own);
    }
    return *block.own;
}

const DecimalSum& RunningBalances::_sumBefore(std::size_t index) const
{
    // A size that differs means the cache was cleared or the block count changed; one pass over
    // the blocks rebuilds it.
    if (_sumsBefore.size() != _blocks.size()) {
        _sumsBefore.resize(_blocks.size());
        DecimalSum running;
        for (std::size_t b = 0; b < _blocks.size(); ++b) {
            _sumsBefore[b] = running;
            running += _blocks[b].sum;
        }
    }
    return _sumsBefore[index];
}

void RunningBalances::add(RowView row, const EntryColumns& columns)
{
    const std::optional<Item> item = _itemOf(row, columns);
    if (!item)
        return;
    if (_blocks.empty()) {
        _sumsBefore.clear();
        Block& block = _blocks.emplace_back();
        block.own = std::make_shared<std::vector<Item>>(1, *item);
        block.last = item->place;
        block.sum.add(item->change);
        _size = 1;
        return;
    }
    // After the last block's last entry it joins the last block.
    const std::size_t index = std::min(_blockFor(item->place), _blocks.size() - 1);
    const std::size_t offset = _offsetIn(_blocks[index], item->place);
    // An entry of the same minute and id is a duplicate and is ignored, even when its type or
    // amount differ.
    if (offset < _blocks[index].size() && _itemAt(_blocks[index], offset).place == item->place)
        return; // counted already
    std::vector<Item>& items = _editable(index);
    items.insert(items.begin() + std::ptrdiff_t(offset), *item);
    Block& block = _blocks[index];
    block.last = items.back().place;
    block.sum.add(item->change);
    ++_size;
    // Example with BlockSize 512: reaching 1024 entries leaves the first 512 here and moves the
    // other 512 into a new block just after.
    if (items.size() < 2 * BlockSize)
        return;
    // A full block becomes two, so that no block grows past twice the size.
    Block upper;
    const auto middle = items.begin() + std::ptrdiff_t(BlockSize);
    upper.own = std::make_shared<std::vector<Item>>(middle, items.end());
    items.erase(middle, items.end());
    for (const Item& moved : *upper.own) {
        upper.sum.add(moved.change);
        block.sum.remove(moved.change);
    }
    upper.last = block.last;
    block.last = items.back().place;
    _blocks.insert(_blocks.begin() + std::ptrdiff_t(index + 1), std::move(upper));
}

void RunningBalances::remove(RowView row, const EntryColumns& columns)
{
    const std::optional<Item> item = _itemOf(row, columns);
    const std::optional<Location> location = item ? _locate(item->place) : std::nullopt;
    if (!location)
        return;
    std::vector<Item>& items = _editable(location->block);
    Block& block = _blocks[location->block];
    // The stored change is taken out, not the one the row gives now.
    block.sum.remove(items[location->offset].change);
    items.erase(items.begin() + std::ptrdiff_t(location->offset));
    --_size;
    // No block may be empty: _blockFor and add read each block's last place.
    if (items.empty())
        _blocks.erase(_blocks.begin() + std::ptrdiff_t(location->block));
    else
        block.last = items.back().place;
}

std::optional<DecimalSum> RunningBalances::balanceAfter(RowView row, const EntryColumns& columns) const
{
    const std::optional<Item> item = _itemOf(row, columns);
    const std::optional<Location> location = item ? _locate(item->place) : std::nullopt;
    if (!location)
        return std::nullopt;
    DecimalSum balance = _sumBefore(location->block);
    const Block& block = _blocks[location->block];
    // From the nearer end of the block: the entries after it are taken out of the
    // block's sum as they were added, so infinities are undone too.
    if (2 * location->offset < block.size()) {
        for (std::size_t k = 0; k <= location->offset; ++k)
            balance.add(_changeAt(block, k));
    } else {
        balance += block.sum;
        for (std::size_t k = location->offset + 1; k < block.size(); ++k)
            balance.remove(_changeAt(block, k));
    }
    return balance;
}

} // namespace tilvex
