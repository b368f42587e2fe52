#include "page_content.h"

#include "accessible_controls.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tilvex {

QVBoxLayout* addScrollingColumn(QWidget* page, const QMargins& margins, int spacing)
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
    return link;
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
