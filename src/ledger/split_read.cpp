#include "split_read.h"

#include <sqlite3.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace tilvex::split_read {

namespace {

using sqlite::Statement;

#if defined(__x86_64__)
__attribute__((target("avx"))) void zeroUpperVectorHalves()
{
    _mm256_zeroupper();
}
#endif

// Qt's start-up and drawing can leave the upper halves of the AVX registers in
// use, and glibc's AVX-512 copy routines never clear them; until something
// does, every SSE instruction pays a transition penalty, which made reading a
// million rows after the first frame about a third slower than the same read
// in a fresh process. One vzeroupper before a long read clears that state. A
// no-op where AVX is missing; threads of their own start clean.
void clearVectorUpperState()
{
#if defined(__x86_64__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        zeroUpperVectorHalves();
#endif
}

// Consecutive ids, both ends included; by default every id there can be.
struct IdSpan {
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();

    bool isWhole() const
    {
        return first == std::numeric_limits<qint64>::min() && last == std::numeric_limits<qint64>::max();
    }
};

// Fewer ids than this in a part, and a thread costs more than it saves.
constexpr qint64 IdsPerPart = 50'000;

// Up to `threads` consecutive spans of ids that together cover every id, split
// evenly over the ids from `lowest` to `highest` that the table holds.
std::vector<IdSpan> partsOf(const ValueView& lowest, const ValueView& highest, unsigned threads)
{
    if (!lowest.isInteger() || !highest.isInteger()) // an empty table
        return {IdSpan{}};
    // Unsigned, so that the width is exact even when the ids cross zero.
    const auto low = quint64(lowest.toInteger());
    const quint64 width = quint64(highest.toInteger()) - low;
    const auto count = std::clamp<quint64>(width / IdsPerPart, 1, threads);
    std::vector<IdSpan> spans(count);
    for (quint64 i = 1; i < count; ++i) {
        const auto boundary = qint64(low + width / count * i);
        spans[i - 1].last = boundary;
        spans[i].first = boundary + 1;
    }
    return spans;
}

// The entries of one profile, or of all, whose ids lie in `span`; a table read
// whole is read by the plain query.
const char* entriesSql(std::optional<qint64> profileId, IdSpan span)
{
    if (span.isWhole())
        return profileId ? "SELECT * FROM transactions WHERE profileId = ?" : "SELECT * FROM transactions";
    return profileId ? "SELECT * FROM transactions WHERE profileId = ?1 AND id BETWEEN ?2 AND ?3"
                     : "SELECT * FROM transactions WHERE id BETWEEN ?2 AND ?3";
}

// Binds the parameters of entriesSql.
void bindEntries(Statement& select, std::optional<qint64> profileId, IdSpan span)
{
    if (profileId)
        select.bind(1, *profileId);
    if (!span.isWhole()) {
        select.bind(2, span.first);
        select.bind(3, span.last);
    }
}

// One part read on a worker's own read-only connection; nothing when it could
// not be read there, and the caller reads it itself.
std::optional<RowList> readApart(const QString& path, std::optional<qint64> profileId, IdSpan span,
                                 std::stop_token stop)
{
    sqlite::Connection connection;
    if (connection.open(path, SQLITE_OPEN_READONLY))
        return std::nullopt;
    const sqlite::StopWatch watch(connection.handle(), std::move(stop));
    // The caller's transaction keeps writers from committing. One that waits to
    // commit already refuses new readers, and waiting for it here would only
    // wait for the caller's own transaction to end.
    sqlite3_busy_timeout(connection.handle(), 0);
    sqlite::keepSmallCache(connection.handle());
    Statement select(connection.handle(), entriesSql(profileId, span));
    bindEntries(select, profileId, span);
    return select.rows();
}

} // namespace

