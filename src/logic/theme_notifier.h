#pragma once

#include "platform.h"

#include <QObject>

namespace tilvex {

// The dark-theme and high-contrast flags that every screen follows. One instance per run.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr const char* PreferenceKey = "isDarkMode";
    static constexpr const char* HighContrastKey = "highContrast";

    explicit ThemeNotifier(PreferenceStore& store, QObject* parent = nullptr);

    bool isDarkMode() const { return _isDarkMode; }
    // Sets the flag and notifies; used at start-up only.
    void setDarkMode(bool dark);
    // Inverts the flag, saves the new value and notifies.
    void toggleTheme();

    // The saved flag; dark when nothing (or no boolean) is saved.
    static bool savedDarkMode(const PreferenceStore& store);

    bool isHighContrast() const { return _isHighContrast; }
    // As setDarkMode and toggleTheme, for the high-contrast shades.
    void setHighContrast(bool on);
    void toggleHighContrast();
    // Off when nothing (or no boolean) is saved.
    static bool savedHighContrast(const PreferenceStore& store);

signals:
    void changed();

private:
    // Inverts `flag`, saves it under `key` and notifies.
    void _toggle(bool& flag, const char* key);

    PreferenceStore& _store;
    bool _isDarkMode = false;
    bool _isHighContrast = false;
};

} // namespace tilvex
