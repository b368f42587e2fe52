/*
 * Builds the benchmarks' shared ledger and measures against it. The seeded file is filled through
 * the helper's own SQLite connection inside one transaction, then read back raw by the bare scan
 * that every figure is divided by. That scan is itself timed through bestSeconds with a single
 * run. The remaining helpers turn the event loop until a condition holds, pick medians, and read
 * heap and /proc figures for the BENCH lines.
 */
#include "bench_support.h"

#include "timestamp_text.h"

#include <malloc.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace tilvex::bench {

// Members start in declaration order, so _dir already has its path when _folder is chosen, and
// _folder is set before the lambda given to _db copies it.
SeededLedger::SeededLedger(int rows, const QDateTime& now, int smallProfiles, const QString& documentsFolder)
    : _folder(documentsFolder.isEmpty() ? _dir.path() : documentsFolder)
    , _db(std::make_unique<DatabaseHelper>([path = _folder] { return path; }))
{
    _mainProfileId = _db->getDefaultProfile()["id"].toInteger();
    for (int p = 0; p < smallProfiles; ++p)
        _smallProfileIds.append(_db->createProfile(QStringLiteral("Profile %1").arg(p + 1)).value_or(0));

    sqlite3* db = _db->database();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // One prepared statement serves every row; each call binds all five values again before
    // stepping.
    sqlite3_prepare_v2(db, "INSERT INTO transactions (type, amount, notes, date, profileId) VALUES (?, ?, ?, ?, ?)", -1,
                       &insert, nullptr);
    // A fixed seed gives every run the same dates, types and amounts.
    QRandomGenerator random(20261215);
    // Three years in minutes is 1,576,800, within int for bounded; each entry lies a whole number
    // of minutes, from 0 to 1,576,799, before now.
    const qint64 spanMinutes = 3 * 365 * 24 * 60;
    const auto addEntry = [&](qint64 profileId, int i) {
        const QDateTime when = now.addSecs(-60 * qint64(random.bounded(int(spanMinutes))));
        const QByteArray date = timestamp_text::write(when).toUtf8();
        // The number repeats every 100,000 entries, padded to five digits: entry 112345 gets
        // "Groceries #12345".
        const QByteArray notes = QStringLiteral("Groceries #%1").arg(i % 100000, 5, 10, QLatin1Char('0')).toUtf8();
        // One entry in three, on average, is "Cash Out".
        const char* type = random.bounded(3) == 0 ? "Cash Out" : "Cash In";
        sqlite3_bind_text(insert, 1, type, -1, SQLITE_STATIC);
        // Cents from 1 to 499,999, so amounts run from 0.01 to 4999.99.
        sqlite3_bind_double(insert, 2, double(random.bounded(1, 500000)) / 100.0);
        sqlite3_bind_text(insert, 3, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 5, profileId);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    for (int i = 0; i < rows; ++i)
        addEntry(_mainProfileId, i);
    for (qint64 id : std::as_const(_smallProfileIds))
        for (int i = 0; i < 20; ++i)
            addEntry(id, i);
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

double bareScanSeconds(DatabaseHelper& db, qint64 profileId)
{
    sqlite3* connection = db.database();
    return bestSeconds(1, [&] {
        // Preparing sits inside the timed work, so the figure includes it.
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(connection, "SELECT * FROM transactions WHERE profileId = ?", -1, &select, nullptr);
        sqlite3_bind_int64(select, 1, profileId);
        std::size_t sink = 0;
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(select, c)) {
                case SQLITE_INTEGER:
                    sink += std::size_t(sqlite3_column_int64(select, c));
                    break;
                case SQLITE_FLOAT:
                    sink += std::size_t(sqlite3_column_double(select, c));
                    break;
                case SQLITE_TEXT:
                    // The first byte and the length make SQLite produce each text value.
                    sink += std::size_t(sqlite3_column_text(select, c)[0])
                            + std::size_t(sqlite3_column_bytes(select, c));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(select);
        // The sum is tested so that every read has a use.
        if (sink == 42)
            std::puts("");
    });
}

double bestSeconds(int repeats, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake; // so that the limit is seen also when nothing else happens
    wake.start(10);
    while (!done()) {
        if (clock.hasExpired(limit.count()))
            return false;
        // This sleeps until an event comes; the 10 ms timer is such an event, so the limit is
        // checked at least that often.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // For four values this is index 2, the upper middle; for three, index 1.
    const auto middle = values.begin() + qsizetype(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::size_t heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // In-use bytes from the arena plus bytes in mmap'ed blocks, as glibc counts them.
    return info.uordblks + info.hblkhd;
}

long long statusKiB(const char* field, qint64 pid)
{
    QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

void report(const char* name, double value, double limit)
{
    std::printf("BENCH %s %.3f target <= %g\n", name, value, limit);
    // Flushed so that the line reaches a pipe at once, not only at exit.
    std::fflush(stdout);
}

} // namespace tilvex::bench
