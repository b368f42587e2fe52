// The day's copy of a million-entry ledger, taken while the window's event
// loop runs: the longest the loop waits for a turn meanwhile (ms). The copy
// itself runs on a worker thread, so the figure is what the window feels.
// Then a save made while the day's copy reads the ledger: how long it takes
// (ms), the copy giving way to it.
// Then the restore of such a copy, started as the settings page starts it,
// until its result is handed over on the ledger opened again: the same figure.

#include "amount_display.h"
#include "bench_support.h"
#include "fakes.h"
#include "ledger_backups.h"
#include "ledger_history.h"
#include "setting_state.h"
#include "stall_meter.h"
#include "theme_notifier.h"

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
    // A save while the copy reads the ledger: the copy lets go of the file for it.
    double saveMs = 0;
    for (int run = 0; run < Runs; ++run) {
        clock.nextDay();
        const QString part =
            QDir(folder.path())
                .filePath(QStringLiteral("cashbook-%1.db.part").arg(clock.now().date().toString(Qt::ISODate)));
        backups.backUpToday();
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(part) && waited.elapsed() < 10000)
            QCoreApplication::processEvents();
        QElapsedTimer took;
        took.start();
        const Expected<qint64> saved = ledger.db().createProfile(QStringLiteral("Saved during the copy"));
        const double ms = double(took.nsecsElapsed()) / 1e6;
        if (!saved) {
            std::printf("the save during the copy failed: %s\n", qPrintable(saved.error()));
            return 1;
        }
        backups.waitForCopy();
        std::printf("run %d: a save during the copy in %.1f ms\n", run + 1, ms);
        std::fflush(stdout);
        saveMs = std::max(saveMs, ms);
    }
    const QList<BackupCopy> copies = backups.copies();
    std::printf("%lld copies, the newest %s (%.1f MB)\n", static_cast<long long>(copies.size()),
                qPrintable(copies.first().label()), double(QFileInfo(copies.first().path).size()) / (1024.0 * 1024.0));

    const BackupCopy restored = copies.first();

    ThemeNotifier theme(preferences);
    testing::FakeFolderPicker folderPicker;
    testing::FakeLinkOpener linkOpener;
    testing::FakeStoragePermission permission;
    LedgerHistory history;
    MoneyFormat moneyFormat(preferences);
    AppContext context{ledger.db(), theme,      preferences, clock,       folderPicker,
                       linkOpener,  permission, history,     moneyFormat, &backups};
    SettingState state(context);
    double restoreStallMs = 0;
    for (int run = 0; run < Runs; ++run) {
        std::optional<ActionResult> result;
        const auto connection = QObject::connect(&state, &SettingState::restoreEnded,
                                                 [&](const ActionResult& ended) { result = ended; });
        QElapsedTimer took;
        took.start();
        const double stall = meter.measure(
            [&] {
                if (!state.restore(restored))
                    result = refused(QStringLiteral("a restore runs already"));
            },
            [&] { return result.has_value(); });
        QObject::disconnect(connection);
        if (!result->has_value()) {
            std::printf("the restore failed: %s\n", qPrintable(result->error().message));
            return 1;
        }
        // The ledger answers on the connection opened again.
        const qint64 entries = qint64(ledger.db().getTransactions(ledger.mainProfileId()).size());
        std::printf("run %d: restore in %.3f s (%lld entries back), longest wait of the event loop %.1f ms\n", run + 1,
                    double(took.elapsed()) / 1000.0, static_cast<long long>(entries), stall);
        std::fflush(stdout);
        restoreStallMs = std::max(restoreStallMs, stall);
    }

    report("backup_1m_ui_max_stall_ms", stallMs, 100);
    report("save_during_backup_1m_ms", saveMs, 100);
    report("restore_1m_ui_max_stall_ms", restoreStallMs, 50);
    return 0;
}
