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

// Saves of entries dated half-way through the three seeded years into the
// loaded profile of a ledger, each until its balance and those after it are shown.
class MidHistorySaves {
public:
    MidHistorySaves(SeededLedger& ledger, const QDateTime& now, qsizetype expected)
        : _clock(now)
        , _state(ledger.db(), _clock, _history)
        , _middle(now.addDays(-3 * 365 / 2))
    {
        _state.selectProfile(ledger.mainProfileId());
        if (_state.shown().balances().size() != expected)
            std::fprintf(stderr, "expected %lld balances, have %lld\n", qlonglong(expected),
                         qlonglong(_state.shown().balances().size()));
    }

    // Saves one more; its seconds are kept.
    void saveOne()
    {
        const QDateTime when = _middle.addSecs(60 * qint64(_seconds.size()));
        _seconds.push_back(bestSeconds(1, [&] {
            _state.addEntry(QStringLiteral("Cash In"), QStringLiteral("12.34"), QStringLiteral("Mid-history"), when);
        }));
    }

    double medianSeconds() const { return median(_seconds); }

private:
    const FixedClock _clock;
    LedgerHistory _history;
    CashBookHomeState _state;
    const QDateTime _middle;
    std::vector<double> _seconds;
};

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

    // One save on each in turn: a save waits for the disk, whose pace drifts.
    MidHistorySaves smallSaves(small, now, 1000);
    MidHistorySaves largeSaves(ledger, now, MillionRows);
    for (int round = 0; round < 31; ++round) {
        smallSaves.saveOne();
        largeSaves.saveOne();
    }
    const double saveSmall = smallSaves.medianSeconds();
    const double saveLarge = largeSaves.medianSeconds();
    std::printf("a save mid-history: %.3f ms at 1,000 entries, %.3f ms at 1,000,000\n", saveSmall * 1e3,
                saveLarge * 1e3);
    report("balance_after_save_1m_vs_1k", saveLarge / saveSmall, 1.2);
    return 0;
}
