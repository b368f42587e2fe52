#pragma once

#include "record.h"
#include "timestamp_text.h"

#include <QDateTime>
#include <QString>

#include <QStringList>

#include <limits>
#include <optional>
#include <unordered_map>

namespace tilvex {

// The period labels of the home screen, in the order of its buttons.
namespace period_labels {
inline const QString All = QStringLiteral("All");
inline const QString Daily = QStringLiteral("Daily");
inline const QString Weekly = QStringLiteral("Weekly");
inline const QString Monthly = QStringLiteral("Monthly");
inline const QString Yearly = QStringLiteral("Yearly");
inline const QStringList InOrder = {All, Daily, Weekly, Monthly, Yearly};
} // namespace period_labels

// Exclusive bounds: a period holds the moments strictly after `start` and strictly before `end`.
struct Period {
    QDateTime start;
    QDateTime end;
};

// The period a label names, computed from `now`: "Daily" and "Weekly" are fixed
// durations (24 h, 7 × 24 h), "Monthly" and "Yearly" calendar months and years.
// Nothing for "All" (no narrowing) or any other label.
std::optional<Period> periodFor(const QString& label, const QDateTime& now);

// Maps local wall-clock minutes to instants. The UTC offset is looked up once
// per calendar day and reused; days on which the clocks change are converted
// minute by minute, so the result is exact on those days too.
class LocalInstants {
public:
    // Milliseconds since the epoch; a moment beyond qint64's range gives its
    // largest (or smallest) value, which lies outside every period.
    qint64 msSinceEpoch(const CivilMinute& civil);

private:
    static constexpr int ChangingDay = std::numeric_limits<int>::min();
    std::unordered_map<qint64, int> _offsetByDay; // day number → UTC offset in seconds
};

// The rows whose date text reads as a moment strictly inside the period, in
// their order. Rows whose date cannot be read are left out.
RowList rowsWithin(const RowList& rows, const Period& period);

// The rows dated on any day from `first` to `last`, both included.
RowList rowsOnDays(const RowList& rows, QDate first, QDate last);

// The minutes (CivilMinute::minutesSinceEpoch) of the days from one to another:
// an entry is dated on them when its minute lies from `first` to `last`, both included.
struct DayMinutes {
    qint64 first; // the first minute of the first day
    qint64 last;  // the last minute of the last day
};
DayMinutes minutesOfDays(QDate first, QDate last);

} // namespace tilvex
