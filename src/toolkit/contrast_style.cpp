/*
 * Wraps a Fusion style in a proxy that lets Fusion draw line-edit frames, push-button panels,
 * combo boxes and spin boxes, then strokes a 1 px rounded border in the palette's Mid colour over
 * each one. Every override calls the base first, so the border lands on top of Fusion's own
 * outline. Antialiasing is turned off inside save/restore, which keeps the line crisp without
 * changing the painter for later drawing.
 */
#include "contrast_style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace tilvex {

namespace {

// Over Fusion's own outline: one pixel inside the right and bottom edges, corners of 2 px.
void drawBorder(QPainter* painter, const QStyleOption& option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
    painter->drawRoundedRect(option.rect.adjusted(0, 0, -1, -1), 2, 2);
    painter->restore();
}

} // namespace

ContrastStyle::ContrastStyle(QObject* parent)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    // The constructor's argument is the base style, which the proxy takes over, so the QObject
    // parent has to be set afterwards.
    setParent(parent);
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Only these two primitives get the border; every other element stays exactly as Fusion draws
    // it.
    if (element == PE_FrameLineEdit || element == PE_PanelButtonCommand)
        drawBorder(painter, *option);
}

void ContrastStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // The border is drawn only when the option asks for the frame sub-control, so frameless combo
    // boxes and spin boxes stay unbordered.
    if ((control == CC_ComboBox && (option->subControls & SC_ComboBoxFrame))
        || (control == CC_SpinBox && (option->subControls & SC_SpinBoxFrame)))
        drawBorder(painter, *option);
}

} // namespace tilvex
