/*
 * Tests readDate, dateFits and FormatDetector from value_reading. readDate takes a date text and a
 * DateFormat and returns the entry timestamp form, such as "Sat, 5 Apr 2025 12:00 PM", or nullopt.
 * A date with no time, or with a time of exactly midnight, becomes noon, except in the Timestamp
 * form. dateFits returns a bitmask with one bit per DateFormat. FormatDetector takes records one
 * at a time through add, then formats reports the date format, whether day and month could be
 * swapped, and the decimal separator.
 */
#include "value_reading.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::import;
using namespace Qt::StringLiterals;

// Declaring both enums as metatypes lets them serve as QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(tilvex::import::DateFormat)
Q_DECLARE_METATYPE(tilvex::import::DecimalSeparator)

class TestValueReading : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsDates_data();
    void readsDates();
    void refusesDates_data();
    void refusesDates();
    void movesAnOffsetToLocalTime();
    void detectsFormats_data();
    void detectsFormats();
};

// initTestCase runs once before the other slots, so the zone is in place for
// movesAnOffsetToLocalTime. In April, Berlin is two hours ahead of UTC.
void TestValueReading::initTestCase()
{
    // Offsets from UTC are read into this zone.
    qputenv("TZ", "Europe/Berlin");
}

void TestValueReading::readsDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateFormat>("format");
    QTest::addColumn<QString>("timestamp");
    // Rows without a time, or with a time of exactly midnight, expect this noon timestamp.
    const QString noon = u"Sat, 5 Apr 2025 12:00 PM"_s;
    QTest::newRow("iso") << u"2025-04-05"_s << DateFormat::Iso << noon;
    QTest::newRow("iso, one-digit day") << u"2025-4-5"_s << DateFormat::Iso << noon;
    // A time given after T is kept, and 21:07 shows as 09:07 PM.
    QTest::newRow("iso with T") << u"2025-04-05T21:07"_s << DateFormat::Iso << u"Sat, 5 Apr 2025 09:07 PM"_s;
    // Seconds and fractions are dropped, and only hours and minutes are kept.
    QTest::newRow("iso with seconds") << u"2025-04-05 09:07:59.123"_s << DateFormat::Iso
                                      << u"Sat, 5 Apr 2025 09:07 AM"_s;
    // Exactly midnight counts as no time and becomes noon, while 00:01 keeps its time.
    QTest::newRow("iso at midnight is a date") << u"2025-04-05T00:00:00"_s << DateFormat::Iso << noon;
    QTest::newRow("day first at midnight is a date") << u"05.04.2025 00:00"_s << DateFormat::DayMonthYear << noon;
    QTest::newRow("a minute past midnight")
        << u"2025-04-05 00:01"_s << DateFormat::Iso << u"Sat, 5 Apr 2025 12:01 AM"_s;
    // In the Timestamp form, 12:00 AM is kept as written rather than moved to noon.
    QTest::newRow("our own midnight stays")
        << u"Sat, 5 Apr 2025 12:00 AM"_s << DateFormat::Timestamp << u"Sat, 5 Apr 2025 12:00 AM"_s;
    QTest::newRow("day first, points") << u"05.04.2025"_s << DateFormat::DayMonthYear << noon;
    QTest::newRow("day first, slashes") << u"5/4/2025"_s << DateFormat::DayMonthYear << noon;
    QTest::newRow("day first, dashes") << u"05-04-2025"_s << DateFormat::DayMonthYear << noon;
    // Two-digit years land in the 2000s: 25 reads as 2025 and 00 as 2000.
    QTest::newRow("day first, two-digit year") << u"05.04.25"_s << DateFormat::DayMonthYear << noon;
    QTest::newRow("day first, year 2000") << u"01.01.00"_s << DateFormat::DayMonthYear << u"Sat, 1 Jan 2000 12:00 PM"_s;
    QTest::newRow("day first with time") << u"05.04.2025 13:45"_s << DateFormat::DayMonthYear
                                         << u"Sat, 5 Apr 2025 01:45 PM"_s;
    QTest::newRow("month first") << u"04/05/2025"_s << DateFormat::MonthDayYear << noon;
    QTest::newRow("month first, twelve-hour time")
        << u"04/05/2025 9:07 pm"_s << DateFormat::MonthDayYear << u"Sat, 5 Apr 2025 09:07 PM"_s;
    // 12 AM is hour zero, so 12:30 AM stays 12:30 AM rather than becoming a date.
    QTest::newRow("month first, 12 AM") << u"4/5/25 12:30 AM"_s << DateFormat::MonthDayYear
                                        << u"Sat, 5 Apr 2025 12:30 AM"_s;
    QTest::newRow("year first, slashes") << u"2025/04/05"_s << DateFormat::YearMonthDay << noon;
    QTest::newRow("year first, points") << u"2025.04.05"_s << DateFormat::YearMonthDay << noon;
    QTest::newRow("month name") << u"5 Apr 2025"_s << DateFormat::DayMonthNameYear << noon;
    QTest::newRow("month name, dashes") << u"05-Apr-25"_s << DateFormat::DayMonthNameYear << noon;
    QTest::newRow("month name, full") << u"5 April 2025"_s << DateFormat::DayMonthNameYear << noon;
    // Month names and abbreviations in several languages are matched, and the Spanish row shows
    // case is ignored.
    QTest::newRow("month name, German") << u"5. März 2025"_s << DateFormat::DayMonthNameYear
                                        << u"Wed, 5 Mar 2025 12:00 PM"_s;
    QTest::newRow("month name, French") << u"5 févr. 2025"_s << DateFormat::DayMonthNameYear
                                        << u"Wed, 5 Feb 2025 12:00 PM"_s;
    QTest::newRow("month name, Spanish, any case")
        << u"5 DIC 2025"_s << DateFormat::DayMonthNameYear << u"Fri, 5 Dec 2025 12:00 PM"_s;
    QTest::newRow("our own text") << u"Sat, 5 Apr 2025 09:07 PM"_s << DateFormat::Timestamp
                                  << u"Sat, 5 Apr 2025 09:07 PM"_s;
    QTest::newRow("leap day") << u"29.02.2024"_s << DateFormat::DayMonthYear << u"Thu, 29 Feb 2024 12:00 PM"_s;
    QTest::newRow("spaces around") << u" 2025-04-05 "_s << DateFormat::Iso << noon;
}

