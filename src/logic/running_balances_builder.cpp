// How the balances of a whole list are made: in a few passes over the list on
// a few threads, with four bytes an entry besides the list while they are made
// and four bytes an entry kept.
//   1. Each entry's date is read into a key, its minute counted from the first
//      minute a date can have, and the totals are counted.
//   2. The keys are counted in buckets of equal spans of minutes.
//   3. Each entry goes to its bucket's place in the date order, its change to
//      the sum of the block its bucket falls in (blocks are runs of whole buckets).
//   4. The entries of each bucket are sorted by key, those of one minute in the
//      order they were stored.
//   5. Each block notes its last entry, and its sum is made of the threads' sums.
// Only the third pass reads the entries in the order of their dates, and it
// writes four bytes each: the rows are read in the order they lie in.

#include "running_balances.h"
#include "running_balances_made.h"

#include "entry_filter.h"
#include "timestamp_text.h"

#include <algorithm>
#include <bit>
#include <thread>

#include <sched.h>

namespace tilvex {

namespace {

// A dated entry's minute counted from 0001-01-01 00:00, the first a date can have.
using Key = quint32;
// An entry without a key: its date cannot be read, or lies past what a key holds
// (from the year 8167), and is counted in afterwards.
constexpr Key NoKey = 0xffff'ffff;
// A bucket whose entries fill blocks of their own.
constexpr quint32 NoBlock = 0xffff'ffff;

const qint64 FirstMinute = CivilMinute{1, 1, 1, 0, 0}.minutesSinceEpoch();

// Lists from this long are read on several threads, at most this many.
constexpr qsizetype SharedFrom = 65'536;
constexpr std::size_t MostThreads = 8;
// About this many entries a bucket, and at most this many buckets.
constexpr std::size_t EntriesPerBucket = 64;
constexpr std::size_t MostBuckets = std::size_t(1) << 14;

std::size_t threadsFor(qsizetype rows)
{
    if (rows < SharedFrom)
        return 1;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return std::clamp<std::size_t>(std::size_t(count), 1, MostThreads);
}

// Runs `work(share, first, end)` for `shares` consecutive stretches of [0, count), side by side.
template<typename Work> void inShares(std::size_t shares, std::size_t count, const Work& work)
{
    std::vector<std::jthread> threads;
    for (std::size_t share = 1; share < shares; ++share)
        threads.emplace_back(
            [&work, share, shares, count] { work(share, count * share / shares, count * (share + 1) / shares); });
    work(std::size_t(0), std::size_t(0), count / shares);
}

} // namespace

class RunningBalances::Builder {
public:
    Builder(const RowList& rows, const std::stop_token& stop)
        : _rows(rows)
        , _columns(rows)
        , _stop(stop)
        , _shares(threadsFor(rows.size()))
        , _descending(rows.size() > 1 && _idOf(0) > _idOf(rows.size() - 1))
    {
    }

    // Passes 1 to 5; nothing when stopped, or when the rows are in neither
    // ascending nor descending id (then unordered()).
    std::optional<RunningBalances> balances(EntryTotals* totals);
    bool unordered() const { return _unordered; }

private:
    // What one thread finds in its stretch of the list. A cache line each: they are written side by side.
    struct alignas(64) Share {
        EntryTotals totals;
        std::vector<qsizetype> pastKeys; // rows of entries dated past what a key holds
        Key least = NoKey;
        Key most = 0;
        std::size_t keyed = 0;
        bool ordered = true; // its ids run the way of the whole list
        qint64 firstId = 0;
        qint64 lastId = 0;
        std::vector<quint32> cursors; // per bucket: first its count, then where its next entry goes
        std::vector<DecimalSum> sums; // per block
    };

    qint64 _idOf(qsizetype row) const { return _rows.view(row).at(_columns.id).toInteger(); }
    qsizetype _rowOfRank(std::size_t rank) const
    {
        return _descending ? _rows.size() - 1 - qsizetype(rank) : qsizetype(rank);
    }
    std::size_t _bucketOf(Key key) const { return std::size_t(key - _least) >> _shift; }

    bool _readKeys();
    void _countBuckets();
    void _layBlocks();
    void _placeEntries();
    void _sortBuckets();
    void _finishBlocks();

    const RowList& _rows;
    const EntryColumns _columns;
    const std::stop_token& _stop;
    std::vector<Share> _shares;
    const bool _descending;
    bool _unordered = false;

