// The day's copy of a million-entry ledger, taken while the window's event
// loop runs: the longest the loop waits for a turn meanwhile (ms). The copy
// itself runs on a worker thread, so the figure is what the window feels.

#include "bench_support.h"
#include "ledger_backups.h"
#include "stall_meter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace tilvex;
using namespace tilvex::bench;

namespace {

class MemoryPreferences final : public PreferenceStore {
public:
    std::optional<bool> readBool(const QString& key) const override
    {
        const auto found = _values.find(key);
        return found == _values.end() ? std::nullopt : std::optional<bool>(found->second);
    }
    void writeBool(const QString& key, bool value) override { _values[key] = value; }

private:
    std::map<QString, bool> _values;
};

// A clock a day further at each copy, so that every run takes a new day's copy.
class DayClock final : public Clock {
public:
    QDateTime now() const override { return _now; }
    void nextDay() { _now = _now.addDays(1); }

private:
    QDateTime _now{QDate(2025, 4, 5), QTime(21, 7)};
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    std::printf("Seeding %d entries...\n", MillionRows);
    std::fflush(stdout);
    SeededLedger ledger(MillionRows, QDateTime(QDate(2025, 4, 5), QTime(21, 7)));
    QTemporaryDir folder;
    MemoryPreferences preferences;
    DayClock clock;
    LedgerBackups backups(ledger.db(), preferences, clock, [path = folder.path()] { return path; });

    StallMeter meter;
    double stallMs = 0;
    constexpr int Runs = 3;
    for (int run = 0; run < Runs; ++run) {
        clock.nextDay();
        bool ended = false;
        std::optional<QString> failure;
        const auto connection = QObject::connect(&backups, &LedgerBackups::copyEnded,
                                                 [&](const std::optional<QString>& f) {
                                                     failure = f;
                                                     ended = true;
                                                 });
        QElapsedTimer took;
        took.start();
        const double stall = meter.measure([&] { backups.backUpToday(); }, [&] { return ended; });
        QObject::disconnect(connection);
        if (failure) {
            std::printf("the copy failed: %s\n", qPrintable(*failure));
            return 1;
        }
        std::printf("run %d: copy in %.3f s, longest wait of the event loop %.1f ms\n", run + 1,
                    double(took.elapsed()) / 1000.0, stall);
        std::fflush(stdout);
        stallMs = std::max(stallMs, stall);
    }
    const QList<BackupCopy> copies = backups.copies();
    std::printf("%lld copies, the newest %s (%.1f MB)\n", static_cast<long long>(copies.size()),
                qPrintable(copies.first().label()), double(QFileInfo(copies.first().path).size()) / (1024.0 * 1024.0));

    report("backup_1m_ui_max_stall_ms", stallMs, 100);
    return 0;
}