void TestValueReading::readsDates()
{
    QFETCH(QString, text);
    QFETCH(DateFormat, format);
    QFETCH(QString, timestamp);
    QCOMPARE(readDate(text, format), std::optional<QString>(timestamp));
    // dateFits must set the bit at position int(format) for every text that readDate accepts under
    // that format.
    QVERIFY(dateFits(text) & (1u << int(format)));
}

void TestValueReading::refusesDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateFormat>("format");
    QTest::newRow("words") << u"yesterday"_s << DateFormat::Iso;
    QTest::newRow("empty") << u""_s << DateFormat::DayMonthYear;
    // April has 30 days, so day 31 is refused rather than rolled into May.
    QTest::newRow("no such day") << u"31.04.2025"_s << DateFormat::DayMonthYear;
    QTest::newRow("no leap day") << u"29.02.2025"_s << DateFormat::DayMonthYear;
    QTest::newRow("month 13") << u"13/05/2025"_s << DateFormat::MonthDayYear;
    QTest::newRow("three-digit year") << u"05.04.202"_s << DateFormat::DayMonthYear;
    // Read day first, 2025 would be the day, so ISO text fails under DayMonthYear.
    QTest::newRow("iso read day first") << u"2025-04-05"_s << DateFormat::DayMonthYear;
    // All separators in one date must be the same character.
    QTest::newRow("mixed separators") << u"05.04/2025"_s << DateFormat::DayMonthYear;
    // Hours run from 0 to 23, and in the twelve-hour form 13 is out of range.
    QTest::newRow("hour 24") << u"2025-04-05 24:00"_s << DateFormat::Iso;
    QTest::newRow("13 PM") << u"04/05/2025 13:00 PM"_s << DateFormat::MonthDayYear;
    // Any text left after the date and time makes the whole value unreadable.
    QTest::newRow("text after") << u"2025-04-05 paid"_s << DateFormat::Iso;
    QTest::newRow("unknown month") << u"5 Foo 2025"_s << DateFormat::DayMonthNameYear;
    // The ISO form needs a four-digit year, so the two-digit year 25 is refused.
    QTest::newRow("two-digit iso year") << u"25-04-05"_s << DateFormat::Iso;
    QTest::newRow("bad weekday") << u"Xyz, 5 Apr 2025 09:07 PM"_s << DateFormat::Timestamp;
}

void TestValueReading::refusesDates()
{
    QFETCH(QString, text);
    QFETCH(DateFormat, format);
    QCOMPARE(readDate(text, format), std::nullopt);
}