    std::unique_ptr<Key[]> _keys; // by rank, the entries in ascending id
    std::size_t _keyed = 0;
    Key _least = 0;
    int _shift = 0;
    std::vector<quint32> _bucketStarts; // where each bucket begins in the date order, and the end
    std::vector<quint32> _blockOfBucket;
    std::unique_ptr<quint32[]> _order;
    std::vector<Block> _blocks;
    std::vector<char> _cut; // per block: cut from a bucket too large for one block
};

bool RunningBalances::Builder::_readKeys()
{
    const std::size_t count = std::size_t(_rows.size());
    _keys = std::make_unique_for_overwrite<Key[]>(count);
    inShares(_shares.size(), count, [this, count](std::size_t s, std::size_t first, std::size_t end) {
        Share& share = _shares[s];
        if (first == end)
            return;
        share.firstId = share.lastId = _idOf(qsizetype(first));
        for (std::size_t i = first; i < end; ++i) {
            if ((i & 0x3fff) == 0 && _stop.stop_requested())
                return;
            const RowView row = _rows.view(qsizetype(i));
            const qint64 id = row.at(_columns.id).toInteger();
            if (i != first && (_descending ? id >= share.lastId : id <= share.lastId))
                share.ordered = false;
            share.lastId = id;
            share.totals.count(row, _columns.type, _columns.amount);
            Key key = NoKey;
            if (const std::optional<CivilMinute> when = timestamp_text::read(row.at(_columns.date).utf8())) {
                const qint64 minute = when->minutesSinceEpoch() - FirstMinute;
                if (minute < qint64(NoKey)) {
                    key = Key(minute);
                    share.least = std::min(share.least, key);
                    share.most = std::max(share.most, key);
                    ++share.keyed;
                } else {
                    share.pastKeys.push_back(qsizetype(i));
                }
            }
            _keys[_descending ? count - 1 - i : i] = key;
        }
    });
    if (_stop.stop_requested())
        return false;
    for (std::size_t s = 0; s < _shares.size(); ++s) {
        const Share& share = _shares[s];
        const bool follows = s == 0
                             || (_descending ? share.firstId < _shares[s - 1].lastId
                                             : share.firstId > _shares[s - 1].lastId);
        if (!share.ordered || !follows) {
            _unordered = true;
            return false;
        }
        _keyed += share.keyed;
    }
    return true;
}

void RunningBalances::Builder::_countBuckets()
{
    Key most = 0;
    _least = NoKey;
    for (const Share& share : _shares) {
        _least = std::min(_least, share.least);
        most = std::max(most, share.most);
    }
    const std::size_t buckets = std::clamp<std::size_t>(std::bit_ceil(_keyed / EntriesPerBucket), 1, MostBuckets);
    while ((quint64(most - _least) >> _shift) >= buckets)
        ++_shift;
    inShares(_shares.size(), std::size_t(_rows.size()),
             [this, buckets](std::size_t s, std::size_t first, std::size_t end) {
                 std::vector<quint32>& counts = _shares[s].cursors;
                 counts.assign(buckets, 0);
                 for (std::size_t rank = first; rank < end; ++rank)
                     if (_keys[rank] != NoKey)
                         ++counts[_bucketOf(_keys[rank])];
             });
    // Each share's entries of a bucket go after those of the shares before it: the bucket stays in rank order.
    _bucketStarts.resize(buckets + 1);
    quint32 at = 0;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        _bucketStarts[bucket] = at;
        for (Share& share : _shares)
            at += std::exchange(share.cursors[bucket], at);
    }
    _bucketStarts[buckets] = at;
}

void RunningBalances::Builder::_layBlocks()
{
    const std::size_t buckets = _bucketStarts.size() - 1;
    _blockOfBucket.assign(buckets, NoBlock);
    bool open = false;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const quint32 first = _bucketStarts[bucket];
        const quint32 size = _bucketStarts[bucket + 1] - first;
        if (size == 0)
            continue;
        if (size > BlockSize) {
            open = false;
            for (quint32 offset = 0; offset < size; offset += quint32(BlockSize)) {
                Block& block = _blocks.emplace_back();
                block.first = first + offset;
                block.count = std::min(quint32(BlockSize), size - offset);
                _cut.push_back(true);
            }
            continue;
        }
        if (!open) {
            _blocks.emplace_back().first = first;
            _cut.push_back(false);
            open = true;
        }
        _blockOfBucket[bucket] = quint32(_blocks.size() - 1);
        _blocks.back().count += size;
        open = _blocks.back().count < BlockSize;
    }
}

