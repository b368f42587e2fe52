/*
 * A list view whose rows all have one height, so every row's place comes from arithmetic instead
 * of asking a delegate: row r's top in the viewport is r × rowHeight minus the scroll bar's value.
 * Only column 0 under the root index is shown. The scroll range covers every row, plus the end
 * room below the last one. Resets, insertions and removals all end in _rowsChanged, which
 * recomputes the range and repaints. A change of the current row is reported to assistive
 * technologies as a focus event on that row.
 */
#include "uniform_list_view.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace tilvex {

UniformListView::UniformListView(int rowHeight, QWidget* parent)
    : QAbstractItemView(parent)
    , _rowHeight(std::max(1, rowHeight))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void UniformListView::setRowHeight(int rowHeight)
{
    rowHeight = std::max(1, rowHeight);
    if (rowHeight == _rowHeight)
        return;
    // Keeps the same row at the top: with offset 250 and height 25 the top row is 10, so a new
    // height of 30 scrolls to 300. The range is widened first so that the value is not clamped.
    const int topRow = verticalOffset() / _rowHeight;
    _rowHeight = rowHeight;
    updateGeometries();
    verticalScrollBar()->setValue(topRow * _rowHeight);
    viewport()->update();
}

void UniformListView::setEndRoom(int pixels)
{
    pixels = std::max(0, pixels);
    if (pixels == _endRoom)
        return;
    _endRoom = pixels;
    updateGeometries();
}

void UniformListView::setModel(QAbstractItemModel* model)
{
    // The old model's removals must not reach this view any more.
    disconnect(_rowsRemoved);
    QAbstractItemView::setModel(model);
    if (model)
        _rowsRemoved = connect(model, &QAbstractItemModel::rowsRemoved, this, &UniformListView::_rowsChanged);
    // Runs even for a null model, so that the scroll range falls to zero.
    _rowsChanged();
}

int UniformListView::_rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

std::pair<int, int> UniformListView::_visibleRows() const
{
    const int top = verticalOffset();
    // The last row is the last one that any pixel of the viewport touches, capped at the final
    // row: at height 20, offset 30 and viewport 50, rows 1 to 3; an empty model gives −1, so
    // nothing is painted.
    return {top / _rowHeight, std::min(_rowCount(), (top + viewport()->height() + _rowHeight - 1) / _rowHeight) - 1};
}

QRect UniformListView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    return QRect(0, index.row() * _rowHeight - verticalOffset(), viewport()->width(), _rowHeight);
}

QModelIndex UniformListView::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalOffset();
    if (!model() || y < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    // The point is first moved into content coordinates by adding the scroll offset.
    return model()->index(y / _rowHeight, 0, rootIndex()); // invalid below the last row
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int top = index.row() * _rowHeight;
    // A row brought into view stands above the end room, clear of what floats there.
    const int height = std::max(_rowHeight, viewport()->height() - _endRoom);
    int value = verticalOffset();
    switch (hint) {
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = top + _rowHeight - height;
        break;
    case PositionAtCenter:
        value = top - (height - _rowHeight) / 2;
        break;
    case EnsureVisible:
        if (top < value)
            value = top;
        else if (top + _rowHeight > value + height)
            value = top + _rowHeight - height;
        break;
    }
    verticalScrollBar()->setValue(value);
}

QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = _rowCount();
    if (rows == 0)
        return {};
    // With no current row, -1 makes MoveDown land on row 0 and MoveUp clamp to row 0.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // A page is the number of whole rows that fit, at least one.
    const int page = std::max(1, viewport()->height() / _rowHeight);
    int row = std::max(current, 0);
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = current - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = current + 1;
        break;
    case MovePageUp:
        row = current - page;
        break;
    case MovePageDown:
        row = current + page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int UniformListView::horizontalOffset() const
{
    // Rows span the viewport's width, so nothing scrolls sideways.
    return 0;
}

int UniformListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool UniformListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = _rowCount();
    const QRect area = rect.normalized();
    const int offset = verticalOffset();
    const int first = std::max(0, (area.top() + offset) / _rowHeight);
    const int last = std::min(rows - 1, (area.bottom() + offset) / _rowHeight);
    // The second test catches a rectangle wholly above the content, since integer division would
    // map, say, −5 / 20 to row 0. The empty selection still carries the command, so a clearing
    // command still clears.
    if (first > last || area.bottom() + offset < 0) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    const QItemSelection touched(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(touched, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Each range becomes one band of whole rows, clipped to the viewport.
        const QRect rows(0, range.top() * _rowHeight - verticalOffset(), viewport()->width(),
                         range.height() * _rowHeight);
        region += rows & viewport()->rect();
    }
    return region;
}

void UniformListView::updateGeometries()
{
    // Computed in 64 bits so that many tall rows cannot overflow int; the range is then capped at
    // INT_MAX. An empty list gets no end room.
    const qint64 height = qint64(_rowCount()) * _rowHeight + (_rowCount() > 0 ? _endRoom : 0);
    const int viewportHeight = viewport()->height();
    verticalScrollBar()->setSingleStep(std::max(1, _rowHeight / 4));
    verticalScrollBar()->setPageStep(viewportHeight);
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewportHeight, 0, INT_MAX)));
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int dx, int dy)
{
    // Rows sit at fixed offsets, so moving the painted pixels is enough, and only the uncovered
    // strip is repainted.
    viewport()->scroll(dx, dy);
}

void UniformListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State base = option.state;
    const QModelIndex current = currentIndex();
    const auto [first, last] = _visibleRows();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // Rows outside the region to be repainted are skipped.
        if (!event->region().intersects(option.rect))
            continue;
        // The state is reset for each row, so selection and focus do not carry over to the next
        // row.
        option.state = base;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (index == current && hasFocus())
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    _announceCurrent();
}

void UniformListView::focusInEvent(QFocusEvent* event)
{
    QAbstractItemView::focusInEvent(event);
    // Once the event loop is back: Qt tells assistive technologies that the view has the
    // focus after this handler, and a screen reader speaks the last focus it hears of.
    QMetaObject::invokeMethod(this, &UniformListView::_announceCurrent, Qt::QueuedConnection);
}

void UniformListView::_announceCurrent()
{
    const QModelIndex current = currentIndex();
    // Only while accessibility is active and the view holds the focus; the event names the current
    // row as the focused child.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
}

void UniformListView::reset()
{
    QAbstractItemView::reset();
    // After a reset the row count may be anything, so the range and painting are redone.
    _rowsChanged();
}

void UniformListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    _rowsChanged();
}

void UniformListView::_rowsChanged()
{
    rowsChanged();
    updateGeometries();
    viewport()->update();
}

} // namespace tilvex
