/*
 * Checks entry_order::ordered on a fixed list of six rows for each EntryOrder, and checks that
 * every order's key reads back through fromKey and has a label. The rows hold a tie, an unreadable
 * date and a NaN amount. Each expected id list therefore shows where ties and values that cannot
 * be compared end up.
 */
#include "entry_order.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tilvex;
using namespace Qt::StringLiterals;

class TestEntryOrder : public QObject {
    Q_OBJECT

private slots:
    void ordered_data();
    void ordered();
    void keysReadBack();
};

// Lets the EntryOrder enum travel through QTest's data columns and QFETCH.
Q_DECLARE_METATYPE(tilvex::EntryOrder)

namespace {

// Newest entered first, as the home screen holds them: ids 6 down to 1.
RowList entries()
{
    // Dates are stored as display text and amounts as reals. Row 3's date and row 5's amount
    // cannot be compared with the others.
    const QList<std::pair<const char*, double>> rows = {
        {"Sat, 5 Apr 2025 09:07 PM", 10},            // 1
        {"Mon, 1 Jan 2024 12:00 AM", 250},           // 2
        {"not a date", 5},                           // 3
        {"Sat, 5 Apr 2025 09:07 PM", 10},            // 4: same date and amount as 1
        {"Tue, 31 Dec 2030 11:59 PM", std::nan("")}, // 5
        {"Wed, 2 Apr 2025 08:00 AM", -3},            // 6
    };
    RowBlockBuilder builder({"id", "date", "amount"});
    qint64 id = 0;
    for (const auto& [date, amount] : rows) {
        builder.beginRow();
        builder.setInteger(0, ++id);
        builder.setText(1, date);
        builder.setReal(2, amount);
    }
    // Reversed so the list runs from id 6 down to id 1, newest entered first.
    return builder.finish().reversed();
}

} // namespace

void TestEntryOrder::ordered_data()
{
    QTest::addColumn<EntryOrder>("order");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("newest entered") << EntryOrder::NewestEntered << QList<qint64>{6, 5, 4, 3, 2, 1};
    // Equal dates keep the newest entered first; an unreadable date comes last.
    QTest::newRow("date, newest first") << EntryOrder::DateNewestFirst << QList<qint64>{5, 4, 1, 6, 2, 3};
    // Trace: id 2 (2024), then id 6 (2 Apr), then ids 4 and 1, which tie, with 4 first as the
    // newer entry, then id 5 (2030), then id 3, whose date cannot be read.
    QTest::newRow("date, oldest first") << EntryOrder::DateOldestFirst << QList<qint64>{2, 6, 4, 1, 5, 3};
    // NaN has no place among numbers: last.
    QTest::newRow("amount, largest first") << EntryOrder::AmountLargestFirst << QList<qint64>{2, 4, 1, 3, 6, 5};
}

void TestEntryOrder::ordered()
{
    QFETCH(EntryOrder, order);
    QFETCH(QList<qint64>, ids);
    QList<qint64> got;
    for (const RowView row : entry_order::ordered(entries(), order))
        got.append(row["id"].toInteger());
    QCOMPARE(got, ids);
}

void TestEntryOrder::keysReadBack()
{
    for (const EntryOrder order : entry_order::InOrder) {
        QCOMPARE(entry_order::fromKey(entry_order::key(order)), std::optional(order));
        QVERIFY(!entry_order::label(order).isEmpty());
    }
    // A key that no order has gives nullopt rather than a default order.
    QCOMPARE(entry_order::fromKey(u"sideways"_s), std::nullopt);
    QCOMPARE(entry_order::label(EntryOrder::NewestEntered), u"Newest entered"_s);
}

QTEST_GUILESS_MAIN(TestEntryOrder)
#include "test_entry_order.moc"
