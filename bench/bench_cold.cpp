// A million entries as the user meets them: start-up of a fresh process of
// the real tilvex binary (offscreen, its documents folder holding a seeded
// ledger of 1,000,000 entries in one profile), and saving one entry.
//   cold_start_1m_vs_cold_scan: from exec until the process's CPU has stayed
//     quiet for 300 ms, minus those 300 ms, against a fresh process that only
//     scans the same rows (from exec to exit);
//   cold_start_1m_peak_mib: VmHWM of the started process, in MiB;
//   save_1m_vs_scan: one entry saved through the home state until the list
//     model and the totals show it, against the bare scan in this process.
// The binary is the one built beside this program; TILVEX_BINARY names another.

#include "bench_support.h"
#include "cash_book_home_state.h"
#include "fakes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

using namespace tilvex;
using namespace tilvex::bench;
using Steady = std::chrono::steady_clock;

namespace {

constexpr auto Quiet = std::chrono::milliseconds(300);

// Nanoseconds of CPU the process has used so far, summed over its threads
// (/proc/PID/schedstat alone counts only the main one), or nothing once it is gone.
std::optional<long long> cpuNanoseconds(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return std::nullopt;
    long long sum = 0;
    for (const QString& thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly)) // a thread may end meanwhile
            sum += stat.readAll().split(' ').value(0).toLongLong();
    }
    return sum;
}

// The "VmHWM:" line of /proc/PID/status, in MiB.
double peakMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A fresh environment for one run: the seeded home, a new runtime folder, the offscreen platform.
QProcessEnvironment environmentFor(const QString& home, const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

struct Start {
    double seconds = -1;
    double peakMiB = -1;
};

// Starts `binary` and waits until its CPU has been quiet for 300 ms.
Start coldStart(const QString& binary, const QString& home)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess process;
    process.setProcessEnvironment(environmentFor(home, runtime.path()));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto exec = Steady::now();
    process.start(binary, {});
    if (!process.waitForStarted())
        return {};
    const qint64 pid = process.processId();
    long long lastCpu = -1;
    auto lastChange = Steady::now();
    Start start;
    while (Steady::now() - exec < std::chrono::seconds(120)) {
        const std::optional<long long> cpu = cpuNanoseconds(pid);
        if (!cpu || process.state() != QProcess::Running)
            break; // it ended before it became idle
        const auto now = Steady::now();
        if (*cpu != lastCpu) {
            lastCpu = *cpu;
            lastChange = now;
        } else if (now - lastChange >= Quiet) {
            start.seconds = std::chrono::duration<double>(now - exec - Quiet).count();
            start.peakMiB = peakMiB(pid);
            break;
        }
        QThread::msleep(2);
    }
    process.kill();
    process.waitForFinished();
    return start;
}

// The reference: this program again, scanning the rows and exiting. Seconds from exec to exit.
double coldScan(const QString& documents, qint64 profileId)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const auto exec = Steady::now();
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--scan"), documents, QString::number(profileId)});
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double>(Steady::now() - exec).count();
}

int scanOnly(const char* documents, const char* profileId)
{
    DatabaseHelper db([folder = QString::fromLocal8Bit(documents)] { return folder; });
    return bareScanSeconds(db, std::atoll(profileId)) > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--scan") == 0)
        return scanOnly(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    const QString binary = qEnvironmentVariableIsEmpty("TILVEX_BINARY") ? QStringLiteral(TILVEX_BINARY_PATH)
                                                                        : qEnvironmentVariable("TILVEX_BINARY");

    QTemporaryDir home;
    const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
    QDir().mkpath(documents);
    const QDateTime now = QDateTime::currentDateTime();
    std::printf("Seeding %d entries...\n", MillionRows);
    std::fflush(stdout);
    SeededLedger ledger(MillionRows, now, 0, documents);
    const qint64 profile = ledger.mainProfileId();

    // Each round starts the scan and the program one after the other, and the
    // figure is the median of the rounds' ratios: on a shared machine the load
    // drifts, and one slow scan must not flatter the program, nor one slow start harm it.
    constexpr int Rounds = 5;
    std::vector<double> ratios;
    double peak = -1;
    for (int round = 0; round < Rounds; ++round) {
        const double scan = coldScan(documents, profile);
        const Start start = coldStart(binary, home.path());
        std::printf("round %d: scan %.3f s; start to idle %.3f s, peak %.1f MiB\n", round + 1, scan, start.seconds,
                    start.peakMiB);
        if (scan > 0 && start.seconds >= 0)
            ratios.push_back(start.seconds / scan);
        peak = std::max(peak, start.peakMiB);
    }
    if (ratios.size() != Rounds || peak < 0) {
        std::fprintf(stderr, "%s did not start and settle\n", qPrintable(binary));
        return 1;
    }
    std::nth_element(ratios.begin(), ratios.begin() + Rounds / 2, ratios.end());
    report("cold_start_1m_vs_cold_scan", ratios[Rounds / 2], 1.5);
    report("cold_start_1m_peak_mib", peak, 200); // the highest of the rounds

    // Saving: the home state on the loaded ledger, with the list model the page shows.
    testing::FixedClock clock(now);
    LedgerHistory stateHistory;
    CashBookHomeState state(ledger.db(), clock, stateHistory);
    EntryListModel model;
    QObject::connect(&state, &CashBookHomeState::filteredTransactionsChanged, &model,
                     [&](ListChange change) { model.apply(state.filteredTransactions(), change); });
    state.initState();
    while (state.isLoading())
        QCoreApplication::processEvents();
    double save = 1e300, warmScan = 1e300;
    for (int run = 0; run < 5; ++run) {
        warmScan = std::min(warmScan, bareScanSeconds(ledger.db(), profile));
        const int before = model.rowCount();
        save = std::min(save, bestSeconds(1, [&] {
                            state.addEntry(QStringLiteral("Cash In"), QStringLiteral("12.5"), QStringLiteral("saved"),
                                           now);
                        }));
        if (model.rowCount() != before + 1) {
            std::fprintf(stderr, "the saved entry is not listed\n");
            return 1;
        }
    }
    std::printf("scan %.3f s in this process; save %.2f ms; totals %s in, %s out\n", warmScan, save * 1e3,
                qPrintable(state.totalCashInText()), qPrintable(state.totalCashOutText()));
    report("save_1m_vs_scan", save / warmScan, 0.05);
    return 0;
}
