#include "running_balances.h"

#include "entry.h"
#include "entry_filter.h"
#include "split_read.h"
#include "timestamp_text.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>
#include <utility>

#include <sched.h>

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

namespace {

// Rows from this many on are read on several threads.
constexpr qsizetype ReadInPartsFrom = 65'536;

// No date reads as this minute: it marks an entry whose date cannot be read.
constexpr qint64 UnreadableMinute = std::numeric_limits<qint64>::min();

// The processors this thread may run on, at most split_read::MaxParts, at least one.
std::size_t threadsToUse()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return std::clamp<std::size_t>(std::size_t(count), 1, split_read::MaxParts);
}

// Runs `work(part, first, end)` for `parts` consecutive stretches of [0, count), side by side.
template<typename Work> void inParts(std::size_t parts, std::size_t count, const Work& work)
{
    std::vector<std::jthread> threads;
    for (std::size_t part = 1; part < parts; ++part)
        threads.emplace_back(
            [&work, part, parts, count] { work(part, count * part / parts, count * (part + 1) / parts); });
    work(std::size_t(0), std::size_t(0), count / parts);
}

} // namespace

void RunningBalances::_sortByMinute(Item* items, std::size_t count)
{
    // A stable radix sort on the minute, 11 bits a pass, the counts of every pass
    // taken in one go: items of one minute keep their order.
    const auto byMinute = [](const Item& a, const Item& b) { return a.place.minute < b.place.minute; };
    if (std::is_sorted(items, items + count, byMinute))
        return; // entered in date order, as most ledgers are
    const auto [least, most] = std::minmax_element(items, items + count, byMinute);
    const qint64 lowest = least->place.minute;
    const quint64 span = quint64(most->place.minute - lowest);
    constexpr int Bits = 11;
    constexpr std::size_t Digits = std::size_t(1) << Bits;
    int passes = 1;
    while (passes * Bits < 64 && (span >> (passes * Bits)) != 0)
        ++passes;
    const auto digit = [lowest](const Item& item, int pass) {
        return std::size_t((quint64(item.place.minute - lowest) >> (pass * Bits)) & (Digits - 1));
    };
    std::vector<std::size_t> starts(std::size_t(passes) * Digits, 0);
    for (const Item* item = items; item != items + count; ++item)
        for (int pass = 0; pass < passes; ++pass)
            ++starts[std::size_t(pass) * Digits + digit(*item, pass)];
    auto spare = std::make_unique_for_overwrite<Item[]>(count);
    Item* from = items;
    Item* to = spare.get();
    for (int pass = 0; pass < passes; ++pass) {
        std::size_t* start = starts.data() + std::size_t(pass) * Digits;
        std::size_t at = 0;
        for (std::size_t d = 0; d < Digits; ++d)
            at += std::exchange(start[d], at);
        for (const Item* item = from; item != from + count; ++item)
            to[start[digit(*item, pass)]++] = *item;
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + count, items);
}

