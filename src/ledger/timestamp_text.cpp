#include "timestamp_text.h"

#include <array>
#include <cstdint>

namespace tilvex {

namespace {

constexpr std::array<std::string_view, 7> WeekdayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The three letters at the start of `text` as one number, or 0 when there are fewer.
constexpr std::uint32_t packed(std::string_view text)
{
    return text.size() < 3 ? 0
                           : std::uint32_t(static_cast<unsigned char>(text[0]))
                                 | std::uint32_t(static_cast<unsigned char>(text[1])) << 8
                                 | std::uint32_t(static_cast<unsigned char>(text[2])) << 16;
}

// Finds one of N three-letter names with one look into a table of 16: `multiplier`
// spreads the names' packed letters over its slots without two sharing one. A
// date is read for every entry on every load; comparing with each name in turn
// costs more than the rest of the reading.
template<std::size_t N> class NameTable {
public:
    constexpr NameTable(const std::array<std::string_view, N>& names, std::uint32_t multiplier)
        : _multiplier(multiplier)
    {
        for (std::size_t i = 0; i < N; ++i) {
            _packed[_slot(packed(names[i]))] = packed(names[i]);
            _index[_slot(packed(names[i]))] = int(i);
        }
    }

    // The index of the name at the start of `text`, or -1.
    constexpr int find(std::string_view text) const
    {
        const std::uint32_t letters = packed(text);
        const std::size_t at = _slot(letters);
        return letters != 0 && _packed[at] == letters ? _index[at] : -1;
    }

private:
    constexpr std::size_t _slot(std::uint32_t letters) const { return (letters * _multiplier) >> 28; }

    std::uint32_t _multiplier;
    std::array<std::uint32_t, 16> _packed{};
    std::array<int, 16> _index{};
};

constexpr NameTable<7> Weekdays(WeekdayNames, 1261);
constexpr NameTable<12> Months(MonthNames, 26596);

// Whether `table` finds each of `names`: no two share a slot.
template<std::size_t N>
constexpr bool findsEach(const NameTable<N>& table, const std::array<std::string_view, N>& names)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table.find(names[i]) != int(i))
            return false;
    return true;
}
static_assert(findsEach(Weekdays, WeekdayNames) && findsEach(Months, MonthNames));

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[std::size_t(month - 1)];
}

// A left-to-right cursor over the text; every step fails closed.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : _text(text)
    {
    }

    bool literal(std::string_view expected)
    {
        if (_text.substr(_pos, expected.size()) != expected)
            return false;
        _pos += expected.size();
        return true;
    }

    // Index of the three-letter name that stands here, letter for letter, or -1.
    template<std::size_t N> int name(const NameTable<N>& names)
    {
        const int found = names.find(_text.substr(_pos));
        if (found >= 0)
            _pos += 3;
        return found;
    }

    // Reads between `minDigits` and `maxDigits` ASCII digits.
    std::optional<int> number(std::size_t minDigits, std::size_t maxDigits)
    {
        int value = 0;
        std::size_t count = 0;
        while (count < maxDigits && _pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
            value = value * 10 + (_text[_pos] - '0');
            ++_pos;
            ++count;
        }
        if (count < minDigits)
            return std::nullopt;
        return value;
    }

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

void appendTwoDigits(QString& out, int value)
{
    out += QChar(u'0' + value / 10);
    out += QChar(u'0' + value % 10);
}

} // namespace

bool CivilMinute::isValid() const
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month)
           && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

qint64 CivilMinute::minutesSinceEpoch() const
{
    return daysFromCivil(year, unsigned(month), unsigned(day)) * 1440 + hour * 60 + minute;
}

QDateTime CivilMinute::toLocalDateTime() const
{
    return QDateTime(date(), QTime(hour, minute), Qt::LocalTime);
}

