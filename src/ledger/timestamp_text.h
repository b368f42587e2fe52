#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

namespace tilvex {

// A local calendar date and wall-clock time to the minute, as the timestamp
// text holds it. No time zone: it is read back as local time.
struct CivilMinute {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31, valid for the month
    int hour = 0;  // 0..23
    int minute = 0;

    // A date of the years 1..9999 that exists (29 February only in a leap year) and a time of day.
    bool isValid() const;
    // Minutes since 1970-01-01 00:00 of the same wall clock; orders civil times.
    qint64 minutesSinceEpoch() const;
    QDate date() const { return QDate(year, month, day); }
    QDateTime toLocalDateTime() const;
    friend bool operator==(const CivilMinute&, const CivilMinute&) = default;
};

// The date pattern "EEE, d MMM yyyy hh:mm a" in the en-US conventions, e.g.
// "Sat, 5 Apr 2025 09:07 PM", whatever the machine's locale.
namespace timestamp_text {

// Writes the local date and time of `moment`; seconds and finer are dropped.
QString write(const QDateTime& moment);
// Writes `minute`, which must be a valid date (year 1..9999) and time, without
// any time-zone arithmetic: cheap enough for every record of a file.
QString write(const CivilMinute& minute);

// Reads a timestamp text. The weekday must be one of the seven abbreviations
// but is otherwise ignored; anything after the AM/PM marker is ignored. Day,
// year, hour and minute are numbers with or without leading zeros ("9:07 PM").
// Returns nothing for a format error, including numbers out of range
// (day not in the month, hour not 01..12, minute above 59).
std::optional<CivilMinute> read(std::string_view utf8);
std::optional<CivilMinute> read(const QString& text);

} // namespace timestamp_text

namespace en_us {
// "MMM" as the timestamp text writes it, e.g. "Mar"; `month` is 1..12.
std::string_view shortMonthName(int month);
} // namespace en_us

} // namespace tilvex
