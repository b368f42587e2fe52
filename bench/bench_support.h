#pragma once

// Shared by the benchmark programs: a seeded million-entry ledger, the bare
// SQLite scan that every figure is compared with, timing, memory, and the
// BENCH output line.

#include "database_helper.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tilvex::bench {

constexpr int MillionRows = 1'000'000;

// A ledger in a temporary folder, seeded inside one explicit transaction
// (a million single-statement commits would take hours).
class SeededLedger {
public:
    // `rows` entries in profile `mainProfileId` (the "Default" profile), dated over
    // the three years before `now`, plus `smallProfiles` profiles of 20 entries.
    // The file lies in `documentsFolder`, or in a temporary folder of its own.
    SeededLedger(int rows, const QDateTime& now, int smallProfiles = 0, const QString& documentsFolder = {});
    DatabaseHelper& db() { return *_db; }
    qint64 mainProfileId() const { return _mainProfileId; }
    // The profiles of 20 entries, in the order they were made.
    const QList<qint64>& smallProfileIds() const { return _smallProfileIds; }
    QString folder() const { return _folder; }

private:
    QTemporaryDir _dir;
    QString _folder;
    std::unique_ptr<DatabaseHelper> _db;
    qint64 _mainProfileId = 0;
    QList<qint64> _smallProfileIds;
};

// "SELECT * FROM transactions WHERE profileId = ?" stepped to the end on the
// helper's own connection, reading every column and keeping nothing. Seconds.
double bareScanSeconds(DatabaseHelper& db, qint64 profileId);

// The best of `repeats` runs of `work`, in seconds.
double bestSeconds(int repeats, const std::function<void()>& work);

// Turns the calling thread's event loop until `done` answers true, sleeping
// while no event is due rather than spinning a core that a worker may need.
// False when `limit` passed first.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::minutes(2));

// The middle value (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

// Bytes the heap holds right now (malloc'ed plus mmap'ed).
std::size_t heapBytes();

// The figure of `field` (as "VmHWM:") in /proc/PID/status, of process `pid` or, by default,
// of this one: KiB for the memory fields. -1 when the file or the line is not there.
long long statusKiB(const char* field, qint64 pid = 0);

// Prints "BENCH <name> <value> target <= <limit>".
void report(const char* name, double value, double limit);

} // namespace tilvex::bench
