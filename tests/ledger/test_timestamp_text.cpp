/*
 * Tests for timestamp_text's write and read of a minute-precision text form such as "Sat, 5 Apr
 * 2025 09:07 PM", and for CivilMinute's validity check, epoch arithmetic and conversion to a local
 * QDateTime. Each _data slot fills a QTest table whose rows the slot of the same name fetches and
 * checks. The round-trip tests feed write's output back into read. initTestCase fixes the process
 * time zone once before any test runs, and cleanup restores the C locale after every test because
 * one test changes the default locale.
 */
#include "timestamp_text.h"

#include <QLocale>
#include <QTest>

#include <ctime>

using namespace tilvex;
using namespace Qt::StringLiterals;

// Registers CivilMinute with the meta-type system so isValid_data can use it as a column type and
// isValid can QFETCH it.
Q_DECLARE_METATYPE(tilvex::CivilMinute)

// Every test runs in a zone of fixed offset (three hours east of UTC, no
// daylight saving), so local times exist for every minute and the
// conversion of a UTC moment into local time is visible.
class TestTimestampText : public QObject {
    Q_OBJECT

private slots:
    // QTest calls initTestCase once before the first test function and cleanup after each test
    // function.
    void initTestCase();
    void cleanup();

    void write_data();
    void write();
    void writeUsesLocalTime();
    void writeIgnoresTheMachineLocale();

    void read_data();
    void read();
    void readQStringMatchesUtf8();

    void roundTripEveryMinuteOfADay();
    void roundTripAcrossYears();

    void minutesSinceEpoch_data();
    void minutesSinceEpoch();
    void toLocalDateTime();
    void isValid_data();
    void isValid();
};

void TestTimestampText::initTestCase()
{
    // In POSIX TZ syntax the offset is added to local time to reach UTC, so -3 puts the zone three
    // hours east; with no rule part there is no daylight saving.
    qputenv("TZ", "XYZ-3");
    // tzset makes the C runtime re-read TZ; without it, local conversions could keep the zone read
    // at startup.
    tzset();
}

void TestTimestampText::cleanup()
{
    // Without this reset, the German, Arabic or Japanese default set in
    // writeIgnoresTheMachineLocale would stay in force for every later test.
    QLocale::setDefault(QLocale::c());
}

