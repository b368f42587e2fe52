#include "record.h"

#include <QTest>

#include <cmath>
#include <limits>

#include <string>
#include <thread>
#include <type_traits>
#include <utility>

using namespace tilvex;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(tilvex::ValueKind)

namespace {

// Whether view() can be called on an expression of type T (an rvalue for a non-reference T).
template<typename T> constexpr bool hasView = requires(T&& row)
{
    std::forward<T>(row).view();
};

std::string_view utf8View(const QByteArray& bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

std::vector<std::string> entryColumns()
{
    return {"id", "type", "amount", "notes", "date", "profileId"};
}

// Entries 1..count with id, amount id / 4, notes "note <id>" and type by parity.
RowList entries(int count)
{
    RowBlockBuilder builder(entryColumns());
    for (int id = 1; id <= count; ++id) {
        builder.beginRow();
        builder.setInteger(0, id);
        builder.setText(1, id % 2 ? "Cash In" : "Cash Out");
        builder.setReal(2, id / 4.0);
        builder.setText(3, "note " + std::to_string(id));
        builder.setText(4, "Sat, 5 Apr 2025 09:07 PM");
        builder.setInteger(5, 1);
    }
    return builder.finish();
}

QList<qint64> ids(const RowList& rows)
{
    QList<qint64> out;
    for (const RowView row : rows)
        out.append(row["id"].toInteger());
    return out;
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT

private slots:
    void fromPairsKinds_data();
    void fromPairsKinds();
    void keysAndLookups();
    void valueConversions();
    void manyColumnsKeepTheirKinds();
    void rowsAcrossStorageChunks();
    void textsOfEverySize();
    void textsHoldAnyBytes();
    void rowOutlivesItsList();
    void listOperations();
    void sortedIsStable();
    void sortedByKeyOrdersAsTheValues_data();
    void sortedByKeyOrdersAsTheValues();
    void rowsJoinAndLeaveAList();
    void rowsAddedInFrontLeaveOtherListsAlone();
    void listsJoinedInOrder();
};

void TestRecord::fromPairsKinds_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<ValueKind>("kind");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("int") << QVariant(42) << ValueKind::Integer << QVariant::fromValue(qint64(42));
    QTest::newRow("qint64") << QVariant::fromValue(qint64(1) << 60) << ValueKind::Integer
                            << QVariant::fromValue(qint64(1) << 60);
    QTest::newRow("negative qint64") << QVariant::fromValue(qint64(-7)) << ValueKind::Integer
                                     << QVariant::fromValue(qint64(-7));
    QTest::newRow("uint") << QVariant(7u) << ValueKind::Integer << QVariant::fromValue(qint64(7));
    QTest::newRow("double") << QVariant(12.5) << ValueKind::Real << QVariant(12.5);
    QTest::newRow("whole double stays real") << QVariant(250.0) << ValueKind::Real << QVariant(250.0);
    QTest::newRow("float") << QVariant(0.5f) << ValueKind::Real << QVariant(0.5);
    QTest::newRow("text") << QVariant(u"Cash In"_s) << ValueKind::Text << QVariant(u"Cash In"_s);
    QTest::newRow("empty text is text") << QVariant(QString(u""_s)) << ValueKind::Text << QVariant(QString(u""_s));
    QTest::newRow("non-ASCII text") << QVariant(u"Caf\u00e9 \U0001F4B0"_s) << ValueKind::Text
                                    << QVariant(u"Caf\u00e9 \U0001F4B0"_s);
    QTest::newRow("invalid is null") << QVariant() << ValueKind::Null << QVariant();
}

void TestRecord::fromPairsKinds()
{
    QFETCH(QVariant, input);
    QFETCH(ValueKind, kind);
    QFETCH(QVariant, expected);

    const Row row = Row::fromPairs({{"before", 1}, {"value", input}, {"after", u"x"_s}});
    QCOMPARE(row["value"].kind(), kind);
    QCOMPARE(row["value"].toVariant(), expected);
    QCOMPARE(row["value"].toVariant().typeId(), expected.typeId());
    // Neighbours are untouched by the value between them.
    QCOMPARE(row["before"].toInteger(), 1);
    QCOMPARE(row["after"].toString(), u"x"_s);
}

void TestRecord::keysAndLookups()
{
    const Row row = Row::fromPairs({{"type", u"Cash Out"_s}, {"amount", 40.0}, {"profileId", 3}});
    // Exactly these columns, in this order.
    const RowList sameColumns = RowBlockBuilder({"type", "amount", "profileId"}).finish();
    QVERIFY(sameColumns.takes(row));
    QVERIFY(!RowBlockBuilder({"amount", "type", "profileId"}).finish().takes(row));
    QVERIFY(!RowBlockBuilder({"type", "amount"}).finish().takes(row));
    QVERIFY(row.contains("amount"));
    QVERIFY(!row.contains("id"));
    QVERIFY(!row.contains("Amount")); // keys are case-sensitive
    QVERIFY(row["id"].isNull());
    QVERIFY(!row.isEmpty());

    // A record with no keys: the failure result of a lookup.
    const Row none;
    QVERIFY(none.isEmpty());
    QVERIFY(none["id"].isNull());
    QVERIFY(!none.contains("id"));
    QVERIFY(!sameColumns.takes(none));
    QVERIFY(none.at(0).isNull());

    QCOMPARE(row.at(1).kind(), ValueKind::Real);
    QVERIFY(row.at(3).isNull()); // past the last column
    QVERIFY(row.at(-1).isNull());
}

void TestRecord::valueConversions()
{
    const ValueView integer = ValueView::integer(7);
    QCOMPARE(integer.toDouble(), 7.0);
    QCOMPARE(integer.kind(), ValueKind::Integer);
    QVERIFY(integer.toString().isEmpty());
    QVERIFY(!integer.equals("7"));

    const ValueView real = ValueView::real(2.75);
    QCOMPARE(real.toInteger(), 0); // not an integer
    QCOMPARE(real.toDouble(), 2.75);
    QCOMPARE(real.kind(), ValueKind::Real);
    QVERIFY(!real.isInteger());

    const ValueView text = ValueView::text("Cash In");
    QVERIFY(text.equals("Cash In"));
    QVERIFY(!text.equals("cash in"));
    QVERIFY(!text.equals("Cash In "));
    QVERIFY(!text.equals("Cash"));
    QCOMPARE(text.toDouble(), 0.0);
    QCOMPARE(text.toInteger(), 0);
    QCOMPARE(text.kind(), ValueKind::Text);

    const ValueView null;
    QVERIFY(null.isNull());
    QVERIFY(!null.equals(""));
    QVERIFY(!null.toVariant().isValid());
    QCOMPARE(null.toDouble(), 0.0);
    QVERIFY(ValueView::text("").equals(""));
}

void TestRecord::manyColumnsKeepTheirKinds()
{
    // More columns than one 8-byte group of kind bytes: kinds and slots must not overlap.
    std::vector<std::string> columns;
    for (int c = 0; c < 19; ++c)
        columns.push_back("c" + std::to_string(c));
    RowBlockBuilder builder(columns);
    for (int r = 0; r < 3; ++r) {
        builder.beginRow();
        for (int c = 0; c < 19; ++c) {
            switch ((c + r) % 4) {
            case 0:
                builder.setInteger(c, qint64(-1) - c);
                break;
            case 1:
                builder.setReal(c, c + 0.5);
                break;
            case 2:
                builder.setText(c, "t" + std::to_string(c));
                break;
            default:
                break; // left null
            }
        }
    }
    const RowList rows = builder.finish();
    QCOMPARE(rows.size(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 19; ++c) {
            const ValueView v = rows.view(r).at(c);
            QCOMPARE(rows.column("c" + std::to_string(c)), c);
            switch ((c + r) % 4) {
            case 0:
                QCOMPARE(v.kind(), ValueKind::Integer);
                QCOMPARE(v.toInteger(), qint64(-1) - c);
                break;
            case 1:
                QCOMPARE(v.kind(), ValueKind::Real);
                QCOMPARE(v.toDouble(), c + 0.5);
                break;
            case 2:
                QCOMPARE(v.kind(), ValueKind::Text);
                QCOMPARE(v.utf8(), "t" + std::to_string(c));
                break;
            default:
                QVERIFY(v.isNull());
                break;
            }
        }
    }
}

void TestRecord::rowsAcrossStorageChunks()
{
    // Enough rows and texts to fill many storage chunks; earlier rows must stay intact.
    const int count = 60000;
    const RowList rows = entries(count);
    QCOMPARE(rows.size(), count);
    const int id = rows.column("id"), amount = rows.column("amount"), notes = rows.column("notes"),
              type = rows.column("type");
    int n = 0;
    for (const RowView row : rows) {
        ++n;
        QCOMPARE(row.at(id).toInteger(), n);
        QCOMPARE(row.at(amount).toDouble(), n / 4.0);
        QCOMPARE(row.at(notes).utf8(), "note " + std::to_string(n));
        QVERIFY(row.at(type).equals(n % 2 ? "Cash In" : "Cash Out"));
    }
    QCOMPARE(n, count);
}

void TestRecord::textsOfEverySize()
{
    // Texts larger than a storage chunk, an empty text, and small texts around them.
    const std::string huge(1 << 20, 'h');
    const std::string big(300 * 1024, 'b');
    RowBlockBuilder builder({"text"});
    // Lengths around the steps of the length prefix (7 bits a byte) too, and
    // around the longest text kept in its row's slot (8 bytes).
    const std::vector<std::string> texts = {"a",
                                            huge,
                                            "",
                                            "between",
                                            "Cash Out",
                                            "Cash Out!",
                                            std::string("\0\xff\x7f\x10\x80\0\0\0", 8),
                                            big,
                                            std::string(200 * 1024, 'c'),
                                            std::string(127, 'x'),
                                            std::string(128, 'y'),
                                            std::string(16383, 'z'),
                                            std::string(16384, 'w'),
                                            "last"};
    for (const std::string& text : texts) {
        builder.beginRow();
        builder.setText(0, text);
    }
    builder.beginRow(); // no text set: null, not empty
    const RowList rows = builder.finish();
    QCOMPARE(rows.size(), qsizetype(texts.size() + 1));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QCOMPARE(rows[qsizetype(i)]["text"].kind(), ValueKind::Text);
        QVERIFY(rows[qsizetype(i)]["text"].utf8() == texts[i]);
    }
    QVERIFY(rows[qsizetype(texts.size())]["text"].isNull());
}

