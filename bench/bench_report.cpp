// The report on a ledger of a million entries in one profile, against the bare
// SQLite scan of the same rows measured in the same run:
//   report_figures_vs_scan: the figures of a newly picked day (totals and top
//     lists) over the rows already read;
//   report_open_vs_scan: opening the report page: reading the profiles and the
//     entries, the figures, and the first paint.

#include "amount_display.h"
#include "bench_support.h"
#include "fakes.h"

#include "report.h"
#include "report_page_state.h"
#include "system_platform.h"
#include "theme_notifier.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FixedClock;
using tilvex::testing::MemoryPreferenceStore;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QDateTime now = QDateTime::currentDateTime();
    SeededLedger ledger(MillionRows, now);
    DatabaseHelper& db = ledger.db();

    FixedClock clock(now);
    ReportPageState state(db, clock);
    state.initState(); // the seeded profile is the only one, so the report opens on it
    if (state.transactions().size() != MillionRows) {
        std::fprintf(stderr, "expected %d entries, read %lld\n", MillionRows, qlonglong(state.transactions().size()));
        return 1;
    }

    MemoryPreferenceStore preferences;
    ThemeNotifier theme(preferences);
    DialogFolderPicker folderPicker;
    DesktopLinkOpener linkOpener;
    DesktopStoragePermission storagePermission;
    LedgerHistory history;
    MoneyFormat moneyFormat(preferences);
    AppContext context{db,      theme,      preferences, clock, folderPicker, linkOpener, storagePermission,
                       history, moneyFormat};

    // Each round measures the scan, the figures and the opening one after the
    // other, and each takes its best round: on a shared machine the load
    // drifts, and a yardstick timed only at the start would skew the ratios.
    constexpr int Rounds = 5;
    double scan = 1e300;
    double figures = 1e300;
    double open = 1e300;
    double read = 1e300; // the entries' read alone, to tell the opening's own cost from the ledger's
    for (int round = 0; round < Rounds; ++round) {
        scan = std::min(scan, bareScanSeconds(db, ledger.mainProfileId()));
        // A day picked: its totals and top lists from the rows already read.
        // (The month lists are the same computation over another period.)
        figures = std::min(figures, bestSeconds(1, [&] { state.selectDate(now.date().addDays(round % 2 ? -1 : -2)); }));
        RowList rows;
        read = std::min(read, bestSeconds(1, [&] { rows = db.getTransactions(ledger.mainProfileId()); }));
        rows = {};
        const auto start = std::chrono::steady_clock::now();
        auto page = std::make_unique<ReportPage>(context);
        page->resize(520, 820);
        page->show();
        // Opened once its figures are in: they are read and computed on workers.
        const auto* opening = page->findChild<ReportPageState*>();
        while (opening->isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QPixmap firstPaint = page->grab();
        open = std::min(open, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (firstPaint.isNull())
            return 1;
        page.reset(); // freeing the rows is not part of opening
    }

    std::printf("scan %.3f s, read %.3f s, figures %.3f s, open %.3f s; day: %.2f in, %.2f out\n", scan, read, figures,
                open, state.totalCashIn(), state.totalCashOut());
    report("report_figures_vs_scan", figures / scan, 0.6);
    report("report_open_vs_scan", open / scan, 2.5);
    return 0;
}
