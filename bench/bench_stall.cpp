// How long the window's thread goes without a turn of its event loop while a
// million entries are read or narrowed on a worker, in milliseconds (see
// StallMeter). The ledger holds 1,000,000 entries in one profile and 20 in
// another, seeded before and read once, so its pages are in memory:
//   profile_switch_1m_ui_max_stall_ms: the home state (with the list model the
//     page shows) switching from the small profile to the large one, until the
//     read is over and the model lists every row;
//   search_1m_ui_max_stall_ms: a search over the large profile's entries until
//     the model lists what it finds;
//   report_open_1m_ui_max_stall_ms: a report state made on the ledger and
//     started, until its read and figures are in.
// Each figure is the median of three rounds' longest stalls: one round held up
// by another program on the shared machine must not decide it.

#include "bench_support.h"
#include "fakes.h"
#include "stall_meter.h"

#include "cash_book_home_state.h"
#include "report_page_state.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace tilvex;
using namespace tilvex::bench;
using tilvex::testing::FixedClock;

namespace {

constexpr int Rounds = 3;
constexpr int SmallRows = 20; // what SeededLedger puts in each small profile
constexpr qint64 GiveUpMs = 120'000;

// A search that finds some of the seeded notes ("Groceries #12000" to "#12999" in every 100,000).
const QString SearchText = QStringLiteral("groceries #12");

// The large profile's entries whose notes contain SearchText, ignoring letter case, as SQLite counts them.
qsizetype expectedMatches(DatabaseHelper& db, qint64 profileId)
{
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db.database(), "SELECT COUNT(*) FROM transactions WHERE profileId = ? AND notes LIKE ?", -1,
                       &count, nullptr);
    const QByteArray pattern = (QLatin1Char('%') + SearchText + QLatin1Char('%')).toUtf8();
    sqlite3_bind_int64(count, 1, profileId);
    sqlite3_bind_text(count, 2, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    const qsizetype matches = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    return matches;
}

// The longest stall of the rounds, their median, and whether every round came to its end.
struct Stalls {
    std::vector<double> rounds;
    bool finished = true;
    double median() const { return tilvex::bench::median(rounds); }
};

void print(const char* what, const Stalls& stalls)
{
    std::printf("%s: longest stall per round", what);
    for (double stall : stalls.rounds)
        std::printf(" %.1f ms", stall);
    std::printf("\n");
}

// One round: `start`, then the event loop until `done`; the longest stall, or
// nothing counted when `done` never came.
void measureRound(Stalls& stalls, StallMeter& meter, const std::function<void()>& start,
                  const std::function<bool()>& done)
{
    QElapsedTimer clock;
    bool started = false;
    bool gaveUp = false;
    const double stall = meter.measure(
        [&] {
            clock.start();
            start();
            started = true;
        },
        [&] {
            if (!started)
                return false;
            gaveUp = clock.hasExpired(GiveUpMs);
            return gaveUp || done();
        });
    if (gaveUp)
        stalls.finished = false;
    else
        stalls.rounds.push_back(stall);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTime();
    const FixedClock clock(now);
    SeededLedger ledger(MillionRows, now, 1);
    DatabaseHelper& db = ledger.db();
    const qint64 large = ledger.mainProfileId();
    const qint64 small = ledger.smallProfileIds().constFirst();
    const qsizetype matches = expectedMatches(db, large);
    const double scan = bareScanSeconds(db, large); // also brings the file's pages into memory
    std::printf("bare scan %.3f s; the search finds %lld entries\n", scan, qlonglong(matches));

    StallMeter meter;

    // The home state as the page has it, reading in the background; the list
    // model follows every change of the listed entries.
    LedgerHistory history;
    CashBookHomeState home(db, clock, history, CashBookHomeState::Reads::InBackground);
    EntryListModel model;
    QObject::connect(&home.shown(), &HomeProjection::filteredTransactionsChanged, &model,
                     [&](ListChange change) { model.apply(home.shown().filteredTransactions(), change); });
    const auto lists = [&](qsizetype rows) { return !home.shown().isReadingEntries() && model.rowCount() == rows; };
    home.initState();
    if (!waitUntil([&] { return !home.isLoading() && lists(MillionRows); })) {
        std::fprintf(stderr, "the home state did not list the %d entries\n", MillionRows);
        return 1;
    }

    Stalls switching;
    Stalls leaving; // back to the small profile: not a figure of its own, shown beside
    for (int round = 0; round < Rounds; ++round) {
        measureRound(
            leaving, meter, [&] { home.selectProfile(small); }, [&] { return lists(SmallRows); });
        measureRound(
            switching, meter, [&] { home.selectProfile(large); }, [&] { return lists(MillionRows); });
    }
    print("switch to the large profile", switching);
    print("switch to the small profile", leaving);

    Stalls searching;
    Stalls clearing; // not a figure of its own; shown beside the search
    for (int round = 0; round < Rounds; ++round) {
        measureRound(
            searching, meter, [&] { home.shown().search(SearchText); }, [&] { return lists(matches); });
        measureRound(
            clearing, meter, [&] { home.shown().search({}); }, [&] { return lists(MillionRows); });
    }
    print("search", searching);
    print("end of the search", clearing);

    Stalls opening;
    for (int round = 0; round < Rounds; ++round) {
        std::unique_ptr<ReportPageState> reportState;
        measureRound(
            opening, meter,
            [&] {
                reportState = std::make_unique<ReportPageState>(db, clock, ReportPageState::Reads::InBackground);
                reportState->initState();
            },
            [&] { return !reportState->isReading() && reportState->transactions().size() == MillionRows; });
        reportState.reset(); // letting go of the rows is not part of opening
    }
    print("report open", opening);

    if (!switching.finished || !leaving.finished || !searching.finished || !clearing.finished || !opening.finished) {
        std::fprintf(stderr, "a read did not finish within %lld s\n", GiveUpMs / 1000);
        return 1;
    }
    report("profile_switch_1m_ui_max_stall_ms", switching.median(), 50);
    report("search_1m_ui_max_stall_ms", searching.median(), 50);
    report("report_open_1m_ui_max_stall_ms", opening.median(), 50);
    return 0;
}
