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
} // namespace tilvex::colors
