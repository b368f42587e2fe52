// The report by month on a ledger of a million entries in one profile, against
// the bare SQLite scan of the same rows measured in the same run:
//   months_report_1m_vs_scan: the figures by month of every year over the rows
//     already read, as the report's worker computes them, and the current
//     year's twelve months with their carried balances.

#include "bench_support.h"

#include "cash_flow_by_month.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tilvex;
using namespace tilvex::bench;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTime();
    SeededLedger ledger(MillionRows, now);
    const RowList rows = ledger.db().getTransactions(ledger.mainProfileId());

    // Alternating, each its best round: the machine's load drifts.
    double scan = 1e300, months = 1e300;
    CashFlowByMonth::Year year;
    for (int round = 0; round < 5; ++round) {
        scan = std::min(scan, bareScanSeconds(ledger.db(), ledger.mainProfileId()));
        months = std::min(months, bestSeconds(1, [&] {
                              if (const auto flow = CashFlowByMonth::of(rows))
                                  year = flow->year(now.date().year());
                          }));
    }
    std::printf("scan %.3f s, figures by month %.3f s; this year: %s in, %s out, balance %s\n", scan, months,
                qPrintable(year.total.cashIn.text()), qPrintable(year.total.cashOut.text()),
                qPrintable(year.total.balance.text()));
    report("months_report_1m_vs_scan", months / scan, 0.6);
    return 0;
}
