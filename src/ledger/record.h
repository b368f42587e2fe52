#pragma once

#include <QString>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tilvex {

// The two entry types, stored in `type` and compared as whole texts, letter case included.
namespace type_labels {
inline constexpr std::string_view CashIn = "Cash In";
inline constexpr std::string_view CashOut = "Cash Out";
// For display and for building records.
inline QString text(std::string_view label)
{
    return QString::fromLatin1(label.data(), qsizetype(label.size()));
}
} // namespace type_labels

enum class ValueKind : std::uint8_t { Null, Integer, Real, Text };

// One value of a row, as SQLite gave it. It is a view: its text points into
// the row storage and lives only as long as the Row or RowList it came from,
// so keep the Row, not the ValueView, when a value must outlive a statement.
class ValueView {
public:
    ValueView() = default;
    static ValueView integer(qint64 value);
    static ValueView real(double value);
    static ValueView text(std::string_view utf8);

    ValueKind kind() const { return _kind; }
    bool isNull() const { return _kind == ValueKind::Null; }
    bool isText() const { return _kind == ValueKind::Text; }
    bool isInteger() const { return _kind == ValueKind::Integer; }

    // The integer, or 0 when the value is not an integer.
    qint64 toInteger() const { return _kind == ValueKind::Integer ? _number.integer : 0; }
    // An integer counts as its floating-point value; anything else not a number is 0.
    double toDouble() const;
    // The UTF-8 bytes of a text; empty for anything else.
    std::string_view utf8() const { return _text; }
    // The text for display; empty for anything else.
    QString toString() const;
    // Does this text equal `label` exactly (letter case included)?
    bool equals(std::string_view label) const { return _kind == ValueKind::Text && _text == label; }

    QVariant toVariant() const;

private:
    ValueKind _kind = ValueKind::Null;
    union {
        qint64 integer;
        double real;
    } _number{0};
    std::string_view _text;
};

class RowBlock;

// A non-owning handle to one row; valid while the Row or RowList that produced it lives.
// Hot loops use it to avoid reference counting per row.
class RowView {
public:
    RowView() = default;
    RowView(const RowBlock* block, const std::byte* record)
        : _block(block)
        , _record(record)
    {
    }

    // The value under a column name; a null value when the row has no such key.
    ValueView operator[](std::string_view column) const;
    // The value of column `index` (0-based, as RowList::column() returns it).
    ValueView at(int index) const;
    // 0-based index of a column, or -1 when the row has no such key.
    int column(std::string_view name) const;
    bool contains(std::string_view column) const;
    // A record with no keys (the failure result of a lookup).
    bool isEmpty() const;
    // Identity of the stored row: two views of the same row share it.
    const std::byte* record() const { return _record; }

protected:
    const RowBlock* _block = nullptr;
    const std::byte* _record = nullptr;
};

// A read-only key/value record keyed by column name, e.g. row["amount"].
// Copies share the storage of the query result the row came from.
// It does not convert to a RowView, which would keep the record but not its
// storage; view() hands one out explicitly, and never from a temporary Row.
class Row : private RowView {
public:
    Row() = default;
    // `owner` keeps the storage of `record` alive.
    Row(std::shared_ptr<const void> owner, const RowBlock* block, const std::byte* record)
        : RowView(block, record)
        , _owner(std::move(owner))
    {
    }

    using RowView::at;
    using RowView::column;
    using RowView::contains;
    using RowView::isEmpty;
    using RowView::operator[];
    using RowView::record;

    // A non-owning handle to this row, valid while this Row (or a copy) lives.
    const RowView& view() const& { return *this; }
    const RowView& view() const&& = delete;

    // A new record from key/value pairs, in order. QVariant kinds map to values:
    // integers → Integer, floating point → Real, strings → Text, an invalid QVariant → Null.
    static Row fromPairs(std::initializer_list<std::pair<std::string_view, QVariant>> pairs);

private:
    friend class RowList;
    std::shared_ptr<const void> _owner;
};

// Keys that sort as `value` does, for RowList::sortedByKey: signed integers,
// and doubles with NaN above every number.
quint64 orderKey(qint64 value);
quint64 orderKey(double value);

// A record with its sort key; radixSort orders them by key, stably.
struct KeyedRecord {
    quint64 key;
    const std::byte* record;
};
void radixSort(std::vector<KeyedRecord>& keyed);

// An immutable list of rows from one query result. Copies, filtered lists and
// reordered lists share the rows: only the order (a vector of handles) is new.
// A list may also hold rows made later with the same columns (inserted(),
// replaced()); it keeps their storage alive too. Lists may be read on any
// thread; each list is changed only by making a new one.
class RowList {
public:
    RowList() = default;
    RowList(std::shared_ptr<const RowBlock> block, std::vector<const std::byte*> records);

    qsizetype size() const { return qsizetype(_count); }
    bool isEmpty() const { return size() == 0; }
    // Row i (0-based). Like view() and begin(), only on a list that lives on:
    // what they give points into the list's storage.
    Row operator[](qsizetype i) const& { return Row(_owners, _block, records()[std::size_t(i)]); }
    Row operator[](qsizetype i) const&& = delete;
    // A non-owning handle to row i, valid while this list (or a copy) lives.
    RowView view(qsizetype i) const& { return RowView(_block, records()[std::size_t(i)]); }
    RowView view(qsizetype i) const&& = delete;
    // 0-based column index for hot loops (RowView::at), or -1 when the rows have no such key.
    int column(std::string_view name) const;
    // Whether `row` has exactly this list's columns, in the same order; only
    // such rows can join the list. An empty list without columns takes none.
    bool takes(const Row& row) const;