void TestRecord::textsHoldAnyBytes()
{
    const QString unicode = u"\u00e9\u4e2d\u0627\U0001F4B0 e\u0301"_s;
    const QByteArray utf8 = unicode.toUtf8();
    const std::string withNul("a\0b", 3);
    RowBlockBuilder builder({"unicode", "nul"});
    builder.beginRow();
    builder.setText(0, utf8View(utf8));
    builder.setText(1, withNul);
    const RowList rows = builder.finish();
    QCOMPARE(rows[0]["unicode"].toString(), unicode);
    QCOMPARE(rows[0]["unicode"].toVariant(), QVariant(unicode));
    QCOMPARE(rows[0]["nul"].utf8().size(), std::size_t(3));
    QVERIFY(rows[0]["nul"].utf8() == withNul);
}

void TestRecord::rowOutlivesItsList()
{
    Row kept;
    {
        RowList rows = entries(5);
        kept = rows[2];
        QVERIFY(kept.record() && kept.record() == rows.view(2).record());
        QVERIFY(kept.record() != rows.view(1).record());
    }
    // The row holds its storage alive after the list is gone.
    QCOMPARE(kept["id"].toInteger(), 3);
    QCOMPARE(kept["notes"].toString(), u"note 3"_s);

    // A view never comes from a Row silently (it would keep the record but not its
    // storage), nor from a temporary Row; view() of a living Row is the same record.
    static_assert(!std::is_convertible_v<Row, RowView>);
    static_assert(!std::is_convertible_v<const Row&, const RowView&>);
    static_assert(hasView<const Row&> && !hasView<Row>);
    QCOMPARE(kept.view().record(), kept.record());
    QCOMPARE(kept.view()["id"].toInteger(), 3);
}

