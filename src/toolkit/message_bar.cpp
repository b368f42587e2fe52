/*
 * Shows short messages one at a time in a bar laid over the bottom of a top-level window. `of()`
 * finds or makes the bar as a direct child of the window. `showMessage` queues a message and shows
 * it at once only while nothing shows. `_showNext` moves the head of the queue into `_current`,
 * fills the label and button, places the bar, starts the single-shot timer and announces the text.
 * `dismissCurrent` is reached by the timer, the action button or a caller; it clears `_current`,
 * hides the bar and starts the next message. A filter on the window re-places the bar when the
 * window resizes.
 */
#include "message_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tilvex {

MessageBar::MessageBar(QWidget* window)
    : QWidget(window)
    , _label(new QLabel(this))
    , _actionButton(new QPushButton(this))
    , _timer(new QTimer(this))
{
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#messageBar { background: #323232; border-radius: 4px; }"
                                 "#messageBar QLabel { color: white; }"
                                 "#messageBar QPushButton { color: #90CAF9; background: transparent; border: none;"
                                 " font-weight: bold; padding: 4px 8px; }"
                                 "#messageBar QPushButton:focus { border: 2px solid #90CAF9; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    _label->setWordWrap(true);
    row->addWidget(_label, 1);
    _actionButton->setCursor(Qt::PointingHandCursor);
    _actionButton->hide();
    row->addWidget(_actionButton);
    // The action is copied into a local because `dismissCurrent` resets `_current`, which would
    // destroy the stored function before it runs.
    connect(_actionButton, &QPushButton::clicked, this, [this] {
        // The message ends first: the action may show a message of its own.
        const std::function<void()> action = _current.action;
        dismissCurrent();
        if (action)
            action();
    });
    _timer->setSingleShot(true);
    _timer->setInterval(DisplayMs);
    connect(_timer, &QTimer::timeout, this, &MessageBar::dismissCurrent);
    // Lets `eventFilter` see the window's resizes, so the bar follows the window's width and
    // bottom edge.
    window->installEventFilter(this);
    hide();
}

MessageBar* MessageBar::of(QWidget* widget)
{
    QWidget* window = widget->window();
    // The constructor parents the bar directly to the window, so repeated calls for any widget of
    // that window get the same bar and the same queue.
    if (auto* bar = window->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly))
        return bar;
    return new MessageBar(window);
}

void MessageBar::showMessage(const QString& text)
{
    showMessage(text, {}, {});
}

void MessageBar::showMessage(const QString& text, const QString& actionText, std::function<void()> action)
{
    _queue.append({text, actionText, std::move(action)});
    // An empty current text means nothing shows; otherwise the new message waits until the timer
    // or a dismissal ends the current one.
    if (_current.text.isEmpty())
        _showNext();
}

QStringList MessageBar::queuedTexts() const
{
    QStringList texts;
    for (const Message& message : _queue)
        texts.append(message.text);
    return texts;
}

void MessageBar::dismissCurrent()
{
    _timer->stop();
    // Clearing `_current` empties `currentText()`, so a later `showMessage` shows at once when the
    // queue is empty.
    _current = {};
    hide();
    if (!_queue.isEmpty())
        _showNext();
}

void MessageBar::_showNext()
{
    _current = _queue.takeFirst();
    _label->setText(_current.text);
    setAccessibleName(_current.text);
    _actionButton->setText(_current.actionText);
    _actionButton->setAccessibleName(_current.actionText);
    // The button shows only when there is a callable; an action text without an action stays
    // hidden.
    _actionButton->setVisible(bool(_current.action));
    _place();
    show();
    raise();
    // Restarting the timer gives each message the full `DisplayMs`, counted from when it shows.
    _timer->start();
    // Screen readers announce the message while it shows.
    QAccessibleEvent announcement(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
    emit messageShown(_current.text);
}

void MessageBar::_place()
{
    const QWidget* window = parentWidget();
    const int margin = 12;
    const int width = std::min(window->width() - 2 * margin, 560);
    // `heightForWidth` is -1 when the layout has no width-dependent height; the word-wrapped label
    // usually gives it one.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    // For an 800-pixel-wide, 600-pixel-high window: width = min(776, 560) = 560, x = 120, and with
    // a height of 48, y = 600 - 48 - 12 - 64 = 476. In a 300-pixel window the width is 276 and x =
    // 12.
    setGeometry((window->width() - width) / 2, window->height() - height - margin - 64, width, height);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        _place();
    return QWidget::eventFilter(watched, event);
}

} // namespace tilvex
