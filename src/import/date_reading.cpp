/*
 * Reads a date, with or without a time, in one chosen DateFormat and writes it as the ledger's
 * timestamp text. moment() trims the text and routes it by format. Timestamp text goes to
 * timestamp_text::read, the month-name form to withMonthName, and the numeric forms to numeric.
 * The last two step through the text with a Cursor and end in readTime, which sets the hour and
 * minute and, for ISO text, a UTC offset. readDate turns away what fails the validity check and
 * moves a moment with an offset to local time; dateFits tries every format and gives a bit set of
 * those that read.
 */
#include "date_reading.h"

#include "timestamp_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <array>

namespace tilvex::import {

namespace {

struct MonthName {
    std::u16string_view name;
    int month;
};

// English, German, French and Spanish names and abbreviations, without a final point.
constexpr MonthName MonthNames[] = {
    {u"jan", 1},       {u"january", 1},    {u"januar", 1},    {u"janvier", 1},   {u"janv", 1},      {u"enero", 1},
    {u"ene", 1},       {u"feb", 2},        {u"february", 2},  {u"februar", 2},   {u"fevrier", 2},   {u"février", 2},
    {u"febrero", 2},   {u"fév", 2},        {u"févr", 2},      {u"fevr", 2},      {u"fev", 2},       {u"mar", 3},
    {u"march", 3},     {u"märz", 3},       {u"maerz", 3},     {u"mrz", 3},       {u"mär", 3},       {u"mars", 3},
    {u"marzo", 3},     {u"apr", 4},        {u"april", 4},     {u"avril", 4},     {u"avr", 4},       {u"abril", 4},
    {u"abr", 4},       {u"may", 5},        {u"mai", 5},       {u"mayo", 5},      {u"jun", 6},       {u"june", 6},
    {u"juni", 6},      {u"juin", 6},       {u"junio", 6},     {u"jul", 7},       {u"july", 7},      {u"juli", 7},
    {u"juillet", 7},   {u"juil", 7},       {u"julio", 7},     {u"aug", 8},       {u"august", 8},    {u"août", 8},
    {u"aout", 8},      {u"agosto", 8},     {u"ago", 8},       {u"sep", 9},       {u"sept", 9},      {u"september", 9},
    {u"septembre", 9}, {u"septiembre", 9}, {u"oct", 10},      {u"october", 10},  {u"oktober", 10},  {u"okt", 10},
    {u"octobre", 10},  {u"octubre", 10},   {u"nov", 11},      {u"november", 11}, {u"novembre", 11}, {u"noviembre", 11},
    {u"dec", 12},      {u"december", 12},  {u"dezember", 12}, {u"dez", 12},      {u"décembre", 12}, {u"déc", 12},
    {u"decembre", 12}, {u"diciembre", 12}, {u"dic", 12},
};

// Keeps the digit count beside the value, so that a four-digit year can be told from a two-digit
// one and a field can be held to two digits.
struct Number {
    int value = 0;
    int digits = 0;
};

// A left-to-right cursor over the text; every step fails closed.
class Cursor {
public:
    // Holds a view only, so the text must outlive the cursor.
    explicit Cursor(QStringView text)
        : _text(text)
    {
    }