std::optional<RowList> entries(sqlite3* db, std::optional<qint64> profileId, unsigned threads, sqlite::Failure& failure,
                               std::stop_token stop)
{
    clearVectorUpperState();
    const sqlite::StopWatch watch(db, stop);
    const sqlite::ReadTransaction transaction(db);
    const QString path = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    std::vector<IdSpan> spans = {IdSpan{}};
    if (threads > 1 && transaction.began() && !path.isEmpty()) {
        Statement ends(db, "SELECT (SELECT min(id) FROM transactions), (SELECT max(id) FROM transactions)");
        const std::optional<RowList> bounds = failure.rowsOf(ends);
        if (!bounds)
            return std::nullopt;
        spans = partsOf(bounds->view(0).at(0), bounds->view(0).at(1), std::min(threads, MaxParts));
    }

    // The first part is read here while workers read the others.
    std::vector<std::future<std::optional<RowList>>> workers;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        try {
            workers.push_back(std::async(std::launch::async, readApart, path, profileId, spans[i], stop));
        } catch (const std::system_error&) {
            workers.emplace_back(); // no thread to be had: read here too
        }
    }
    std::vector<RowList> parts;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        std::optional<RowList> rows = i > 0 && workers[i - 1].valid() ? workers[i - 1].get() : std::nullopt;
        if (!rows && stop.stop_requested()) {
            failure.reason = QStringLiteral("interrupted");
            return std::nullopt;
        }
        if (!rows) {
            Statement select(db, entriesSql(profileId, spans[i]));
            bindEntries(select, profileId, spans[i]);
            if (!(rows = failure.rowsOf(select)))
                return std::nullopt;
        }
        parts.push_back(std::move(*rows));
    }
    return RowList::joined(parts);
}

namespace {

// One span of a read in spans: its entries up to id `last`, or why they could not be read.
struct Part {
    qint64 last = 0;
    std::optional<RowList> rows;
    sqlite::Failure failure;
};

// Reads one span with `read` on a thread of its own, which it owns: taking the
// part joins the thread; going before that stops the read (its statement is
// interrupted) and joins the thread. Without a thread to be had, the span is
// read at once on the calling thread.
class ReadAhead {
public:
    using Read = std::function<Part(qint64 first, std::stop_token stop)>;

    ReadAhead(const Read& read, qint64 first)
    {
        try {
            _thread = std::jthread(
                [this, &read, first](std::stop_token stop) { _part = read(first, std::move(stop)); });
        } catch (const std::system_error&) {
            _part = read(first, {});
        }
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    Part take()
    {
        if (_thread.joinable())
            _thread.join();
        return std::move(_part);
    }

private:
    Part _part;           // written by the thread, read after the join
    std::jthread _thread; // goes first, stopped and joined
};

} // namespace

std::optional<Ended> inSpans(sqlite3* db, const QByteArray& sql, qint64 idsPerSpan, const SpanReceiver& part,
                             sqlite::Failure& failure)
{
    // The ends of the whole table: the rowid's, found in its b-tree at once
    // (the profile's own would need a scan, as long as the read it spares).
    // Each in a query of its own: min and max in one query scan the whole
    // table, under a read lock that holds up a save as long.
    // Finalized before the first part, which would otherwise share its transaction.
    const std::optional<RowList> bounds = [&] {
        Statement ends(db, "SELECT (SELECT min(id) FROM transactions), (SELECT max(id) FROM transactions)");
        return failure.rowsOf(ends);
    }();
    if (!bounds)
        return std::nullopt;
    const ValueView lowest = bounds->view(0).at(0);
    const ValueView highest = bounds->view(0).at(1);
    if (!lowest.isInteger() || !highest.isInteger()) // no entries at all
        return part(RowList(), 1.0) ? Ended::Done : Ended::Stopped;
    const qint64 low = lowest.toInteger();
    const qint64 high = highest.toInteger();
    const double width = double(high) - double(low) + 1;

    const ReadAhead::Read read = [db, &sql, high, idsPerSpan](qint64 first, const std::stop_token& stop) {
        Part result;
        result.last = high - first < idsPerSpan ? high : first + idsPerSpan - 1;
        const sqlite::StopWatch watch(db, stop);
        // Finalized before the part is handed over, which ends its read transaction:
        // the receiver's work holds no lock.
        Statement select(db, sql.constData());
        select.bind(1, first);
        select.bind(2, result.last);
        result.rows = result.failure.rowsOf(select);
        return result;
    };
    // The next part is read on a thread of its own while the receiver takes the current
    // one, so that reading costs the export next to no time. The connection is used by
    // one thread at a time all the same: the receiver never touches it, and the next read
    // starts once the last has ended. A read still running when the receiver stops is
    // stopped and joined on the way out.
    auto next = std::make_unique<ReadAhead>(read, low);
    for (;;) {
        const Part current = next->take();
        if (!current.rows) {
            failure = current.failure;
            return std::nullopt;
        }
        if (current.last != high)
            next = std::make_unique<ReadAhead>(read, current.last + 1);
        if (!part(*current.rows, (double(current.last) - double(low) + 1) / width))
            return Ended::Stopped;
        if (current.last == high)
            return Ended::Done;
    }
}

} // namespace tilvex::split_read
