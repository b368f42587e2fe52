#pragma once

#include "colors.h"

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QLabel>

#include <optional>

// Simple icons drawn in code, so no artwork has to be shipped.
namespace tilvex::icons {

enum class Shape {
    ArrowDown,
    ArrowUp,
    Back,
    Pencil,
    Bin,
    House,
    Gear,
    Chart,
    Moon,
    Download,
    Upload,
    PersonRemove,
    Shield,
    Info,
    Mail,
    Globe,
    Money,
    History,
    Magnifier,
    Contrast
};

QIcon make(Shape shape, const QColor& color, int size = 24);

// The colour icons beside `widget`'s text are drawn in: its text colour as
// when enabled, since the style greys the icon of a disabled widget itself.
QColor textColour(const QWidget& widget);

// Gives `button` the icon `shape` in its text colour, or in the shade of
// `checked` (when given) while it is checked, and draws it again whenever the
// button's palette (the theme) or its check changes.
void keepIcon(QAbstractButton* button, Shape shape, std::optional<colors::Accent> checked = {});

// An icon in the text colour, drawn again when the theme changes.
class IconLabel : public QLabel {
    Q_OBJECT
public:
    IconLabel(icons::Shape shape, int size, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _paint();

    icons::Shape _shape; // qualified: QFrame has a Shape of its own
    int _size;
};

} // namespace tilvex::icons
