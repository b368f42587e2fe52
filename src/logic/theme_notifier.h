#pragma once

#include "platform.h"

#include <QObject>

namespace tilvex {

// The dark-theme flag that every screen follows. One instance per run.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    static constexpr const char* PreferenceKey = "isDarkMode";

    explicit ThemeNotifier(PreferenceStore& store, QObject* parent = nullptr);

    bool isDarkMode() const { return _isDarkMode; }
    // Sets the flag and notifies; used at start-up only.
    void setDarkMode(bool dark);
    // Inverts the flag, saves the new value and notifies.
    void toggleTheme();

    // The saved flag; dark when nothing (or no boolean) is saved.
    static bool savedDarkMode(const PreferenceStore& store);

signals:
    void changed();

private:
    PreferenceStore& _store;
    bool _isDarkMode = false;
};

} // namespace tilvex
