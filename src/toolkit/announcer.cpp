/*
 * Speaks short texts to assistive technologies through one hidden, one-pixel Announcer per
 * top-level window, which of() finds among the window's direct children or else makes. announce()
 * sets the text as its name, shows it again and posts an Alert. A single-shot timer then hides it
 * and clears the name, and each new text restarts that timer.
 */
#include "announcer.h"

#include "accessible_controls.h"

#include <QAccessible>
#include <QTimer>

namespace tilvex {

Announcer::Announcer(QWidget* window)
    : QWidget(window)
    , _hold(new QTimer(this))
{
    // Comes before Qt first asks for this widget's interface, because one made earlier keeps Qt's
    // own and would not be a notification.
    installAccessibleControls();
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    _hold->setSingleShot(true);
    _hold->setInterval(HoldMs);
    connect(_hold, &QTimer::timeout, this, [this] {
        hide();
        setAccessibleName(QString());
    });
    hide();
}

Announcer* Announcer::of(QWidget* widget)
{
    QWidget* window = widget->window();
    if (auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly))
        return announcer;
    return new Announcer(window);
}

void Announcer::say(QWidget* widget, const QString& text)
{
    of(widget)->announce(text);
}

void Announcer::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    // Hidden first, so that showing it again is a change a screen reader hears.
    hide();
    setAccessibleName(text);
    show();
    raise();
    _hold->start();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    emit announced(text);
}

} // namespace tilvex
