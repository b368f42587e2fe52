#pragma once

#include "decimal_sum.h"
#include "entry_order.h"
#include "record.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stop_token>
#include <utility>

namespace tilvex {

// What narrows and orders the home screen's list: the period, the search and the order.
struct ListChoice {
    QString periodLabel;                               // a period_labels text
    std::optional<std::pair<QDate, QDate>> customDays; // a range of days, in force over the label
    QString searchText;
    EntryOrder order = EntryOrder::NewestEntered;
};

// The two totals over some entries, as exact decimal sums.
struct EntryTotals {
    DecimalSum cashIn;
    DecimalSum cashOut;

    // Counts `row` in the total of its type, or takes it out again; a row of
    // any other type counts in neither.
    enum class Count { In, Out };
    void count(RowView row, int typeColumn, int amountColumn, Count how = Count::In);
    static EntryTotals of(const RowList& rows);
};

// The entries of a choice, their totals, and the bounds of its period.
struct FilteredEntries {
    RowList rows;
    std::optional<EntryTotals> totals; // nothing when they were not asked for
    // The first and last moments the period covers; nothing for "All", whose bounds stay as they were.
    std::optional<std::pair<QDateTime, QDateTime>> bounds;
};

// The entries of `newestEnteredFirst` (a profile's, last inserted first) within
// the chosen period, computed from `now`, that the search finds, in the chosen
// order, with their totals unless `withTotals` is false (only the order changed).
// Reads only the list: it may run on any thread. Once `stop` is requested it
// returns after the step under way, with a result nobody should show.
FilteredEntries filterEntries(const RowList& newestEnteredFirst, const ListChoice& choice, const QDateTime& now,
                              bool withTotals = true, const std::stop_token& stop = {});

} // namespace tilvex
