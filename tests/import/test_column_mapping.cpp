/*
 * Checks guessMapping, which picks the date, notes, amount, cash-in, cash-out and type columns
 * from a header's names, and missingColumns, which says which needed columns a mapping lacks.
 * Expected mappings are built with the mapping helper, where -1 means no column.
 */
#include "column_mapping.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::import;
using namespace Qt::StringLiterals;

// Lets a ColumnMapping be a row value in QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(tilvex::import::ColumnMapping)

namespace {

// The arguments follow ColumnMapping's field order; cashIn, cashOut and type default to -1, so
// rows with a single amount column give only the first three.
ColumnMapping mapping(int date, QList<int> notes, int amount, int cashIn = -1, int cashOut = -1, int type = -1)
{
    return ColumnMapping{date, std::move(notes), amount, cashIn, cashOut, type};
}

} // namespace

class TestColumnMapping : public QObject {
    Q_OBJECT

private slots:
    void guessesFromNames_data();
    void guessesFromNames();
    void namesWhatIsMissing_data();
    void namesWhatIsMissing();
};

void TestColumnMapping::guessesFromNames_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<ColumnMapping>("expected");
    QTest::newRow("English") << QStringList{u"Date"_s, u"Description"_s, u"Amount"_s} << mapping(0, {1}, 2);
    // Our own workbook's Type column at 1 is mapped as type, the only row here that sets it; ID is
    // left unmapped.
    QTest::newRow("our own workbook") << QStringList{u"ID"_s, u"Type"_s, u"Amount"_s, u"Notes"_s, u"Date"_s}
                                      << mapping(4, {3}, 2, -1, -1, 1);
    // Saldo is a running balance and is not taken as the amount; Valuta, a value date, is passed
    // over for Buchungstag.
    QTest::newRow("German, with a running balance")
        << QStringList{u"Buchungstag"_s, u"Valuta"_s, u"Verwendungszweck"_s, u"Betrag (€)"_s, u"Saldo"_s}
        << mapping(0, {2}, 3);
    QTest::newRow("French") << QStringList{u"Date"_s, u"Libellé"_s, u"Montant"_s} << mapping(0, {1}, 2);
    QTest::newRow("Spanish") << QStringList{u"Fecha"_s, u"Concepto"_s, u"Importe"_s} << mapping(0, {1}, 2);
    // Debit at 2 becomes cashOut and Credit at 3 becomes cashIn, and amount stays -1 because the
    // money is split over two columns.
    QTest::newRow("debit and credit") << QStringList{u"Posted Date"_s, u"Payee"_s, u"Debit"_s, u"Credit"_s,
                                                     u"Balance"_s}
                                      << mapping(0, {1}, -1, 3, 2);
    QTest::newRow("withdrawal and deposit")
        << QStringList{u"Date"_s, u"Memo"_s, u"Withdrawal"_s, u"Deposit"_s} << mapping(0, {1}, -1, 3, 2);
    QTest::newRow("Soll und Haben") << QStringList{u"Datum"_s, u"Soll"_s, u"Haben"_s, u"Buchungstext"_s}
                                    << mapping(0, {3}, -1, 2, 1);
    QTest::newRow("French debit and credit, accents")
        << QStringList{u"Date opération"_s, u"Débit"_s, u"Crédit"_s} << mapping(0, {}, -1, 2, 1);
    // Matching ignores case, surrounding spaces, underscores, hyphens, a colon and a currency
    // code, so amount_in_EUR is the amount and De-scrip-tion the notes.
    QTest::newRow("case, spaces, punctuation")
        << QStringList{u"  DATE:"_s, u"amount_in_EUR"_s, u"De-scrip-tion"_s} << mapping(0, {2}, 1);
    QTest::newRow("a bracketed code") << QStringList{u"Datum"_s, u"Betrag [EUR]"_s} << mapping(0, {}, 1);
    QTest::newRow("a code after") << QStringList{u"Datum"_s, u"Betrag EUR"_s} << mapping(0, {}, 1);
    QTest::newRow("a balance only is no amount")
        << QStringList{u"Date"_s, u"Balance"_s, u"Saldo"_s} << mapping(0, {}, -1);
    // The booking date wins over the value date even when the value date comes first.
    QTest::newRow("booking date before value date")
        << QStringList{u"Valuta"_s, u"Buchungstag"_s, u"Betrag"_s} << mapping(1, {}, 2);
    // When both a payee and a description exist, only the description becomes the notes.
    QTest::newRow("the description before a payee")
        << QStringList{u"Date"_s, u"Payee"_s, u"Description"_s, u"Amount"_s} << mapping(0, {2}, 3);
    QTest::newRow("unknown names") << QStringList{u"a"_s, u"b"_s} << mapping(-1, {}, -1);
    QTest::newRow("no header") << QStringList{} << mapping(-1, {}, -1);
}

void TestColumnMapping::guessesFromNames()
{
    QFETCH(QStringList, header);
    QFETCH(ColumnMapping, expected);
    const ColumnMapping guessed = guessMapping(header);
    // Fields are compared one by one, so a failure names the field that differs.
    QCOMPARE(guessed.date, expected.date);
    QCOMPARE(guessed.notes, expected.notes);
    QCOMPARE(guessed.amount, expected.amount);
    QCOMPARE(guessed.cashIn, expected.cashIn);
    QCOMPARE(guessed.cashOut, expected.cashOut);
    QCOMPARE(guessed.type, expected.type);
}

void TestColumnMapping::namesWhatIsMissing_data()
{
    QTest::addColumn<ColumnMapping>("mapping");
    QTest::addColumn<QString>("start");
    QTest::newRow("complete") << mapping(0, {}, 1) << QString();
    // A Cash Out column alone counts as a source of amounts; no Cash In column is needed.
    QTest::newRow("Cash Out alone is enough") << mapping(0, {}, -1, -1, 1) << QString();
    QTest::newRow("no dates") << mapping(-1, {}, 1) << u"No column of dates was found: looked for"_s;
    QTest::newRow("no amounts") << mapping(0, {1}, -1) << u"No column of amounts was found: looked for"_s;
    QTest::newRow("neither") << mapping(-1, {}, -1) << u"No column of dates or of amounts was found"_s;
}

void TestColumnMapping::namesWhatIsMissing()
{
    QFETCH(ColumnMapping, mapping);
    QFETCH(QString, start);
    const std::optional<QString> missing = missingColumns(mapping);
    // missingColumns gives nothing for a usable mapping and a message otherwise.
    QCOMPARE(missing.has_value(), !start.isEmpty());
    if (missing) {
        QVERIFY2(missing->startsWith(start), qPrintable(*missing));
        // The message lists the names it looked for, German ones among them: Datum when the date
        // is missing, otherwise Betrag.
        QVERIFY(missing->contains(mapping.date < 0 ? u"Datum"_s : u"Betrag"_s));
    }
}

QTEST_GUILESS_MAIN(TestColumnMapping)
#include "test_column_mapping.moc"
