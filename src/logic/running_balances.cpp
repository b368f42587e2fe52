#include "running_balances.h"

#include "entry.h"
#include "timestamp_text.h"

#include <algorithm>

namespace tilvex {

std::optional<RunningBalances::Item> RunningBalances::_itemOf(RowView row, const EntryColumns& columns)
{
    const std::optional<CivilMinute> when = timestamp_text::read(row.at(columns.date).utf8());
    if (!when)
        return std::nullopt;
    const ValueView type = row.at(columns.type);
    const double amount = row.at(columns.amount).toDouble();
    const double change = type.equals(type_labels::CashIn) ? amount : type.equals(type_labels::CashOut) ? -amount : 0.0;
    return Item{{when->minutesSinceEpoch(), row.at(columns.id).toInteger()}, change};
}

std::optional<RunningBalances> RunningBalances::of(const RowList& rows, const std::stop_token& stop)
{
    const EntryColumns columns(rows);
    std::vector<Item> items;
    items.reserve(std::size_t(rows.size()));
    std::size_t seen = 0;
    for (const RowView row : rows) {
        if ((++seen & 0xffff) == 0 && stop.stop_requested())
            return std::nullopt;
        if (const std::optional<Item> item = _itemOf(row, columns))
            items.push_back(*item);
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.place < b.place; });
    if (stop.stop_requested())
        return std::nullopt;
    RunningBalances balances;
    balances._size = qsizetype(items.size());
    for (std::size_t first = 0; first < items.size(); first += BlockSize) {
        auto block = std::make_shared<Block>();
        const std::size_t end = std::min(items.size(), first + BlockSize);
        block->items.assign(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(end));
        for (const Item& item : block->items)
            block->sum.add(item.change);
        balances._blocks.push_back(std::move(block));
    }
    return balances;
}

std::size_t RunningBalances::_blockFor(const Place& place) const
{
    const auto found = std::lower_bound(_blocks.begin(), _blocks.end(), place, [](const auto& block, const Place& p) {
        return block->items.back().place < p;
    });
    return std::size_t(found - _blocks.begin());
}

std::size_t RunningBalances::_offsetIn(const std::vector<Item>& items, const Place& place)
{
    return std::size_t(
        std::lower_bound(items.begin(), items.end(), place, [](const Item& a, const Place& p) { return a.place < p; })
        - items.begin());
}

std::optional<RunningBalances::Location> RunningBalances::_locate(const Place& place) const
{
    const std::size_t block = _blockFor(place);
    if (block == _blocks.size())
        return std::nullopt;
    const std::vector<Item>& items = _blocks[block]->items;
    const std::size_t offset = _offsetIn(items, place);
    if (offset == items.size() || items[offset].place != place)
        return std::nullopt;
    return Location{block, offset};
}

RunningBalances::Block& RunningBalances::_ownBlock(std::size_t index)
{
    std::shared_ptr<Block>& block = _blocks[index];
    if (block.use_count() != 1)
        block = std::make_shared<Block>(*block);
    return *block;
}

void RunningBalances::add(RowView row, const EntryColumns& columns)
{
    const std::optional<Item> item = _itemOf(row, columns);
    if (!item)
        return;
    if (_blocks.empty()) {
        _blocks.push_back(std::make_shared<Block>(Block{{*item}, {}}));
        _blocks.back()->sum.add(item->change);
        _size = 1;
        return;
    }
    // After the last block's last entry it joins the last block.
    const std::size_t index = std::min(_blockFor(item->place), _blocks.size() - 1);
    Block& block = _ownBlock(index);
    const std::size_t offset = _offsetIn(block.items, item->place);
    if (offset < block.items.size() && block.items[offset].place == item->place)
        return; // counted already
    block.items.insert(block.items.begin() + std::ptrdiff_t(offset), *item);
    block.sum.add(item->change);
    ++_size;
    if (block.items.size() < 2 * BlockSize)
        return;
    // A full block becomes two, so that no block grows past twice the size.
    auto upper = std::make_shared<Block>();
    const auto middle = block.items.begin() + std::ptrdiff_t(BlockSize);
    upper->items.assign(middle, block.items.end());
    block.items.erase(middle, block.items.end());
    for (const Item& moved : upper->items) {
        upper->sum.add(moved.change);
        block.sum.remove(moved.change);
    }
    _blocks.insert(_blocks.begin() + std::ptrdiff_t(index + 1), std::move(upper));
}

void RunningBalances::remove(RowView row, const EntryColumns& columns)
{
    const std::optional<Item> item = _itemOf(row, columns);
    const std::optional<Location> location = item ? _locate(item->place) : std::nullopt;
    if (!location)
        return;
    Block& block = _ownBlock(location->block);
    block.sum.remove(block.items[location->offset].change);
    block.items.erase(block.items.begin() + std::ptrdiff_t(location->offset));
    --_size;
    if (block.items.empty())
        _blocks.erase(_blocks.begin() + std::ptrdiff_t(location->block));
}

std::optional<DecimalSum> RunningBalances::balanceAfter(RowView row, const EntryColumns& columns) const
{
    const std::optional<Item> item = _itemOf(row, columns);
    const std::optional<Location> location = item ? _locate(item->place) : std::nullopt;
    if (!location)
        return std::nullopt;
    DecimalSum balance;
    for (std::size_t before = 0; before < location->block; ++before)
        balance += _blocks[before]->sum;
    const std::vector<Item>& items = _blocks[location->block]->items;
    for (std::size_t counted = 0; counted <= location->offset; ++counted)
        balance.add(items[counted].change);
    return balance;
}

} // namespace tilvex
