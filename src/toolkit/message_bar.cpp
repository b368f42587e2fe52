#include "message_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace tilvex {

MessageBar::MessageBar(QWidget* window)
    : QWidget(window)
    , _label(new QLabel(this))
    , _timer(new QTimer(this))
{
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#messageBar { background: #323232; border-radius: 4px; }"
                                 "#messageBar QLabel { color: white; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    _label->setWordWrap(true);
    row->addWidget(_label);
    _timer->setSingleShot(true);
    _timer->setInterval(DisplayMs);
    connect(_timer, &QTimer::timeout, this, &MessageBar::dismissCurrent);
    window->installEventFilter(this);
    hide();
}

MessageBar* MessageBar::of(QWidget* widget)
{
    QWidget* window = widget->window();
    if (auto* bar = window->findChild<MessageBar*>(QString(), Qt::FindDirectChildrenOnly))
        return bar;
    return new MessageBar(window);
}

void MessageBar::showMessage(const QString& text)
{
    _queue.append(text);
    if (_current.isEmpty())
        _showNext();
}

void MessageBar::dismissCurrent()
{
    _timer->stop();
    _current.clear();
    hide();
    if (!_queue.isEmpty())
        _showNext();
}

void MessageBar::_showNext()
{
    _current = _queue.takeFirst();
    _label->setText(_current);
    setAccessibleName(_current);
    _place();
    show();
    raise();
    _timer->start();
    // Screen readers announce the message while it shows.
    QAccessibleEvent announcement(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
    emit messageShown(_current);
}

void MessageBar::_place()
{
    const QWidget* window = parentWidget();
    const int margin = 12;
    const int width = std::min(window->width() - 2 * margin, 560);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - margin - 64, width, height);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        _place();
    return QWidget::eventFilter(watched, event);
}

} // namespace tilvex
