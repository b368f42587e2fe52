/*
 * Buckets entry rows into calendar months per year, then builds one year's report from those
 * buckets. of() reads each row's date and counts its amount into the EntryTotals for that year and
 * month in _byYear. years() and year() only read that map. year() keeps a running balance that
 * starts from the net of every earlier year, so each month's balance covers every entry dated
 * before its end.
 */
#include "cash_flow_by_month.h"

#include "background_task.h"
#include "timestamp_text.h"

namespace tilvex {

std::optional<CashFlowByMonth> CashFlowByMonth::of(const RowList& rows, const std::stop_token& stop)
{
    CashFlowByMonth flow;
    const int type = rows.column("type");
    const int amount = rows.column("amount");
    const int date = rows.column("date");
    // Most neighbours share a year: its months are looked up once for them.
    int lastYear = 0;
    // Points into _byYear. std::map keeps element addresses stable when later years are inserted,
    // so this pointer stays valid across the loop.
    std::array<EntryTotals, 12>* months = nullptr;
    StopCheck stopped(stop);
    for (const RowView row : rows) {
        if (stopped())
            return std::nullopt;
        // A row whose date text does not parse is skipped and counts in no month.
        const std::optional<CivilMinute> when = timestamp_text::read(row.at(date).utf8());
        if (!when)
            continue;
        if (!months || when->year != lastYear) {
            lastYear = when->year;
            // operator[] creates the year's twelve empty months the first time the year appears.
            months = &flow._byYear[lastYear];
        }
        (*months)[std::size_t(when->month - 1)].count(row, type, amount);
    }
    return flow;
}

// The map's keys are sorted, so walking it backwards gives newest first; `current` goes first and
// is skipped later so it appears once. Example: entries in 2022 and 2024 with current 2023 give
// 2023, 2024, 2022.
QList<int> CashFlowByMonth::years(int current) const
{
    QList<int> out{current};
    for (auto year = _byYear.rbegin(); year != _byYear.rend(); ++year)
        if (year->first != current)
            out.append(year->first);
    return out;
}

CashFlowByMonth::Year CashFlowByMonth::year(int year) const
{
    Year figures;
    // The map is sorted, so the loop stops at the first year not before `year`; every month before
    // it adds its net to the opening balance.
    for (auto earlier = _byYear.begin(); earlier != _byYear.end() && earlier->first < year; ++earlier) {
        for (const EntryTotals& month : earlier->second)
            figures.opening += month.cashIn.minus(month.cashOut);
    }
    DecimalSum balance = figures.opening;
    const auto found = _byYear.find(year);
    for (std::size_t m = 0; m < 12; ++m) {
        Month& month = figures.months[m];
        // A year without entries keeps zero sums, but its balances still carry the opening.
        if (found != _byYear.end()) {
            month.cashIn = found->second[m].cashIn;
            month.cashOut = found->second[m].cashOut;
        }
        month.net = month.cashIn.minus(month.cashOut);
        balance += month.net;
        month.balance = balance;
        figures.total.cashIn += month.cashIn;
        figures.total.cashOut += month.cashOut;
    }
    figures.total.net = figures.total.cashIn.minus(figures.total.cashOut);
    figures.total.balance = balance;
    return figures;
}

} // namespace tilvex
