#pragma once

// The list a RunningBalances was made of, for its two source files alone.

#include "entry.h"
#include "running_balances.h"

namespace tilvex {

struct RunningBalances::Made {
    RowList rows;
    EntryColumns columns;
    // Entries are ranked by ascending id: rank r is rows[r], or with the rows
    // in descending id rows[size − 1 − r].
    bool descending = false;
    std::unique_ptr<quint32[]> order; // the ranks of the entries counted, in date order

    RowView rowAt(std::size_t position) const
    {
        const qsizetype rank = order[position];
        return rows.view(descending ? rows.size() - 1 - rank : rank);
    }
};

} // namespace tilvex
