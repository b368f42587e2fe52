#pragma once

#include "record.h"

#include <QString>

#include <array>
#include <optional>

namespace tilvex {

// The orders the home screen's list can be shown in. The list itself comes
// newest entered first; the others sort it, and entries whose date cannot be
// read come last in a date order. Equal keys keep the newest entered first.
enum class EntryOrder { NewestEntered, DateNewestFirst, DateOldestFirst, AmountLargestFirst };

namespace entry_order {

inline constexpr std::array<EntryOrder, 4> InOrder = {EntryOrder::NewestEntered, EntryOrder::DateNewestFirst,
                                                      EntryOrder::DateOldestFirst, EntryOrder::AmountLargestFirst};

// As the "Sort" drop-down offers it, e.g. "Date, newest first".
QString label(EntryOrder order);
// The preference "sortOrder" holds this word; fromKey reads it back (nothing for an unknown one).
QString key(EntryOrder order);
std::optional<EntryOrder> fromKey(const QString& key);

// `newestEnteredFirst` in `order`.
RowList ordered(const RowList& newestEnteredFirst, EntryOrder order);

} // namespace entry_order

} // namespace tilvex
