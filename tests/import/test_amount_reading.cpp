/*
 * Checks readAmount and decimalEvidence against tables of amount texts. readsForms and
 * givesTheNearestDouble read each text with a given decimal separator and compare the double that
 * comes back. refuses checks that each rejected text gives its exact error message.
 * decimalEvidence checks which separator, if any, a text shows on its own to be the decimal one.
 * Each test method takes its rows from the _data method of the same name.
 */
#include "amount_reading.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::import;
using namespace Qt::StringLiterals;

// Registered so that QTest::addColumn and QFETCH can carry the separator, and the optional
// separator, as row values.
Q_DECLARE_METATYPE(tilvex::import::DecimalSeparator)
Q_DECLARE_METATYPE(std::optional<tilvex::import::DecimalSeparator>)

class TestAmountReading : public QObject {
    Q_OBJECT

private slots:
    void readsForms_data();
    void readsForms();
    void refuses_data();
    void refuses();
    void givesTheNearestDouble_data();
    void givesTheNearestDouble();
    void decimalEvidence_data();
    void decimalEvidence();
};

void TestAmountReading::readsForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DecimalSeparator>("decimal");
    QTest::addColumn<double>("value");
    const auto point = DecimalSeparator::Point;
    const auto comma = DecimalSeparator::Comma;
    QTest::newRow("grouped point") << u"1,234.56"_s << point << 1234.56;
    QTest::newRow("grouped comma") << u"1.234,56"_s << comma << 1234.56;
    // Groups may be split by a plain space, a no-break space or a narrow no-break space; the
    // narrow row has two group marks, 1 234 567, and reads as 1234567.5.
    QTest::newRow("space groups") << u"1 234,56"_s << comma << 1234.56;
    QTest::newRow("no-break space groups") << u"1\u00A0234,56"_s << comma << 1234.56;
    QTest::newRow("narrow no-break space groups") << u"1\u202F234\u202F567,5"_s << comma << 1234567.5;
    QTest::newRow("apostrophe groups") << u"1'234.50"_s << point << 1234.5;
    QTest::newRow("millions") << u"12,345,678.9"_s << point << 12345678.9;
    // A negative amount may be marked by a leading minus, a Unicode minus, brackets or a trailing
    // minus; each of these rows reads -12.5.
    QTest::newRow("minus") << u"-12.50"_s << point << -12.5;
    QTest::newRow("unicode minus") << u"\u221212.50"_s << point << -12.5;
    QTest::newRow("brackets") << u"(12.50)"_s << point << -12.5;
    QTest::newRow("trailing minus") << u"12.50-"_s << point << -12.5;
    QTest::newRow("plus") << u"+12.50"_s << point << 12.5;
    // Currency symbols and three-letter codes may stand before or after the number, with or
    // without a space, and the minus may come before or after the symbol.
    QTest::newRow("euro after") << u"12,50 €"_s << comma << 12.5;
    QTest::newRow("euro before, minus first") << u"-€12,50"_s << comma << -12.5;
    QTest::newRow("dollar before, minus after it") << u"$-1,000.00"_s << point << -1000.0;
    QTest::newRow("pound in brackets") << u"(£7.25)"_s << point << -7.25;
    QTest::newRow("code after") << u"12.50 USD"_s << point << 12.5;
    QTest::newRow("code before") << u"EUR 1.234,56"_s << comma << 1234.56;
    QTest::newRow("code glued before") << u"CHF12.00"_s << point << 12.0;
    QTest::newRow("spaces around") << u"  7  "_s << point << 7.0;
    QTest::newRow("no whole digits") << u".5"_s << point << 0.5;
    QTest::newRow("no decimals") << u"12."_s << point << 12.0;
    QTest::newRow("comma decimal, no groups") << u"0,01"_s << comma << 0.01;
    // An exponent is taken as well: 1.5e3 reads as 1500.
    QTest::newRow("exponent") << u"1.5e3"_s << point << 1500.0;
    QTest::newRow("zero") << u"0.00"_s << point << 0.0;
    // Fifteen significant digits are the most accepted; here 13 whole and 2 decimal digits make
    // exactly 15.
    QTest::newRow("fifteen digits") << u"1234567890123.45"_s << point << 1234567890123.45;
    // Only the leading 1 counts as significant, so this 19-digit text stays within the 15-digit
    // limit and reads as 1e18.
    QTest::newRow("trailing zeros are not significant") << u"1000000000000000000"_s << point << 1e18;
}

void TestAmountReading::readsForms()
{
    QFETCH(QString, text);
    QFETCH(DecimalSeparator, decimal);
    QFETCH(double, value);
    const auto read = readAmount(text, decimal);
    QVERIFY2(read, qPrintable(read ? QString() : read.error()));
    QCOMPARE(*read, value);
}

