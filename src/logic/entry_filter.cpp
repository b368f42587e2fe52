/*
 * Narrows a profile's entry rows step by step and sums what remains. filterEntries applies the
 * custom days or the period, then the search, then the chosen order, each step working on the
 * previous one's result. At the end, EntryTotals::of sums the ordered rows into the Cash In and
 * Cash Out totals.
 */
#include "entry_filter.h"

#include "entry_search.h"
#include "period_filter.h"

namespace tilvex {

void EntryTotals::count(RowView row, int typeColumn, int amountColumn, Count how)
{
    DecimalSum* total = totalOfType(row, typeColumn, cashIn, cashOut);
    if (!total)
        return;
    // Taking a row out calls remove with the same amount, so it exactly undoes an earlier count
    // In.
    if (how == Count::In)
        total->add(row.at(amountColumn).toDouble());
    else
        total->remove(row.at(amountColumn).toDouble());
}

EntryTotals EntryTotals::of(const RowList& rows)
{
    EntryTotals totals;
    const int type = rows.column("type");
    const int amount = rows.column("amount");
    for (const RowView row : rows)
        totals.count(row, type, amount);
    return totals;
}

FilteredEntries filterEntries(const RowList& newestEnteredFirst, const ListChoice& choice, const QDateTime& now,
                              bool withTotals, const std::stop_token& stop)
{
    FilteredEntries filtered;
    RowList rows = newestEnteredFirst;
    // Custom days win over the period label. Both bounds are the starts of the first and the last
    // day, in local time.
    if (choice.customDays) {
        const auto [first, last] = *choice.customDays;
        filtered.bounds = {first.startOfDay(Qt::LocalTime), last.startOfDay(Qt::LocalTime)};
        rows = rowsOnDays(rows, first, last);
    } else if (const std::optional<Period> period = periodFor(choice.periodLabel, now)) {
        // "Weekly" ends at this moment, "Daily" at the end of today.
        filtered.bounds = {period->start, period->end};
        rows = rowsWithin(rows, *period);
    }
    // Stop is checked only between steps, so a step already running always finishes first.
    if (stop.stop_requested())
        return filtered;
    rows = EntrySearch(choice.searchText).rowsFound(rows);
    if (stop.stop_requested())
        return filtered;
    filtered.rows = entry_order::ordered(rows, choice.order);
    if (withTotals && !stop.stop_requested())
        filtered.totals = EntryTotals::of(filtered.rows);
    return filtered;
}

} // namespace tilvex
