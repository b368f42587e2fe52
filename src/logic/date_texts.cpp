/*
 * Builds fixed English date texts from QDate values and month numbers, whatever the system locale.
 */
#include "date_texts.h"

#include "timestamp_text.h"

#include <array>
#include <string_view>

namespace tilvex::en_us {

namespace {

constexpr std::array<std::string_view, 12> FullMonthNames = {"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};

// The names are plain ASCII, so the Latin-1 conversion reads them unchanged.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

QString dayMonthYear(QDate date)
{
    // The year is zero-padded to four digits, so year 987 shows as 0987.
    return QString::number(date.day()) + u' ' + latin1(shortMonthName(date.month())) + u' '
           + QString::number(date.year()).rightJustified(4, u'0');
}

QString monthName(int month)
{
    // Month 1 is index 0, January.
    return latin1(FullMonthNames[std::size_t(month - 1)]);
}

} // namespace tilvex::en_us