void TestAmountReading::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DecimalSeparator>("decimal");
    QTest::addColumn<QString>("message");
    const auto point = DecimalSeparator::Point;
    const auto comma = DecimalSeparator::Comma;
    QTest::newRow("letters") << u"abc"_s << point << u"the amount \"abc\" is not a number"_s;
    QTest::newRow("empty") << u""_s << point << u"the amount \"\" is not a number"_s;
    QTest::newRow("sign alone") << u"-"_s << point << u"the amount \"-\" is not a number"_s;
    QTest::newRow("currency alone") << u"€"_s << point << u"the amount \"€\" is not a number"_s;
    // Brackets and a minus together are two signs, and the text is refused rather than read as a
    // double negative.
    QTest::newRow("two signs") << u"(-12.50)"_s << point << u"the amount \"(-12.50)\" is not a number"_s;
    // The separator passed in decides: under Point a comma can only group digits, so 12,50 is
    // refused.
    QTest::newRow("decimal comma read as point") << u"12,50"_s << point << u"the amount \"12,50\" is not a number"_s;
    QTest::newRow("decimal point read as comma") << u"12.50"_s << comma << u"the amount \"12.50\" is not a number"_s;
    // Each group must hold three digits; 1,23,456.00 has a two-digit group and is refused.
    QTest::newRow("groups of two") << u"1,23,456.00"_s << point << u"the amount \"1,23,456.00\" is not a number"_s;
    // Mixing a space and a comma as group marks in one number is refused.
    QTest::newRow("mixed groups") << u"1 234,567.00"_s << point << u"the amount \"1 234,567.00\" is not a number"_s;
    QTest::newRow("two points") << u"1.2.3"_s << point << u"the amount \"1.2.3\" is not a number"_s;
    QTest::newRow("text after") << u"12.50 paid"_s << point << u"the amount \"12.50 paid\" is not a number"_s;
    QTest::newRow("infinity") << u"Infinity"_s << point << u"the amount \"Infinity\" is not a number"_s;
    QTest::newRow("not a number") << u"NaN"_s << point << u"the amount \"NaN\" is not a number"_s;
    // One digit past the limit: 13 whole and 3 decimal digits make 16 significant ones.
    QTest::newRow("sixteen digits") << u"1234567890123.456"_s << point
                                    << u"the amount \"1234567890123.456\" has more than 15 significant digits"_s;
    // 1e400 lies beyond the range of a double, so it is refused as too large rather than read as
    // infinity.
    QTest::newRow("too large") << u"1e400"_s << point << u"the amount \"1e400\" is too large"_s;
}

void TestAmountReading::refuses()
{
    QFETCH(QString, text);
    QFETCH(DecimalSeparator, decimal);
    QFETCH(QString, message);
    const auto read = readAmount(text, decimal);
    QVERIFY(!read);
    // The message is compared in full, so any change of wording must also change these rows.
    QCOMPARE(read.error(), message);
}

void TestAmountReading::givesTheNearestDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("a tenth") << u"0,1"_s << u"0.1"_s;
    // Each row stays within the limit: 13 plus 2 and 12 plus 3 digits make 15, and the leading
    // zeros of the tiny row are not significant.
    QTest::newRow("grouped cents") << u"9.007.199.254.740,99"_s << u"9007199254740.99"_s;
    QTest::newRow("fifteen nines") << u"999.999.999.999,999"_s << u"999999999999.999"_s;
    QTest::newRow("tiny") << u"0,000000000000001"_s << u"0.000000000000001"_s;
}

// The comma form is read to the very double that the plain decimal text gives.
void TestAmountReading::givesTheNearestDouble()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    const auto read = readAmount(text, DecimalSeparator::Comma);
    QVERIFY(read);
    QCOMPARE(*read, plain.toDouble());
}

void TestAmountReading::decimalEvidence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<DecimalSeparator>>("evidence");
    const std::optional<DecimalSeparator> point = DecimalSeparator::Point;
    const std::optional<DecimalSeparator> comma = DecimalSeparator::Comma;
    // When both separators appear, the last one is the decimal.
    QTest::newRow("both, point last") << u"1,234.56"_s << point;
    QTest::newRow("both, comma last") << u"1.234,56"_s << comma;
    // A single separator followed by one or two digits can only be a decimal.
    QTest::newRow("comma with cents") << u"-12,50"_s << comma;
    QTest::newRow("point with cents") << u"12.5"_s << point;
    // A repeated separator is a group mark, so the other one is the decimal.
    QTest::newRow("repeated commas group") << u"1,234,567"_s << point;
    QTest::newRow("repeated points group") << u"1.234.567"_s << comma;
    // Three digits after a single separator could be decimals or a group of thousands, so no
    // evidence is given; a number with no separator gives none either.
    QTest::newRow("three decimals or a thousand") << u"1,234"_s << std::optional<DecimalSeparator>();
    QTest::newRow("whole number") << u"1200"_s << std::optional<DecimalSeparator>();
}

void TestAmountReading::decimalEvidence()
{
    QFETCH(QString, text);
    QFETCH(std::optional<DecimalSeparator>, evidence);
    QCOMPARE(import::decimalEvidence(text), evidence);
}

QTEST_GUILESS_MAIN(TestAmountReading)
#include "test_amount_reading.moc"
