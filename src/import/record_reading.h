#pragma once

#include "column_mapping.h"
#include "entry_rules.h"
#include "expected.h"
#include "import_source.h"
#include "value_reading.h"

namespace tilvex::import {

struct ReadSettings {
    ColumnMapping mapping;
    ValueFormats formats;
};

// One record as an entry's fields (the type label, the amount above zero, the
// notes joined with " — " or "No notes", the timestamp text), or why it cannot
// be read, naming the line: "Line 7: the amount "abc" is not a number". The
// entry form's limits hold: above zero, at most 15 significant digits, notes up to
// entry_rules::MaxNotesLength. A record with another number of fields than the
// header's `headerFields` is refused, naming its line.
Expected<entry_rules::Fields> readEntry(const SourceRecord& record, const ReadSettings& settings, int headerFields);

} // namespace tilvex::import