    // New lists with one row more, one fewer, or one exchanged; `position` is
    // 0-based (up to size() for inserted). `row` must pass takes(). A row
    // added in front, or taken from either end, costs no copy of the order
    // (most of the time, for one added in front).
    RowList inserted(qsizetype position, const Row& row) const;
    RowList removed(qsizetype position) const;
    RowList replaced(qsizetype position, const Row& row) const;

    template<typename Pred> RowList filtered(Pred keep) const
    {
        std::vector<const std::byte*> out;
        for (const std::byte* r : records())
            if (keep(RowView(_block, r)))
                out.push_back(r);
        return _withRecords(std::move(out));
    }
    RowList reversed() const&;
    RowList reversed() &&;
    // The rows of `parts` one after another, in one list. The parts are
    // results of queries with the same columns.
    static RowList joined(std::span<const RowList> parts);
    // The first `count` rows (all when there are fewer).
    RowList first(qsizetype count) const;
    // A stable sort: rows that compare equal keep their order.
    template<typename Less> RowList sorted(Less less) const
    {
        std::vector<const std::byte*> out(records().begin(), records().end());
        std::stable_sort(out.begin(), out.end(), [&](const std::byte* a, const std::byte* b) {
            return less(RowView(_block, a), RowView(_block, b));
        });
        return _withRecords(std::move(out));
    }

    // A stable sort by an unsigned 64-bit key that `key(RowView)` computes once
    // per row (see orderKey): ascending keys, rows with equal keys in their order.
    // A radix sort: it costs a few passes over the keys, not log n comparisons.
    template<typename KeyOf> RowList sortedByKey(KeyOf key) const
    {
        std::vector<KeyedRecord> keyed;
        keyed.reserve(records().size());
        for (const std::byte* r : records())
            keyed.push_back({key(RowView(_block, r)), r});
        radixSort(keyed);
        std::vector<const std::byte*> out;
        out.reserve(keyed.size());
        for (const KeyedRecord& entry : keyed)
            out.push_back(entry.record);
        return _withRecords(std::move(out));
    }

    class const_iterator {
    public:
        using value_type = RowView;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const RowBlock* b, const std::byte* const* p)
            : _b(b)
            , _p(p)
        {
        }
        RowView operator*() const { return RowView(_b, *_p); }
        const_iterator& operator++()
        {
            ++_p;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto t = *this;
            ++_p;
            return t;
        }
        bool operator==(const_iterator o) const { return _p == o._p; }

    private:
        const RowBlock* _b = nullptr;
        const std::byte* const* _p = nullptr;
    };
    const_iterator begin() const& { return {_block, records().data()}; }
    const_iterator begin() const&& = delete;
    const_iterator end() const { return {_block, records().data() + records().size()}; }

private:
    // Handles of rows, shared by lists made from one another. Each list sees
    // its own stretch of them. The slots before `front` are free: the list
    // whose stretch starts at `front` may claim the one before it for a row
    // added in front, so no stretch a list sees ever changes.
    struct Slots {
        Slots(std::vector<const std::byte*> handles, std::size_t front)
            : handles(std::move(handles))
            , front(front)
        {
        }
        std::vector<const std::byte*> handles;
        std::atomic<std::size_t> front;
    };
    // What keeps the rows alive: the query result's storage, then that of rows added later.
    using Owners = std::vector<std::shared_ptr<const void>>;

    std::span<const std::byte* const> records() const
    {
        return _slots ? std::span<const std::byte* const>(_slots->handles).subspan(_begin, _count)
                      : std::span<const std::byte* const>();
    }
    // A list of the same storage in another order; `front` slots before it stay free.
    RowList _withRecords(std::vector<const std::byte*> records, std::size_t front = 0) const;
    // This list's stretch of slots from `begin`, `count` long, keeping the rows `owners` keeps alive.
    RowList _withStretch(std::size_t begin, std::size_t count, std::shared_ptr<const Owners> owners) const;
    // Owners of this list's rows and of `added`.
    std::shared_ptr<const Owners> _ownersWith(const Row& added) const;

    // The layout of every row: all rows of a list have the same columns.
    const RowBlock* _block = nullptr;
    std::shared_ptr<Slots> _slots;
    std::size_t _begin = 0;
    std::size_t _count = 0;
    std::shared_ptr<const Owners> _owners;
};

// Collects the rows of one query. Rows are stored compactly: per row a fixed
// record of kind bytes and 8-byte slots; texts as length-prefixed UTF-8 in
// large chunks that never move, so handles stay valid while rows are added.
// Columns are 0-based, in the order given; values go to the row begun last.
class RowBlockBuilder {
public:
    explicit RowBlockBuilder(std::vector<std::string> columns);
    ~RowBlockBuilder();

    void beginRow();
    void setInteger(int column, qint64 value);
    void setReal(int column, double value);
    void setText(int column, std::string_view utf8);
    // Columns not set in a row are Null.

    RowList finish();

private:
    void _checkSlot(int column) const;

    std::shared_ptr<RowBlock> _block;
    std::size_t _rowCount = 0;
    std::byte* _current = nullptr;
};

} // namespace tilvex
