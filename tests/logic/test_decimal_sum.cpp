/*
 * Checks DecimalSum, a running total of doubles read back through text, fixedText, value and
 * minus. The table of sums fixes the shortest text with at least one decimal, the exponent form at
 * the extremes, the Infinity and NaN texts, rounding half away from zero in fixedText(2), and
 * value as the nearest double. The other tests check that remove undoes add, that minus subtracts
 * one sum from another, and that a million seeded cent amounts add up exactly like integers.
 */
#include "amount_text.h"
#include "decimal_sum.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tilvex;
using namespace Qt::StringLiterals;

namespace {

// Non-finite amounts: a sum that holds them must report Infinity or NaN in every form.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Adds each amount in list order. An empty list gives the zero sum, whose text is 0.0.
DecimalSum sumOf(const QList<double>& amounts)
{
    DecimalSum sum;
    for (double amount : amounts)
        sum.add(amount);
    return sum;
}

} // namespace

class TestDecimalSum : public QObject {
    Q_OBJECT

private slots:
    void sums_data();
    void sums();
    void removingUndoesAdding();
    void difference_data();
    void difference();
    void centsAddUpLikeIntegers();
};

void TestDecimalSum::sums_data()
{
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<double>("value");

    QTest::newRow("nothing") << QList<double>{} << u"0.0"_s << u"0.00"_s << 0.0;
    QTest::newRow("whole") << QList<double>{250} << u"250.0"_s << u"250.00"_s << 250.0;
    // As doubles, 0.1 + 0.2 is 0.30000000000000004. The sum must give exactly 0.3, both as text
    // and as value.
    QTest::newRow("0.1 + 0.2") << QList<double>{0.1, 0.2} << u"0.3"_s << u"0.30"_s << 0.3;
    QTest::newRow("cents") << QList<double>{7469536.27, 0.01} << u"7469536.28"_s << u"7469536.28"_s << 7469536.28;
    QTest::newRow("negative") << QList<double>{0.1, -0.3} << u"-0.2"_s << u"-0.20"_s << -0.2;
    QTest::newRow("cancels out") << QList<double>{0.1, -0.1} << u"0.0"_s << u"0.00"_s << 0.0;
    QTest::newRow("thousandths") << QList<double>{12.345, 0.005} << u"12.35"_s << u"12.35"_s << 12.35;
    // text keeps all three decimals. fixedText(2) rounds the half away from zero, so 0.125 becomes
    // 0.13 and -1.005 becomes -1.01, even though the double nearest 1.005 lies just below it.
    QTest::newRow("half rounds away from zero") << QList<double>{0.125} << u"0.125"_s << u"0.13"_s << 0.125;
    QTest::newRow("negative half") << QList<double>{-1.005} << u"-1.005"_s << u"-1.01"_s << -1.005;
    QTest::newRow("rounds up into a new digit") << QList<double>{99.995} << u"99.995"_s << u"100.00"_s << 99.995;
    // -0.001 rounds to zero, which is written without a minus sign.
    QTest::newRow("rounds to zero without a sign") << QList<double>{-0.001} << u"-0.001"_s << u"0.00"_s << -0.001;
    QTest::newRow("tiny") << QList<double>{1e-7, 2e-7} << u"3e-7"_s << u"0.00"_s << 3e-7;
    // text switches to the exponent form at 1e21, while fixedText writes out every digit.
    QTest::newRow("exponent form") << QList<double>{1e21} << u"1e+21"_s << u"1000000000000000000000.00"_s << 1e21;
    // The sum keeps the 0.1 that a double near 1e20 cannot hold, so text shows it but value stays
    // 1e20.
    QTest::newRow("more digits than a double holds")
        << QList<double>{1e20, 0.1} << u"100000000000000000000.1"_s << u"100000000000000000000.10"_s << 1e20;
    // 1e308 + 1e308 goes past the largest double, about 1.8e308. text and fixedText stay exact,
    // but value becomes infinity.
    QTest::newRow("beyond the doubles") << QList<double>{1e308, 1e308} << u"2e+308"_s
                                        << u"2"_s + QString(308, u'0') + u".00"_s << Inf;
    QTest::newRow("smallest double") << QList<double>{5e-324} << u"5e-324"_s << u"0.00"_s << 5e-324;
    // One infinity makes the sum infinite. Opposite infinities or a NaN make it NaN, and fixedText
    // then writes lowercase inf or nan.
    QTest::newRow("infinity") << QList<double>{1, Inf} << u"Infinity"_s << u"inf"_s << Inf;
    QTest::newRow("minus infinity") << QList<double>{-Inf, 1} << u"-Infinity"_s << u"-inf"_s << -Inf;
    QTest::newRow("both infinities") << QList<double>{Inf, -Inf} << u"NaN"_s << u"nan"_s << NaN;
    QTest::newRow("not a number") << QList<double>{1, NaN} << u"NaN"_s << u"nan"_s << NaN;
}