void RunningBalances::Builder::_placeEntries()
{
    _order = std::make_unique_for_overwrite<quint32[]>(_keyed);
    inShares(_shares.size(), std::size_t(_rows.size()), [this](std::size_t s, std::size_t first, std::size_t end) {
        Share& share = _shares[s];
        share.sums.resize(_blocks.size());
        for (std::size_t rank = first; rank < end; ++rank) {
            const Key key = _keys[rank];
            if (key == NoKey)
                continue;
            const std::size_t bucket = _bucketOf(key);
            _order[share.cursors[bucket]++] = quint32(rank);
            if (const quint32 block = _blockOfBucket[bucket]; block != NoBlock)
                share.sums[block].add(_changeOf(_rows.view(_rowOfRank(rank)), _columns));
        }
        share.cursors = {};
    });
}

void RunningBalances::Builder::_sortBuckets()
{
    if (_shift == 0)
        return; // a bucket a minute: each is in rank order already
    const std::size_t buckets = _bucketStarts.size() - 1;
    // Each thread takes the buckets that begin in its stretch of the date order.
    inShares(_shares.size(), _keyed, [this, buckets](std::size_t, std::size_t first, std::size_t end) {
        const auto bucketAt = [this](std::size_t position) {
            return std::size_t(std::lower_bound(_bucketStarts.begin(), _bucketStarts.end() - 1, quint32(position))
                               - _bucketStarts.begin());
        };
        std::vector<quint64> keyed; // key, then rank
        for (std::size_t bucket = bucketAt(first); bucket < buckets && _bucketStarts[bucket] < end; ++bucket) {
            const std::size_t from = _bucketStarts[bucket];
            const std::size_t to = _bucketStarts[bucket + 1];
            if (to - from < 2)
                continue;
            keyed.clear();
            for (std::size_t at = from; at < to; ++at)
                keyed.push_back(quint64(_keys[_order[at]]) << 32 | _order[at]);
            if (std::is_sorted(keyed.begin(), keyed.end()))
                continue;
            std::sort(keyed.begin(), keyed.end());
            for (std::size_t at = from; at < to; ++at)
                _order[at] = quint32(keyed[at - from]);
        }
    });
}

void RunningBalances::Builder::_finishBlocks()
{
    inShares(_shares.size(), _blocks.size(), [this](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t b = first; b < end; ++b) {
            Block& block = _blocks[b];
            if (_cut[b]) {
                for (quint32 at = block.first; at < block.first + block.count; ++at)
                    block.sum.add(_changeOf(_rows.view(_rowOfRank(_order[at])), _columns));
            } else {
                for (const Share& share : _shares)
                    block.sum += share.sums[b];
            }
            const quint32 last = _order[block.first + block.count - 1];
            block.last = {qint64(_keys[last]) + FirstMinute, _idOf(_rowOfRank(last))};
        }
    });
}

std::optional<RunningBalances> RunningBalances::Builder::balances(EntryTotals* totals)
{
    if (!_readKeys())
        return std::nullopt;
    if (totals) {
        *totals = {};
        for (const Share& share : _shares) {
            totals->cashIn += share.totals.cashIn;
            totals->cashOut += share.totals.cashOut;
        }
    }
    RunningBalances balances;
    if (_keyed > 0) {
        _countBuckets();
        _layBlocks();
        _placeEntries();
        if (_stop.stop_requested())
            return std::nullopt;
        _sortBuckets();
        _finishBlocks();
        if (_stop.stop_requested())
            return std::nullopt;
        auto made = std::make_shared<Made>();
        made->rows = _rows;
        made->columns = _columns;
        made->descending = _descending;
        made->order = std::move(_order);
        balances._made = std::move(made);
        balances._blocks = std::move(_blocks);
        balances._size = qsizetype(_keyed);
    }
    _keys.reset();
    for (const Share& share : _shares)
        for (const qsizetype row : share.pastKeys)
            balances.add(_rows.view(row), _columns);
    return balances;
}

std::optional<RunningBalances> RunningBalances::of(const RowList& rows, EntryTotals* totals,
                                                   const std::stop_token& stop)
{
    {
        Builder builder(rows, stop);
        std::optional<RunningBalances> balances = builder.balances(totals);
        if (balances || !builder.unordered())
            return balances;
    }
    // Ranked by id first.
    const int id = EntryColumns(rows).id;
    return of(rows.sortedByKey([id](RowView row) { return orderKey(row.at(id).toInteger()); }), totals, stop);
}

} // namespace tilvex