namespace timestamp_text {

namespace {

bool isDigit(char c)
{
    return unsigned(c - '0') < 10;
}

int twoDigits(const char* at)
{
    return (at[0] - '0') * 10 + (at[1] - '0');
}

// The text as write() makes it (a four-digit year, a two-digit hour and minute)
// read at fixed places, as every entry's date is read on every load. Nothing for
// any other text, which read() then reads step by step, with the same result.
std::optional<CivilMinute> readAsWritten(std::string_view text)
{
    if (text.size() < 24)
        return std::nullopt;
    const char* s = text.data();
    // "Sat, 5 Apr 2025 09:07 PM" or "Sat, 15 Apr 2025 09:07 PM": `r` is where the month would be, less 7.
    const bool twoDigitDay = s[6] != ' ';
    if (twoDigitDay && text.size() < 25)
        return std::nullopt;
    const char* r = s + (twoDigitDay ? 1 : 0);
    // Written texts always pass these, so the branches are foreseen.
    const bool laidOut = s[3] == ',' && s[4] == ' ' && isDigit(s[5]) && (!twoDigitDay || isDigit(s[6])) && r[6] == ' '
                         && r[10] == ' ' && isDigit(r[11]) && isDigit(r[12]) && isDigit(r[13]) && isDigit(r[14])
                         && r[15] == ' ' && isDigit(r[16]) && isDigit(r[17]) && r[18] == ':' && isDigit(r[19])
                         && isDigit(r[20]) && r[21] == ' ' && (r[22] == 'A' || r[22] == 'P') && r[23] == 'M';
    if (!laidOut || Weekdays.find(text) < 0)
        return std::nullopt;
    const int month = Months.find(text.substr(std::size_t(r + 7 - s))) + 1;
    const int day = twoDigitDay ? twoDigits(s + 5) : s[5] - '0';
    const int year = twoDigits(r + 11) * 100 + twoDigits(r + 13);
    const int hour = twoDigits(r + 16);
    const int minute = twoDigits(r + 19);
    if (month == 0 || year < 1 || day < 1 || day > daysInMonth(year, month) || hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    return CivilMinute{year, month, day, hour % 12 + (r[22] == 'P' ? 12 : 0), minute};
}

} // namespace

QString write(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return write(CivilMinute{date.year(), date.month(), date.day(), time.hour(), time.minute()});
}

QString write(const CivilMinute& minute)
{
    // 1970-01-01 was a Thursday (3 in WeekdayNames).
    const qint64 days = daysFromCivil(minute.year, unsigned(minute.month), unsigned(minute.day));
    const auto weekday = std::size_t(((days % 7) + 7 + 3) % 7);
    QString out;
    out.reserve(26);
    out += QLatin1StringView(WeekdayNames[weekday].data(), 3);
    out += u", ";
    if (minute.day >= 10)
        out += QChar(u'0' + minute.day / 10);
    out += QChar(u'0' + minute.day % 10);
    out += u' ';
    out += QLatin1StringView(MonthNames[std::size_t(minute.month - 1)].data(), 3);
    out += u' ';
    // At least four digits, as QString::number(year).rightJustified(4, u'0') writes them.
    if (minute.year >= 10000)
        out += QString::number(minute.year / 10000);
    for (int power = 1000; power >= 1; power /= 10)
        out += QChar(u'0' + (minute.year / power) % 10);
    out += u' ';
    const int hour12 = minute.hour % 12 == 0 ? 12 : minute.hour % 12;
    appendTwoDigits(out, hour12);
    out += u':';
    appendTwoDigits(out, minute.minute);
    out += minute.hour < 12 ? u" AM" : u" PM";
    return out;
}

std::optional<CivilMinute> read(std::string_view utf8)
{
    if (const std::optional<CivilMinute> written = readAsWritten(utf8))
        return written;
    Cursor in(utf8);
    if (in.name(Weekdays) < 0 || !in.literal(", "))
        return std::nullopt;
    const auto day = in.number(1, 2);
    if (!day || !in.literal(" "))
        return std::nullopt;
    const int month = in.name(Months) + 1;
    if (month == 0 || !in.literal(" "))
        return std::nullopt;
    const auto year = in.number(1, 9);
    if (!year || !in.literal(" "))
        return std::nullopt;
    const auto hour = in.number(1, 2);
    if (!hour || !in.literal(":"))
        return std::nullopt;
    const auto minute = in.number(1, 2);
    if (!minute || !in.literal(" "))
        return std::nullopt;
    const bool pm = in.literal("PM");
    if (!pm && !in.literal("AM"))
        return std::nullopt;
    // Whatever follows the marker is ignored.
    if (*year < 1 || *day < 1 || *day > daysInMonth(*year, month) || *hour < 1 || *hour > 12 || *minute > 59)
        return std::nullopt;
    return CivilMinute{*year, month, *day, *hour % 12 + (pm ? 12 : 0), *minute};
}

std::optional<CivilMinute> read(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return read(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

} // namespace timestamp_text

namespace en_us {

std::string_view shortMonthName(int month)
{
    return MonthNames[std::size_t(month - 1)];
}

} // namespace en_us

} // namespace tilvex
