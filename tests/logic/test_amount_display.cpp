// Amounts as every screen shows them: as the ledger writes them, or, with the
// money switch on, with two decimals and the locale's grouping.

#include "amount_display.h"
#include "amount_text.h"
#include "fakes.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace tilvex;
using namespace tilvex::testing;
using namespace Qt::StringLiterals;

class TestAmountDisplay : public QObject {
    Q_OBJECT

private slots:
    void moneyText_data();
    void moneyText();
    void theSwitchDecidesWhatShows();
};

void TestAmountDisplay::moneyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("money");

    QTest::newRow("grouped") << u"1262040.95"_s << u"en_US"_s << u"1,262,040.95"_s;
    QTest::newRow("whole") << u"45.0"_s << u"en_US"_s << u"45.00"_s;
    QTest::newRow("under a thousand") << u"999.5"_s << u"en_US"_s << u"999.50"_s;
    QTest::newRow("exactly a thousand") << u"1000.0"_s << u"en_US"_s << u"1,000.00"_s;
    // Rounding happens before grouping: 999.995 becomes 1000.00 and then gains its separator.
    QTest::newRow("rounded up into a group") << u"999.995"_s << u"en_US"_s << u"1,000.00"_s;
    QTest::newRow("half away from zero") << u"0.125"_s << u"en_US"_s << u"0.13"_s;
    QTest::newRow("negative") << u"-1234.5"_s << u"en_US"_s << u"-1,234.50"_s;
    // Once rounded to 0.00, the minus sign is dropped, as it is for -0.0.
    QTest::newRow("a negative that rounds to zero") << u"-0.004"_s << u"en_US"_s << u"0.00"_s;
    QTest::newRow("negative zero") << u"-0.0"_s << u"en_US"_s << u"0.00"_s;
    // Twenty integer digits are more than a double holds, yet the expected text keeps every digit
    // and rounds the last .125 up.
    QTest::newRow("an exact sum beyond a double")
        << u"12345678901234567890.125"_s << u"en_US"_s << u"12,345,678,901,234,567,890.13"_s;
    // Exponent input is written out in full digits.
    QTest::newRow("exponent form") << u"1e+21"_s << u"en_US"_s << u"1,000,000,000,000,000,000,000.00"_s;
    QTest::newRow("tiny") << u"2.5e-7"_s << u"en_US"_s << u"0.00"_s;
    QTest::newRow("already rounded") << u"250.00"_s << u"en_US"_s << u"250.00"_s;
    QTest::newRow("German") << u"1262040.95"_s << u"de_DE"_s << u"1.262.040,95"_s;
    // French groups with U+202F (narrow no-break space) and uses a comma for decimals.
    QTest::newRow("French") << u"-1262040.95"_s << u"fr_FR"_s << u"-1\u202f262\u202f040,95"_s;
    // Non-finite values come back as the text they were given.
    QTest::newRow("infinity") << u"Infinity"_s << u"en_US"_s << u"Infinity"_s;
    QTest::newRow("minus infinity") << u"-Infinity"_s << u"en_US"_s << u"-Infinity"_s;
    QTest::newRow("not a number") << u"NaN"_s << u"en_US"_s << u"NaN"_s;
}

void TestAmountDisplay::moneyText()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QString, money);
    // The locale is passed in, so these rows do not depend on the default locale.
    QCOMPARE(tilvex::moneyText(text, QLocale(locale)), money);
}

void TestAmountDisplay::theSwitchDecidesWhatShows()
{
    // Pins the default locale so the grouped texts below take the en_US form; it is reset to C at
    // the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MemoryPreferenceStore store;
    {
        // Off by default: every amount as today.
        MoneyFormat format(store);
        // The store is empty, so the switch starts off.
        QVERIFY(!format.isOn());
        QCOMPARE(shownAmount(1262040.95), u"1262040.95"_s);
        QCOMPARE(shownAmount(45.0), u"45.0"_s);
        // The text overload keeps the trailing zero of "0.30" as given.
        QCOMPARE(shownAmount(u"0.30"_s), u"0.30"_s);

        QSignalSpy changed(&format, &MoneyFormat::changed);
        format.setOn(true);
        // Exactly one changed signal is emitted, and the new value is written under the key
        // moneyFormat.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(store.readBool(u"moneyFormat"_s), std::optional<bool>(true));
        QCOMPARE(shownAmount(1262040.95), u"1,262,040.95"_s);
        QCOMPARE(shownAmount(45.0), u"45.00"_s);
        QCOMPARE(shownAmount(std::numeric_limits<double>::quiet_NaN()), u"NaN"_s);
        // What is stored and typed keeps its form.
        QCOMPARE(amountText(1262040.95), u"1262040.95"_s);
        // Setting the value it already has emits nothing more.
        format.setOn(true);
        QCOMPARE(changed.size(), 1);
    }
    // Gone, it leaves amounts as the ledger writes them; the next run reads the saved switch.
    QCOMPARE(shownAmount(45.0), u"45.0"_s);
    // A new MoneyFormat reads the saved true back from the same store.
    MoneyFormat again(store);
    QVERIFY(again.isOn());
    QCOMPARE(shownAmount(45.0), u"45.00"_s);
    again.setOn(false);
    QCOMPARE(shownAmount(45.0), u"45.0"_s);
    QCOMPARE(store.readBool(u"moneyFormat"_s), std::optional<bool>(false));
    QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(TestAmountDisplay)
#include "test_amount_display.moc"
