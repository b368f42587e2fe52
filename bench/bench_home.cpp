// The home screen on a million-entry profile: loading, the period filter,
// the memory of the filtered list, and painting one frame.

#include "amount_display.h"
#include "bench_support.h"
#include "fakes.h"

#include "app_commands.h"
#include "cash_book_home.h"
#include "cash_book_home_state.h"
#include "system_platform.h"
#include "theme_notifier.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FixedClock;
using tilvex::testing::MemoryPreferenceStore;

namespace {

// Seconds to paint one frame of a loaded home page over `ledger`.
double paintSeconds(SeededLedger& ledger, const Clock& clock)
{
    MemoryPreferenceStore preferences;
    ThemeNotifier theme(preferences);
    theme.setDarkMode(true);
    DialogFolderPicker folderPicker;
    DesktopLinkOpener linkOpener;
    DesktopStoragePermission permission;
    LedgerHistory history;
    MoneyFormat moneyFormat(preferences);
    AppContext context{ledger.db(), theme,   preferences, const_cast<Clock&>(clock), folderPicker, linkOpener,
                       permission,  history, moneyFormat};
    AppCommands commands(history, nullptr);
    CashBookHome home(context, commands);
    home.resize(520, 820);
    home.show();
    while (home.state().isLoading() || home.state().shown().isReadingEntries())
        QCoreApplication::processEvents();
    QPixmap frame(home.size());
    home.render(&frame); // the first frame lays everything out
    return bestSeconds(20, [&] { home.render(&frame); });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTime();
    const FixedClock clock(now);
    SeededLedger ledger(MillionRows, now);
    DatabaseHelper& db = ledger.db();

    // Memory, measured first, before any storage of an earlier result is kept
    // for reuse: the loaded rows alone, then with a filtered list that keeps every row.
    {
        LedgerHistory freshHistory;
        CashBookHomeState fresh(db, clock, freshHistory);
        const std::size_t before = heapBytes();
        fresh.selectProfile(ledger.mainProfileId());
        const std::size_t transactionsOnly = heapBytes() - before;
        fresh.shown().selectCustomDatePeriod(QDate(2000, 1, 1), QDate(2101, 1, 1));
        const std::size_t bothLists = heapBytes() - before;
        std::printf("rows %zu bytes, with the filtered list %zu bytes (%lld rows listed)\n", transactionsOnly,
                    bothLists, static_cast<long long>(fresh.shown().filteredTransactions().size()));
        report("filtered_memory_ratio", double(bothLists) / double(transactionsOnly), 1.2);
    }

    LedgerHistory stateHistory;

    CashBookHomeState state(db, clock, stateHistory);

    // Loading: read, reverse, totals, against the bare scan, alternating runs.
    double load = 1e300, scan = 1e300;
    for (int i = 0; i < 3; ++i) {
        scan = std::min(scan, bareScanSeconds(db, ledger.mainProfileId()));
        load = std::min(load, bestSeconds(1, [&] { state.selectProfile(ledger.mainProfileId()); }));
    }
    std::printf("bare scan %.3f s, reading the profile %.3f s for %lld rows\n", scan, load,
                static_cast<long long>(state.shown().transactions().size()));
    report("home_load_vs_scan", load / scan, 2.5);

    const char* names[] = {"filter_daily_vs_scan", "filter_weekly_vs_scan", "filter_monthly_vs_scan",
                           "filter_yearly_vs_scan"};
    const QString labels[] = {QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly"),
                              QStringLiteral("Yearly")};
    for (int i = 0; i < 4; ++i) {
        const double filter = bestSeconds(5, [&] { state.shown().applyFilter(labels[i]); });
        std::printf("applyFilter(%s) %.4f s, %lld rows listed\n", qPrintable(labels[i]), filter,
                    static_cast<long long>(state.shown().filteredTransactions().size()));
        report(names[i], filter / scan, 0.5);
    }

    // Painting: one frame with a million entries against one with a hundred.
    SeededLedger small(100, now);
    const double paintSmall = paintSeconds(small, clock);
    const double paintLarge = paintSeconds(ledger, clock);
    std::printf("one frame: %.2f ms with 100 entries, %.2f ms with 1,000,000\n", paintSmall * 1e3, paintLarge * 1e3);
    report("paint_1m_vs_100", paintLarge / paintSmall, 1.5);
    return 0;
}