void TestRecord::listOperations()
{
    const RowList rows = entries(6);
    QCOMPARE(ids(rows), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(rows.column("amount"), 2);
    QCOMPARE(rows.column("missing"), -1);

    const RowList cashIn = rows.filtered([](const RowView& row) { return row["type"].equals("Cash In"); });
    QCOMPARE(ids(cashIn), (QList<qint64>{1, 3, 5}));
    QVERIFY(cashIn[0].record() == rows.view(0).record()); // the same rows, not copies
    QCOMPARE(ids(rows.reversed()), (QList<qint64>{6, 5, 4, 3, 2, 1}));
    QCOMPARE(ids(rows.first(2)), (QList<qint64>{1, 2}));
    QCOMPARE(ids(rows.first(99)), ids(rows));
    QCOMPARE(rows.first(0).size(), 0);
    QCOMPARE(rows.first(-1).size(), 0);
    QCOMPARE(ids(rows.reversed().first(3).reversed()), (QList<qint64>{4, 5, 6}));
    // The source list is never changed by the lists made from it.
    QCOMPARE(ids(rows), (QList<qint64>{1, 2, 3, 4, 5, 6}));

    const RowList empty;
    QVERIFY(empty.isEmpty());
    QCOMPARE(empty.size(), 0);
    QCOMPARE(empty.column("id"), -1);
    QVERIFY(empty.begin() == empty.end());
    QCOMPARE(empty.reversed().size(), 0);
    QCOMPARE(empty.filtered([](const RowView&) { return true; }).size(), 0);

    // A query without rows still knows its columns.
    const RowList none = RowBlockBuilder(entryColumns()).finish();
    QVERIFY(none.isEmpty());
    QCOMPARE(none.column("date"), 4);
}

void TestRecord::sortedIsStable()
{
    const RowList rows = entries(12);
    // Sort by type only: the ids within each type keep their order.
    const RowList byType = rows.sorted(
        [](const RowView& a, const RowView& b) { return a["type"].utf8() < b["type"].utf8(); });
    QCOMPARE(ids(byType), (QList<qint64>{1, 3, 5, 7, 9, 11, 2, 4, 6, 8, 10, 12}));
    const RowList byAmountDescending = rows.sorted(
        [](const RowView& a, const RowView& b) { return a["amount"].toDouble() > b["amount"].toDouble(); });
    QCOMPARE(ids(byAmountDescending).first(3), (QList<qint64>{12, 11, 10}));
    QCOMPARE(ids(rows).first(3), (QList<qint64>{1, 2, 3}));
}

void TestRecord::sortedByKeyOrdersAsTheValues_data()
{
    // Keys given to entries 1, 2, 3… in turn; the ids in the order that comes out.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<qint64>>("order");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("signs and magnitudes")
        << QList<double>{3, -1, 0, -250.5, 1e300, 2} << QList<qint64>{4, 2, 3, 6, 1, 5};
    QTest::newRow("equal keys keep their order") << QList<double>{5, 1, 5, 1, 5} << QList<qint64>{2, 4, 1, 3, 5};
    QTest::newRow("zero of either sign is one key") << QList<double>{0.0, -0.0, 0.0} << QList<qint64>{1, 2, 3};
    QTest::newRow("infinities, NaN last") << QList<double>{nan, inf, -inf, 1, nan} << QList<qint64>{3, 4, 2, 1, 5};
    QTest::newRow("keys that differ in high bytes only")
        << QList<double>{double(1LL << 40), double(1LL << 50), 1.0} << QList<qint64>{3, 1, 2};
}

void TestRecord::sortedByKeyOrdersAsTheValues()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<qint64>, order);
    const RowList rows = entries(int(values.size()));
    const RowList byDouble = rows.sortedByKey([&](RowView row) { return orderKey(values[row["id"].toInteger() - 1]); });
    QCOMPARE(ids(byDouble), order);
    // The same order through whole numbers, where the values are whole.
    if (std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && v == std::trunc(v); })) {
        const RowList byInteger = rows.sortedByKey(
            [&](RowView row) { return orderKey(qint64(values[row["id"].toInteger() - 1])); });
        QCOMPARE(ids(byInteger), order);
    }
}

