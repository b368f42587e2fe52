#pragma once

#include <QColor>

// The colours that carry meaning across the screens (opaque RGB).
namespace tilvex::colors {
inline const QColor Green{0x4C, 0xAF, 0x50};  // cash in, a net balance not below zero, the chosen period
inline const QColor Red{0xF4, 0x43, 0x36};    // cash out, a negative balance, deletion
inline const QColor Blue{0x21, 0x96, 0xF3};   // edit controls, the date button
inline const QColor Yellow{0xFF, 0xEB, 0x3B}; // chart titles in the dark theme
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Black{0x00, 0x00, 0x00};

// Green, red and blue as a theme draws them, and the colour of text and icons on a filled one.
struct Shades {
    QColor green;
    QColor red;
    QColor blue;
    QColor onShade;
    bool highContrast = false; // the AA shades; quiet marks (a switch's off track) take the palette's Mid then
};

enum class Accent { Green, Red, Blue };

// The colours above unless `highContrast`; with it, shades that reach 4.5:1 against every
// background of the theme and whose filled areas carry text at 4.5:1.
Shades shadesFor(bool dark, bool highContrast);

// The shades in force, which applyTheme sets before it changes the palette: whoever keeps
// a shade reads it again on QEvent::PaletteChange. Window thread only.
const Shades& shades();
void setShades(const Shades& inForce);
QColor shade(Accent accent);

// The fill of a selected entry: `highlight` over `base`, a quarter of it, or an eighth with
// `highContrast`, where the accent shades then keep 4.5:1 on the fill as they do on `base`.
QColor selectionFill(const QColor& base, const QColor& highlight, bool highContrast);

// The frame around the control that has the keyboard focus: 3:1 against the theme's
// backgrounds, whether high contrast is on or off.
QColor focusFrame(bool dark);
} // namespace tilvex::colors
