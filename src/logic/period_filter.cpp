/*
 * Turns the home screen's period labels into exclusive instant bounds and filters ledger rows by
 * their parsed date text. rowsWithin converts each row's local minute to an instant through
 * LocalInstants. That converter caches one UTC offset per day, so a long ledger costs one
 * time-zone lookup per distinct day. rowsOnDays skips time zones and compares wall-clock minutes
 * directly against inclusive day bounds.
 */
#include "period_filter.h"

namespace tilvex {

std::optional<Period> periodFor(const QString& label, const QDateTime& now)
{
    const QDate today = now.date();
    // The first moment of the day: where the clocks skip midnight, 00:00 does not exist.
    const auto midnight = [](QDate day) { return day.startOfDay(Qt::LocalTime); };
    if (label == period_labels::Daily) {
        const QDateTime start = midnight(today);
        // The end is 24 hours of elapsed time after the start. On a day whose clocks change, it is
        // not the next midnight.
        return Period{start, start.addSecs(24 * 60 * 60)};
    }
    if (label == period_labels::Weekly)
        return Period{now.addSecs(-7 * 24 * 60 * 60), now};
    if (label == period_labels::Monthly) {
        const QDate first(today.year(), today.month(), 1);
        // The first of December plus one month gives the first of the next January, so the year
        // rolls over.
        return Period{midnight(first), midnight(first.addMonths(1))};
    }
    if (label == period_labels::Yearly)
        return Period{midnight(QDate(today.year(), 1, 1)), midnight(QDate(today.year() + 1, 1, 1))};
    return std::nullopt;
}

qint64 LocalInstants::msSinceEpoch(const CivilMinute& civil)
{
    const qint64 minutes = civil.minutesSinceEpoch();
    // Years of up to nine digits reach past what qint64 milliseconds (and QDateTime)
    // hold, about 292 million years: such a moment saturates, outside every period.
    // One day of margin covers any UTC offset.
    constexpr qint64 Limit = std::numeric_limits<qint64>::max() / 60'000 - 1440;
    if (minutes > Limit)
        return std::numeric_limits<qint64>::max();
    if (minutes < -Limit)
        return std::numeric_limits<qint64>::min();
    // Floor division: minute -1 gives (-1 - 1439) / 1440 = -1, the day before the epoch, where
    // plain division would give 0.
    const qint64 day = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
    auto found = _offsetByDay.find(day);
    if (found == _offsetByDay.end()) {
        const QDate date = civil.date();
        const int atStart = QDateTime(date, QTime(0, 0), Qt::LocalTime).offsetFromUtc();
        const int atEnd = QDateTime(date.addDays(1), QTime(0, 0), Qt::LocalTime).offsetFromUtc();
        // Differing offsets at the two midnights mark the day with the sentinel, which is never a
        // real offset.
        found = _offsetByDay.emplace(day, atStart == atEnd ? atStart : ChangingDay).first;
    }
    if (found->second == ChangingDay)
        return civil.toLocalDateTime().toMSecsSinceEpoch();
    // Local seconds minus the offset give UTC. At offset 3600, minute 60 gives (3600 - 3600) *
    // 1000 = 0.
    return (minutes * 60 - found->second) * 1000;
}

RowList rowsWithin(const RowList& rows, const Period& period)
{
    const qint64 start = period.start.toMSecsSinceEpoch();
    const qint64 end = period.end.toMSecsSinceEpoch();
    const int date = rows.column("date");
    // The cache lives for this one pass, where many rows share few days.
    LocalInstants instants;
    return rows.filtered([&](RowView row) {
        const auto civil = timestamp_text::read(row.at(date).utf8());
        if (!civil)
            return false;
        const qint64 moment = instants.msSinceEpoch(*civil);
        return moment > start && moment < end;
    });
}

RowList rowsOnDays(const RowList& rows, QDate first, QDate last)
{
    const DayMinutes days = minutesOfDays(first, last);
    const int date = rows.column("date");
    return rows.filtered([&](RowView row) {
        const auto civil = timestamp_text::read(row.at(date).utf8());
        if (!civil)
            return false;
        const qint64 minutes = civil->minutesSinceEpoch();
        // Both ends are included. With `last` before `first`, no row matches.
        return minutes >= days.first && minutes <= days.last;
    });
}

DayMinutes minutesOfDays(QDate first, QDate last)
{
    return {CivilMinute{first.year(), first.month(), first.day(), 0, 0}.minutesSinceEpoch(),
            CivilMinute{last.year(), last.month(), last.day(), 23, 59}.minutesSinceEpoch()};
}

} // namespace tilvex
