// The register's balances on a ledger of a million entries in one profile:
//   balance_column_load_1m_vs_without: the read of the profile on the reader's
//     worker with the balance after every entry, against the same read without
//     them (the totals only), side by side;
//   balance_after_save_1m_vs_1k: a new entry dated in the middle of the history
//     saved and shown, balances and all, at a million entries against a thousand.

#include "bench_support.h"
#include "fakes.h"

#include "cash_book_home_state.h"
#include "entry_reader.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FixedClock;

namespace {

// Seconds from asking a fresh reader for the profile to its hand-over.
double readSeconds(DatabaseHelper& db, qint64 profileId, EntryReader::Handover handover)
{
    EntryReader reader(db, handover);
    qsizetype read = 0;
    QObject::connect(&reader, &EntryReader::entriesRead, &reader,
                     [&read](qint64, const RowList& rows) { read = rows.size(); });
    const double seconds = bestSeconds(1, [&] {
        reader.read(profileId);
        reader.wait();
    });
    if (read != MillionRows)
        std::fprintf(stderr, "read %lld entries\n", qlonglong(read));
    return seconds;
}

// The median time of saving an entry dated half-way through the three seeded
// years into the loaded profile of `ledger`, its balance and those after it shown.
double saveSeconds(SeededLedger& ledger, const QDateTime& now, qsizetype expected)
{
    const FixedClock clock(now);
    LedgerHistory history;
    CashBookHomeState state(ledger.db(), clock, history);
    state.selectProfile(ledger.mainProfileId());
    if (state.shown().balances().size() != expected)
        std::fprintf(stderr, "expected %lld balances, have %lld\n", qlonglong(expected),
                     qlonglong(state.shown().balances().size()));
    const QDateTime middle = now.addDays(-3 * 365 / 2);
    std::vector<double> saves;
    for (int round = 0; round < 21; ++round)
        saves.push_back(bestSeconds(1, [&] {
            state.addEntry(QStringLiteral("Cash In"), QStringLiteral("12.34"), QStringLiteral("Mid-history"),
                           middle.addSecs(60 * round));
        }));
    return median(saves);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTime();
    SeededLedger ledger(MillionRows, now);
    SeededLedger small(1000, now);

    // Alternating, each its best round: the machine's load drifts.
    double with = 1e300, without = 1e300;
    for (int round = 0; round < 5; ++round) {
        without = std::min(
            without, readSeconds(ledger.db(), ledger.mainProfileId(), EntryReader::Handover::NewestFirstWithTotals));
        with = std::min(with, readSeconds(ledger.db(), ledger.mainProfileId(),
                                          EntryReader::Handover::NewestFirstWithTotalsAndBalances));
    }
    std::printf("read of 1,000,000 entries: %.3f s without balances, %.3f s with\n", without, with);
    report("balance_column_load_1m_vs_without", with / without, 1.1);

    const double saveSmall = saveSeconds(small, now, 1000);
    const double saveLarge = saveSeconds(ledger, now, MillionRows);
    std::printf("a save mid-history: %.3f ms at 1,000 entries, %.3f ms at 1,000,000\n", saveSmall * 1e3,
                saveLarge * 1e3);
    report("balance_after_save_1m_vs_1k", saveLarge / saveSmall, 1.2);
    return 0;
}