void TestTimestampText::write_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");

    // Rows cover the 12-hour clock: hour 0 shows as 12 AM and hour 12 as 12 PM, the hour is padded
    // to two digits, the day is not padded, and the year is padded to four.
    QTest::newRow("evening, seconds dropped") << QDate(2025, 4, 5) << QTime(21, 7, 45) << u"Sat, 5 Apr 2025 09:07 PM"_s;
    // At 21:07:59.999 the text still shows 09:07, so seconds are cut off rather than rounded.
    QTest::newRow("just before the next minute")
        << QDate(2025, 4, 5) << QTime(21, 7, 59, 999) << u"Sat, 5 Apr 2025 09:07 PM"_s;
    QTest::newRow("half past midnight") << QDate(2025, 4, 5) << QTime(0, 30) << u"Sat, 5 Apr 2025 12:30 AM"_s;
    QTest::newRow("midnight") << QDate(2025, 4, 5) << QTime(0, 0) << u"Sat, 5 Apr 2025 12:00 AM"_s;
    QTest::newRow("half past noon") << QDate(2025, 4, 5) << QTime(12, 30) << u"Sat, 5 Apr 2025 12:30 PM"_s;
    QTest::newRow("noon") << QDate(2025, 4, 5) << QTime(12, 0) << u"Sat, 5 Apr 2025 12:00 PM"_s;
    QTest::newRow("last minute of the morning")
        << QDate(2025, 4, 5) << QTime(11, 59, 59) << u"Sat, 5 Apr 2025 11:59 AM"_s;
    QTest::newRow("last minute of the day") << QDate(2025, 4, 5) << QTime(23, 59, 59) << u"Sat, 5 Apr 2025 11:59 PM"_s;
    QTest::newRow("one o'clock") << QDate(2025, 4, 5) << QTime(13, 0) << u"Sat, 5 Apr 2025 01:00 PM"_s;
    QTest::newRow("day 9 unpadded, hour 9 padded") << QDate(2025, 4, 9) << QTime(9, 5) << u"Wed, 9 Apr 2025 09:05 AM"_s;
    QTest::newRow("two-digit day") << QDate(2025, 12, 31) << QTime(10, 10) << u"Wed, 31 Dec 2025 10:10 AM"_s;
    QTest::newRow("leap day") << QDate(2028, 2, 29) << QTime(8, 0) << u"Tue, 29 Feb 2028 08:00 AM"_s;
    QTest::newRow("year below 1000 padded") << QDate(999, 1, 1) << QTime(6, 0) << u"Tue, 1 Jan 0999 06:00 AM"_s;
    QTest::newRow("one-digit year padded") << QDate(5, 6, 15) << QTime(18, 45) << u"Wed, 15 Jun 0005 06:45 PM"_s;
    QTest::newRow("year 1") << QDate(1, 1, 1) << QTime(0, 1) << u"Mon, 1 Jan 0001 12:01 AM"_s;
    QTest::newRow("year 9999") << QDate(9999, 12, 31) << QTime(23, 59) << u"Fri, 31 Dec 9999 11:59 PM"_s;

    // 6 to 12 April 2025 run from Sunday to Saturday.
    const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Row i uses 6 + i April; 6 April 2025 is a Sunday, so index 0 ("Sun") lines up and each
    // following day matches its abbreviation.
    for (int i = 0; i < 7; ++i)
        QTest::addRow("weekday %s", weekdays[i])
            << QDate(2025, 4, 6 + i) << QTime(7, 0)
            << QStringLiteral("%1, %2 Apr 2025 07:00 AM").arg(QLatin1StringView(weekdays[i])).arg(6 + i);

    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        const QDate date(2025, m, 1);
        // dayOfWeek returns 1 for Monday through 7 for Sunday, so % 7 maps Sunday to index 0 of
        // this Sunday-first table; 1 Jan 2025 is a Wednesday, 3 % 7 = 3, giving "Wed".
        const QString weekday = QLatin1StringView(weekdays[date.dayOfWeek() % 7]);
        QTest::addRow("month %s", months[m - 1])
            << date << QTime(15, 30)
            << QStringLiteral("%1, 1 %2 2025 03:30 PM").arg(weekday, QLatin1StringView(months[m - 1]));
    }
}

void TestTimestampText::write()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    // The QDateTime is in local time, so in the fixed zone the wall-clock time written is exactly
    // the date and time given.
    QCOMPARE(timestamp_text::write(QDateTime(date, time, Qt::LocalTime)), expected);
    // The same text straight from the civil minute, without a QDateTime.
    QCOMPARE(timestamp_text::write(CivilMinute{date.year(), date.month(), date.day(), time.hour(), time.minute()}),
             expected);
}

// Shows that write moves a UTC moment into the process zone before formatting, and that the date
// changes when that crosses midnight.
void TestTimestampText::writeUsesLocalTime()
{
    // 18:07 UTC is 21:07 three hours east.
    const QDateTime utc(QDate(2025, 4, 5), QTime(18, 7, 45), Qt::UTC);
    QCOMPARE(timestamp_text::write(utc), u"Sat, 5 Apr 2025 09:07 PM"_s);
    // Late in the UTC evening is already the next day here.
    const QDateTime lateUtc(QDate(2025, 4, 5), QTime(22, 30), Qt::UTC);
    QCOMPARE(timestamp_text::write(lateUtc), u"Sun, 6 Apr 2025 01:30 AM"_s);
}

void TestTimestampText::writeIgnoresTheMachineLocale()
{
    const QDateTime moment(QDate(2025, 4, 5), QTime(21, 7), Qt::LocalTime);
    // Each of these locales could give different day names, month names, digits or AM/PM markers,
    // yet the expected text stays the same English-abbreviation ASCII form.
    for (const auto language : {QLocale::German, QLocale::Arabic, QLocale::Japanese}) {
        QLocale::setDefault(QLocale(language));
        QCOMPARE(timestamp_text::write(moment), u"Sat, 5 Apr 2025 09:07 PM"_s);
    }
}

