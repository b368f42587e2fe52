#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tilvex::import {

// Iso: 2025-04-05, with or without a time ("2025-04-05T13:45:00+02:00").
// DayMonthYear: 05.04.2025, 05/04/2025, 05-04-2025. MonthDayYear: 04/05/2025.
// YearMonthDay: 2025/04/05, 2025.04.05. DayMonthNameYear: 5 Apr 2025, 05-Apr-2025,
// 5. April 2025 (English, German, French and Spanish month names). Timestamp: the
// ledger's own "Sat, 5 Apr 2025 09:07 PM". Every form but Iso and Timestamp also
// takes a two-digit year, read as 2000-2099, and every one a time after the date
// ("13:45", "13:45:10", "1:45 PM").
enum class DateFormat { Iso, DayMonthYear, MonthDayYear, YearMonthDay, DayMonthNameYear, Timestamp };
inline constexpr int DateFormatCount = 6;

// The moment as the ledger's timestamp text; nothing when `text` does not read in
// `format`. A date without a time, or at exactly midnight as banks write one, is at
// 12:00 PM (but the ledger's own text is kept as it is); a time with an offset from
// UTC is moved to local time.
std::optional<QString> readDate(QStringView text, DateFormat format);

// The formats `text` reads in, one bit per DateFormat (bit 0 for Iso).
unsigned dateFits(QStringView text);

// How `format` is named to the user, e.g. "DD.MM.YYYY".
QString dateFormatName(DateFormat format);

} // namespace tilvex::import
