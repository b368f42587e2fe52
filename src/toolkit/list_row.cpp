/*
 * Lays out a clickable full-width row, built on EnterPressedButton, with an optional icon and a
 * plain-text label. The row itself paints only a translucent overlay and a focus frame, and its
 * size hints come from its layout.
 */
#include "list_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tilvex {

ListRow::ListRow(const QString& text, std::optional<icons::Shape> shape, QWidget* parent)
    : EnterPressedButton(parent)
{
    setText(text);
    setAccessibleName(text);
    // Hover tracking makes entering and leaving the row repaint it, so the overlay below follows
    // the mouse.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(24);
    if (shape)
        row->addWidget(new icons::IconLabel(*shape, IconSize, this));
    auto* label = new QLabel(text, this);
    // Plain text makes markup-like characters in a row's name appear exactly as written.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
}

QSize ListRow::sizeHint() const
{
    // With the vertical policy fixed, the row's height is the one the layout asks for: the icon or
    // label plus 12 px above and below.
    return layout()->sizeHint();
}

QSize ListRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void ListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor overlay = palette().color(QPalette::WindowText);
    // The strongest state wins: pressed gives alpha 48, hovered 24 and focused 16 out of 255, laid
    // over the text colour. An idle row paints nothing, so its background shows through.
    const int alpha = isDown() ? 48 : underMouse() ? 24 : hasFocus() ? 16 : 0;
    if (alpha > 0) {
        overlay.setAlpha(alpha);
        painter.fillRect(rect(), overlay);
    }
    if (hasFocus())
        drawFocusFrame(painter, rect().adjusted(2, 2, -2, -2));
}

} // namespace tilvex
