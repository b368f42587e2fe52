// The home screen's search, order and undo history on a million-entry profile,
// each against the bare scan of the same profile.

#include "bench_support.h"
#include "fakes.h"

#include "cash_book_home_state.h"
#include "ledger_steps.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FixedClock;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTime();
    const FixedClock clock(now);
    SeededLedger ledger(MillionRows, now);
    DatabaseHelper& db = ledger.db();
    const qint64 profile = ledger.mainProfileId();

    LedgerHistory history;
    CashBookHomeState state(db, clock, history);
    state.selectProfile(profile);
    double scan = 1e300;
    for (int i = 0; i < 3; ++i)
        scan = std::min(scan, bareScanSeconds(db, profile));

    // Narrowing by a word that a tenth of the notes hold ("Groceries #0…"), as typed
    // into the search field; then ending the search.
    const double search = bestSeconds(3, [&] {
        state.shown().search(QStringLiteral("groceries #0"));
        state.shown().search(QString());
    });
    state.shown().search(QStringLiteral("groceries #0"));
    std::printf("bare scan %.3f s, search and clear %.3f s (%lld rows found)\n", scan, search,
                static_cast<long long>(state.shown().filteredTransactions().size()));
    state.shown().search(QString());
    report("search_1m_vs_scan", search / scan, 0.3);

    const double sort = bestSeconds(3, [&] {
        state.shown().setOrder(EntryOrder::DateNewestFirst);
        state.shown().setOrder(EntryOrder::NewestEntered);
    });
    std::printf("order by date and back %.3f s\n", sort);
    report("sort_date_1m_vs_scan", sort / scan, 0.5);

    // Deleting the profile with all its entries, then taking it back: the undo alone is
    // timed, until the profile is stored again. Letting go of the temporary copy, which
    // the program does on the next turn of the event loop once the profile shows, is not.
    // Most of the undo is the disk taking the million rows back, which varies from one
    // try to the next: the best of four.
    double undo = 1e300;
    for (int i = 0; i < 4; ++i) {
        const auto [deleted, aside] = ledger_steps::setProfileAside(db, profile, QStringLiteral("Default"));
        if (deleted != ledger_steps::Outcome::Done)
            return 1;
        undo = std::min(undo, bestSeconds(1, [&, aside = aside] {
                            if (ledger_steps::putBackProfile(db, aside) != ledger_steps::Outcome::Done)
                                std::exit(1);
                        }));
    }
    std::printf("putting back a deleted profile of %lld entries %.3f s\n",
                static_cast<long long>(db.getTransactions(profile).size()), undo);
    report("undo_profile_delete_1m_vs_scan", undo / scan, 1.5);
    return 0;
}
