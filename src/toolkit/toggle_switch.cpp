/*
 * Paints a checkable button as a switch: a rounded track coloured from the palette, and a round
 * knob that sits at the left when off and at the right when on.
 */
#include "toggle_switch.h"

#include "colors.h"

#include <QPainter>

namespace tilvex {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : EnterPressedButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(6, 8, -6, -8);
    QColor trackColor = isChecked() ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText);
    // An off track is drawn in Mid under high contrast, and otherwise in translucent WindowText.
    if (!isChecked() && colors::shades().highContrast)
        trackColor = palette().color(QPalette::Mid);
    else if (!isChecked())
        trackColor.setAlphaF(0.35f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    // The knob is 6 px taller than the track and overhangs each end by 3 px: at 52×32 the track is
    // 40×16 from x 6 to 46, the knob is 22, and its left edge is at 3 when off and at 27 when on.
    const qreal knob = track.height() + 6;
    const qreal x = isChecked() ? track.right() - knob + 3 : track.left() - 3;
    painter.setBrush(isChecked() ? QColor(Qt::white) : palette().color(QPalette::Button).lighter(130));
    painter.setPen(QPen(palette().color(QPalette::Shadow), 0.5));
    painter.drawEllipse(QRectF(x, track.center().y() - knob / 2, knob, knob));
    if (hasFocus())
        drawFocusFrame(painter, rect());
}

} // namespace tilvex
