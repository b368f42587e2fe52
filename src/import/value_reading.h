#pragma once

#include "amount_reading.h"
#include "column_mapping.h"
#include "date_reading.h"
#include "import_source.h"

#include <array>

namespace tilvex::import {

// How the values of a file are written.
struct ValueFormats {
    DecimalSeparator decimal = DecimalSeparator::Point;
    DateFormat date = DateFormat::Iso;
    // Every date reads both day-first and month-first: shown day-first, and the summary says so.
    bool datesAmbiguous = false;
    friend bool operator==(ValueFormats, ValueFormats) = default;
};

// Decides the formats from whole columns: feed it every record (cheap per
// record), then ask. The decimal separator is the one the amounts show most
// (the point when none tells); the date format is the one that reads every date
// (the one that reads most when none does), preferring the ledger's own text, then
// ISO, year-first, month names, day-first and last month-first.
class FormatDetector {
public:
    explicit FormatDetector(const ColumnMapping& mapping);
    void add(const SourceRecord& record);
    ValueFormats formats() const;

private:
    ColumnMapping _mapping;
    qint64 _pointVotes = 0;
    qint64 _commaVotes = 0;
    qint64 _dates = 0;                           // non-empty date texts seen
    std::array<qint64, DateFormatCount> _fits{}; // how many of them each format reads
};

} // namespace tilvex::import
