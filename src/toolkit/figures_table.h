#pragma once

class QTableView;

namespace tilvex {

// A read-only table of figures on a scrolling page: no selection, no editing,
// no sorting, no scroll bars, no row numbers. Tab reaches it (a click does
// not focus it), the arrows walk its cells for a screen reader, and Tab and
// Shift+Tab leave it as they leave any other control. The first column fits
// its texts, the last takes what is left.
void setUpFiguresTable(QTableView* view);

// Makes `view` exactly as tall as its header and rows, so that the page scrolls
// and not the table, and gives it a current cell (the first) when it has any:
// the arrows move from it, and a screen reader reads it when the table takes the focus.
void fitFiguresTable(QTableView* view);

} // namespace tilvex
