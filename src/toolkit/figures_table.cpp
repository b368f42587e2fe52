/*
 * Configures a QTableView as a table without interaction or scroll bars, then sizes it to its
 * rows. fitFiguresTable reads the current header and row heights, so it gives the right height
 * only once the model holds its rows.
 */
#include "figures_table.h"

#include <QHeaderView>
#include <QTableView>

namespace tilvex {

void setUpFiguresTable(QTableView* view)
{
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->setFocusPolicy(Qt::TabFocus);
    view->setTabKeyNavigation(false);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->verticalHeader()->hide();
    // Fixed row heights keep the vertical header's length steady; fitFiguresTable adds that length
    // into the height.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setHighlightSections(false);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void fitFiguresTable(QTableView* view)
{
    // The height is two frame widths, plus the header row's hinted height, plus the vertical
    // header's length. That length is the sum of all row heights, even while the header is hidden.
    view->setFixedHeight(2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height()
                         + view->verticalHeader()->length());
    // With no model or no rows, the current index is left as it was.
    if (view->model() && view->model()->rowCount() > 0)
        view->setCurrentIndex(view->model()->index(0, 0));
}

} // namespace tilvex
