/*
 * Stacks full-window pages in a QStackedLayout over a home page kept at index 0. `push` wraps a
 * page in a frame with a title bar (back button, centred heading, balancing spacer). It records an
 * entry holding the frame, page, callback and the widget that had the focus, brings the frame to
 * the front and moves the focus in. `pop` takes the last entry, brings forward the frame beneath
 * or the home page, restores the focus, then runs the callback and emits `pageClosed`. Whenever
 * entries exist, the last entry's frame is the layout's current widget. `firstControl` walks the
 * focus chain, and `of` walks the parents.
 */
#include "page_stack.h"

#include "accessible_controls.h"
#include "icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tilvex {

PageStack::PageStack(QWidget* parent)
    : QWidget(parent)
    , _layout(new QStackedLayout(this))
{
    installAccessibleControls();
}

void PageStack::setHomePage(QWidget* page)
{
    // A replaced home page is removed from the layout and deleted later.
    if (_home) {
        _layout->removeWidget(_home);
        _home->deleteLater();
    }
    _home = page;
    _layout->insertWidget(0, page);
    // With pages pushed, the top frame stays in front; the new home page shows once they are all
    // popped.
    if (_entries.isEmpty())
        _layout->setCurrentWidget(page);
}

void PageStack::push(QWidget* page, const QString& title, std::function<void()> onClosed)
{
    // Read before the new frame takes the focus, so it names the control on the page beneath.
    QWidget* opener = QApplication::focusWidget();
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("pageFrame"));
    frame->setAccessibleName(title);
    page->setAccessibleName(title);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titleBar = new QWidget(frame);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    auto* bar = new QHBoxLayout(titleBar);
    bar->setContentsMargins(8, 6, 8, 6);
    auto* back = new QToolButton(titleBar);
    back->setObjectName(QStringLiteral("backButton"));
    icons::keepIcon(back, icons::Shape::Back);
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setAccessibleName(tr("Back"));
    back->setToolTip(tr("Back (%1)").arg(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
    auto* heading = new QLabel(title, titleBar);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setAlignment(Qt::AlignCenter);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    // A spacer as wide as the back button keeps the title centred.
    auto* balance = new QWidget(titleBar);
    // The spacer copies the back button's size hint, so the heading's stretch is centred between
    // equal widths.
    balance->setFixedSize(back->sizeHint());
    bar->addWidget(back);
    bar->addWidget(heading, 1);
    bar->addWidget(balance);

    column->addWidget(titleBar);
    column->addWidget(page, 1);

    connect(back, &QToolButton::clicked, this, &PageStack::pop);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), frame);
    // Escape acts only while the focus is inside this frame. A modal dialog is a child of the
    // window, not of the frame, so Escape there goes to the dialog.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &PageStack::pop);

    _entries.append({frame, page, std::move(onClosed), opener});
    _layout->addWidget(frame);
    _layout->setCurrentWidget(frame);
    // The frame is made current first, because `firstControl` checks visibility and a hidden
    // widget cannot take the focus.
    QWidget* first = firstControl(page);
    (first ? first : back)->setFocus(Qt::OtherFocusReason);
    emit pageOpened();
}

void PageStack::pop()
{
    if (_entries.isEmpty())
        return;
    const Entry top = _entries.takeLast();
    _layout->removeWidget(top.frame);
    // Hiding at once takes the frame out of sight and out of the focus before its deferred
    // deletion.
    top.frame->hide();
    top.frame->deleteLater();
    // `now` is null only when no home page was ever set; then no focus is moved.
    QWidget* now = _entries.isEmpty() ? _home : _entries.last().frame;
    if (now) {
        _layout->setCurrentWidget(now);
        // The opener is used only if it still exists, lies in the page now in front and is
        // visible; otherwise the first control gets the focus, and failing that the page.
        QWidget* focus = top.opener && now->isAncestorOf(top.opener) && top.opener->isVisible() ? top.opener.data()
                                                                                                : firstControl(now);
        (focus ? focus : now)->setFocus(Qt::OtherFocusReason);
    }
    // The callback runs after the layout and focus are settled, so it may push or pop pages
    // itself.
    if (top.onClosed)
        top.onClosed();
    emit pageClosed();
}

int PageStack::depth() const
{
    return int(_entries.size());
}

QWidget* PageStack::topPage() const
{
    return _entries.isEmpty() ? _home : _entries.last().page;
}

QWidget* PageStack::firstControl(QWidget* page)
{
    // The focus chain runs in Tab order; the page itself may not be in it.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        // The focus chain spans the whole window, so widgets outside `page` are skipped; the walk
        // stops on reaching `page` again.
        if (!page->isAncestorOf(w))
            continue;
        // Widgets with a focus proxy are skipped, because focusing them would move the focus to
        // the proxy.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled() && !w->focusProxy())
            return w;
    }
    return nullptr;
}

PageStack* PageStack::of(const QWidget* widget)
{
    // The search starts at the parent, so a PageStack passed in finds the stack that encloses it,
    // not itself.
    for (QObject* o = widget ? widget->parent() : nullptr; o; o = o->parent())
        if (auto* stack = qobject_cast<PageStack*>(o))
            return stack;
    return nullptr;
}

} // namespace tilvex
