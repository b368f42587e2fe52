#pragma once

#include "decimal_sum.h"
#include "record.h"

#include <QtGlobal>

#include <compare>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace tilvex {

struct EntryColumns;
struct EntryTotals;

// The balance after each entry of one profile: the exact sum (DecimalSum) of the
// Cash In minus the Cash Out of every entry up to and including it, the entries
// taken in date order and those of the same minute in ascending id, the order
// they were stored in. Whatever list a screen shows, an entry's balance is the same.
//
// An entry whose date text cannot be read has no place in that order: it has no
// balance and counts in no other entry's. An entry of another type than "Cash In"
// or "Cash Out" has a balance but changes none.
//
// The entries lie in date order in blocks of about BlockSize, each with its sum,
// so that adding or taking out one entry moves the entries of one block and
// reading one balance adds up the blocks before it and the entries before it
// in its block: both cost O(√n) for n entries, and nothing is stored per balance.
// Copies share the blocks until one of them changes a block (copy on write),
// so a copy costs O(n / BlockSize) and may be read on another thread while the
// original changes. Each object is used by one thread at a time.
class RunningBalances {
public:
    static constexpr std::size_t BlockSize = 1024;

    RunningBalances() = default;
    // The balances of `rows`, a profile's entries in any order (fastest in
    // ascending or descending id), with the columns id, type, amount and date,
    // and with `totals` their totals (EntryTotals::of) in the same pass. Safe on
    // any thread; a long list is read on a few threads of its own. Nothing once
    // `stop` is requested.
    static std::optional<RunningBalances> of(const RowList& rows, EntryTotals* totals = nullptr,
                                             const std::stop_token& stop = {});

    // Counts one entry in, or takes it out again (as counted: same id, date,
    // type and amount). An entry whose date cannot be read changes nothing.
    void add(RowView row, const EntryColumns& columns);
    void remove(RowView row, const EntryColumns& columns);

    // The balance after entry `row`, or nothing when it is not counted here (its
    // date cannot be read, or it is not one of the entries counted).
    std::optional<DecimalSum> balanceAfter(RowView row, const EntryColumns& columns) const;

    // The entries counted.
    qsizetype size() const { return _size; }

private:
    // Where an entry stands in date order.
    // Left uninitialised when made without values, so that a million of them cost no pass.
    struct Place {
        qint64 minute; // CivilMinute::minutesSinceEpoch
        qint64 id;
        friend auto operator<=>(Place, Place) = default;
    };
    struct Item {
        Place place;
        double change; // +amount for Cash In, −amount for Cash Out, 0 for another type
    };
    // Consecutive items in date order, never none, and the sum of their changes.
    // Made by of(), a block reads a stretch of one array that the blocks made
    // with it share; once changed, it holds items of its own.
    struct Block {
        std::shared_ptr<const Item[]> shared;
        std::span<const Item> stretch;
        std::vector<Item> own;
        DecimalSum sum;

        std::span<const Item> items() const { return shared ? stretch : std::span<const Item>(own); }
        // The items to change, made its own first.
        std::vector<Item>& edited();
    };

    static std::optional<Item> _itemOf(RowView row, const EntryColumns& columns);
    // Sorts the `count` items at `items` by the minute alone, stably.
    static void _sortByMinute(Item* items, std::size_t count);
    // The first block whose last place is not before `place`; _blocks.size() when none is.
    std::size_t _blockFor(Place place) const;
    // The 0-based offset of the first item of `items` not before `place`.
    static std::size_t _offsetIn(std::span<const Item> items, Place place);
    // Where the item at `place` lies, when there is one.
    struct Location {
        std::size_t block;
        std::size_t offset;
    };
    std::optional<Location> _locate(Place place) const;
    // Block `index`, copied first when another RunningBalances shares it.
    Block& _ownBlock(std::size_t index);

    std::vector<std::shared_ptr<Block>> _blocks; // in date order
    qsizetype _size = 0;
};

} // namespace tilvex
