#pragma once

#include <QPalette>

#include <functional>

class QApplication;
class QWidget;

namespace tilvex {

// The standard light and dark themes: the Fusion style with its own light
// palette, or a dark palette of ours (Qt has no built-in dark scheme). With
// `highContrast`, placeholder text, borders and the accent shades reach WCAG AA, and the
// style draws the controls' borders in them (ContrastStyle).
void applyTheme(QApplication& app, bool dark, bool highContrast = false);

// The palette that applyTheme gives the application.
QPalette themePalette(bool dark, bool highContrast);

// Whether the theme in force is the dark one, read from the application palette.
bool isDarkThemeActive();

// Runs `change` and cross-fades `window` from its old look to the new one over `durationMs`.
void crossFade(QWidget* window, int durationMs, const std::function<void()>& change);

} // namespace tilvex
