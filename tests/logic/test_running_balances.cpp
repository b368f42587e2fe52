// The balance after each entry: what the home screen keeps while entries are
// added, edited, deleted, undone and redone must equal what a fresh read of the
// file gives, and both must equal a plain sum in date order written here.

#include "cash_book_home_state.h"
#include "database_helper.h"
#include "entry.h"
#include "entry_filter.h"
#include "fakes.h"
#include "running_balances.h"
#include "timestamp_text.h"

#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

namespace {

using Balances = std::map<qint64, QString>; // entry id → balance text; entries without one are absent

// The balances of `rows` the slow way: every entry whose date reads, sorted by
// minute and then id, summed one after another.
Balances expectedBalances(const RowList& rows)
{
    const EntryColumns columns(rows);
    struct Dated {
        qint64 minute;
        qint64 id;
        Entry entry;
    };
    std::vector<Dated> dated;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Entry entry(rows[i], columns);
        if (const auto when = timestamp_text::read(entry.date()))
            dated.push_back({when->minutesSinceEpoch(), entry.id(), entry});
    }
    std::sort(dated.begin(), dated.end(),
              [](const Dated& a, const Dated& b) { return std::tie(a.minute, a.id) < std::tie(b.minute, b.id); });
    Balances out;
    DecimalSum in, outgoing;
    for (const Dated& d : dated) {
        if (d.entry.isCashIn())
            in.add(d.entry.amount());
        else if (d.entry.isCashOut())
            outgoing.add(d.entry.amount());
        out[d.id] = in.minus(outgoing).text();
    }
    return out;
}

// Every balance `balances` gives for the entries `rows`, or for every `stride`th of them.
Balances balancesOf(const RunningBalances& balances, const RowList& rows, qsizetype stride = 1)
{
    const EntryColumns columns(rows);
    Balances out;
    for (qsizetype i = 0; i < rows.size(); i += stride)
        if (const auto balance = balances.balanceAfter(rows.view(i), columns))
            out[rows.view(i).at(columns.id).toInteger()] = balance->text();
    return out;
}

// Those of `all` whose entries are every `stride`th of `rows`.
Balances everyStride(const Balances& all, const RowList& rows, qsizetype stride)
{
    const EntryColumns columns(rows);
    Balances out;
    for (qsizetype i = 0; i < rows.size(); i += stride)
        if (const auto found = all.find(rows.view(i).at(columns.id).toInteger()); found != all.end())
            out.insert(*found);
    return out;
}

QString dateText(int day, int hour, int minute)
{
    return timestamp_text::write(QDateTime(QDate(2025, 3, day), QTime(hour, minute)));
}

// `count` entries of profile 1 with ids 1.., of random types and amounts, entry i dated `dateOf(random, i)`.
template<typename DateOf> RowList entriesDated(int count, quint32 seed, const DateOf& dateOf)
{
    QRandomGenerator random(seed);
    RowBlockBuilder builder({"id", "type", "amount", "notes", "date", "profileId"});
    for (int i = 0; i < count; ++i) {
        builder.beginRow();
        builder.setInteger(0, i + 1);
        builder.setText(1, random.bounded(3) == 0 ? "Cash Out" : "Cash In");
        builder.setReal(2, random.bounded(1, 100000) / 100.0);
        builder.setText(3, "");
        builder.setText(4, dateOf(random, i).toStdString());
        builder.setInteger(5, 1);
    }
    return builder.finish();
}

// `count` entries dated at random over a few days (many on the same minute),
// every `unreadableEvery`th with a date that cannot be read.
RowList randomEntries(int count, quint32 seed, int unreadableEvery = 0)
{
    return entriesDated(count, seed, [unreadableEvery](QRandomGenerator& random, int i) {
        const bool unreadable = unreadableEvery > 0 && i % unreadableEvery == 0;
        return unreadable ? u"soon"_s : dateText(1 + random.bounded(3), 9, random.bounded(20));
    });
}

// The timestamp text of a minute `minutes` after 0001-01-01 00:00.
QString minuteText(qint64 minutes)
{
    const QDate day = QDate(1, 1, 1).addDays(minutes / 1440);
    return timestamp_text::write(
        CivilMinute{day.year(), day.month(), day.day(), int(minutes % 1440 / 60), int(minutes % 60)});
}

