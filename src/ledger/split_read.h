#pragma once

#include "record.h"
#include "sqlite_support.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <stop_token>

struct sqlite3;

// Reading the entries of a long table on several threads at once, or span by span.
namespace tilvex::split_read {

// At most this many threads read one table.
inline constexpr unsigned MaxParts = 4;

// The entries of one profile, or of all without an id, in ascending id, as the
// plain query "SELECT * FROM transactions [WHERE profileId = ?]" gives them.
//
// The read runs in one read transaction on `db`. With `threads` above 1 a long
// table is split by id into up to that many parts: `db` reads the first, and
// workers read the others side by side on read-only connections of their own
// to the same file. The transaction holds the file's shared lock from the
// first read to the last part, so every part shows the same moment of the
// ledger. A part a worker cannot read is read on `db`; a connection already in
// a transaction, or a table too short to split, is read in one part.
//
// On failure gives nothing and keeps the reason in `failure`. Once `stop` is
// requested every connection's statement is interrupted within a few thousand
// steps, and the read fails soon after, letting go of the shared lock.
std::optional<RowList> entries(sqlite3* db, std::optional<qint64> profileId, unsigned threads, sqlite::Failure& failure,
                               std::stop_token stop = {});

// How a read in spans ended.
enum class Ended { Done, Stopped };
// Takes the rows of one span and how far the read has come (0 to 1); gives false to stop.
using SpanReceiver = std::function<bool(const RowList& rows, double done)>;

// Reads a table span by span of `idsPerSpan` ids, from the lowest id it holds to
// the highest: `sql` selects the rows of one span, its first and last id bound
// as ?1 and ?2. Each span is read in a read transaction of its own and handed to
// `part` on the calling thread, while the next span is read on a thread of its
// own (with `db`, one thread at a time: `part` must not use it), which is
// stopped and joined before this returns, also when `part` stops. An empty table
// hands over one empty span. On failure gives nothing and keeps the reason in `failure`.
std::optional<Ended> inSpans(sqlite3* db, const QByteArray& sql, qint64 idsPerSpan, const SpanReceiver& part,
                             sqlite::Failure& failure);

} // namespace tilvex::split_read