std::optional<RunningBalances> RunningBalances::of(const RowList& rows, EntryTotals* totals,
                                                   const std::stop_token& stop)
{
    const EntryColumns columns(rows);
    const std::size_t count = std::size_t(rows.size());
    const std::size_t parts = rows.size() < ReadInPartsFrom ? 1 : threadsToUse();
    // The entries in ascending id when the rows come in descending id (the home
    // screen's newest entered first), otherwise in the rows' order.
    const bool descending = count > 1
                            && rows.view(0).at(columns.id).toInteger()
                                   > rows.view(qsizetype(count) - 1).at(columns.id).toInteger();
    const auto slotOf = [descending, count](std::size_t i) { return descending ? count - 1 - i : i; };
    auto items = std::make_unique_for_overwrite<Item[]>(count);
    // Each part fills the slots of its rows (an unreadable date leaves its slot unreadable),
    // with its totals and counts of its own: parts writing into one cache line would crawl.
    std::vector<EntryTotals> partTotals(parts);
    std::vector<std::size_t> partUnreadable(parts, 0);
    std::atomic<bool> stopped = false;
    inParts(parts, count, [&](std::size_t part, std::size_t first, std::size_t end) {
        EntryTotals counted;
        std::size_t unreadable = 0;
        for (std::size_t i = first; i < end; ++i) {
            if ((i & 0xffff) == 0 && stop.stop_requested()) {
                stopped = true;
                return;
            }
            const RowView row = rows.view(qsizetype(i));
            if (totals)
                counted.count(row, columns.type, columns.amount);
            const std::optional<Item> item = _itemOf(row, columns);
            items[slotOf(i)] = item ? *item : Item{{UnreadableMinute, 0}, 0};
            unreadable += item ? 0 : 1;
        }
        partTotals[part] = std::move(counted);
        partUnreadable[part] = unreadable;
    });
    if (stopped)
        return std::nullopt;
    if (totals) {
        *totals = {};
        for (const EntryTotals& part : partTotals) {
            totals->cashIn += part.cashIn;
            totals->cashOut += part.cashOut;
        }
    }
    std::size_t readable = count;
    if (std::accumulate(partUnreadable.begin(), partUnreadable.end(), std::size_t(0)) > 0)
        readable = std::size_t(std::remove_if(items.get(), items.get() + count,
                                              [](const Item& item) { return item.place.minute == UnreadableMinute; })
                               - items.get());
    const auto byId = [](const Item& a, const Item& b) { return a.place.id < b.place.id; };
    if (!std::is_sorted(items.get(), items.get() + readable, byId))
        std::sort(items.get(), items.get() + readable, byId);
    _sortByMinute(items.get(), readable);
    if (stop.stop_requested())
        return std::nullopt;

    RunningBalances balances;
    balances._size = qsizetype(readable);
    const std::shared_ptr<const Item[]> shared(std::move(items));
    for (std::size_t first = 0; first < readable; first += BlockSize) {
        auto block = std::make_shared<Block>();
        block->shared = shared;
        block->stretch = std::span<const Item>(shared.get() + first, std::min(BlockSize, readable - first));
        balances._blocks.push_back(std::move(block));
    }
    inParts(std::min(parts, std::max<std::size_t>(balances._blocks.size(), 1)), balances._blocks.size(),
            [&balances](std::size_t, std::size_t firstBlock, std::size_t endBlock) {
                for (std::size_t b = firstBlock; b < endBlock; ++b)
                    for (const Item& item : balances._blocks[b]->stretch)
                        balances._blocks[b]->sum.add(item.change);
            });
    return balances;
}

std::vector<RunningBalances::Item>& RunningBalances::Block::edited()
{
    if (shared) {
        own.assign(stretch.begin(), stretch.end());
        shared.reset();
        stretch = {};
    }
    return own;
}

std::size_t RunningBalances::_blockFor(Place place) const
{
    const auto found = std::lower_bound(_blocks.begin(), _blocks.end(), place,
                                        [](const auto& block, Place p) { return block->items().back().place < p; });
    return std::size_t(found - _blocks.begin());
}

std::size_t RunningBalances::_offsetIn(std::span<const Item> items, Place place)
{
    return std::size_t(
        std::lower_bound(items.begin(), items.end(), place, [](const Item& a, Place p) { return a.place < p; })
        - items.begin());
}

std::optional<RunningBalances::Location> RunningBalances::_locate(Place place) const
{
    const std::size_t block = _blockFor(place);
    if (block == _blocks.size())
        return std::nullopt;
    const std::span<const Item> items = _blocks[block]->items();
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
        auto block = std::make_shared<Block>();
        block->own = {*item};
        block->sum.add(item->change);
        _blocks.push_back(std::move(block));
        _size = 1;
        return;
    }
    // After the last block's last entry it joins the last block.
    const std::size_t index = std::min(_blockFor(item->place), _blocks.size() - 1);
    const std::size_t offset = _offsetIn(_blocks[index]->items(), item->place);
    if (offset < _blocks[index]->items().size() && _blocks[index]->items()[offset].place == item->place)
        return; // counted already
    Block& block = _ownBlock(index);
    std::vector<Item>& items = block.edited();
    items.insert(items.begin() + std::ptrdiff_t(offset), *item);
    block.sum.add(item->change);
    ++_size;
    if (items.size() < 2 * BlockSize)
        return;
    // A full block becomes two, so that no block grows past twice the size.
    auto upper = std::make_shared<Block>();
    const auto middle = items.begin() + std::ptrdiff_t(BlockSize);
    upper->own.assign(middle, items.end());
    items.erase(middle, items.end());
    for (const Item& moved : upper->own) {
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
    std::vector<Item>& items = block.edited();
    block.sum.remove(items[location->offset].change);
    items.erase(items.begin() + std::ptrdiff_t(location->offset));
    --_size;
    if (items.empty())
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
    const std::span<const Item> items = _blocks[location->block]->items();
    for (std::size_t counted = 0; counted <= location->offset; ++counted)
        balance.add(items[counted].change);
    return balance;
}

} // namespace tilvex
