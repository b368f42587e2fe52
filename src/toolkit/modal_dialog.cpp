/*
 * Draws a modal QDialog as a child widget that covers its window, with a dimmed backdrop and a
 * centred panel. The constructor builds the panel: a title, a scrolling content column and a
 * button row. It also watches the window for resizes and the panel for layout requests. `open()`
 * fits the dialog to the window, moves the focus in and then disables the siblings beneath. Every
 * way of closing ends in `finish`, which runs once: it re-enables what it disabled, hides the
 * dialog through QDialog, restores the focus and emits `answered`. `_placePanel` recomputes the
 * panel's geometry after a dialog resize, a panel layout request or a new minimum size.
 */
#include "modal_dialog.h"

#include "accessible_controls.h"
#include "message_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tilvex {

ModalDialog::ModalDialog(QWidget* host, const QString& title)
    : QDialog(host->window())
    , _panel(new QWidget(this))
    , _title(new QLabel(title, _panel))
{
    installAccessibleControls();
    // A child of the window, drawn inside it: QDialog makes itself a window unless told otherwise.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("modalDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setAccessibleName(title);
    _panel->setObjectName(QStringLiteral("dialogPanel"));
    _panel->setAutoFillBackground(true);
    _panel->setBackgroundRole(QPalette::Window);
    _panel->setMinimumWidth(300);
    _panel->setMaximumWidth(760);

    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(16);
    QFont font = _title->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    _title->setFont(font);
    _title->setWordWrap(true);
    // An empty title is hidden, so the column's spacing does not leave a gap above the content.
    _title->setVisible(!title.isEmpty());
    column->addWidget(_title);

    auto* scroll = new QScrollArea(_panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Only a container: the cursor starts in the first field, and Tab skips it.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget(scroll);
    _content = new QVBoxLayout(body);
    _content->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    _buttons = new QHBoxLayout();
    // The stretch sits at index 0 and pushes the buttons to the right; `open()` relies on this
    // when it takes item 1 as the first button.
    _buttons->addStretch(1);
    column->addLayout(_buttons);

    // Window resizes refit the dialog, and panel layout requests re-place the panel when its
    // content changes size.
    parentWidget()->installEventFilter(this);
    _panel->installEventFilter(this);
}

void ModalDialog::setTitleStyle(const QColor& color, Qt::Alignment alignment, bool bold)
{
    QPalette p = _title->palette();
    // An invalid colour keeps the title's current text colour; alignment and weight are always
    // applied.
    if (color.isValid())
        p.setColor(QPalette::WindowText, color);
    _title->setPalette(p);
    _title->setAlignment(alignment);
    QFont font = _title->font();
    font.setBold(bold);
    _title->setFont(font);
}

QPushButton* ModalDialog::addButton(const QString& text, ButtonStyle style)
{
    // Auto-default, as in every QDialog: Enter on a focused button presses that button.
    auto* button = new QPushButton(text, _panel);
    button->setFlat(style == ButtonStyle::Flat);
    _buttons->addWidget(button);
    return button;
}

void ModalDialog::setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
}

QString ModalDialog::title() const
{
    return _title->text();
}

void ModalDialog::open()
{
    // Saved before the focus moves in; being a QPointer, it reads null if that widget is deleted
    // while the dialog is open.
    _focusBefore = QApplication::focusWidget();
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // The cursor starts in the first field, or on the first control.
    QWidget* first = nullptr;
    for (QWidget* w : _panel->findChildren<QWidget*>()) {
        // Buttons are passed over so that a text field or other control gets the cursor before
        // "Cancel" or "OK".
        if (w->isVisibleTo(_panel) && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractButton*>(w)
            && w->isEnabled()) {
            first = w;
            break;
        }
    }
    if (!first)
        first = _buttons->count() > 1 ? _buttons->itemAt(1)->widget() : _panel;
    first->setFocus(Qt::PopupFocusReason);
    // After the focus has moved in: disabling the focused widget would send the focus wandering.
    _disableBeneath();
}

void ModalDialog::done(int result)
{
    // `accept()` gives Accepted and answers true; `reject()` and Escape give an invalid QVariant,
    // which is no answer.
    finish(result == Accepted ? QVariant(true) : QVariant());
}

void ModalDialog::finish(const QVariant& answer)
{
    // Later calls are ignored, for example a backdrop click or a button press arriving after the
    // dialog has already closed.
    if (_finished)
        return;
    _finished = true;
    // Enabling comes first, because a disabled widget cannot take the focus that is restored
    // below.
    _enableBeneath();
    // Any valid answer counts as Accepted, including QVariant(false); only an invalid one gives
    // Rejected.
    QDialog::done(answer.isValid() ? Accepted : Rejected);
    if (_focusBefore)
        _focusBefore->setFocus(Qt::OtherFocusReason);
    // A dialog opened from an `answered` handler finds this one already hidden, so it does not
    // disable it.
    emit answered(answer);
}

QList<ModalDialog*> ModalDialog::openDialogs(QWidget* window)
{
    QList<ModalDialog*> open;
    for (auto* dialog : window->findChildren<ModalDialog*>(QString(), Qt::FindDirectChildrenOnly))
        if (dialog->isVisible() && !dialog->_finished)
            open.append(dialog);
    return open;
}

void ModalDialog::_disableBeneath()
{
    for (QWidget* sibling : parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A dialog still open beneath is a sibling too, so it is disabled along with the page.
        if (sibling == this || sibling->isHidden() || !sibling->isEnabled() || qobject_cast<MessageBar*>(sibling))
            continue;
        sibling->setEnabled(false);
        _disabled.append(sibling);
    }
}

void ModalDialog::_enableBeneath()
{
    // Widgets deleted while the dialog was open read null through their QPointer and are skipped.
    for (const QPointer<QWidget>& widget : std::as_const(_disabled))
        if (widget)
            widget->setEnabled(true);
    _disabled.clear();
}

void ModalDialog::mousePressEvent(QMouseEvent* event)
{
    // Only presses on the backdrop reach here; the panel takes its own.
    if (!_panel->geometry().contains(event->position().toPoint()))
        finish();
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Refitting the dialog triggers `resizeEvent`, which re-centres the panel.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (watched == _panel && event->type() == QEvent::LayoutRequest)
        _placePanel();
    return QDialog::eventFilter(watched, event);
}

void ModalDialog::resizeEvent(QResizeEvent*)
{
    _placePanel();
}

void ModalDialog::_placePanel()
{
    // The panel at its preferred size, centred, never larger than the window.
    const QSize hint = _panel->sizeHint();
    // With a panel hint of 900×400 (width kept between 300 and 760), no minimum size and a 700×500
    // dialog: the width becomes 760, the size is bounded to 684×484, the result is 684×400, placed
    // at (8, 50).
    const QSize size = QSize(std::clamp(hint.width(), _panel->minimumWidth(), _panel->maximumWidth()), hint.height())
                           .expandedTo(_panelMinimum)
                           .boundedTo(this->size() - QSize(16, 16));
    _panel->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void ModalDialog::setPanelMinimumSize(QSize size)
{
    _panelMinimum = size;
    // The panel is re-placed at once rather than waiting for the next resize or layout request.
    _placePanel();
}

void ModalDialog::paintEvent(QPaintEvent*)
{
    // Half-transparent black dims the window beneath while leaving it visible.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128));
}

} // namespace tilvex
