/*
 * Tests that readEntry turns one SourceRecord into an entry's type, amount, notes and date, or
 * refuses it with a message that starts with the record's line. The helper settings builds
 * ReadSettings from a letter code that picks which columns are mapped, always with comma decimals
 * and day-first dates. Each data row is therefore a list of seven fields placed by column index.
 * readsEntries_data and refuses_data feed the two data-driven slots, and a last slot checks the
 * notes length limit from both sides.
 */
#include "record_reading.h"

#include <QTest>

using namespace tilvex;
using namespace tilvex::import;
using namespace Qt::StringLiterals;

class TestRecordReading : public QObject {
    Q_OBJECT

private slots:
    void readsEntries_data();
    void readsEntries();
    void refuses_data();
    void refuses();
    void refusesNotesAboveTheLimit();
};

namespace {

// Columns: 0 date, 1 notes, 2 more notes, 3 amount, 4 Cash In, 5 Cash Out, 6 type.
constexpr int Fields = 7;

// Each letter in columns switches on one group of mappings: n maps both note columns 1 and 2, a
// the signed amount at 3, s the separate Cash In and Cash Out columns 4 and 5, and t the type at
// 6. The date is always column 0. For example, "as" maps the amount and both cash columns, which
// the fallback row at the end of readsEntries_data needs.
ReadSettings settings(const QString& columns)
{
    ReadSettings settings;
    // Comma decimals make "-1.200,00" read as 1200 with the point as a thousands mark. Day-first
    // dates make "05.04.2025" read as 5 April.
    settings.formats.decimal = DecimalSeparator::Comma;
    settings.formats.date = DateFormat::DayMonthYear;
    ColumnMapping& m = settings.mapping;
    m.date = 0;
    if (columns.contains(u'n'))
        m.notes = {1, 2};
    if (columns.contains(u'a'))
        m.amount = 3;
    if (columns.contains(u's')) {
        m.cashIn = 4;
        m.cashOut = 5;
    }
    if (columns.contains(u't'))
        m.type = 6;
    return settings;
}

} // namespace

void TestRecordReading::readsEntries_data()
{
    QTest::addColumn<QString>("columns"); // n notes, a amount, s separate columns, t type
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("notes");
    // Every row shares this date, so readsEntries can compare each entry against one fixed noon
    // timestamp.
    const QString date = u"05.04.2025"_s;
    // The minus sign in the amount column chooses Cash Out, and the stored amount is its absolute
    // value, 1200.
    QTest::newRow("signed, out") << u"na"_s << QStringList{date, u"Rent"_s, {}, u"-1.200,00"_s, {}, {}, {}}
                                 << u"Cash Out"_s << 1200.0 << u"Rent"_s;
    QTest::newRow("signed, in") << u"na"_s << QStringList{date, u"Salary"_s, {}, u"2.500,50"_s, {}, {}, {}}
                                << u"Cash In"_s << 2500.5 << u"Salary"_s;
    // Both mapped note columns are joined with " — " between them.
    QTest::newRow("notes joined") << u"na"_s << QStringList{date, u"Shop"_s, u"Card 1234"_s, u"-3"_s, {}, {}, {}}
                                  << u"Cash Out"_s << 3.0 << u"Shop — Card 1234"_s;
    // An empty first note is dropped before the join, so the notes hold no leading separator.
    QTest::newRow("empty notes skipped in the join")
        << u"na"_s << QStringList{date, {}, u"Card"_s, u"3"_s, {}, {}, {}} << u"Cash In"_s << 3.0 << u"Card"_s;
    // Without n, column 1 is not mapped, so its "x" is ignored and the notes fall back to "No
    // notes".
    QTest::newRow("no notes") << u"a"_s << QStringList{date, u"x"_s, {}, u"3"_s, {}, {}, {}} << u"Cash In"_s << 3.0
                              << u"No notes"_s;
    QTest::newRow("Cash In column") << u"s"_s << QStringList{date, {}, {}, {}, u"10,00"_s, {}, {}} << u"Cash In"_s
                                    << 10.0 << u"No notes"_s;
    QTest::newRow("Cash Out column, written negative")
        << u"s"_s << QStringList{date, {}, {}, {}, {}, u"-10,00"_s, {}} << u"Cash Out"_s << 10.0 << u"No notes"_s;
    // A zero in Cash In counts as no amount, so the 4 in Cash Out decides.
    QTest::newRow("a zero in the other column")
        << u"s"_s << QStringList{date, {}, {}, {}, u"0,00"_s, u"4"_s, {}} << u"Cash Out"_s << 4.0 << u"No notes"_s;
    QTest::newRow("type column") << u"at"_s << QStringList{date, {}, {}, u"5"_s, {}, {}, u"Cash Out"_s} << u"Cash Out"_s
                                 << 5.0 << u"No notes"_s;
    QTest::newRow("type column, any case")
        << u"at"_s << QStringList{date, {}, {}, u"5"_s, {}, {}, u"cash in"_s} << u"Cash In"_s << 5.0 << u"No notes"_s;
    // The type column says Cash In, but the sign of -5 overrides it and gives Cash Out.
    QTest::newRow("type column, a negative amount turns it")
        << u"at"_s << QStringList{date, {}, {}, u"-5"_s, {}, {}, u"Cash In"_s} << u"Cash Out"_s << 5.0 << u"No notes"_s;
    QTest::newRow("type column names something else: the sign decides")
        << u"at"_s << QStringList{date, {}, {}, u"-5"_s, {}, {}, u"Card payment"_s} << u"Cash Out"_s << 5.0
        << u"No notes"_s;
    QTest::newRow("type column says debit")
        << u"at"_s << QStringList{date, {}, {}, u"5"_s, {}, {}, u"Debit"_s} << u"Cash Out"_s << 5.0 << u"No notes"_s;
    // With both a and s mapped, an empty amount field lets the cash columns supply the value.
    QTest::newRow("an empty amount falls back to the columns")
        << u"as"_s << QStringList{date, {}, {}, {}, u"7"_s, {}, {}} << u"Cash In"_s << 7.0 << u"No notes"_s;
}

