/*
 * Checks that en_us::dayMonthYear and en_us::monthName give fixed English texts. The day has no
 * padding, the month is three letters, the year is four digits padded with zeros, and months 1 to
 * 12 give their full names. The output stays the same whatever the default QLocale is. cleanup
 * runs after each test function and sets the default back to the C locale, so a language set in
 * ignoreTheMachineLocale does not reach later tests.
 */
#include "date_texts.h"

#include <QLocale>
#include <QTest>

using namespace tilvex;
using namespace Qt::StringLiterals;

// The en-US date texts of the screens.
class TestDateTexts : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void dayMonthYear_data();
    void dayMonthYear();
    void monthName();
    void ignoreTheMachineLocale();
};

void TestDateTexts::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestDateTexts::dayMonthYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one-digit day") << QDate(2025, 3, 7) << u"7 Mar 2025"_s;
    QTest::newRow("two-digit day") << QDate(2025, 12, 31) << u"31 Dec 2025"_s;
    QTest::newRow("year below 1000 padded") << QDate(999, 1, 1) << u"1 Jan 0999"_s;
}

void TestDateTexts::dayMonthYear()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(en_us::dayMonthYear(date), expected);
}

void TestDateTexts::monthName()
{
    const QStringList expected = {u"January"_s,   u"February"_s, u"March"_s,    u"April"_s,
                                  u"May"_s,       u"June"_s,     u"July"_s,     u"August"_s,
                                  u"September"_s, u"October"_s,  u"November"_s, u"December"_s};
    // Months are 1-based, so the expected name of month m sits at index m - 1.
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(en_us::monthName(month), expected[month - 1]);
}

void TestDateTexts::ignoreTheMachineLocale()
{
    for (const auto language : {QLocale::German, QLocale::Arabic, QLocale::Japanese}) {
        // Each language in turn becomes the process default, and both texts must still come out in
        // English.
        QLocale::setDefault(QLocale(language));
        QCOMPARE(en_us::dayMonthYear(QDate(2025, 4, 5)), u"5 Apr 2025"_s);
        QCOMPARE(en_us::monthName(4), u"April"_s);
    }
}

QTEST_GUILESS_MAIN(TestDateTexts)
#include "test_date_texts.moc"
