#pragma once

#include "entry_filter.h"
#include "record.h"

#include <QList>

#include <array>
#include <map>
#include <optional>
#include <stop_token>

namespace tilvex {

// What came in and went out in each calendar month of a profile's entries, as
// exact sums (DecimalSum), for the report by month. An entry counts in the
// month of its date; one whose date cannot be read counts in none.
class CashFlowByMonth {
public:
    // One month of a year, or the whole year.
    struct Month {
        DecimalSum cashIn;
        DecimalSum cashOut;
        DecimalSum net;     // cashIn − cashOut
        DecimalSum balance; // at its end: every entry up to then, all earlier years included
    };
    struct Year {
        std::array<Month, 12> months; // January first
        Month total;                  // the year's sums; its balance is December's
        DecimalSum opening;           // the balance before the year's first day
    };

    CashFlowByMonth() = default;
    // The sums of `rows` (with the columns type, amount and date). Safe on any
    // thread. Nothing once `stop` is requested; it is looked at every few thousand rows.
    static std::optional<CashFlowByMonth> of(const RowList& rows, const std::stop_token& stop = {});

    // The years that have entries and `current`, `current` first, then the others newest first.
    QList<int> years(int current) const;
    // The figures of `year`, also of one without entries.
    Year year(int year) const;

private:
    std::map<int, std::array<EntryTotals, 12>> _byYear;
};

} // namespace tilvex