void TestRecord::rowsJoinAndLeaveAList()
{
    const RowList rows = entries(3);
    const RowList shared = rows;
    const RowList turned = RowList(rows).reversed(); // a copy is shared: turned round into a new list
    QCOMPARE(ids(turned), (QList<qint64>{3, 2, 1}));
    QCOMPARE(ids(shared), (QList<qint64>{1, 2, 3}));

    RowList grown;
    {
        const Row added = Row::fromPairs({{"id", 9},
                                          {"type", u"Cash In"_s},
                                          {"amount", 1.5},
                                          {"notes", u"added"_s},
                                          {"date", u"d"_s},
                                          {"profileId", 1}});
        QVERIFY(rows.takes(added));
        QVERIFY(!rows.takes(Row::fromPairs({{"id", 9}})));
        grown = rows.inserted(1, added);
    }
    // The list keeps the added row's storage alive.
    QCOMPARE(ids(grown), (QList<qint64>{1, 9, 2, 3}));
    QCOMPARE(grown[1]["notes"].toString(), u"added"_s);
    QCOMPARE(ids(rows), (QList<qint64>{1, 2, 3}));
    QCOMPARE(ids(grown.removed(0)), (QList<qint64>{9, 2, 3}));
    QCOMPARE(ids(grown.removed(3)), (QList<qint64>{1, 9, 2}));
    const RowList exchanged = grown.replaced(2, grown[1]);
    QCOMPARE(ids(exchanged), (QList<qint64>{1, 9, 9, 3}));
    QVERIFY(exchanged.view(0).record() == rows.view(0).record());
    QCOMPARE(ids(rows.inserted(3, grown[1])), (QList<qint64>{1, 2, 3, 9}));
}

