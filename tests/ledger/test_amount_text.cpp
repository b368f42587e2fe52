/*
 * Tests the two directions of amount text: tilvex::amountText writes a double as the shortest
 * decimal digits that read back to the same double, and tilvex::readAmount parses a strict amount
 * syntax into an optional double that is empty on rejection. Each pair of slots works the same
 * way: the _data slot fills a table and QTest runs the matching slot once per row, fetching the
 * columns by name. The last slot joins the two directions. It writes thousands of doubles, reads
 * each text back and requires the same bits, and checks each written text with keepsItsDigits.
 */
#include "amount_text.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// Shared by the writing table, the reading tables and the round-trip list, so the positive and
// negative infinity rows all use the same value.
constexpr double Inf = std::numeric_limits<double>::infinity();

// Compares doubles bit for bit, so that -0.0 differs from 0.0 and NaN equals NaN.
bool sameBits(double a, double b)
{
    // bit_cast exposes the 64-bit IEEE pattern, so equality covers the sign bit. For example, 0.0
    // is all zero bits while -0.0 has only the top bit set, and these compare unequal here even
    // though 0.0 == -0.0 is true for doubles.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

// Each private slot named X_data supplies rows for the slot X; QTest calls X once per row and
// QFETCH reads that row's columns.
class TestAmountText : public QObject {
    Q_OBJECT

private slots:
    void amountText_data();
    void amountText();
    void readAmount_data();
    void readAmount();
    void readAmountRejects_data();
    void readAmountRejects();
    void writtenTextReadsBackExactly();
};

// The expected column is compared as exact text, so every character counts, including the trailing
// ".0", the exponent sign and the absence of grouping.
void TestAmountText::amountText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Whole numbers end in ".0".
    QTest::newRow("250") << 250.0 << u"250.0"_s;
    QTest::newRow("-40") << -40.0 << u"-40.0"_s;
    QTest::newRow("zero") << 0.0 << u"0.0"_s;
    QTest::newRow("100") << 100.0 << u"100.0"_s;
    // 2^53 is 9007199254740992, the point up to which every integer is exact in a double; it is
    // still below 1e21, so it is written out in full with ".0".
    QTest::newRow("2^53") << 9007199254740992.0 << u"9007199254740992.0"_s;
    QTest::newRow("1e20") << 1e20 << u"100000000000000000000.0"_s;
    // The largest double below 1e21 is exactly 999999999999999868928. Only its shortest digits,
    // sixteen nines, are kept, and zeros pad them up to the point, so the text is not the exact
    // binary value.
    QTest::newRow("largest below 1e21") << 999999999999999868928.0 << u"999999999999999900000.0"_s;
    // The shortest digits here are 12345678901234568; like the row above, the remaining places
    // before the point are filled with zeros.
    QTest::newRow("shortest digits, padded") << 123456789012345680000.0 << u"123456789012345680000.0"_s;

    // Shortest digits that read back as the same double; no rounding to fixed decimals.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << u"0.30000000000000004"_s;
    QTest::newRow("0.1") << 0.1 << u"0.1"_s;
    QTest::newRow("12.5") << 12.5 << u"12.5"_s;
    QTest::newRow("-12.5") << -12.5 << u"-12.5"_s;
    QTest::newRow("1234.5678") << 1234.5678 << u"1234.5678"_s;
    QTest::newRow("one third") << 1.0 / 3.0 << u"0.3333333333333333"_s;
    // This is 2^52 - 0.5. It needs all seventeen digits including the half, because doubles near
    // 2^52 have a spacing of only 0.5.
    QTest::newRow("many digits") << 4503599627370495.5 << u"4503599627370495.5"_s;
    QTest::newRow("no digit grouping") << 1234567.25 << u"1234567.25"_s;

    // Exponent form from 1e21 up and below 1e-6.
    QTest::newRow("1e21") << 1e21 << u"1e+21"_s;
    QTest::newRow("-1e21") << -1e21 << u"-1e+21"_s;
    QTest::newRow("1.5e21") << 1.5e21 << u"1.5e+21"_s;
    QTest::newRow("1.5e300") << 1.5e300 << u"1.5e+300"_s;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << u"1.7976931348623157e+308"_s;
    // Negative exponents get a "-" and no leading zeros: 2.5e-7, not 2.5e-07.
    QTest::newRow("2.5e-7") << 2.5e-7 << u"2.5e-7"_s;
    QTest::newRow("-2.5e-7") << -2.5e-7 << u"-2.5e-7"_s;
    QTest::newRow("1e-7") << 1e-7 << u"1e-7"_s;
    // The double just below 1e-6 falls under the lower bound, so it takes exponent form even
    // though its digits are all nines.
    QTest::newRow("just below 1e-6") << std::nextafter(1e-6, 0.0) << u"9.999999999999997e-7"_s;
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << u"2.2250738585072014e-308"_s;
    // denorm_min is about 4.94e-324, yet a single digit 5 already reads back to it, so the
    // shortest text is "5e-324".
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << u"5e-324"_s;

    // Plain decimals down to 1e-6.
    QTest::newRow("1e-6") << 1e-6 << u"0.000001"_s;
    // One step above 1e-6 keeps plain form but needs all of its shortest digits after the six
    // leading places.
    QTest::newRow("just above 1e-6") << std::nextafter(1e-6, 1.0) << u"0.0000010000000000000002"_s;
    QTest::newRow("1.5e-6") << 1.5e-6 << u"0.0000015"_s;
    QTest::newRow("0.001") << 0.001 << u"0.001"_s;
    QTest::newRow("-0.000123") << -0.000123 << u"-0.000123"_s;

    // The non-finite words are spelled exactly as readAmount accepts them, which lets the round
    // trip include infinities.
    QTest::newRow("infinity") << Inf << u"Infinity"_s;
    QTest::newRow("-infinity") << -Inf << u"-Infinity"_s;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << u"NaN"_s;
}

