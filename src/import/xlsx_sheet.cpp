/*
 * Streams a worksheet part into SourceRecords, one per row that has a non-empty cell, turning each
 * cell's stored value into text. SheetReader::read drives XlsxArchive::parse with a single
 * callback whose captured locals carry the state across tokens: the row and column, and the type,
 * style and collected text of the cell in progress. When a cell ends, cellText resolves it through
 * the shared strings, the date-style flags and numberText or serialDateText, and the text is
 * placed at its column.
 */
#include "xlsx_sheet.h"

#include "amount_text.h"
#include "xlsx_archive.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace tilvex::import {

namespace {

// 1-based column of a cell reference such as "AB12"; 0 when it has no letters.
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        // Example: "AB12" gives A = 1, then 1 × 26 + 2 = 28, and stops at '1'. A lowercase letter
        // stops the scan at once and gives 0.
        column = column * 26 + (c.unicode() - u'A' + 1);
        // Capping as soon as the limit is passed keeps a long run of letters from overflowing int.
        if (column > SheetReader::MaxColumns)
            return SheetReader::MaxColumns + 1;
    }
    return column;
}

// The civil date `days` after 1970-01-01 (H. Hinnant's algorithm).
void civilFromDays(qint64 days, int& year, int& month, int& day)
{
    // Shifts the epoch to 0000-03-01 so that a leap day ends each computed year; 146097 is the
    // number of days in 400 Gregorian years.
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(qint64(yoe) + era * 400 + (month <= 2));
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString numberText(QStringView value)
{
    const QByteArray ascii = value.trimmed().toLatin1();
    double number = 0;
    const auto parsed = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), number);
    // Text that is not wholly a finite decimal number, such as "12 kg", "+5" or "inf", is returned
    // untrimmed, as it came.
    if (parsed.ec != std::errc() || parsed.ptr != ascii.constData() + ascii.size() || !std::isfinite(number))
        return value.toString();
    // Zero, including -0, becomes "0" with no sign. Returning here also ensures the digit string
    // below holds a non-zero digit for find_last_not_of.
    if (number == 0)
        return QStringLiteral("0");
    // Fifteen significant digits: what the program that wrote the cell showed, and what the
    // workbook that this program exports keeps of an amount (it writes 16).
    char buffer[40];
    // Precision 14 in scientific form gives 15 significant digits. Example: 0.1 becomes
    // "1.00000000000000e-01"; its digits reduce to "1" once the trailing zeros go, and the
    // exponent is -1.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number), std::chars_format::scientific,
                                       14);
    const std::string_view scientific(buffer, std::size_t(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    digits.erase(digits.find_last_not_of('0') + 1);
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    // std::from_chars for int accepts a minus sign but not a plus, so the '+' of "e+05" is
    // skipped.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    return amountText(number < 0, digits, exponent);
}

// Gives "yyyy-MM-dd", with "THH:mm" added when the time is not midnight. The range test is written
// negated so that NaN, which fails every comparison, is refused as well.
std::optional<QString> serialDateText(double serial, bool date1904)
{
    // 2958465 is 9999-12-31 in the 1900 system.
    if (!(serial >= 1 && serial < 2958466))
        return std::nullopt;
    qint64 days = qint64(std::floor(serial));
    // The fraction of a day is rounded to whole minutes. Example: serial 45000.9999 gives 1439.86,
    // which rounds to 1440; the next lines carry that into the following day at 00:00.
    qint64 minutes = std::llround((serial - double(days)) * 1440);
    if (minutes == 1440) {
        ++days;
        minutes = 0;
    }
    // The 1900 system counts a 29 February 1900 that never was (serial 60), as Lotus 1-2-3 did.
    qint64 sinceEpoch = 0;
    // Traces: serial 1 gives 1 - 25568 = -25567 days, which is 1900-01-01; serial 61 gives 61 -
    // 25569 = -25508, which is 1900-03-01; serial 60 alone has no date and is refused.
    if (date1904)
        sinceEpoch = days - 24107;
    else if (days >= 61)
        sinceEpoch = days - 25569;
    else if (days <= 59)
        sinceEpoch = days - 25568;
    else
        return std::nullopt;
    int year = 0, month = 0, day = 0;
    civilFromDays(sinceEpoch, year, month, day);
    // In the 1904 system the same serial lands 1462 days later, so the range test above does not
    // rule out years past 9999.
    if (year > 9999)
        return std::nullopt;
    QString text = QString::number(year).rightJustified(4, u'0') + u'-' + twoDigits(month) + u'-' + twoDigits(day);
    // Example: a fraction of 0.573 gives 825 minutes, which appends "T13:45".
    if (minutes != 0)
        text += u'T' + twoDigits(int(minutes / 60)) + u':' + twoDigits(int(minutes % 60));
    return text;
}

SheetReader::SheetReader(const XlsxArchive& archive, const SharedStrings& strings, const std::vector<bool>& dateStyles,
                         bool date1904)
    : _archive(archive)
    , _strings(strings)
    , _dateStyles(dateStyles)
    , _date1904(date1904)
{
}

Expected<void> SheetReader::read(const QString& member, const std::function<bool(const SourceRecord&)>& row,
                                 const std::function<void(double)>& progress,
                                 const std::function<void(qint64)>& lastRow) const
{
    SourceRecord record;
    qint64 rowNumber = 0;
    int column = 0; // 1-based, of the cell being read
    QString typeText;
    int style = 0;
    QString value;      // the text of <v>
    QString inlineText; // the text of <is>
    enum class In { Nothing, Value, InlineText } in = In::Nothing;
    int phonetic = 0;
    std::optional<QString> damage;

    // s indexes the shared strings, and an unreadable index gives empty text. inlineStr has its
    // escapes undone, b becomes TRUE or FALSE, and str, e and d keep their text. Only a remaining
    // number is checked against the date styles.
    const auto cellText = [&]() -> QString {
        if (typeText == u"s") {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            return ok ? _strings.at(index).toString() : QString();
        }
        if (typeText == u"inlineStr")
            return unescapedText(inlineText);
        if (typeText == u"b")
            return value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (typeText == u"str" || typeText == u"e" || typeText == u"d" || value.isEmpty())
            return value;
        // A style outside the table, or a date-styled value that is not a number or a date in
        // range, falls through to plain number text.
        if (style >= 0 && std::size_t(style) < _dateStyles.size() && _dateStyles[std::size_t(style)]) {
            bool ok = false;
            const double serial = value.toDouble(&ok);
            if (const auto date = ok ? serialDateText(serial, _date1904) : std::nullopt)
                return *date;
        }
        return numberText(value);
    };

    const auto parsed = _archive.parse(
        member,
        [&](QXmlStreamReader& xml) {
            switch (xml.tokenType()) {
            case QXmlStreamReader::StartElement: {
                const QStringView name = xml.name();
                const QXmlStreamAttributes attributes = xml.attributes();
                if (name == u"c") {
                    const int at = columnOf(attributes.value("r"_L1));
                    // A cell without a usable r follows the previous one; e.g. after C, a cell
                    // with no reference is D.
                    column = at > 0 ? at : column + 1;
                    if (column > MaxColumns) {
                        damage = damagedWorkbook(
                            QCoreApplication::translate("tilvex::import::SheetReader", "row %1 has too many columns")
                                .arg(rowNumber));
                        // The damage is kept apart because returning false only stops parse, which
                        // then reports success; it is checked before parse's result.
                        return false;
                    }
                    typeText = attributes.value("t"_L1).toString();
                    style = attributes.value("s"_L1).toInt();
                    value.clear();
                    inlineText.clear();
                } else if (name == u"v") {
                    in = In::Value;
                } else if (name == u"t" && phonetic == 0) {
                    in = In::InlineText;
                } else if (name == u"rPh") {
                    ++phonetic;
                } else if (name == u"row") {
                    bool ok = false;
                    const qint64 number = attributes.value("r"_L1).toLongLong(&ok);
                    // Row numbers only increase. An r above the last one is taken; a missing,
                    // unreadable, repeated or lower r becomes the last number + 1. Example: rows
                    // with r=3, no r and r=2 are numbered 3, 4 and 5.
                    rowNumber = ok && number > rowNumber ? number : rowNumber + 1;
                    record.line = rowNumber;
                    record.fields.clear();
                    column = 0;
                } else if (name == u"dimension" && lastRow) {
                    const QStringView reference = attributes.value("ref"_L1);
                    // Example: ref "A1:D250" leaves "D250"; the letters are skipped and lastRow
                    // hears 250. A single-cell ref "A1" has no colon, so the whole text is used.
                    const QStringView last = reference.sliced(reference.indexOf(u':') + 1);
                    qsizetype digits = 0;
                    while (digits < last.size() && !last[digits].isDigit())
                        ++digits;
                    if (const qint64 number = last.sliced(digits).toLongLong(); number > 0)
                        lastRow(number);
                }
                break;
            }
            case QXmlStreamReader::EndElement: {
                const QStringView name = xml.name();
                in = In::Nothing;
                if (name == u"rPh") {
                    --phonetic;
                } else if (name == u"c") {
                    QString text = cellText();
                    // Empty cells add nothing, so a row keeps no trailing blanks, and gaps before
                    // a later cell are filled with empty strings; e.g. cells at A and C give ["a",
                    // "", "c"].
                    if (!text.isEmpty()) {
                        while (record.fields.size() < column - 1)
                            record.fields.append(QString());
                        if (record.fields.size() == column - 1)
                            record.fields.append(std::move(text));
                        else if (column >= 1) // a cell out of order overwrites its place
                            record.fields[column - 1] = std::move(text);
                    }
                } else if (name == u"row") {
                    // A row with no non-empty cell is not passed on, and row returning false stops
                    // the whole parse without error.
                    if (!record.fields.isEmpty() && !row(record))
                        return false;
                }
                break;
            }
            case QXmlStreamReader::Characters:
                if (in == In::Value)
                    value += xml.text();
                else if (in == In::InlineText)
                    inlineText += xml.text();
                break;
            default:
                break;
            }
            return true;
        },
        progress);
    if (damage)
        return Unexpected(*damage);
    return parsed;
}

} // namespace tilvex::import