void TestDecimalSum::sums()
{
    QFETCH(QList<double>, amounts);
    QFETCH(double, value);

    const DecimalSum sum = sumOf(amounts);
    QTEST(sum.text(), "text");
    QTEST(sum.fixedText(2), "twoDecimals");
    // The nearest double, compared exactly (QCOMPARE would compare fuzzily).
    if (std::isnan(value))
        QVERIFY(std::isnan(sum.value()));
    else
        QVERIFY2(sum.value() == value, qPrintable(QString::number(sum.value(), 'g', 17)));
}

void TestDecimalSum::removingUndoesAdding()
{
    // A running total that gains and loses amounts ends where a fresh sum of what is left stands.
    DecimalSum running = sumOf({0.1, 0.2, 0.3, 1e-7, 1e300, Inf, 12.345});
    // Removing 1e300 and Inf must bring back the small amounts they outweighed: 0.1 + 0.3 + 1e-7 +
    // 12.345 - 4.5 = 8.2450001.
    running.remove(0.2);
    running.remove(1e300);
    running.remove(Inf);
    running.add(-4.5);
    const DecimalSum fresh = sumOf({0.1, 0.3, 1e-7, 12.345, -4.5});
    QCOMPARE(running.text(), fresh.text());
    QCOMPARE(running.text(), u"8.2450001"_s);
    QVERIFY(running.value() == fresh.value());
}

void TestDecimalSum::difference_data()
{
    QTest::addColumn<QList<double>>("in");
    QTest::addColumn<QList<double>>("out");
    QTest::addColumn<QString>("net");

    // 7469536.28 - 17658621.52 = -10189085.24, exact to the cent.
    QTest::newRow("exact") << QList<double>{7469536.28} << QList<double>{17658621.52} << u"-10189085.24"_s;
    QTest::newRow("equal") << QList<double>{0.1, 0.2} << QList<double>{0.3} << u"0.0"_s;
    QTest::newRow("infinity minus infinity") << QList<double>{Inf} << QList<double>{Inf} << u"NaN"_s;
    QTest::newRow("finite minus infinity") << QList<double>{5} << QList<double>{Inf} << u"-Infinity"_s;
}

void TestDecimalSum::difference()
{
    QFETCH(QList<double>, in);
    QFETCH(QList<double>, out);
    QTEST(sumOf(in).minus(sumOf(out)).text(), "net");
}

void TestDecimalSum::centsAddUpLikeIntegers()
{
    // A million amounts in cents, as the seeded ledger holds them: the sum is the integer sum of the cents.
    QRandomGenerator random(12);
    DecimalSum sum;
    qint64 cents = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        // bounded(1, 500000) gives 1 to 499999 cents, and seed 12 makes every run draw the same
        // amounts.
        const int amount = random.bounded(1, 500000);
        cents += amount;
        sum.add(double(amount) / 100.0);
    }
    // Builds the expected text from the integer cents: the whole part, a dot, then two zero-padded
    // digits, so 123405 cents gives 1234.05.
    const QString expected = QString::number(cents / 100) + u'.'
                             + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    QCOMPARE(sum.fixedText(2), expected);
    // text drops trailing zeros but keeps at least one decimal, so 1234.50 becomes 1234.5 and
    // 1234.00 becomes 1234.0.
    QString text = expected;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.append(u'0');
    QCOMPARE(sum.text(), text);
}

QTEST_GUILESS_MAIN(TestDecimalSum)
#include "test_decimal_sum.moc"
