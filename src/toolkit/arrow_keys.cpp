/*
 * Filters key presses on each widget of a fixed column, so that Up and Down move the focus to the
 * widget before or after it in the list.
 */
#include "arrow_keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace tilvex {

ArrowKeys::ArrowKeys(QList<QWidget*> column, QObject* parent)
    : QObject(parent)
    , _column(std::move(column))
{
    for (QWidget* widget : std::as_const(_column))
        widget->installEventFilter(this);
}

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const qsizetype at = _column.indexOf(static_cast<QWidget*>(watched));
    const qsizetype to = at + (key == Qt::Key_Down ? 1 : -1);
    if (at >= 0 && to >= 0 && to < _column.size())
        _column[to]->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Up and Down are consumed even at either end, where the focus stays put, so they never reach
    // the widget itself.
    return true;
}

} // namespace tilvex