// No tolerance is applied: the written text must equal the expected string exactly.
void TestAmountText::amountText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(tilvex::amountText(value), expected);
}

void TestAmountText::readAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // The examples of the entry form.
    QTest::newRow("12") << u"12"_s << 12.0;
    QTest::newRow("12.5") << u"12.5"_s << 12.5;
    // A point with no digits after it is allowed, as is one with no digits before it; the
    // rejection rows "." and ".e3" show that at least one mantissa digit is still required.
    QTest::newRow("12.") << u"12."_s << 12.0;
    QTest::newRow(".5") << u".5"_s << 0.5;
    QTest::newRow("+3") << u"+3"_s << 3.0;
    QTest::newRow("1e3") << u"1e3"_s << 1000.0;
    QTest::newRow("2.5E-2") << u"2.5E-2"_s << 0.025;

    QTest::newRow("negative") << u"-7.25"_s << -7.25;
    // "-0" keeps its sign and reads as -0.0, which sameBits tells apart from 0.0.
    QTest::newRow("negative zero") << u"-0"_s << -0.0;
    QTest::newRow("signed point") << u"+.5"_s << 0.5;
    QTest::newRow("negative point and exponent") << u"-.5e-1"_s << -0.05;
    QTest::newRow("explicit exponent sign") << u"1e+3"_s << 1000.0;
    QTest::newRow("upper-case E") << u"1E5"_s << 100000.0;
    QTest::newRow("point before exponent") << u"5.e2"_s << 500.0;
    QTest::newRow("leading zeros") << u"00012"_s << 12.0;
    // Leading zeros are allowed in the exponent as well as in the mantissa: "1e007" is 1e7.
    QTest::newRow("leading zeros in exponent") << u"1e007"_s << 1e7;

    // White space at both ends is not part of the number.
    QTest::newRow("spaces") << u"  7  "_s << 7.0;
    QTest::newRow("tabs and line breaks") << u"\t\n8.5\r\n"_s << 8.5;
    QTest::newRow("Unicode spaces") << u"\u00a09\u2003"_s << 9.0;

    // Only this exact capitalisation is accepted; the rejection table refuses "infinity",
    // "INFINITY" and "Inf".
    QTest::newRow("Infinity") << u"Infinity"_s << Inf;
    QTest::newRow("+Infinity") << u"+Infinity"_s << Inf;
    QTest::newRow("-Infinity") << u"-Infinity"_s << -Inf;
    QTest::newRow("Infinity in spaces") << u" Infinity "_s << Inf;
    QTest::newRow("NaN") << u"NaN"_s << std::numeric_limits<double>::quiet_NaN();
    // A sign on NaN is accepted. The test slot checks only isnan, so neither the sign nor the
    // payload of the result is fixed by these rows.
    QTest::newRow("-NaN") << u"-NaN"_s << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+NaN") << u"+NaN"_s << std::numeric_limits<double>::quiet_NaN();

    // The nearest double.
    QTest::newRow("0.1") << u"0.1"_s << 0.1;
    QTest::newRow("0.30000000000000004") << u"0.30000000000000004"_s << 0.1 + 0.2;
    // 2^53 + 1 lies exactly halfway between 2^53 and 2^53 + 2. The tie goes to the even
    // significand, which is 2^53, so the result is 9007199254740992.
    QTest::newRow("2^53 + 1 rounds to even") << u"9007199254740993"_s << 9007199254740992.0;
    // 2^53 + 3 is halfway between 2^53 + 2 and 2^53 + 4; the even one is 2^53 + 4, which gives
    // 9007199254740996.
    QTest::newRow("2^53 + 3 rounds to even") << u"9007199254740995"_s << 9007199254740996.0;
    QTest::newRow("many digits") << u"3.14159265358979323846264338327950288"_s << 3.141592653589793;
    QTest::newRow("largest double") << u"1.7976931348623157e308"_s << std::numeric_limits<double>::max();
    // This text is still below the midpoint between DBL_MAX and the next step, so it rounds down
    // to DBL_MAX; the "past the halfway point" row below crosses it and becomes infinity.
    QTest::newRow("just below the overflow point") << u"1.7976931348623158e308"_s << std::numeric_limits<double>::max();
    QTest::newRow("subnormal") << u"4.9e-324"_s << std::numeric_limits<double>::denorm_min();
    // 3e-324 is above half of denorm_min (about 2.47e-324), so it rounds up to denorm_min; 2e-324
    // in the underflow rows lies below that half and gives 0.
    QTest::newRow("rounds up to the smallest subnormal") << u"3e-324"_s << std::numeric_limits<double>::denorm_min();
    // A zero mantissa gives zero whatever the exponent, with no overflow to infinity.
    QTest::newRow("zero with a huge exponent") << u"0e99999"_s << 0.0;
    QTest::newRow("zero point zero with a huge exponent") << u"0.000e400"_s << 0.0;

    // Beyond the range of a double the nearest is infinity or zero.
    QTest::newRow("overflow") << u"1e400"_s << Inf;
    QTest::newRow("negative overflow") << u"-1e400"_s << -Inf;
    QTest::newRow("overflow past the halfway point") << u"1.7976931348623159e308"_s << Inf;
    QTest::newRow("overflow by digits") << u"10e308"_s << Inf;
    // Four hundred nines overflow through the mantissa alone, with no exponent at all.
    QTest::newRow("overflow, long mantissa") << (QString(400, u'9') + u".5"_s) << Inf;
    // An exponent too long for any integer type is still accepted and saturates to infinity rather
    // than being rejected.
    QTest::newRow("overflow, huge exponent") << u"1e99999999999999999999"_s << Inf;
    QTest::newRow("underflow") << u"1e-400"_s << 0.0;
    // Underflow keeps the sign of the text: "-1e-400" reads as -0.0, not 0.0.
    QTest::newRow("negative underflow") << u"-1e-400"_s << -0.0;
    QTest::newRow("underflow below half the smallest subnormal") << u"2e-324"_s << 0.0;
    // 0.00001e-320 is 1e-325, below half of denorm_min, so it reads as zero.
    QTest::newRow("underflow, leading zeros") << u"0.00001e-320"_s << 0.0;
    // 100000e-330 is also 1e-325, reached through mantissa digits rather than leading zeros.
    QTest::newRow("underflow, many digits") << u"100000e-330"_s << 0.0;
    QTest::newRow("underflow, huge exponent") << u"5e-99999999999999999999"_s << 0.0;
    // The fraction is 1e-301 (three hundred zeros and then a 1), and the exponent 310 brings it to
    // 1e9. The scale of the fraction and the exponent must be combined before the range is judged.
    QTest::newRow("in range after a long fraction") << (u"0."_s + QString(300, u'0') + u"1e310"_s) << 1e9;
}

