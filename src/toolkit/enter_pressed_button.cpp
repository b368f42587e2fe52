/*
 * Sends Return and Enter to click() ahead of QAbstractButton's own key handling, and lets
 * subclasses that paint themselves ask the style for its focus rectangle.
 */
#include "enter_pressed_button.h"

#include "accessible_controls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace tilvex {

EnterPressedButton::EnterPressedButton(QWidget* parent)
    : QAbstractButton(parent)
{
    installAccessibleControls();
}

void EnterPressedButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        // Returning without calling the base leaves the event accepted, so it does not travel on
        // to the parent.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void EnterPressedButton::drawFocusFrame(QPainter& painter, QRect rect)
{
    QStyleOptionFocusRect option;
    // initFrom copies this button's state and palette into the option, so the frame matches it.
    option.initFrom(this);
    option.rect = rect;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace tilvex
