#pragma once

class QAccessibleInterface;

namespace tilvex {

class EntryListView;

// Assistive technologies see the entry list as a list whose children are its
// cards: each a list item named by the entry, with the actions "Edit" and
// "Delete" doing what the pencil and the bin do.

// Makes Qt build the list's interface for every EntryListView; once per process.
void installEntryListAccessibility();
// The interface of the card at a 0-based row. It stands for a row number, so
// the view drops it when rows move (see EntryListView::accessibleRow).
QAccessibleInterface* newEntryRowAccessible(EntryListView* view, int row);

} // namespace tilvex