// Every row here must be accepted; on a mismatch, the value actually read is shown through
// amountText.
void TestAmountText::readAmount()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<double> value = tilvex::readAmount(text);
    QVERIFY(value.has_value());
    if (std::isnan(expected))
        QVERIFY(std::isnan(*value));
    else
        QVERIFY2(sameBits(*value, expected), qPrintable(tilvex::amountText(*value)));
}

// These rows have only a text column: every one must make readAmount return an empty optional.
void TestAmountText::readAmountRejects_data()
{
    QTest::addColumn<QString>("text");

    // A null QString is among the inputs and must be rejected like any empty text.
    QTest::newRow("empty") << QString();
    QTest::newRow("only spaces") << u"   "_s;
    QTest::newRow("sign alone") << u"+"_s;
    QTest::newRow("minus alone") << u"-"_s;
    QTest::newRow("point alone") << u"."_s;
    QTest::newRow("signed point alone") << u"-."_s;
    QTest::newRow("exponent without mantissa") << u"e3"_s;
    QTest::newRow("point and exponent without digits") << u".e3"_s;
    QTest::newRow("exponent without digits") << u"1e"_s;
    QTest::newRow("exponent sign without digits") << u"1e+"_s;
    QTest::newRow("fractional exponent") << u"1e3.5"_s;
    QTest::newRow("two points") << u"1.2.3"_s;
    QTest::newRow("two signs") << u"+-1"_s;
    QTest::newRow("double minus") << u"--1"_s;
    // The sign must be followed directly by a digit or a point; white space is allowed only at the
    // two ends.
    QTest::newRow("space after the sign") << u"- 5"_s;
    QTest::newRow("space inside") << u"1 000"_s;
    QTest::newRow("digit grouping") << u"1,000"_s;
    QTest::newRow("comma as decimal point") << u"12,5"_s;
    QTest::newRow("underscore") << u"1_000"_s;
    QTest::newRow("currency sign") << u"$5"_s;
    QTest::newRow("currency after") << u"5\u20ac"_s;
    QTest::newRow("hexadecimal") << u"0x10"_s;
    QTest::newRow("hexadecimal float") << u"0x1p3"_s;
    QTest::newRow("trailing letter") << u"12a"_s;
    QTest::newRow("C suffix") << u"1.5f"_s;
    QTest::newRow("infinity in lower case") << u"infinity"_s;
    QTest::newRow("infinity in capitals") << u"INFINITY"_s;
    QTest::newRow("Inf") << u"Inf"_s;
    QTest::newRow("nan in lower case") << u"nan"_s;
    QTest::newRow("NAN") << u"NAN"_s;
    QTest::newRow("Infinity with more") << u"Infinity1"_s;
    QTest::newRow("NaN with payload") << u"NaN(1)"_s;
    QTest::newRow("number then word") << u"1Infinity"_s;
    // Only ASCII 0 to 9 count as digits: full-width, Arabic-Indic and superscript digits are
    // refused.
    QTest::newRow("full-width digits") << u"\uff11\uff12"_s;
    QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662"_s;
    QTest::newRow("superscript digit") << u"1\u00b2"_s;
    // U+2212, the typographic minus sign, is not taken as "-".
    QTest::newRow("minus sign character") << u"\u22125"_s;
    // The explicit length of 3 keeps the NUL as the middle unit, giving "1", NUL, "2", so the
    // parser must not stop at the NUL.
    QTest::newRow("NUL inside") << QStringView(u"1\0002", 3).toString();
}