void TestValueReading::movesAnOffsetToLocalTime()
{
    // Z is UTC, so 19:07 plus the two-hour Berlin offset gives 21:07.
    QCOMPARE(readDate(u"2025-04-05T19:07:00Z", DateFormat::Iso), u"Sat, 5 Apr 2025 09:07 PM"_s);
    // 23:30 at -01:00 is 00:30 UTC on 6 April, which is 02:30 in Berlin.
    QCOMPARE(readDate(u"2025-04-05T23:30:00-01:00", DateFormat::Iso), u"Sun, 6 Apr 2025 02:30 AM"_s);
}

void TestValueReading::detectsFormats_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<DateFormat>("format");
    QTest::addColumn<bool>("ambiguous");
    QTest::addColumn<DecimalSeparator>("decimal");
    QTest::newRow("iso, points") << QStringList{u"2025-04-05"_s, u"2025-12-31"_s} << QStringList{u"12.50"_s, u"-3.10"_s}
                                 << DateFormat::Iso << false << DecimalSeparator::Point;
    // 13 can only be a day, so the day-first form wins. "1.234,56" can only have a comma decimal.
    QTest::newRow("day first decided by one day")
        << QStringList{u"05.04.2025"_s, u"13.04.2025"_s} << QStringList{u"-12,50"_s, u"1.234,56"_s}
        << DateFormat::DayMonthYear << false << DecimalSeparator::Comma;
    // 13 in the second place can only be a day, so month first wins. "1,234.56" fixes the point as
    // the decimal mark.
    QTest::newRow("month first decided by one day")
        << QStringList{u"04/05/2025"_s, u"04/13/2025"_s} << QStringList{u"1,234.56"_s, u"7"_s}
        << DateFormat::MonthDayYear << false << DecimalSeparator::Point;
    // Every part is 12 or less, so day and month cannot be told apart. The detector reports
    // DayMonthYear and flags the dates as ambiguous.
    QTest::newRow("every day up to 12") << QStringList{u"04/05/2025"_s, u"12/01/2025"_s} << QStringList{u"1"_s, u"2"_s}
                                        << DateFormat::DayMonthYear << true << DecimalSeparator::Point;
    // The unreadable "soon" does not stop detection; the two other dates still decide the
    // day-first form, and the comma is still found.
    QTest::newRow("one unreadable date") << QStringList{u"05.04.2025"_s, u"soon"_s, u"14.04.2025"_s}
                                         << QStringList{u"1,5"_s, u"1,234"_s, u"2"_s} << DateFormat::DayMonthYear
                                         << false << DecimalSeparator::Comma;
    QTest::newRow("ours") << QStringList{u"Sat, 5 Apr 2025 09:07 PM"_s} << QStringList{u"12.5"_s}
                          << DateFormat::Timestamp << false << DecimalSeparator::Point;
    QTest::newRow("month names") << QStringList{u"5 Apr 2025"_s, u"6 Apr 2025"_s} << QStringList{u"1"_s, u"2"_s}
                                 << DateFormat::DayMonthNameYear << false << DecimalSeparator::Point;
    QTest::newRow("year first") << QStringList{u"2025/04/05"_s} << QStringList{u"1"_s} << DateFormat::YearMonthDay
                                << false << DecimalSeparator::Point;
    // "1,234" has three digits after the comma and could be a thousands group, so it does not
    // decide the separator and Point is reported.
    QTest::newRow("only thousands tell nothing") << QStringList{u"2025-04-05"_s} << QStringList{u"1,234"_s}
                                                 << DateFormat::Iso << false << DecimalSeparator::Point;
}

void TestValueReading::detectsFormats()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, amounts);
    QFETCH(DateFormat, format);
    QFETCH(bool, ambiguous);
    QFETCH(DecimalSeparator, decimal);
    ColumnMapping mapping;
    mapping.date = 0;
    mapping.amount = 1;
    FormatDetector detector(mapping);
    // Records get lines from 2 up, as they would after a header. amounts.value(i) gives an empty
    // string when the list is shorter than dates.
    for (qsizetype i = 0; i < dates.size(); ++i)
        detector.add(SourceRecord{i + 2, {dates[i], amounts.value(i)}});
    detector.add(SourceRecord{99, {}}); // a short record adds nothing
    const ValueFormats formats = detector.formats();
    QCOMPARE(formats.date, format);
    QCOMPARE(formats.datesAmbiguous, ambiguous);
    QCOMPARE(formats.decimal, decimal);
}

QTEST_GUILESS_MAIN(TestValueReading)
#include "test_value_reading.moc"