    bool atEnd() const { return _pos == _text.size(); }
    // Looks at the next character without moving past it.
    bool next(QChar c) const { return _pos < _text.size() && _text[_pos] == c; }
    bool take(QChar c)
    {
        if (!next(c))
            return false;
        ++_pos;
        return true;
    }
    // One of `chars`, or nothing.
    std::optional<QChar> takeOneOf(QStringView chars)
    {
        // On a match, gives the character taken and moves past it.
        if (_pos < _text.size() && chars.contains(_text[_pos]))
            return _text[_pos++];
        return std::nullopt;
    }
    // Counts both ordinary and no-break spaces (U+00A0); callers use the count to require at least
    // one.
    int skipSpaces()
    {
        int count = 0;
        while (_pos < _text.size() && (_text[_pos] == u' ' || _text[_pos] == u'\u00A0')) {
            ++_pos;
            ++count;
        }
        return count;
    }
    // One to `maxDigits` ASCII digits.
    std::optional<Number> number(int maxDigits)
    {
        Number out;
        // Stops at maxDigits even when more digits follow and leaves them for the next step; e.g.
        // number(2) on "2025" takes 20 and leaves the cursor at "25".
        while (out.digits < maxDigits && _pos < _text.size() && _text[_pos] >= u'0' && _text[_pos] <= u'9') {
            out.value = out.value * 10 + (_text[_pos++].unicode() - u'0');
            ++out.digits;
        }
        if (out.digits == 0)
            return std::nullopt;
        return out;
    }
    QStringView letters()
    {
        // Takes the longest run of letters, possibly none; a point after a month name is left for
        // the caller.
        const qsizetype start = _pos;
        while (_pos < _text.size() && _text[_pos].isLetter())
            ++_pos;
        return _text.sliced(start, _pos - start);
    }
    // "AM"/"PM" or "a.m."/"p.m.", any case: true for PM.
    std::optional<bool> meridiem()
    {
        const QStringView rest = _text.sliced(_pos);
        // The forms are tried in order. "am" cannot swallow "a.m.", since the point comes second
        // there, and text after the form is left for the end check.
        for (const auto& [form, pm] : {std::pair{u"am", false}, {u"pm", true}, {u"a.m.", false}, {u"p.m.", true}}) {
            const QStringView formView(form);
            if (rest.startsWith(formView, Qt::CaseInsensitive)) {
                _pos += formView.size();
                return pm;
            }
        }
        return std::nullopt;
    }

private:
    QStringView _text;
    qsizetype _pos = 0;
};

struct Moment {
    CivilMinute minute;
    std::optional<int> offsetMinutes; // ahead of UTC, when the text names one
};

// Four digits are a year as written. Two digits are 2000 plus their value only where `twoDigits`
// allows it, e.g. 25 gives 2025. One or three digits never make a year.
std::optional<int> year(std::optional<Number> number, bool twoDigits)
{
    if (!number)
        return std::nullopt;
    if (number->digits == 4)
        return number->value;
    if (number->digits == 2 && twoDigits)
        return 2000 + number->value;
    return std::nullopt;
}

// Compares the whole run of letters against each name, case aside, so "Sept" matches while a run
// with letters beyond a listed name does not.
std::optional<int> monthNamed(QStringView letters)
{
    for (const MonthName& name : MonthNames)
        if (letters.compare(QStringView(name.name), Qt::CaseInsensitive) == 0)
            return name.month;
    return std::nullopt;
}

// The time after a date, to the end of the text; noon when there is none.
bool readTime(Cursor& in, Moment& moment, bool iso)
{
    // Noon is set before anything is read, so a date that ends here reads as 12:00.
    moment.minute.hour = 12;
    moment.minute.minute = 0;
    if (in.atEnd())
        return true;
    // Between the date and the time stands a "T" (ISO only), at least one space, or a comma;
    // spaces may follow any of them.
    if (!(iso && in.take(u'T')) && in.skipSpaces() == 0 && !in.take(u','))
        return false;
    in.skipSpaces();
    const auto hour = in.number(2);
    if (!hour || !in.take(u':'))
        return false;
    const auto minute = in.number(2);
    // The hour may have one digit, but the minutes must have exactly two, so "9:5" fails.
    if (!minute || minute->digits != 2)
        return false;
    int secondsValue = 0;
    if (in.take(u':')) {
        const auto seconds = in.number(2);
        // 60 is let through as a leap second; any value above it fails.
        if (!seconds || seconds->digits != 2 || seconds->value > 60)
            return false;
        secondsValue = seconds->value;
        // A fraction after a point or comma takes up to nine digits and is dropped; a separator
        // with no digit after it fails the read.
        if (in.takeOneOf(u".,") && !in.number(9))
            return false;
    }
    in.skipSpaces();
    int hour24 = hour->value;
    if (const auto pm = in.meridiem()) {
        // With AM or PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, and 1:45 PM gives
        // 13.
        if (hour24 < 1 || hour24 > 12)
            return false;
        hour24 = hour24 % 12 + (*pm ? 12 : 0);
    }
    moment.minute.hour = hour24;
    moment.minute.minute = minute->value;
    // Only ISO text carries an offset. "Z" is UTC; otherwise a sign, two hour digits up to 14, an
    // optional colon and minutes, so "+02:00" gives 120 and "-0530" gives -330.
    if (iso && in.take(u'Z')) {
        moment.offsetMinutes = 0;
    } else if (const auto sign = iso ? in.takeOneOf(u"+-") : std::nullopt) {
        const auto hours = in.number(2);
        in.take(u':');
        const auto minutes = in.number(2);
        if (!hours || hours->digits != 2 || hours->value > 14 || (minutes && minutes->value > 59))
            return false;
        moment.offsetMinutes = (*sign == u'-' ? -1 : 1) * (hours->value * 60 + (minutes ? minutes->value : 0));
    }
    // Banks write a date without a time as its midnight ("2025-04-01 00:00:00"); at 12:00 AM
    // on the 1st an entry would fall outside its own month, so it is a date, at noon.
    if (!moment.offsetMinutes && hour24 == 0 && minute->value == 0 && secondsValue == 0)
        moment.minute.hour = 12;
    // The cursor must also be at the end, so any trailing text fails the read; the range checks
    // come here too, so "24:00" and "13:60" fail.
    return in.atEnd() && hour24 <= 23 && minute->value <= 59;
}

std::optional<Moment> numeric(QStringView text, DateFormat format)
{
    Cursor in(text);
    Moment moment;
    CivilMinute& m = moment.minute;
    // The first field takes up to four digits, so a leading year and a leading day both fit. The
    // separators allowed depend on the format: ISO takes only "-", YearMonthDay "/" or ".", and
    // the others any of ".", "/" and "-".
    const auto first = in.number(4);
    const auto separator = format == DateFormat::Iso            ? in.takeOneOf(u"-")
                           : format == DateFormat::YearMonthDay ? in.takeOneOf(u"/.")
                                                                : in.takeOneOf(u"./-");
    if (!first || !separator)
        return std::nullopt;
    const auto second = in.number(2);
    // The second separator must match the first, so "05.04/2025" fails.
    if (!second || !in.take(*separator))
        return std::nullopt;
    const auto third = in.number(4);
    if (!third)
        return std::nullopt;
    const bool yearFirst = format == DateFormat::Iso || format == DateFormat::YearMonthDay;
    // A year-first format needs four year digits and a third field of at most two digits.
    // Otherwise the year comes last, may have two digits, and the leading field has at most two.
    // E.g. DayMonthYear reads "05.04.25" as 5 April 2025 and turns down "2025.04.05".
    const auto y = year(yearFirst ? first : third, !yearFirst);
    if (!y || (yearFirst ? third->digits : first->digits) > 2)
        return std::nullopt;
    m.year = *y;
    // Month and day ranges are not checked here but by the validity test in readDate and dateFits;
    // MonthDayYear reads "04/05/2025" as month 4, day 5.
    m.month = format == DateFormat::MonthDayYear ? first->value : second->value;
    m.day = yearFirst ? third->value : format == DateFormat::MonthDayYear ? second->value : first->value;
    if (!readTime(in, moment, format == DateFormat::Iso))
        return std::nullopt;
    return moment;
}

std::optional<Moment> withMonthName(QStringView text)
{
    Cursor in(text);
    Moment moment;
    // After the day and after the month: a point if any, then spaces or a hyphen.
    const auto gap = [&in] {
        in.take(u'.');
        return in.skipSpaces() > 0 || in.take(u'-');
    };
    // E.g. "05-Apr-25" gives 5 April 2025, and "5. April 2025" reads with both points and spaces
    // taken by the gap.
    const auto day = in.number(2);
    if (!day || !gap())
        return std::nullopt;
    const auto month = monthNamed(in.letters());
    if (!month || !gap())
        return std::nullopt;
    const auto y = year(in.number(4), true);
    if (!y)
        return std::nullopt;
    moment.minute.year = *y;
    moment.minute.month = *month;
    moment.minute.day = day->value;
    if (!readTime(in, moment, false))
        return std::nullopt;
    return moment;
}

std::optional<Moment> moment(QStringView text, DateFormat format)
{
    // Spaces at either end are trimmed before any format reads the text.
    text = text.trimmed();
    switch (format) {
    case DateFormat::Timestamp: {
        // It starts with a weekday's name: no other text is worth the conversion.
        if (text.isEmpty() || !text.front().isLetter())
            return std::nullopt;
        // timestamp_text::read works on UTF-8 bytes; its result carries no offset, so it is
        // written back as it was read.
        const QByteArray utf8 = text.toUtf8();
        if (const auto read = timestamp_text::read(std::string_view(utf8.constData(), std::size_t(utf8.size()))))
            return Moment{*read, std::nullopt};
        return std::nullopt;
    }
    case DateFormat::DayMonthNameYear:
        return withMonthName(text);
    case DateFormat::Iso:
    case DateFormat::DayMonthYear:
    case DateFormat::MonthDayYear:
    case DateFormat::YearMonthDay:
        break;
    }
    // The four numeric formats share one reader, which tells them apart by `format`.
    return numeric(text, format);
}

} // namespace

std::optional<QString> readDate(QStringView text, DateFormat format)
{
    const auto read = moment(text, format);
    if (!read || !read->minute.isValid())
        return std::nullopt;
    // Without an offset the civil minute is written as read, with no time-zone conversion.
    if (!read->offsetMinutes)
        return timestamp_text::write(read->minute);
    const CivilMinute& m = read->minute;
    // Builds the moment at the fixed offset, given in seconds as minutes times 60, and converts it
    // to the machine's local time; e.g. 13:45 at +02:00 is 11:45 UTC, then shown in local time.
    const QDateTime local = QDateTime(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute),
                                      QTimeZone(*read->offsetMinutes * 60))
                                .toLocalTime();
    // The text holds the years 1 to 9999: the shift may carry a date past either end.
    if (const int year = local.date().year(); year < 1 || year > 9999)
        return std::nullopt;
    return timestamp_text::write(local);
}

