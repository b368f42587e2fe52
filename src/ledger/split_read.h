#pragma once

#include "record.h"
#include "sqlite_support.h"

#include <optional>
#include <stop_token>

struct sqlite3;

// Reading the entries of a long table on several threads at once.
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

} // namespace tilvex::split_read
