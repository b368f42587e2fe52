// The home state reading in the background shows, once its reads are in,
// exactly what the same state shows when it waits for each read: the same
// rows in the same order, the same totals and period, for every choice of
// period, search and order, over a short profile and one long enough to be
// read in parts and narrowed on a worker. Superseded reads and writes made
// while a read runs end the same way too.

#include "cash_book_home_state.h"
#include "database_helper.h"
#include "fakes.h"
#include "period_filter.h"
#include "report_page_state.h"
#include "timestamp_text.h"

#include <QTest>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace tilvex;
using namespace tilvex::testing;

namespace {

// Well above the length from which a list is narrowed on a worker.
constexpr int LongProfileEntries = 60'000;

// What a screen shows of the state.
struct Shown {
    QStringList rows; // id and notes of each listed entry, in order
    QStringList totals;
    QString bounds;

    bool operator==(const Shown&) const = default;
};

Shown shownBy(const CashBookHomeState& state)
{
    Shown shown;
    const RowList& rows = state.shown().filteredTransactions();
    for (const RowView row : rows)
        shown.rows.append(row["id"].toString() + u':' + row["notes"].toString());
    shown.totals = {state.shown().totalCashInText(), state.shown().totalCashOutText(), state.shown().netBalanceText()};
    shown.bounds = state.shown().startDate().toString(Qt::ISODate) + u'/'
                   + state.shown().endDate().toString(Qt::ISODate);
    return shown;
}

// A ledger with a short profile "Default" and a long one "Long", written in one transaction.
struct Ledger {
    Ledger()
    {
        shortId = ledger.db().getDefaultProfile()["id"].toInteger();
        longId = ledger.db().createProfile(u"Long"_s).value_or(0);
        sqlite3* db = ledger.db().database();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO transactions (type, amount, notes, date, profileId) VALUES (?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        const QDateTime first(QDate(2024, 1, 1), QTime(8, 0));
        for (int i = 0; i < LongProfileEntries; ++i) {
            // Every tenth entry goes to the short profile, so the long one's ids have gaps.
            const qint64 profile = i % 10 == 0 ? shortId : longId;
            const QByteArray notes = ((i % 7 == 0 ? u"rent "_s : u"coffee "_s) + QString::number(i)).toUtf8();
            const QByteArray date = timestamp_text::write(first.addSecs(qint64(i) * 577)).toUtf8();
            sqlite3_bind_text(insert, 1, i % 3 == 0 ? "Cash Out" : "Cash In", -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 2, 0.05 * (i % 997) + 0.1);
            sqlite3_bind_text(insert, 3, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 5, profile);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    TempLedger ledger;
    FixedClock clock{QDateTime(QDate(2024, 12, 30), QTime(12, 0))};
    qint64 shortId = 0;
    qint64 longId = 0;
};

// The same ledger seen by a state that reads in the background and by one that waits.
struct Pair {
    explicit Pair(Ledger& ledger)
        : background(ledger.ledger.db(), ledger.clock, backgroundHistory, CashBookHomeState::Reads::InBackground)
        , waited(ledger.ledger.db(), ledger.clock, waitedHistory, CashBookHomeState::Reads::Waited)
    {
    }

    bool start()
    {
        background.initState();
        waited.initState();
        return settled();
    }
    // Whether the background state's reads are all in.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !background.isLoading() && !background.shown().isReadingEntries(); },
                               20'000);
    }

    LedgerHistory backgroundHistory;
    LedgerHistory waitedHistory;
    CashBookHomeState background;
    CashBookHomeState waited;
};

} // namespace

class TestBackgroundReads : public QObject {
    Q_OBJECT
private slots:
    void sameAsWaitedReads_data();
    void sameAsWaitedReads();
    void lastProfileChosenStands();
    void orderChosenWhileNarrowing();
    void writeDuringReadIsInItsResult();
    void firstScreenThenExactTotals();
    void reportSameAsWaited();
};

void TestBackgroundReads::sameAsWaitedReads_data()
{
    QTest::addColumn<bool>("isLong");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("order");
    const int newest = int(EntryOrder::NewestEntered);
    for (const bool isLong : {false, true}) {
        const char* profile = isLong ? "long" : "short";
        for (const QString& period : {period_labels::All, period_labels::Weekly, period_labels::Yearly})
            QTest::addRow("%s, %s", profile, qPrintable(period)) << isLong << period << QString() << newest;
        QTest::addRow("%s, search", profile) << isLong << period_labels::All << u"rent 4"_s << newest;
        QTest::addRow("%s, monthly search", profile) << isLong << period_labels::Monthly << u"coffee"_s << newest;
        for (const EntryOrder order : {EntryOrder::DateOldestFirst, EntryOrder::AmountLargestFirst})
            QTest::addRow("%s, order %d", profile, int(order))
                << isLong << period_labels::All << QString() << int(order);
    }
}

void TestBackgroundReads::sameAsWaitedReads()
{
    QFETCH(bool, isLong);
    QFETCH(QString, period);
    QFETCH(QString, search);
    QFETCH(int, order);
    Ledger ledger;
    Pair pair(ledger);
    QVERIFY(pair.start());
    for (CashBookHomeState* state : {&pair.background, &pair.waited}) {
        state->selectProfile(isLong ? ledger.longId : ledger.shortId);
        state->shown().applyFilter(period);
        state->shown().search(search);
        state->shown().setOrder(EntryOrder(order));
    }
    QVERIFY(pair.settled());
    const Shown shown = shownBy(pair.background);
    QVERIFY(!shown.rows.isEmpty());
    QCOMPARE(shown, shownBy(pair.waited));
}

void TestBackgroundReads::lastProfileChosenStands()
{
    Ledger ledger;
    Pair pair(ledger);
    QVERIFY(pair.start());
    // Each choice supersedes the read of the one before; only the last one's rows show.
    pair.background.selectProfile(ledger.longId);
    pair.background.selectProfile(ledger.shortId);
    pair.background.selectProfile(ledger.longId);
    pair.background.selectProfile(ledger.shortId);
    QVERIFY(pair.settled());
    pair.waited.selectProfile(ledger.shortId);
    QCOMPARE(pair.background.selectedProfileId(), std::optional<qint64>(ledger.shortId));
    QCOMPARE(shownBy(pair.background), shownBy(pair.waited));
    QCOMPARE(pair.background.shown().transactions().size(), LongProfileEntries / 10);
}

void TestBackgroundReads::orderChosenWhileNarrowing()
{
    Ledger ledger;
    Pair pair(ledger);
    QVERIFY(pair.start());
    pair.background.selectProfile(ledger.longId);
    pair.waited.selectProfile(ledger.longId);
    QVERIFY(pair.settled());
    for (CashBookHomeState* state : {&pair.background, &pair.waited}) {
        // A period, and at once another order: the period's totals must still be summed.
        state->shown().applyFilter(period_labels::Monthly);
        state->shown().setOrder(EntryOrder::AmountLargestFirst);
    }
    QVERIFY(pair.background.shown().isReadingEntries());
    QVERIFY(pair.settled());
    QCOMPARE(shownBy(pair.background), shownBy(pair.waited));
}

void TestBackgroundReads::writeDuringReadIsInItsResult()
{
    Ledger ledger;
    Pair pair(ledger);
    QVERIFY(pair.start());
    pair.background.selectProfile(ledger.longId);
    QVERIFY(pair.background.shown().isReadingEntries());
    // Stored while the long profile is being read: the list shows it once the read is in.
    const QDateTime when = ledger.clock.now();
    QVERIFY(pair.background.addEntry(u"Cash In"_s, u"12.5"_s, u"during the read"_s, when).has_value());
    QVERIFY(pair.settled());
    QCOMPARE(pair.background.shown().filteredTransactions()[0]["notes"].toString(), u"during the read"_s);
    // Undone again right away: gone once the read is in.
    pair.background.history().undo();
    QVERIFY(pair.settled());
    pair.waited.selectProfile(ledger.longId);
    QCOMPARE(shownBy(pair.background), shownBy(pair.waited));
}

void TestBackgroundReads::firstScreenThenExactTotals()
{
    Ledger ledger;
    Pair pair(ledger);
    QVERIFY(pair.start());
    pair.background.selectProfile(ledger.longId);
    // The first screen: the newest entries, with the totals still to come.
    QVERIFY(QTest::qWaitFor(
        [&] { return pair.background.shown().totalsPending() || !pair.background.shown().isReadingEntries(); }));
    if (pair.background.shown().totalsPending()) {
        const RowList& first = pair.background.shown().filteredTransactions();
        QCOMPARE(first.size(), qsizetype(HomeProjection::FirstScreenEntries));
        QCOMPARE(first[0]["notes"].toString(), u"coffee 59999"_s);
    }
    QVERIFY(pair.settled());
    QVERIFY(!pair.background.shown().totalsPending());
    pair.waited.selectProfile(ledger.longId);
    QCOMPARE(shownBy(pair.background), shownBy(pair.waited));
}

// The figures of a report state, as the page shows them.
QStringList figuresOf(const ReportPageState& state)
{
    QStringList figures = {state.exactCashIn().text(), state.exactCashOut().text()};
    for (const RowList* rows : {&state.topCashInTransactions(), &state.topCashOutTransactions(),
                                &state.thisMonthCashInTransactions(), &state.thisMonthCashOutTransactions()})
        figures.append(notesOf(*rows).join(u','));
    return figures;
}

void TestBackgroundReads::reportSameAsWaited()
{
    Ledger ledger;
    ReportPageState background(ledger.ledger.db(), ledger.clock, ReportPageState::Reads::InBackground);
    ReportPageState waited(ledger.ledger.db(), ledger.clock, ReportPageState::Reads::Waited);
    background.initState();
    waited.initState();
    // A day chosen while the profile is still being read, then another profile, then another day.
    const QDate busyDay(2024, 5, 3);
    for (ReportPageState* state : {&background, &waited}) {
        state->selectDate(QDate(2024, 12, 28));
        state->selectProfile(ledger.longId);
        state->selectDate(busyDay);
    }
    QVERIFY(QTest::qWaitFor([&] { return !background.isReading(); }, 20'000));
    QCOMPARE(background.selectedProfileId(), ledger.longId);
    const QStringList figures = figuresOf(background);
    QVERIFY(!figures[2].isEmpty()); // the day has entries
    QVERIFY(!figures[4].isEmpty()); // and so has the clock's month
    QCOMPARE(figures, figuresOf(waited));
}

QTEST_GUILESS_MAIN(TestBackgroundReads)
#include "test_background_reads.moc"