// If a row is wrongly accepted, the failure message shows the value that was produced.
void TestAmountText::readAmountRejects()
{
    QFETCH(QString, text);
    const std::optional<double> value = tilvex::readAmount(text);
    QVERIFY2(!value.has_value(), qPrintable(tilvex::amountText(value.value_or(0))));
}

void TestAmountText::writtenTextReadsBackExactly()
{
    // Every written amount is itself valid amount syntax for the same double,
    // with no digit the double does not keep, so an amount shown in the edit
    // form is stored unchanged.
    QRandomGenerator random(20250405);
    // A fixed seed repeats the same values on every run. The list starts with the edge cases: both
    // zeros, the bounds of the plain range, the infinities and the extremes.
    QList<double> values = {0.0,
                            -0.0,
                            0.1,
                            1e21,
                            1e-7,
                            1e-6,
                            123.456,
                            Inf,
                            -Inf,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
    for (int i = 0; i < 20000; ++i) {
        // Random 64-bit patterns reach every exponent, including subnormals and infinities. NaN
        // patterns are skipped because amountText writes all of them as one word, so their
        // payloads cannot come back.
        const double value = std::bit_cast<double>(random.generate64());
        if (!std::isnan(value))
            values.append(value);
    }
    for (int i = 0; i < 2000; ++i)
        values.append(double(random.bounded(1, 50000000)) / 100.0);
    for (const double value : values) {
        const QString text = tilvex::amountText(value);
        const std::optional<double> back = tilvex::readAmount(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        QVERIFY2(sameBits(*back, value), qPrintable(text));
        QVERIFY2(tilvex::keepsItsDigits(text), qPrintable(text));
    }
    // NaN is checked on its own terms: value_or(0) turns a rejection into 0, which fails the isnan
    // test.
    QVERIFY(std::isnan(tilvex::readAmount(tilvex::amountText(std::numeric_limits<double>::quiet_NaN())).value_or(0)));
}

// Builds a main function that needs no GUI; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAmountText)
#include "test_amount_text.moc"
