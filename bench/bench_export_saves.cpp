// A save while an export reads a million-entry profile, against the same save
// alone, measured side by side in the same run; and how long a cancelled
// export takes to be over (its outcome handed over, the run destroyed and its
// draft gone), cancelled at moments that cover every stage of its worker.
//
// The save is the program's own: insertTransaction on the window's connection,
// made from the event loop every 100 ms, quicker than anyone saves by hand. (A
// save takes about as long as its syncs; back to back, saves would hold the
// ledger's lock all the time and leave no reader a turn, whatever it reads.) Saves alone and saves during an export
// alternate over three rounds; the figure is the mean save during an export
// over the mean save alone.

#include "bench_support.h"
#include "fakes.h"
#include "spreadsheet_export.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

using namespace tilvex;
using namespace tilvex::bench;

namespace {

double mean(const std::vector<double>& values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// The export's drafts under the temporary folder.
QStringList drafts()
{
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("tilvex-export-*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

int main(int argc, char* argv[])
{
    // The drafts go to a folder of this run, so that others' do not count.
    QTemporaryDir temporary;
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QCoreApplication app(argc, argv);

    const QDateTime now(QDate(2025, 4, 5), QTime(21, 7), Qt::LocalTime);
    std::printf("Seeding %d entries and 5 small profiles...\n", MillionRows);
    std::fflush(stdout);
    SeededLedger ledger(MillionRows, now, 5);
    DatabaseHelper& db = ledger.db();
    testing::FakeStoragePermission permission;
    // Answers at once that no folder was chosen: each run ends once its workbook is built.
    testing::FakeFolderPicker picker;

    const Row entry = Row::fromPairs({{"type", QStringLiteral("Cash Out")},
                                      {"amount", 12.5},
                                      {"notes", QStringLiteral("saved during the benchmark")},
                                      {"date", QStringLiteral("Sat, 5 Apr 2025 09:07 PM")},
                                      {"profileId", QVariant::fromValue(ledger.mainProfileId())}});
    // One save, in milliseconds; nothing when it failed.
    const auto save = [&]() -> std::optional<double> {
        QElapsedTimer clock;
        clock.start();
        const qint64 id = db.insertTransaction(entry).value_or(0);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        return id > 0 ? std::optional(ms) : std::nullopt;
    };

    constexpr int SavesAlone = 30;
    constexpr int IntervalMs = 100;
    std::vector<double> alone, during;
    int failed = 0;
    for (int round = 1; round <= 3; ++round) {
        // Alone, at the same pace.
        {
            QEventLoop loop;
            QTimer tick;
            int left = SavesAlone;
            QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
                if (const auto ms = save())
                    alone.push_back(*ms);
                else
                    ++failed;
                if (--left == 0)
                    loop.quit();
            });
            tick.start(IntervalMs);
            loop.exec();
        }
        // During an export, while its worker reads and writes the rows.
        {
            ExportRun run(db, permission, picker);
            QEventLoop loop;
            QTimer tick;
            int progress = 0;
            const std::size_t before = during.size();
            QObject::connect(&run, &ExportRun::progressed, &loop, [&](int perMille) { progress = perMille; });
            QObject::connect(&run, &ExportRun::finished, &loop, [&](const ExportOutcome& outcome) {
                if (outcome.kind != ExportOutcome::Kind::NoFolderChosen)
                    ++failed;
                loop.quit();
            });
            QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
                if (progress >= 999) // built: the encoding reads nothing
                    return;
                if (const auto ms = save())
                    during.push_back(*ms);
                else
                    ++failed;
            });
            tick.start(IntervalMs);
            run.start();
            loop.exec();
            std::printf("round %d: %zu saves during the export's read\n", round, during.size() - before);
            std::fflush(stdout);
        }
    }
    std::printf("save alone:         mean %.2f ms, p95 %.2f ms, max %.2f ms (%zu saves)\n", mean(alone),
                percentile(alone, 0.95), percentile(alone, 1.0), alone.size());
    std::printf("save during export: mean %.2f ms, p95 %.2f ms, max %.2f ms (%zu saves)\n", mean(during),
                percentile(during, 0.95), percentile(during, 1.0), during.size());
    if (failed > 0 || during.empty()) {
        std::printf("%d saves or exports failed, %zu saves made during an export\n", failed, during.size());
        return 1;
    }

    // Cancel: at a given time after the start (the first ones while the rows are
    // read and written, the later ones while the workbook is encoded), and right
    // when the last rows are written (the encoding starts).
    double cancelMs = 0;
    const std::vector<int> delays = {50, 300, 800, 1500, 2500, 3500, 5000, -1};
    for (const int delay : delays) {
        auto* run = new ExportRun(db, permission, picker);
        QEventLoop loop;
        int progress = 0;
        bool ended = false;
        QElapsedTimer clock;
        double ms = -1;
        const auto cancelNow = [&] {
            if (ended || ms >= 0)
                return;
            clock.start();
            run->cancel();
            if (!drafts().isEmpty())
                std::printf("a draft is left after the cancel\n");
            ms = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        };
        bool idle = false;
        QObject::connect(run, &ExportRun::finished, &loop, [&] {
            ended = true;
            loop.quit(); // over before the cancel came, or by it
        });
        QObject::connect(run, &ExportRun::idle, [&idle] { idle = true; });
        QObject::connect(run, &ExportRun::progressed, &loop, [&](int perMille) {
            progress = perMille;
            if (delay < 0 && perMille >= 999)
                cancelNow();
        });
        if (delay >= 0)
            QTimer::singleShot(delay, &loop, cancelNow);
        run->start();
        loop.exec();
        // The next run does not share the disk with a worker left encoding: the run goes
        // once its worker has ended, as the settings screen lets it go.
        if (!idle) {
            QEventLoop waiting;
            QObject::connect(run, &ExportRun::idle, &waiting, &QEventLoop::quit);
            waiting.exec();
        }
        delete run;
        if (ms < 0) {
            std::printf("the export ended before the cancel at %d ms\n", delay);
            continue;
        }
        std::printf("cancel %s %d ms (at %d per mille): over in %.2f ms\n", delay < 0 ? "when built," : "after",
                    std::max(delay, 0), progress, ms);
        std::fflush(stdout);
        cancelMs = std::max(cancelMs, ms);
    }
    if (!drafts().isEmpty()) {
        std::printf("drafts left behind: %s\n", qPrintable(drafts().join(QStringLiteral(", "))));
        return 1;
    }

    report("save_during_export_vs_alone", mean(during) / mean(alone), 3);
    report("export_cancel_ms", cancelMs, 200);
    return 0;
}