void TestTimestampText::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    // Rows from ok carry the expected date and time. Rows from bad carry default QDate and QTime
    // values, which read never compares because it returns once valid is false.
    const auto ok = [](const char* name, const QString& text, QDate date, QTime time) {
        QTest::newRow(name) << text << true << date << time;
    };
    const auto bad = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << false << QDate() << QTime();
    };

    ok("evening", u"Sat, 5 Apr 2025 09:07 PM"_s, QDate(2025, 4, 5), QTime(21, 7));
    ok("morning", u"Sat, 5 Apr 2025 09:07 AM"_s, QDate(2025, 4, 5), QTime(9, 7));
    ok("12 AM is midnight", u"Sat, 5 Apr 2025 12:05 AM"_s, QDate(2025, 4, 5), QTime(0, 5));
    ok("12 PM is noon", u"Sat, 5 Apr 2025 12:05 PM"_s, QDate(2025, 4, 5), QTime(12, 5));
    ok("midnight sharp", u"Sat, 5 Apr 2025 12:00 AM"_s, QDate(2025, 4, 5), QTime(0, 0));
    ok("11 AM", u"Sat, 5 Apr 2025 11:59 AM"_s, QDate(2025, 4, 5), QTime(11, 59));
    ok("11 PM", u"Sat, 5 Apr 2025 11:59 PM"_s, QDate(2025, 4, 5), QTime(23, 59));
    ok("1 PM", u"Sat, 5 Apr 2025 01:00 PM"_s, QDate(2025, 4, 5), QTime(13, 0));
    ok("one-digit day", u"Wed, 9 Apr 2025 09:05 AM"_s, QDate(2025, 4, 9), QTime(9, 5));
    ok("leap day", u"Tue, 29 Feb 2028 08:00 AM"_s, QDate(2028, 2, 29), QTime(8, 0));
    // 2000 is divisible by 400 and so is a leap year despite being a century; the 1900 row further
    // down covers the opposite case.
    ok("leap day of a century leap year", u"Tue, 29 Feb 2000 08:00 AM"_s, QDate(2000, 2, 29), QTime(8, 0));
    ok("padded year", u"Tue, 1 Jan 0999 06:00 AM"_s, QDate(999, 1, 1), QTime(6, 0));
    ok("year 1", u"Mon, 1 Jan 0001 12:01 AM"_s, QDate(1, 1, 1), QTime(0, 1));
    ok("year 9999", u"Fri, 31 Dec 9999 11:59 PM"_s, QDate(9999, 12, 31), QTime(23, 59));

    // The weekday must be a real abbreviation but plays no part in the result.
    for (const char* weekday : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        QTest::addRow("any weekday: %s", weekday)
            << QStringLiteral("%1, 5 Apr 2025 09:07 PM").arg(QLatin1StringView(weekday)) << true << QDate(2025, 4, 5)
            << QTime(21, 7);

    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("month %s", months[m - 1])
            << QStringLiteral("Mon, 28 %1 2024 10:00 AM").arg(QLatin1StringView(months[m - 1])) << true
            << QDate(2024, m, 28) << QTime(10, 0);

    // Anything after the marker is ignored.
    ok("trailing words", u"Sat, 5 Apr 2025 09:07 PM and more"_s, QDate(2025, 4, 5), QTime(21, 7));
    // "PMT" still begins with "PM", so the marker is read and the T is ignored.
    ok("trailing letters", u"Sat, 5 Apr 2025 09:07 PMT"_s, QDate(2025, 4, 5), QTime(21, 7));
    ok("trailing seconds", u"Sat, 5 Apr 2025 09:07 PM:45"_s, QDate(2025, 4, 5), QTime(21, 7));
    // Only the first marker counts, so "AMPM" reads as morning, 09:07.
    ok("trailing second marker", u"Sat, 5 Apr 2025 09:07 AMPM"_s, QDate(2025, 4, 5), QTime(9, 7));
    // The trailing text holds a two-unit character and a character beyond the BMP, and neither
    // disturbs parsing.
    ok("trailing non-ASCII", u"Sat, 5 Apr 2025 09:07 PM \u00e9\U0001F4B0"_s, QDate(2025, 4, 5), QTime(21, 7));

    // Day, year, hour and minute are numbers, however many digits they are written with.
    ok("zero-padded day", u"Sat, 05 Apr 2025 09:07 PM"_s, QDate(2025, 4, 5), QTime(21, 7));
    ok("one-digit hour", u"Sat, 5 Apr 2025 9:07 PM"_s, QDate(2025, 4, 5), QTime(21, 7));
    ok("one-digit minute", u"Sat, 5 Apr 2025 09:7 PM"_s, QDate(2025, 4, 5), QTime(21, 7));
    ok("unpadded year", u"Sat, 5 Apr 999 09:07 PM"_s, QDate(999, 4, 5), QTime(21, 7));
    // A two-digit year is kept as written, year 25, and is not widened to 2025.
    ok("two-digit year", u"Sat, 5 Apr 25 09:07 PM"_s, QDate(25, 4, 5), QTime(21, 7));

    // The weekday must be one of the seven abbreviations, letter for letter.
    bad("empty", QString());
    bad("no weekday", u"5 Apr 2025 09:07 PM"_s);
    bad("weekday in lower case", u"sat, 5 Apr 2025 09:07 PM"_s);
    bad("weekday in capitals", u"SAT, 5 Apr 2025 09:07 PM"_s);
    bad("full weekday", u"Saturday, 5 Apr 2025 09:07 PM"_s);
    bad("unknown weekday", u"Sab, 5 Apr 2025 09:07 PM"_s);
    // Parsing starts at the first character, so even one leading space makes the weekday fail to
    // match.
    bad("leading space", u" Sat, 5 Apr 2025 09:07 PM"_s);
    // The literal parts stand exactly where the pattern puts them.
    bad("no comma", u"Sat 5 Apr 2025 09:07 PM"_s);
    bad("no space after the comma", u"Sat,5 Apr 2025 09:07 PM"_s);
    bad("two spaces after the comma", u"Sat,  5 Apr 2025 09:07 PM"_s);
    bad("comma after the year", u"Sat, 5 Apr 2025, 09:07 PM"_s);
    bad("dot between hour and minute", u"Sat, 5 Apr 2025 09.07 PM"_s);
    bad("no space before the marker", u"Sat, 5 Apr 2025 09:07PM"_s);
    bad("two spaces before the marker", u"Sat, 5 Apr 2025 09:07  PM"_s);
    bad("tab instead of space", u"Sat, 5\tApr 2025 09:07 PM"_s);
    // U+00A0 looks like a space but is not accepted as the separator before the marker.
    bad("non-breaking space", u"Sat, 5 Apr 2025 09:07\u00a0PM"_s);
    // Numbers are digits; the month is one of the twelve abbreviations.
    bad("no day", u"Sat, Apr 2025 09:07 PM"_s);
    bad("three-digit day", u"Sat, 105 Apr 2025 09:07 PM"_s);
    bad("month in lower case", u"Sat, 5 apr 2025 09:07 PM"_s);
    bad("full month", u"Sat, 5 April 2025 09:07 PM"_s);
    bad("numeric month", u"Sat, 5 04 2025 09:07 PM"_s);
    bad("no year", u"Sat, 5 Apr 09:07 PM"_s);
    bad("no minute", u"Sat, 5 Apr 2025 09: PM"_s);
    bad("signed day", u"Sat, +5 Apr 2025 09:07 PM"_s);
    // Full-width and Arabic-Indic digits are Unicode digits, but only ASCII 0 to 9 are accepted.
    bad("full-width digits", u"Sat, \uff15 Apr 2025 09:07 PM"_s);
    bad("Arabic-Indic digits", u"Sat, 5 Apr \u0662\u0660\u0662\u0665 09:07 PM"_s);
    // The marker is "AM" or "PM", letter for letter.
    bad("no marker", u"Sat, 5 Apr 2025 09:07"_s);
    bad("no marker, trailing space", u"Sat, 5 Apr 2025 09:07 "_s);
    bad("marker in lower case", u"Sat, 5 Apr 2025 09:07 pm"_s);
    bad("marker with dots", u"Sat, 5 Apr 2025 09:07 P.M."_s);
    bad("half a marker", u"Sat, 5 Apr 2025 09:07 P"_s);
    // A 24-hour time with no marker fails because the marker is required, even though 21:07 is a
    // real time.
    bad("24-hour clock without marker", u"Sat, 5 Apr 2025 21:07"_s);
    bad("ISO date", u"2025-04-05 21:07"_s);
    bad("cut short", u"Sat, 5 Apr"_s);
    // Numbers that name no moment: there is no such date or time to build.
    bad("day 0", u"Sat, 0 Apr 2025 09:07 PM"_s);
    bad("day 32", u"Sat, 32 Jan 2025 09:07 PM"_s);
    bad("31 April", u"Sat, 31 Apr 2025 09:07 PM"_s);
    bad("29 February of a common year", u"Sat, 29 Feb 2025 09:07 PM"_s);
    bad("29 February 1900", u"Thu, 29 Feb 1900 09:07 PM"_s);
    // The 12-hour clock runs from 1 to 12, so hours 0 and 13 are rejected; midnight must be
    // written as 12 AM.
    bad("hour 0", u"Sat, 5 Apr 2025 00:30 AM"_s);
    bad("hour 13", u"Sat, 5 Apr 2025 13:07 PM"_s);
    bad("minute 60", u"Sat, 5 Apr 2025 09:60 PM"_s);
    // QDate has no year 0: year -1 is followed by year 1.
    bad("year 0", u"Sat, 5 Apr 0000 09:07 PM"_s);
}