unsigned dateFits(QStringView text)
{
    unsigned fits = 0;
    // Each format is tried on its own, so ambiguous text sets several bits: "05/04/2025" fits
    // DayMonthYear and MonthDayYear, giving bits 1 and 2 (value 6).
    for (int format = 0; format < DateFormatCount; ++format) {
        const auto read = moment(text, DateFormat(format));
        if (read && read->minute.isValid())
            fits |= 1u << format;
    }
    return fits;
}

QString dateFormatName(DateFormat format)
{
    // The ISO, month-first and year-first names are fixed patterns; the other three pass through
    // translation.
    switch (format) {
    case DateFormat::Iso:
        return QStringLiteral("YYYY-MM-DD");
    case DateFormat::DayMonthYear:
        return QCoreApplication::translate("tilvex::import::DateReading", "DD.MM.YYYY or DD/MM/YYYY");
    case DateFormat::MonthDayYear:
        return QStringLiteral("MM/DD/YYYY");
    case DateFormat::YearMonthDay:
        return QStringLiteral("YYYY/MM/DD");
    case DateFormat::DayMonthNameYear:
        return QCoreApplication::translate("tilvex::import::DateReading", "5 Apr 2025");
    case DateFormat::Timestamp:
        return QCoreApplication::translate("tilvex::import::DateReading", "Sat, 5 Apr 2025 09:07 PM");
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace tilvex::import
