#pragma once

#include "record.h"

#include <optional>

class QComboBox;

namespace tilvex {

// Shows `profiles` (Profile rows) in `selector`, one item per row in list
// order, labelled with the name and standing for the id, and chooses the item
// whose id is `selected` (no item when none has it). The items are rebuilt
// only when a name or an id changed. Sends no activation signal.
void showProfiles(QComboBox* selector, const RowList& profiles, std::optional<qint64> selected);

} // namespace tilvex