namespace {

// A row like those of entries(), with id `id`.
Row entry(qint64 id)
{
    return Row::fromPairs({{"id", id},
                           {"type", u"Cash In"_s},
                           {"amount", 1.5},
                           {"notes", u"note %1"_s.arg(id)},
                           {"date", u"d"_s},
                           {"profileId", 1}});
}

} // namespace

void TestRecord::rowsAddedInFrontLeaveOtherListsAlone()
{
    // Rows added in front of one list may take free slots that its copies and
    // the lists made from it share; none of those lists may see them.
    const RowList base = entries(3);
    const RowList first = base.inserted(0, entry(10));
    const RowList second = first.inserted(0, entry(11));
    const RowList third = second.inserted(0, entry(12));
    const RowList besideSecond = first.inserted(0, entry(20)); // a slot the second list already took
    const RowList besideBase = base.inserted(0, entry(30));
    const RowList shortened = third.removed(0);
    const RowList refilled = shortened.inserted(0, entry(40)); // the removed row's slot is still seen by `third`
    const RowList trimmed = second.removed(second.size() - 1);
    const RowList afterTrimmed = trimmed.inserted(0, entry(50));
    const RowList againAfterSecond = second.inserted(0, entry(60));

    QCOMPARE(ids(base), (QList<qint64>{1, 2, 3}));
    QCOMPARE(ids(first), (QList<qint64>{10, 1, 2, 3}));
    QCOMPARE(ids(second), (QList<qint64>{11, 10, 1, 2, 3}));
    QCOMPARE(ids(third), (QList<qint64>{12, 11, 10, 1, 2, 3}));
    QCOMPARE(ids(besideSecond), (QList<qint64>{20, 10, 1, 2, 3}));
    QCOMPARE(ids(besideBase), (QList<qint64>{30, 1, 2, 3}));
    QCOMPARE(ids(shortened), (QList<qint64>{11, 10, 1, 2, 3}));
    QCOMPARE(ids(refilled), (QList<qint64>{40, 11, 10, 1, 2, 3}));
    QCOMPARE(ids(trimmed), (QList<qint64>{11, 10, 1, 2}));
    QCOMPARE(ids(afterTrimmed), (QList<qint64>{50, 11, 10, 1, 2}));
    QCOMPARE(ids(againAfterSecond), (QList<qint64>{60, 11, 10, 1, 2, 3}));
    QCOMPARE(refilled[0]["notes"].toString(), u"note 40"_s); // the added rows' storage lives on

    // Many rows in front, past the free slots of several copies; the list
    // they grew from, still shared, is neither turned round nor changed.
    RowList grown = base;
    QList<qint64> expected = ids(base);
    for (qint64 id = 100; id < 400; ++id) {
        grown = grown.inserted(0, entry(id));
        expected.prepend(id);
    }
    QCOMPARE(ids(grown), expected);
    const RowList kept = grown;
    QCOMPARE(ids(RowList(grown).reversed()).first(2), (QList<qint64>{3, 2}));
    QCOMPARE(ids(kept), expected);
    QCOMPARE(ids(std::move(grown).removed(0).reversed()).last(), 398);
    QCOMPARE(ids(kept), expected);

    // Lists are read and grown on several threads at once (the window's and
    // the workers'): the free slot in front goes to one of them only.
    const RowList shared = first;
    std::vector<RowList> grownApart(8);
    {
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < grownApart.size(); ++i)
            threads.emplace_back([&, i] { grownApart[i] = shared.inserted(0, entry(qint64(1000 + i))); });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (std::size_t i = 0; i < grownApart.size(); ++i)
        QCOMPARE(ids(grownApart[i]), (QList<qint64>{qint64(1000 + i), 10, 1, 2, 3}));
    QCOMPARE(ids(shared), (QList<qint64>{10, 1, 2, 3}));
}

