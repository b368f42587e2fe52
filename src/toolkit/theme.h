#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace tilvex {

// The standard light and dark themes: the Fusion style with its own light
// palette, or a dark palette of ours (Qt has no built-in dark scheme).
void applyTheme(QApplication& app, bool dark);

// Whether the theme in force is the dark one, read from the application palette.
bool isDarkThemeActive();

// Runs `change` and cross-fades `window` from its old look to the new one over `durationMs`.
void crossFade(QWidget* window, int durationMs, const std::function<void()>& change);

} // namespace tilvex
