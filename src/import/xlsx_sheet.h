#pragma once

#include "expected.h"
#include "import_source.h"
#include "xlsx_parts.h"

#include <functional>
#include <optional>
#include <vector>

namespace tilvex::import {

class XlsxArchive;

// The rows of one worksheet as records: each row's cells as texts, in column order
// (a missing cell is empty; empty cells at the end are dropped), the row's number
// as the record's line. A shared string gives its text, an inline string its text,
// a boolean "TRUE" or "FALSE", an error its code ("#N/A"); a number is written to
// 15 significant digits, as spreadsheet programs show it ("12.5", "3.0"), and a
// number in a date format as its ISO date ("2025-04-05", or "2025-04-05T13:45").
class SheetReader {
public:
    // The most columns a sheet has (XFD); cells further right are damage.
    static constexpr int MaxColumns = 16384;

    SheetReader(const XlsxArchive& archive, const SharedStrings& strings, const std::vector<bool>& dateStyles,
                bool date1904);

    // `row` gives false to stop. `lastRow`, when given, hears the last row that the
    // sheet's dimension claims, if it has one, before any row.
    Expected<void> read(const QString& member, const std::function<bool(const SourceRecord&)>& row,
                        const std::function<void(double)>& progress = {},
                        const std::function<void(qint64)>& lastRow = {}) const;

private:
    const XlsxArchive& _archive;
    const SharedStrings& _strings;
    const std::vector<bool>& _dateStyles;
    bool _date1904;
};

// The text of an xlsx number, for the readers of amounts and dates: see SheetReader.
QString numberText(QStringView value);
// The ISO date (and time, to the minute, when it has one) of a serial date; nothing
// for a serial outside 1 (1900-01-01) .. 9999-12-31.
std::optional<QString> serialDateText(double serial, bool date1904);

} // namespace tilvex::import