void TestRecord::listsJoinedInOrder()
{
    // Entries 1..n with their ids moved up by `offset`, as a query over a span of ids gives them.
    const auto entriesFrom = [](qint64 offset, int count) {
        RowBlockBuilder builder(entryColumns());
        for (const RowView row : entries(count)) {
            builder.beginRow();
            builder.setInteger(0, row.at(0).toInteger() + offset);
            builder.setText(1, row.at(1).utf8());
            builder.setReal(2, row.at(2).toDouble());
            builder.setText(3, row.at(3).utf8());
            builder.setText(4, row.at(4).utf8());
            builder.setInteger(5, row.at(5).toInteger());
        }
        return builder.finish();
    };
    RowList joined;
    {
        const std::vector<RowList> parts = {entriesFrom(0, 2), RowBlockBuilder(entryColumns()).finish(),
                                            entriesFrom(10, 3)};
        joined = RowList::joined(parts);
    }
    // The joined list keeps every part's storage alive.
    QCOMPARE(ids(joined), (QList<qint64>{1, 2, 11, 12, 13}));
    QCOMPARE(joined[3]["notes"].toString(), u"note 2"_s);
    QCOMPARE(joined.column("date"), 4);
    QCOMPARE(ids(std::move(joined).reversed()), (QList<qint64>{13, 12, 11, 2, 1}));

    // Parts without rows still give the columns; no parts give an empty list.
    const std::vector<RowList> empties = {RowList(), RowBlockBuilder(entryColumns()).finish()};
    QCOMPARE(RowList::joined(empties).column("date"), 4);
    QVERIFY(RowList::joined(empties).isEmpty());
    QVERIFY(RowList::joined({}).isEmpty());
}

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
