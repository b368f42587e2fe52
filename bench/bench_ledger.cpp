// Loading a million-entry profile through DatabaseHelper::getTransactions,
// against a bare SQLite scan of the same SELECT, and the memory the loaded
// rows hold.

#include "bench_support.h"

#include <QCoreApplication>
#include <QDateTime>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace tilvex;
using namespace tilvex::bench;

namespace {

// Minor page faults of the process so far: fresh memory that the rows touch
// for the first time, which costs more than the copying itself on some machines.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    const QDateTime now(QDate(2025, 4, 5), QTime(21, 7), Qt::LocalTime);
    std::printf("Seeding %d entries...\n", MillionRows);
    std::fflush(stdout);
    SeededLedger ledger(MillionRows, now);
    DatabaseHelper& db = ledger.db();
    const qint64 profile = ledger.mainProfileId();

    // Memory: what a list holds while it lives, measured on the first one,
    // before any storage of an earlier result is kept for reuse.
    double heldBytes = 0;
    qsizetype heldRows = 0;
    {
        const std::size_t before = heapBytes();
        const RowList held = db.getTransactions(profile);
        heldBytes = double(heapBytes()) - double(before);
        heldRows = held.size();
    }
    const double bytesPerRow = heldBytes / double(heldRows);

    // Warm the page cache with one untimed pass, then alternate the two so
    // that neither is favoured by what the other left in the caches.
    bareScanSeconds(db, profile);
    constexpr int Runs = 4;
    double load = 1e300, scan = 1e300;
    qsizetype rows = 0;
    long faults = 0;
    for (int run = 0; run < Runs; ++run) {
        const long faultsBefore = minorFaults();
        // Each list is released at once; the next load reuses its storage, as a reload does.
        const double seconds = bestSeconds(1, [&] { rows = db.getTransactions(profile).size(); });
        if (seconds < load) {
            load = seconds;
            faults = minorFaults() - faultsBefore;
        }
        scan = std::min(scan, bareScanSeconds(db, profile));
    }
    if (rows != MillionRows) {
        std::printf("getTransactions returned %lld rows, expected %d\n", static_cast<long long>(rows), MillionRows);
        return 1;
    }

    std::printf("getTransactions (materialised): %.3f s for %lld rows\n", load, static_cast<long long>(heldRows));
    std::printf("bare sqlite3_step scan:         %.3f s\n", scan);
    std::printf("rows held: %.1f MB; minor page faults during the best load: %ld\n", heldBytes / (1024.0 * 1024.0),
                faults);
    report("load_vs_scan", load / scan, 2.0);
    report("row_bytes", bytesPerRow, 150);
    return 0;
}
