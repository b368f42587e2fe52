// A million entries as the user meets them: start-up of a fresh process of
// the real tilvex binary (offscreen, its documents folder holding a seeded
// ledger of 1,000,000 entries in one profile), and saving one entry.
//   cold_start_1m_vs_cold_scan: from exec until the process's CPU has stayed
//     quiet for 300 ms, minus those 300 ms, against a fresh process that only
//     scans the same rows (from exec to exit);
//   first_rows_1m_vs_cold_scan: from exec until the program logs, under
//     "tilvex.startup", that the entry list first painted rows, against the
//     same scan;
//   cold_start_1m_peak_mib: VmHWM of the started process, in MiB;
//   save_1m_vs_1k: one entry saved through the home state until the list model
//     shows it, on the million-entry ledger against one of 1,000 entries.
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
    const long long kib = statusKiB("VmHWM:", pid);
    return kib < 0 ? -1 : double(kib) / 1024.0;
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
    // The start-up's milestones, in Qt's default message form ("category: message").
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tilvex.startup.info=true"));
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    return environment;
}

struct Start {
    double seconds = -1;
    double firstRowsSeconds = -1;
    double peakMiB = -1;
};

// Starts `binary` and waits until its CPU has been quiet for 300 ms, noting
// when its error channel tells of the first rows painted. Its other lines go
// on to this program's error channel.
Start coldStart(const QString& binary, const QString& home)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess process;
    process.setProcessEnvironment(environmentFor(home, runtime.path()));
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.setReadChannel(QProcess::StandardError);
    const auto exec = Steady::now();
    process.start(binary, {});
    if (!process.waitForStarted())
        return {};
    const qint64 pid = process.processId();
    long long lastCpu = -1;
    auto lastChange = Steady::now();
    Start start;
    const auto readLines = [&](bool timely) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine();
            if (line.contains("first entries painted")) {
                if (timely && start.firstRowsSeconds < 0)
                    start.firstRowsSeconds = std::chrono::duration<double>(Steady::now() - exec).count();
            } else if (!line.startsWith("tilvex.startup")) {
                std::fputs(line.constData(), stderr);
            }
        }
    };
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
        // Also the pause between two looks at the CPU; a line ends it at once.
        const auto pause = Steady::now();
        if (!process.waitForReadyRead(2) && Steady::now() - pause < std::chrono::milliseconds(1))
            QThread::msleep(2); // the channel has closed
        readLines(true);
    }
    readLines(false); // lines still unread would be timed late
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

// The home state on a ledger as the page has it (reading in the background, with the list model), loaded.
class SavingHome {
public:
    SavingHome(DatabaseHelper& db, const Clock& clock, int rows)
        : _state(db, clock, _history, CashBookHomeState::Reads::InBackground)
    {
        QObject::connect(&_state.shown(), &HomeProjection::filteredTransactionsChanged, &_model,
                         [this](ListChange change) { _model.apply(_state.shown().filteredTransactions(), change); });
        _state.initState();
        _loaded = waitUntil([&] { return !_state.isLoading() && _settled(rows); });
    }

    bool loaded() const { return _loaded; }

    // Seconds from the form's Save until no read is in flight and the model
    // lists the new entry first; -1 when it never does.
    double saveSeconds(const QDateTime& when)
    {
        const QString notes = QStringLiteral("saved %1").arg(++_saves);
        const int rows = _model.rowCount() + 1;
        const auto start = Steady::now();
        if (!_state.addEntry(QStringLiteral("Cash In"), QStringLiteral("12.5"), notes, when).has_value())
            return -1;
        const bool listed = waitUntil([&] {
            return _settled(rows) && _model.data(_model.index(0), EntryListModel::NotesRole).toString() == notes;
        });
        return listed ? std::chrono::duration<double>(Steady::now() - start).count() : -1;
    }

private:
    bool _settled(int rows) const { return !_state.shown().isReadingEntries() && _model.rowCount() == rows; }

    LedgerHistory _history;
    CashBookHomeState _state;
    EntryListModel _model;
    bool _loaded = false;
    int _saves = 0;
};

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
    // figures are the medians of the rounds' ratios: on a shared machine the load
    // drifts, and one slow scan must not flatter the program, nor one slow start harm it.
    constexpr int Rounds = 5;
    std::vector<double> ratios, firstRowsRatios;
    double peak = -1;
    for (int round = 0; round < Rounds; ++round) {
        const double scan = coldScan(documents, profile);
        const Start start = coldStart(binary, home.path());
        std::printf("round %d: scan %.3f s; first rows %.3f s; start to idle %.3f s, peak %.1f MiB\n", round + 1, scan,
                    start.firstRowsSeconds, start.seconds, start.peakMiB);
        if (scan > 0 && start.seconds >= 0)
            ratios.push_back(start.seconds / scan);
        if (scan > 0 && start.firstRowsSeconds >= 0)
            firstRowsRatios.push_back(start.firstRowsSeconds / scan);
        peak = std::max(peak, start.peakMiB);
    }
    if (ratios.size() != Rounds || peak < 0) {
        std::fprintf(stderr, "%s did not start and settle\n", qPrintable(binary));
        return 1;
    }
    int status = 0;
    if (firstRowsRatios.size() == Rounds) {
        report("first_rows_1m_vs_cold_scan", median(firstRowsRatios), 0.6);
    } else {
        std::fprintf(stderr, "%s did not log the first rows painted in every round\n", qPrintable(binary));
        status = 1;
    }
    report("cold_start_1m_vs_cold_scan", median(ratios), 1.3);
    report("cold_start_1m_peak_mib", peak, 160); // the highest of the rounds

    // Saving, on this ledger and on one of a thousand entries, one save after
    // the other: the disk's sync is in both, and the figure is what the
    // million rows add. Medians of the saves, as each save meets the machine's load.
    testing::FixedClock clock(now);
    SeededLedger thousand(1000, now);
    SavingHome large(ledger.db(), clock, MillionRows);
    SavingHome small(thousand.db(), clock, 1000);
    if (!large.loaded() || !small.loaded()) {
        std::fprintf(stderr, "the home state did not list the seeded entries\n");
        return 1;
    }
    // A save takes a millisecond or two, most of it the disk's sync, whose time
    // varies from one save to the next: many saves keep the medians steady.
    constexpr int Saves = 41;
    std::vector<double> largeSaves, smallSaves;
    for (int save = -1; save < Saves; ++save) { // the first pair warms up, untimed
        SavingHome* order[] = {&large, &small};
        if (save % 2)
            std::swap(order[0], order[1]);
        for (SavingHome* saving : order) {
            const double seconds = saving->saveSeconds(now);
            if (seconds < 0) {
                std::fprintf(stderr, "the saved entry is not listed\n");
                return 1;
            }
            if (save >= 0)
                (saving == &large ? largeSaves : smallSaves).push_back(seconds);
        }
    }
    std::printf("save: median %.2f ms (best %.2f) with 1,000,000 entries, %.2f ms (best %.2f) with 1,000\n",
                median(largeSaves) * 1e3, *std::min_element(largeSaves.begin(), largeSaves.end()) * 1e3,
                median(smallSaves) * 1e3, *std::min_element(smallSaves.begin(), smallSaves.end()) * 1e3);
    report("save_1m_vs_1k", median(largeSaves) / median(smallSaves), 1.2);
    return status;
}
