#include "page_content.h"

#include "accessible_controls.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tilvex {

namespace {

// The focus arriving on a link label lands on its link at once. A QLabel
// takes the focus first and selects its link only at the next Tab, so a
// keyboard user would have to press Tab twice there, and Enter would do
// nothing in between. A click selects the link itself.
class LinkFocus final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The label holds one link: Tab and Shift+Tab leave it. QLabel would find its own
        // link again on Shift+Tab, and the keyboard could not get back past it.
        if (event->type() == QEvent::KeyPress && !_selectingLink) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return false;
            auto* label = static_cast<QWidget*>(watched);
            const bool forward = key == Qt::Key_Tab;
            for (QWidget* w = label;;) {
                w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
                if (w == label)
                    return false;
                if (w->window() == label->window() && w->isVisible() && w->isEnabled()
                    && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
                    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                    return true;
                }
            }
        }
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason)
            return false;
        // The label takes the focus first (which resets its link selection); then its own Tab
        // handling moves to the link, as it does while no link is selected.
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        const int key = reason == Qt::BacktabFocusReason ? Qt::Key_Backtab : Qt::Key_Tab;
        QKeyEvent tab(QEvent::KeyPress, key, Qt::NoModifier);
        _selectingLink = true;
        QCoreApplication::sendEvent(watched, &tab);
        _selectingLink = false;
        return true;
    }

private:
    bool _selectingLink = false; // while the label's own Tab handling selects its link
};

} // namespace

QVBoxLayout* addScrollingColumn(QWidget* page, QMargins margins, int spacing)
{
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // a container: Tab goes to what it holds
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return column;
}

QLabel* makeTextLabel(const QString& text, QWidget* parent, qreal scale, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* makeLinkLabel(const QString& text, const QString& address, QWidget* parent)
{
    installAccessibleControls();
    // A leading blank of the text is kept: HTML would drop it.
    QString shown = text.toHtmlEscaped();
    if (shown.startsWith(u' '))
        shown.replace(0, 1, QStringLiteral("&nbsp;"));
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), shown), parent);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    link->setAccessibleName(text.trimmed());
    link->installEventFilter(new LinkFocus(link));
    return link;
}

QHBoxLayout* centredRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

QLabel* addHeading(QVBoxLayout* column, const QString& text)
{
    column->addSpacing(12);
    QLabel* heading = makeTextLabel(text, column->parentWidget(), 1.3, true);
    column->addWidget(heading);
    return heading;
}

QLabel* addParagraph(QVBoxLayout* column, const QString& text)
{
    QLabel* paragraph = makeTextLabel(text, column->parentWidget());
    column->addWidget(paragraph);
    return paragraph;
}

} // namespace tilvex

#include "page_content.moc"