void TestRecordReading::readsEntries()
{
    QFETCH(QString, columns);
    QFETCH(QStringList, fields);
    QFETCH(QString, type);
    QFETCH(double, amount);
    QFETCH(QString, notes);
    // The line number 7 given to the record shows up in every error message. Fields is the header
    // width that the record's field count is compared with.
    const auto entry = readEntry(SourceRecord{7, fields}, settings(columns), Fields);
    // entry.error() is only read when entry holds an error, so a failure prints its message.
    QVERIFY2(entry, qPrintable(entry ? QString() : entry.error()));
    QCOMPARE(entry->type, type);
    QCOMPARE(entry->amount, amount);
    QCOMPARE(entry->notes, notes);
    // A date without a time reads as noon in the timestamp form.
    QCOMPARE(entry->date, u"Sat, 5 Apr 2025 12:00 PM"_s);
}

void TestRecordReading::refuses_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    const QString date = u"05.04.2025"_s;
    QTest::newRow("not a number") << u"a"_s << QStringList{date, {}, {}, u"abc"_s, {}, {}, {}}
                                  << u"Line 7: the amount \"abc\" is not a number"_s;
    QTest::newRow("zero") << u"a"_s << QStringList{date, {}, {}, u"0,00"_s, {}, {}, {}}
                          << u"Line 7: the amount \"0,00\" is zero"_s;
    // Sixteen significant digits are one over the limit of fifteen.
    QTest::newRow("too many digits")
        << u"a"_s << QStringList{date, {}, {}, u"1234567890123456"_s, {}, {}, {}}
        << u"Line 7: the amount \"1234567890123456\" has more than 15 significant digits"_s;
    QTest::newRow("no amount") << u"s"_s << QStringList{date, {}, {}, {}, {}, {}, {}}
                               << u"Line 7: there is no amount"_s;
    // Zeros in both cash columns are reported as a zero amount, not as a missing one.
    QTest::newRow("zero in both") << u"s"_s << QStringList{date, {}, {}, {}, u"0"_s, u"0"_s, {}}
                                  << u"Line 7: the amount \"0\" is zero"_s;
    // Non-zero values in both columns are refused rather than one being picked.
    QTest::newRow("both columns") << u"s"_s << QStringList{date, {}, {}, {}, u"1"_s, u"2"_s, {}}
                                  << u"Line 7: both the Cash In and the Cash Out column hold an amount"_s;
    QTest::newRow("bad Cash Out") << u"s"_s << QStringList{date, {}, {}, {}, {}, u"x"_s, {}}
                                  << u"Line 7: the amount \"x\" is not a number"_s;
    QTest::newRow("empty date") << u"a"_s << QStringList{{}, {}, {}, u"1"_s, {}, {}, {}}
                                << u"Line 7: the date is empty"_s;
    // An ISO date is refused under the day-first setting, and the message names the forms
    // expected.
    QTest::newRow("bad date") << u"a"_s << QStringList{u"2025-04-05"_s, {}, {}, u"1"_s, {}, {}, {}}
                              << u"Line 7: the date \"2025-04-05\" does not read as DD.MM.YYYY or DD/MM/YYYY"_s;
    // The field count must equal Fields exactly, so 3 fields and 8 fields are both refused.
    QTest::newRow("fewer fields") << u"a"_s << QStringList{date, {}, u"1"_s}
                                  << u"Line 7: the record has 3 fields where the header has 7"_s;
    QTest::newRow("more fields") << u"a"_s << QStringList{date, {}, {}, u"1"_s, {}, {}, {}, {}}
                                 << u"Line 7: the record has 8 fields where the header has 7"_s;
}

void TestRecordReading::refuses()
{
    QFETCH(QString, columns);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    const auto entry = readEntry(SourceRecord{7, fields}, settings(columns), Fields);
    QVERIFY(!entry);
    QCOMPARE(entry.error(), message);
}

void TestRecordReading::refusesNotesAboveTheLimit()
{
    // Two halves of MaxNotesLength are joined with the three-character " — ", so the joined notes
    // pass the limit by three characters.
    const QString half(entry_rules::MaxNotesLength / 2, u'x');
    const QStringList fields{u"05.04.2025"_s, half, half, u"1"_s, {}, {}, {}};
    const auto entry = readEntry(SourceRecord{3, fields}, settings(u"na"_s), Fields);
    QVERIFY(!entry);
    QCOMPARE(entry.error(), u"Line 3: the notes are longer than 1000000 characters"_s);
    // The same record with only one half stays under the limit and reads. This shows the refusal
    // above comes from the joined length.
    const auto shorter = readEntry(SourceRecord{3, {fields[0], half, {}, u"1"_s, {}, {}, {}}}, settings(u"na"_s),
                                   Fields);
    QVERIFY(shorter);
}

QTEST_GUILESS_MAIN(TestRecordReading)
#include "test_record_reading.moc"
