/*
 * Listens to the application's focus changes and keeps one mouse-transparent frame widget over the
 * focused control's parent, sized to the control plus Gap and Width. _follow chooses the target
 * and moves the frame onto the target's parent, and _place sizes, shows and raises it. An event
 * filter on the target calls _place when the target's geometry, visibility or stacking changes,
 * and calls _follow when the target is reparented. QPointer members become null when the target or
 * frame is deleted elsewhere.
 */
#include "focus_ring.h"

#include "colors.h"
#include "message_bar.h"
#include "theme.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace tilvex {

namespace {

class RingFrame final : public QWidget {
    Q_OBJECT
public:
    explicit RingFrame(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor colour = colors::focusFrame(isDarkThemeActive());
        const QRect outer = rect();
        const QRect inner = outer.adjusted(FocusRing::Width, FocusRing::Width, -FocusRing::Width, -FocusRing::Width);
        // Four strips, each Width pixels wide, fill the band between outer and inner: top, bottom,
        // then the left and right sides between them. The middle is left unpainted, so the gap and
        // the control show through.
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), FocusRing::Width)), colour);
        painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), FocusRing::Width)),
                         colour);
        painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(FocusRing::Width, inner.height())), colour);
        painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(FocusRing::Width, inner.height())),
                         colour);
    }
};

} // namespace

FocusRing::FocusRing(QWidget* window)
    : QObject(window)
    , _window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { _follow(now); });
    _follow(QApplication::focusWidget());
}

void FocusRing::_follow(QWidget* now)
{
    // The old target is unhooked first, so a control that lost focus no longer moves the frame.
    if (_target)
        _target->removeEventFilter(this);
    // Only controls in this window that have a parent to lay the frame over qualify; the window
    // itself and children of a MessageBar are skipped.
    const bool framed = now && now->window() == _window && now != _window && now->parentWidget()
                        && !qobject_cast<MessageBar*>(now->parentWidget());
    _target = framed ? now : nullptr;
    if (!_target) {
        if (_frame)
            _frame->hide();
        return;
    }
    _target->installEventFilter(this);
    QWidget* surface = _target->parentWidget();
    // One frame is made on first use and then moved between parents. If the frame was destroyed
    // along with its old parent, the QPointer is null and a new frame is made.
    if (!_frame)
        _frame = new RingFrame(surface);
    else if (_frame->parentWidget() != surface)
        _frame->setParent(surface);
    _place();
}

void FocusRing::_place()
{
    if (!_target || !_frame)
        return;
    const int out = Gap + Width;
    // With Gap and Width both 2, the rectangle grows 4 px on each side, clipped to the parent's
    // area.
    _frame->setGeometry(_target->geometry().adjusted(-out, -out, out, out) & _frame->parentWidget()->rect());
    _frame->setVisible(_target->isVisible());
    // Raising keeps the frame above siblings, which is also why a ZOrderChange on the target
    // places it again.
    _frame->raise();
    _frame->update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            _place();
            break;
        case QEvent::ParentChange:
            // A reparented target takes the frame with it to its new parent.
            _follow(_target);
            break;
        default:
            break;
        }
    }
    // The event is never consumed, so the target still handles it.
    return QObject::eventFilter(watched, event);
}

} // namespace tilvex

#include "focus_ring.moc"
