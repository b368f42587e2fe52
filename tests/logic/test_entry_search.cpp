/*
 * Checks EntrySearch::rowsFound in two ways. A table of single rows says whether a search text
 * finds an entry by its notes or by its amount as shown. A four-row list shows that the rows found
 * keep the list's order. An invalid QVariant for notes in the table becomes a NULL notes cell.
 */
#include "entry_search.h"

#include <QTest>

using namespace tilvex;
using namespace Qt::StringLiterals;

class TestEntrySearch : public QObject {
    Q_OBJECT

private slots:
    void finds_data();
    void finds();
    void keepsTheOrder();
};

namespace {

// Builds rows with ids counting from 1 in the order given. An invalid QVariant leaves the notes
// cell unset, so that row's notes are NULL.
RowList entries(const QList<std::pair<QVariant, double>>& notesAndAmounts)
{
    RowBlockBuilder builder({"id", "notes", "amount"});
    qint64 id = 0;
    for (const auto& [notes, amount] : notesAndAmounts) {
        builder.beginRow();
        builder.setInteger(0, ++id);
        if (notes.isValid()) {
            // The UTF-8 bytes are held in a local, so the string_view passed to setText points at
            // live memory for the whole call.
            const QByteArray utf8 = notes.toString().toUtf8();
            builder.setText(1, std::string_view(utf8.constData(), std::size_t(utf8.size())));
        }
        builder.setReal(2, amount);
    }
    return builder.finish();
}

QList<qint64> idsOf(const RowList& rows)
{
    QList<qint64> ids;
    for (const RowView row : rows)
        ids.append(row["id"].toInteger());
    return ids;
}

} // namespace

void TestEntrySearch::finds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("notes"); // invalid: NULL notes
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("found");

    QTest::newRow("a word of the notes") << u"rent"_s << QVariant(u"Rent for May"_s) << 700.0 << true;
    QTest::newRow("letter case ignored") << u"RENT"_s << QVariant(u"rent"_s) << 1.0 << true;
    QTest::newRow("not in the notes") << u"food"_s << QVariant(u"Rent"_s) << 1.0 << false;
    QTest::newRow("spaces around are dropped") << u"  rent "_s << QVariant(u"Rent"_s) << 1.0 << true;
    QTest::newRow("accented letters, either case") << u"CAFÉ"_s << QVariant(u"Café au lait"_s) << 3.5 << true;
    QTest::newRow("ASCII text in accented notes") << u"lait"_s << QVariant(u"Café au LAIT"_s) << 3.5 << true;
    // Amounts are matched as their shown text, so 250.0 is found by "250.0" but, two rows on, not
    // by "12".
    QTest::newRow("the amount as shown") << u"250.0"_s << QVariant(u"Salary"_s) << 250.0 << true;
    QTest::newRow("part of the amount") << u"0.3"_s << QVariant(u"x"_s) << 0.3 << true;
    QTest::newRow("digits not in the amount") << u"12"_s << QVariant(u"x"_s) << 250.0 << false;
    QTest::newRow("digits in the notes") << u"12"_s << QVariant(u"Invoice 1234"_s) << 9.0 << true;
    QTest::newRow("NULL notes, amount found") << u"9.5"_s << QVariant() << 9.5 << true;
    QTest::newRow("NULL notes, word") << u"x"_s << QVariant() << 9.5 << false;
    QTest::newRow("empty text finds all") << u""_s << QVariant(u"Rent"_s) << 1.0 << true;
}

void TestEntrySearch::finds()
{
    QFETCH(QString, text);
    QFETCH(QVariant, notes);
    QFETCH(double, amount);
    QFETCH(bool, found);

    // A list of one row, so the search finds either that row or nothing.
    const RowList rows = entries({{notes, amount}});
    QCOMPARE(EntrySearch(text).rowsFound(rows).size(), found ? 1 : 0);
}

void TestEntrySearch::keepsTheOrder()
{
    // Reversed to ids 4, 3, 2, 1. "rent" finds "rent again" (3) before "Rent" (1), and "f" finds
    // Fuel (4) before Food (2), in list order.
    const RowList rows = entries({{u"Rent"_s, 1}, {u"Food"_s, 2}, {u"rent again"_s, 3}, {u"Fuel"_s, 4}}).reversed();
    QCOMPARE(idsOf(EntrySearch(u"rent"_s).rowsFound(rows)), (QList<qint64>{3, 1}));
    QCOMPARE(idsOf(EntrySearch(u"f"_s).rowsFound(rows)), (QList<qint64>{4, 2}));
}

QTEST_GUILESS_MAIN(TestEntrySearch)
#include "test_entry_search.moc"