void TestTimestampText::read()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    const std::optional<CivilMinute> result = timestamp_text::read(text);
    QCOMPARE(result.has_value(), valid);
    // A rejected text has no fields to compare, so the invalid date and time in the row are never
    // used.
    if (!valid)
        return;
    QCOMPARE(result->date(), date);
    QCOMPARE(QTime(result->hour, result->minute), time);
    // The civil minute must map to the same wall-clock moment in local time, which here is the
    // fixed zone three hours east.
    QCOMPARE(result->toLocalDateTime(), QDateTime(date, time, Qt::LocalTime));
}

void TestTimestampText::readQStringMatchesUtf8()
{
    const QString text = u"Sat, 5 Apr 2025 09:07 PM \u00e9"_s;
    const QByteArray utf8 = text.toUtf8();
    // The byte overload receives UTF-8. The "é" after the marker is two bytes there but one
    // character in the QString, and both overloads must still give the same minute.
    const auto fromUtf8 = timestamp_text::read(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    QVERIFY(fromUtf8.has_value());
    QCOMPARE(*fromUtf8, *timestamp_text::read(text));
    // A view that ends before the marker is a format error, whatever the bytes beyond it.
    QVERIFY(!timestamp_text::read(std::string_view(utf8.constData(), 22)).has_value());
}

void TestTimestampText::roundTripEveryMinuteOfADay()
{
    const QDate day(2025, 4, 5);
    // All 1440 minutes of the day are tested, which covers both midnight and noon.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // Each moment is 30 seconds into its minute, so write must drop the seconds; the minute
        // read back therefore equals the moment minus 30 seconds.
        const QDateTime moment(day, QTime(minute / 60, minute % 60, 30), Qt::LocalTime);
        const QString text = timestamp_text::write(moment);
        const auto back = timestamp_text::read(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        QCOMPARE(back->toLocalDateTime(), moment.addSecs(-30));
    }
}

void TestTimestampText::roundTripAcrossYears()
{
    // Every day of a leap year and a common year, then a day in each of many years.
    QList<QDate> days;
    // Every day of 2023, a common year, and 2024, a leap year, including 29 February.
    for (QDate d(2023, 1, 1); d < QDate(2025, 1, 1); d = d.addDays(1))
        days.append(d);
    // Years 1, 38, 75 and so on up to 9991, 271 years in all. The month is year % 12 + 1 and the
    // day is year % 28 + 1, which is at most 28 and so valid in every month; year 38 gives 11
    // March.
    for (int year = 1; year <= 9999; year += 37)
        days.append(QDate(year, (year % 12) + 1, (year % 28) + 1));
    for (const QDate& day : days) {
        // The hour is day % 24 and the minute is (day × 7) % 60, so the time changes with the day;
        // day 29 gives 05:23, and day 24 gives hour 0, which is written as 12 AM.
        const CivilMinute expected{day.year(), day.month(), day.day(), day.day() % 24, (day.day() * 7) % 60};
        // write receives a local QDateTime built from the expected minute, so the test compares
        // only civil fields and involves no UTC conversion.
        const QString text = timestamp_text::write(expected.toLocalDateTime());
        const auto back = timestamp_text::read(text);
        QVERIFY2(back.has_value(), qPrintable(text));
        QVERIFY2(*back == expected, qPrintable(text));
    }
}

void TestTimestampText::minutesSinceEpoch_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    // The rows lie on both sides of the epoch and around the leap-year rules; 23:59 on 31 Dec 1969
    // must give -1.
    QTest::newRow("epoch") << QDate(1970, 1, 1) << QTime(0, 0);
    QTest::newRow("before the epoch") << QDate(1969, 12, 31) << QTime(23, 59);
    QTest::newRow("evening") << QDate(2025, 4, 5) << QTime(21, 7);
    QTest::newRow("leap day") << QDate(2000, 2, 29) << QTime(12, 0);
    QTest::newRow("first of March after a leap day") << QDate(2000, 3, 1) << QTime(0, 0);
    QTest::newRow("1900 is no leap year") << QDate(1900, 3, 1) << QTime(0, 0);
    QTest::newRow("year 1") << QDate(1, 1, 1) << QTime(0, 0);
    QTest::newRow("year 9999") << QDate(9999, 12, 31) << QTime(23, 59);
}

