#pragma once

#include "decimal_sum.h"
#include "record.h"

#include <QtGlobal>

#include <compare>
#include <memory>
#include <optional>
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
// The entries lie in date order in blocks of BlockSize to twice that, each with
// its sum, so that adding or taking out one entry moves the entries of one block,
// and reading one balance takes the sum of the blocks before its own (kept once
// asked for) and adds the entries before it in its block, or takes those after
// it out of the block's sum: O(√n) for n entries, and nothing stored per balance. The entries of the
// list the balances were made of are kept as four-byte places in that list, and
// their dates and amounts read back from their rows when asked for; a block that
// changes holds its entries in full.
//
// Copies share the list and the blocks' entries until one of them changes a
// block (copy on write), so a copy costs O(n / BlockSize) and may be read on
// another thread while the original changes. Each object is used by one thread
// at a time.
class RunningBalances {
public:
    static constexpr std::size_t BlockSize = 512;

    RunningBalances() = default;
    // The balances of `rows`, a profile's entries in any order (fastest in
    // ascending or descending id, as a read gives them), with the columns id,
    // type, amount and date, and with `totals` their totals (EntryTotals::of)
    // in the same pass. `rows` is kept, not copied. Safe on any thread; a long
    // list is read on a few threads of its own. Nothing once `stop` is requested.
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
    struct Place {
        qint64 minute = 0; // CivilMinute::minutesSinceEpoch
        qint64 id = 0;
        friend auto operator<=>(Place, Place) = default;
    };
    struct Item {
        Place place;
        double change = 0; // +amount for Cash In, −amount for Cash Out, 0 for another type
    };
    // The list the balances were made of, and the date order of its entries (running_balances_made.h).
    struct Made;
    // Consecutive entries in date order, never none, and the sum of their changes.
    struct Block {
        // Until it changes: the entries at [first, first + count) of the made date order.
        quint32 first = 0;
        quint32 count = 0;
        // Once changed: entries of its own, shared with copies until one changes them.
        std::shared_ptr<std::vector<Item>> own;
        Place last;
        DecimalSum sum;

        std::size_t size() const { return own ? own->size() : count; }
    };
    class Builder;

    static std::optional<Item> _itemOf(RowView row, const EntryColumns& columns);
    static double _changeOf(RowView row, const EntryColumns& columns);
    // Entry `k` of `block`, or its change alone.
    Item _itemAt(const Block& block, std::size_t k) const;
    double _changeAt(const Block& block, std::size_t k) const;
    // The first block whose last place is not before `place`; _blocks.size() when none is.
    std::size_t _blockFor(Place place) const;
    // The 0-based offset of the first entry of `block` not before `place`.
    std::size_t _offsetIn(const Block& block, Place place) const;
    // Where the entry at `place` lies, when there is one.
    struct Location {
        std::size_t block;
        std::size_t offset;
    };
    std::optional<Location> _locate(Place place) const;
    // The entries of block `index` to change: its own, and not shared.
    std::vector<Item>& _editable(std::size_t index);
    // The sum of the blocks before block `index`.
    const DecimalSum& _sumBefore(std::size_t index) const;

    std::shared_ptr<const Made> _made;
    std::vector<Block> _blocks; // in date order
    qsizetype _size = 0;
    // _sumsBefore[b]: the sum of the blocks before b, made when first asked for; none after a change.
    mutable std::vector<DecimalSum> _sumsBefore;
};

} // namespace tilvex