// Stores the entries `made` under `profile` in one transaction, ids from the next free one.
void storeAll(DatabaseHelper& ledger, const RowList& made, qint64 profile)
{
    const EntryColumns columns(made);
    sqlite3* db = ledger.database();
    QCOMPARE(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO transactions (type, amount, notes, date, profileId) VALUES (?, ?, '', ?, ?)",
                       -1, &insert, nullptr);
    for (const RowView row : made) {
        sqlite3_bind_text(insert, 1, row.at(columns.type).utf8().data(), int(row.at(columns.type).utf8().size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, row.at(columns.amount).toDouble());
        sqlite3_bind_text(insert, 3, row.at(columns.date).utf8().data(), int(row.at(columns.date).utf8().size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, profile);
        QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    QCOMPARE(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

} // namespace

class TestRunningBalances : public QObject {
    Q_OBJECT

private slots:
    void dateOrderThenStoredOrder();
    void manyChangesOneByOne();
    void longListsReadInParts();
    void copiesStayAsTheyWere();
    void followsEveryChangeOfTheHomeScreen();
    void manyEntriesStoredAtOnce();
    void madeOfAReadInParts();
    void shapesOfHistory_data();
    void shapesOfHistory();
    void infiniteAmountsCountOnlyAfterThem();
};

void TestRunningBalances::dateOrderThenStoredOrder()
{
    TempLedger ledger;
    const auto add = [&](const QString& type, double amount, const QString& date) {
        return ledger.addEntry(1, type, amount, {}, date);
    };
    // Stored out of date order, two on one minute, one unreadable, one of another type.
    const qint64 late = add(u"Cash In"_s, 100, dateText(3, 9, 0));
    const qint64 early = add(u"Cash In"_s, 0.1, dateText(1, 9, 0));
    const qint64 sameMinuteFirst = add(u"Cash Out"_s, 0.3, dateText(2, 9, 0));
    const qint64 sameMinuteSecond = add(u"Cash In"_s, 0.2, dateText(2, 9, 0));
    const qint64 unreadable = add(u"Cash In"_s, 1000, u"someday"_s);
    const qint64 otherType = add(u"Transfer"_s, 50, dateText(2, 10, 0));
    const RowList rows = ledger.db().getTransactions(1);
    const auto balances = RunningBalances::of(rows);
    QVERIFY(balances);
    QCOMPARE(balances->size(), 5);
    const Balances expected{{early, u"0.1"_s},
                            {sameMinuteFirst, u"-0.2"_s},
                            {sameMinuteSecond, u"0.0"_s},
                            {otherType, u"0.0"_s},
                            {late, u"100.0"_s}};
    QCOMPARE(balancesOf(*balances, rows), expected);
    QVERIFY(!expected.contains(unreadable));
    QCOMPARE(expectedBalances(rows), expected);
    // Any order of the same rows gives the same balances.
    QCOMPARE(balancesOf(*RunningBalances::of(rows.reversed()), rows), expected);
    const RowList byAmount = rows.sorted(
        [](RowView a, RowView b) { return a["amount"].toDouble() < b["amount"].toDouble(); });
    QCOMPARE(balancesOf(*RunningBalances::of(byAmount), rows), expected);
}

void TestRunningBalances::manyChangesOneByOne()
{
    // Enough entries for blocks to split as they fill and to go as they empty.
    const RowList rows = randomEntries(int(RunningBalances::BlockSize) * 5, 29);
    const EntryColumns columns(rows);
    std::vector<qsizetype> order(std::size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());

    RunningBalances kept;
    for (const qsizetype i : order)
        kept.add(rows.view(i), columns);
    QCOMPARE(kept.size(), rows.size());
    const Balances all = expectedBalances(rows);
    QCOMPARE(balancesOf(kept, rows), all);
    QCOMPARE(balancesOf(*RunningBalances::of(rows), rows), all);

    // Half of them taken out again, in another order.
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
    order.resize(order.size() / 2);
    for (const qsizetype i : order)
        kept.remove(rows.view(i), columns);
    std::sort(order.begin(), order.end());
    const RowList left = rows.filtered([&](RowView row) {
        return !std::binary_search(order.begin(), order.end(), row.at(columns.id).toInteger() - 1);
    });
    QCOMPARE(kept.size(), left.size());
    QCOMPARE(balancesOf(kept, rows), expectedBalances(left));
}

void TestRunningBalances::longListsReadInParts()
{
    const RowList rows = randomEntries(70'000, 3, 97);
    const Balances expected = expectedBalances(rows);
    for (const RowList& given : {rows, rows.reversed()}) {
        EntryTotals totals;
        const auto balances = RunningBalances::of(given, &totals);
        QVERIFY(balances);
        QCOMPARE(balances->size(), qsizetype(expected.size()));
        QCOMPARE(balancesOf(*balances, rows), expected);
        const EntryTotals once = EntryTotals::of(rows);
        QCOMPARE(totals.cashIn.text(), once.cashIn.text());
        QCOMPARE(totals.cashOut.text(), once.cashOut.text());
    }
    // Stopped, it gives nothing.
    std::stop_source stop;
    stop.request_stop();
    QVERIFY(!RunningBalances::of(rows, nullptr, stop.get_token()));
}

void TestRunningBalances::copiesStayAsTheyWere()
{
    const RowList rows = randomEntries(3000, 7);
    const EntryColumns columns(rows);
    const RunningBalances original = *RunningBalances::of(rows);
    RunningBalances changed = original;
    changed.remove(rows.view(0), columns);
    QCOMPARE(balancesOf(original, rows), expectedBalances(rows));
    QCOMPARE(changed.size(), original.size() - 1);
    QCOMPARE(balancesOf(changed, rows),
             expectedBalances(rows.filtered([&](RowView row) { return row.at(columns.id).toInteger() != 1; })));
}

void TestRunningBalances::followsEveryChangeOfTheHomeScreen()
{
    TempLedger ledger;
    FixedClock clock;
    LedgerHistory history;
    CashBookHomeState state(ledger.db(), clock, history);
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    ledger.addEntry(profile, u"Cash In"_s, 10, u"a"_s, dateText(5, 9, 0));
    ledger.addEntry(profile, u"Cash Out"_s, 2.5, u"b"_s, dateText(2, 9, 0));
    state.loadProfiles();
    // The home screen lists and sorts as it likes: the balances stay those of the profile.
    state.shown().applyFilter(u"Daily"_s);
    state.shown().setOrder(EntryOrder::AmountLargestFirst);

    const auto checkAgainstReload = [&](const char* step) {
        const RowList fresh = ledger.db().getTransactions(profile);
        const Balances expected = expectedBalances(fresh);
        if (balancesOf(state.shown().balances(), fresh) != expected)
            QTest::qFail(step, __FILE__, __LINE__);
        QCOMPARE(balancesOf(*RunningBalances::of(fresh), fresh), expected);
    };
    checkAgainstReload("loaded");
    const auto listed = [&](const QString& notes) {
        const RowList& rows = state.shown().transactions();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i]["notes"].toString() == notes)
                return Entry(rows[i]);
        return Entry();
    };

    // Before everything, between the two, on the same minute as one, and unreadable later by an edit.
    const QDateTime march = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    QVERIFY(state.addEntry(u"Cash In"_s, u"0.1"_s, u"c"_s, march).has_value());
    QVERIFY(state.addEntry(u"Cash In"_s, u"0.2"_s, u"d"_s, march.addDays(2)).has_value());
    QVERIFY(state.addEntry(u"Cash Out"_s, u"0.3"_s, u"e"_s, QDateTime(QDate(2025, 3, 2), QTime(9, 0))).has_value());
    checkAgainstReload("added");
    QVERIFY(state.updateEntry(listed(u"a"_s), u"Cash Out"_s, u"4"_s, u"a"_s, dateText(1, 7, 0)).has_value());
    checkAgainstReload("edited to an earlier date and the other type");
    QVERIFY(state.updateEntry(listed(u"d"_s), u"Cash In"_s, u"0.2"_s, u"d"_s, dateText(9, 9, 0)).has_value());
    checkAgainstReload("edited to a later date");
    QVERIFY(state.deleteTransaction(listed(u"b"_s).id()).has_value());
    checkAgainstReload("deleted");
    for (int step = 0; step < 4; ++step) {
        QVERIFY(history.canUndo());
        history.undo();
        checkAgainstReload("undone");
    }
    for (int step = 0; step < 4; ++step) {
        QVERIFY(history.canRedo());
        history.redo();
        checkAgainstReload("redone");
    }
    QCOMPARE(state.shown().balances().size(), ledger.db().getTransactions(profile).size());
}

void TestRunningBalances::manyEntriesStoredAtOnce()
{
    // Rows stored in one go and then shown one after another, as a long import shows them.
    TempLedger ledger;
    FixedClock clock;
    LedgerHistory history;
    CashBookHomeState state(ledger.db(), clock, history);
    state.loadProfiles();
    const qint64 profile = *state.selectedProfileId();
    QCOMPARE(ledger.db().getTransactions(profile).size(), 0);

    const RowList made = randomEntries(int(RunningBalances::BlockSize) * 3, 11);
    storeAll(ledger.db(), made, profile);
    const RowList stored = ledger.db().getTransactions(profile);
    for (qsizetype i = 0; i < stored.size(); ++i)
        state.shown().showStored(stored[i]);
    const RowList fresh = ledger.db().getTransactions(profile);
    QCOMPARE(fresh.size(), made.size());
    QCOMPARE(state.shown().balances().size(), made.size());
    QCOMPARE(balancesOf(state.shown().balances(), fresh), expectedBalances(fresh));
}

void TestRunningBalances::madeOfAReadInParts()
{
    // Long enough to be read in several parts side by side, the other profile's
    // entries between them; many entries of one minute fall in different parts.
    TempLedger ledger;
    const qint64 profile = ledger.db().getDefaultProfile()["id"].toInteger();
    const qint64 other = *ledger.db().createProfile(u"Other"_s);
    for (int round = 0; round < 4; ++round) {
        storeAll(ledger.db(), randomEntries(40'000, 20 + quint32(round), 89), profile);
        storeAll(ledger.db(), randomEntries(5'000, 30 + quint32(round)), other);
    }
    const std::optional<RowList> rows = ledger.db().getTransactions(profile, {});
    QVERIFY(rows);
    QCOMPARE(rows->size(), 160'000);
    const Balances expected = expectedBalances(*rows);
    // As the home screen has them: the newest entered first.
    const RowList newestFirst = rows->reversed();
    EntryTotals totals;
    const auto balances = RunningBalances::of(newestFirst, &totals);
    QVERIFY(balances);
    QCOMPARE(balances->size(), qsizetype(expected.size()));
    QCOMPARE(balancesOf(*balances, *rows, 3), everyStride(expected, *rows, 3));
    const EntryTotals once = EntryTotals::of(*rows);
    QCOMPARE(totals.cashIn.text(), once.cashIn.text());
    QCOMPARE(totals.cashOut.text(), once.cashOut.text());
}

namespace {
enum class Shape { OneMinute, CenturiesApart, PastTheLastKey, MostInOneHour, SortedByAmount };
constexpr qint64 MinutesAYear = 525'960;
// 2025-03-01 00:00, in minutes after 0001-01-01 00:00.
const qint64 March2025 = QDate(1, 1, 1).daysTo(QDate(2025, 3, 1)) * 1440;
} // namespace

void TestRunningBalances::shapesOfHistory_data()
{
    QTest::addColumn<int>("shapeNumber");
    QTest::addColumn<int>("count");
    // A list this long is made on several threads.
    const int shared = 70'000;
    QTest::newRow("all on one minute") << int(Shape::OneMinute) << 3000;
    QTest::newRow("all on one minute, shared") << int(Shape::OneMinute) << shared;
    QTest::newRow("over eight thousand years") << int(Shape::CenturiesApart) << shared;
    QTest::newRow("some in the years 9000 on") << int(Shape::PastTheLastKey) << shared;
    QTest::newRow("most in one hour, some over decades") << int(Shape::MostInOneHour) << shared;
    QTest::newRow("sorted by amount") << int(Shape::SortedByAmount) << shared;
}

void TestRunningBalances::shapesOfHistory()
{
    QFETCH(int, shapeNumber);
    QFETCH(int, count);
    const auto shape = Shape(shapeNumber);
    RowList rows = entriesDated(count, 41, [shape](QRandomGenerator& random, int i) {
        const auto within = [&random](qint64 span) { return qint64(random.generateDouble() * double(span)); };
        switch (shape) {
        case Shape::OneMinute:
            return dateText(2, 9, 0);
        case Shape::CenturiesApart:
            return minuteText(within(8000 * MinutesAYear));
        case Shape::PastTheLastKey:
            return minuteText(i % 50 == 0 ? 9000 * MinutesAYear + within(900 * MinutesAYear)
                                          : March2025 + within(3 * MinutesAYear));
        case Shape::MostInOneHour:
            return minuteText(i % 10 != 0 ? March2025 + within(60) : March2025 - within(30 * MinutesAYear));
        case Shape::SortedByAmount:
            return minuteText(March2025 + within(3 * MinutesAYear));
        }
        return QString();
    });
    if (shape == Shape::SortedByAmount)
        rows = rows.sorted([](RowView a, RowView b) { return a["amount"].toDouble() < b["amount"].toDouble(); });
    const EntryColumns columns(rows);
    const Balances expected = expectedBalances(rows);
    const qsizetype stride = count > 10'000 ? 13 : 1;
    const EntryTotals once = EntryTotals::of(rows);
    for (const RowList& given : {rows, rows.reversed()}) {
        EntryTotals totals;
        auto balances = RunningBalances::of(given, &totals);
        QVERIFY(balances);
        QCOMPARE(balances->size(), qsizetype(expected.size()));
        QCOMPARE(balancesOf(*balances, rows, stride), everyStride(expected, rows, stride));
        QCOMPARE(totals.cashIn.text(), once.cashIn.text());
        QCOMPARE(totals.cashOut.text(), once.cashOut.text());

        // Changed after it was made: every 97th entry taken out, and every third of those back in.
        const auto indexOf = [&columns](RowView row) { return row.at(columns.id).toInteger() - 1; };
        for (const RowView row : rows)
            if (indexOf(row) % 97 == 0)
                balances->remove(row, columns);
        for (const RowView row : rows)
            if (indexOf(row) % (3 * 97) == 0)
                balances->add(row, columns);
        const RowList left = rows.filtered(
            [&](RowView row) { return indexOf(row) % 97 != 0 || indexOf(row) % (3 * 97) == 0; });
        QCOMPARE(balances->size(), qsizetype(expectedBalances(left).size()));
        QCOMPARE(balancesOf(*balances, rows, stride), everyStride(expectedBalances(left), rows, stride));
    }
}

void TestRunningBalances::infiniteAmountsCountOnlyAfterThem()
{
    // Another program may store amounts no form takes; each block is summed
    // from either end, and an infinity must count only from its own entry on.
    const double infinity = std::numeric_limits<double>::infinity();
    RowBlockBuilder builder({"id", "type", "amount", "notes", "date", "profileId"});
    const int count = int(RunningBalances::BlockSize) * 3;
    // Late in a block, so that the balances before it are summed from the block's end.
    const int infinite = int(RunningBalances::BlockSize) * 2 - 12;
    for (int i = 0; i < count; ++i) {
        builder.beginRow();
        builder.setInteger(0, i + 1);
        builder.setText(1, i == infinite ? "Cash Out" : "Cash In");
        builder.setReal(2, i == infinite ? infinity : i == count - 3 ? std::nan("") : 0.25);
        builder.setText(3, "");
        builder.setText(4, minuteText(i).toStdString());
        builder.setInteger(5, 1);
    }
    const RowList rows = builder.finish();
    const Balances expected = expectedBalances(rows);
    // Entry i has id i + 1: the one before the infinity, the infinity, and the one after the NaN.
    QCOMPARE(expected.at(infinite), u"253.0"_s);
    QCOMPARE(expected.at(infinite + 1), u"-Infinity"_s);
    QCOMPARE(expected.at(count - 2), u"NaN"_s);
    QCOMPARE(balancesOf(*RunningBalances::of(rows), rows), expected);
}

QTEST_GUILESS_MAIN(TestRunningBalances)
#include "test_running_balances.moc"
