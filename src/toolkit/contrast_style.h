#pragma once

#include <QProxyStyle>

namespace tilvex {

// Fusion with the borders of fields, drop-downs, spin boxes and raised buttons drawn in
// the palette's Mid colour, which the high-contrast palettes hold at 3:1 or more against
// the window and the fields; Fusion draws them a shade off the window colour.
class ContrastStyle : public QProxyStyle {
    Q_OBJECT
public:
    // QApplication::setStyle takes it over; a parent is for a style used apart from it.
    explicit ContrastStyle(QObject* parent = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace tilvex
