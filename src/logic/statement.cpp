/*
 * Turns one profile's entries into statement figures: compose keeps the entries within the period,
 * adds every earlier or in-period amount to the opening or period sums, counts entries with
 * unreadable dates, and sorts what is kept by minute. entryDays and withMissingDays fill the open
 * ends of a request, and paperFor and suggestedFileName give the printing defaults. Each loop
 * polls the stop token through StopCheck and returns nothing once a stop is seen.
 */
#include "statement.h"

#include "background_task.h"
#include "entry.h"
#include "period_filter.h"
#include "timestamp_text.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace tilvex {

namespace statement {

namespace {

// The minute an entry's date text names, or nothing when it cannot be read.
std::optional<CivilMinute> minuteOf(RowView row, int dateColumn)
{
    // A missing date column makes every entry undated.
    if (dateColumn < 0)
        return std::nullopt;
    const ValueView date = row.at(dateColumn);
    // A date stored as anything but text counts as unreadable.
    if (!date.isText())
        return std::nullopt;
    return timestamp_text::read(date.utf8());
}

} // namespace

std::optional<StatementContent> compose(const RowList& entries, const StatementRequest& request,
                                        const std::stop_token& stop)
{
    StatementContent content;
    content.profileName = request.profileName;
    content.from = request.from;
    content.to = request.to;
    content.columns = EntryColumns(entries);
    const EntryColumns& columns = content.columns;

    // Minutes of the period's first and last moments; an entry's minute is its sort key.
    const DayMinutes period = minutesOfDays(request.from, request.to);
    // Once a stop is seen the filter drops every remaining row, and the partial content is thrown
    // away below.
    StopCheck stopped(stop);
    // Only rows with a readable minute survive this filter, which lets the sort below dereference
    // minuteOf unchecked.
    RowList within = entries.filtered([&](RowView row) {
        if (stopped())
            return false;
        const std::optional<CivilMinute> minute = minuteOf(row, columns.date);
        if (!minute) {
            ++content.undated;
            return false;
        }
        const qint64 at = minute->minutesSinceEpoch();
        // Entries after the period belong to no sum at all.
        if (at > period.last)
            return false;
        const bool before = at < period.first;
        // Without a type or amount column the sums stay zero, but the period's entries are still
        // listed.
        if (columns.type >= 0 && columns.amount >= 0) {
            const double amount = row.at(columns.amount).toDouble();
            DecimalSum& in = before ? content.openingIn : content.periodIn;
            DecimalSum& out = before ? content.openingOut : content.periodOut;
            // A null result leaves the entry out of both sums, though it may still be listed.
            if (DecimalSum* total = totalOfType(row, columns.type, in, out))
                total->add(amount);
        }
        // Entries before `from` only feed the opening sums and are not listed.
        return !before;
    });
    if (stopped.stopped())
        return std::nullopt;
    // Stable: entries of the same minute keep their ascending ids.
    content.entries = within.sortedByKey(
        [&](RowView row) { return orderKey(minuteOf(row, columns.date)->minutesSinceEpoch()); });
    // Checked again because the sort itself can take long on a large profile.
    if (stop.stop_requested())
        return std::nullopt;
    return content;
}

std::optional<std::pair<QDate, QDate>> entryDays(const RowList& entries, const std::stop_token& stop)
{
    const int dateColumn = entries.column("date");
    // Sentinels that any readable minute passes, so the first readable row sets both ends.
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    std::optional<std::pair<QDate, QDate>> days;
    StopCheck stopped(stop);
    for (RowView row : entries) {
        if (stopped())
            return std::nullopt;
        const std::optional<CivilMinute> minute = minuteOf(row, dateColumn);
        if (!minute)
            continue;
        const qint64 at = minute->minutesSinceEpoch();
        if (at < first) {
            first = at;
            // The pair is created by the first readable row; later ones keep its second day.
            days = std::pair{minute->date(), days ? days->second : minute->date()};
        }
        if (at > last) {
            last = at;
            // Already set here, since the first readable row always passes the check above first.
            // E.g. minutes 500, 300, 700 give the first day from 300 and the last from 700.
            days->second = minute->date();
        }
    }
    return days;
}

StatementRequest withMissingDays(StatementRequest request, const RowList& entries, QDate today,
                                 const std::stop_token& stop)
{
    const bool hasFrom = request.from.isValid(), hasTo = request.to.isValid();
    if (hasFrom && hasTo)
        return request;
    const auto days = entryDays(entries, stop);
    // With `to` given and the entries starting after it, `from` becomes `to`; the far-future cap
    // applies only when `to` is also missing, so it never wins.
    if (!hasFrom)
        request.from = std::min(days ? days->first : today, hasTo ? request.to : QDate(9999, 12, 31));
    // Never before `from`: with `from` given after the last entry, `to` equals `from`.
    if (!hasTo)
        request.to = std::max(days ? days->second : today, request.from);
    return request;
}

QPageSize::PageSizeId paperFor(const QLocale& locale)
{
    return locale.territory() == QLocale::UnitedStates ? QPageSize::Letter : QPageSize::A4;
}

QString suggestedFileName(const QString& profileName, QDate from, QDate to)
{
    QString name = profileName;
    // Only slashes and control characters are replaced; every other character, spaces included,
    // stays.
    for (QChar& c : name)
        if (c == u'/' || c.category() == QChar::Other_Control)
            c = u'-';
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("Statement %1 %2 to %3.pdf").arg(name, from.toString(format), to.toString(format));
}

} // namespace statement

} // namespace tilvex