void TestTimestampText::minutesSinceEpoch()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    const CivilMinute civil{date.year(), date.month(), date.day(), time.hour(), time.minute()};
    // The reference is the same date and time taken as UTC, so minutesSinceEpoch must ignore the
    // three-hour zone. The division is exact because every row has zero seconds.
    QCOMPARE(civil.minutesSinceEpoch(), QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() / 60);
}

void TestTimestampText::toLocalDateTime()
{
    const CivilMinute civil{2025, 4, 5, 21, 7};
    const QDateTime local = civil.toLocalDateTime();
    // The result must be in local time, not in UTC or at a fixed offset, even though it compares
    // equal to the local moment below.
    QCOMPARE(local.timeSpec(), Qt::LocalTime);
    QCOMPARE(local, QDateTime(QDate(2025, 4, 5), QTime(21, 7), Qt::LocalTime));
}

void TestTimestampText::isValid_data()
{
    QTest::addColumn<CivilMinute>("minute");
    QTest::addColumn<bool>("valid");
    // The rows show a year range of 1 to 9999, leap years following the Gregorian rules, hours 0
    // to 23 and minutes 0 to 59.
    QTest::newRow("an evening") << CivilMinute{2025, 4, 5, 21, 7} << true;
    QTest::newRow("leap day") << CivilMinute{2024, 2, 29, 0, 0} << true;
    QTest::newRow("no leap day") << CivilMinute{2025, 2, 29, 12, 0} << false;
    QTest::newRow("no leap day in 1900") << CivilMinute{1900, 2, 29, 12, 0} << false;
    QTest::newRow("leap day in 2000") << CivilMinute{2000, 2, 29, 12, 0} << true;
    QTest::newRow("31 April") << CivilMinute{2025, 4, 31, 12, 0} << false;
    QTest::newRow("month 13") << CivilMinute{2025, 13, 1, 12, 0} << false;
    QTest::newRow("day 0") << CivilMinute{2025, 1, 0, 12, 0} << false;
    QTest::newRow("hour 24") << CivilMinute{2025, 1, 1, 24, 0} << false;
    QTest::newRow("minute 60") << CivilMinute{2025, 1, 1, 23, 60} << false;
    QTest::newRow("year 0") << CivilMinute{0, 1, 1, 12, 0} << false;
    QTest::newRow("year 9999") << CivilMinute{9999, 12, 31, 23, 59} << true;
    QTest::newRow("year 10000") << CivilMinute{10000, 1, 1, 0, 0} << false;
}

void TestTimestampText::isValid()
{
    QFETCH(CivilMinute, minute);
    QFETCH(bool, valid);
    QCOMPARE(minute.isValid(), valid);
}

// Builds main around a QCoreApplication, with no GUI, and runs every private slot of
// TestTimestampText.
QTEST_GUILESS_MAIN(TestTimestampText)
#include "test_timestamp_text.moc"
