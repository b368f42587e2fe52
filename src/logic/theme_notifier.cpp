/*
 * Holds the dark-theme and high-contrast flags: the setters change a flag without saving it, the
 * toggles invert it and write it to the store, and every change emits changed().
 */
#include "theme_notifier.h"

namespace tilvex {

ThemeNotifier::ThemeNotifier(PreferenceStore& store, QObject* parent)
    : QObject(parent)
    , _store(store)
{
}

void ThemeNotifier::setDarkMode(bool dark)
{
    _isDarkMode = dark;
    emit changed();
}

void ThemeNotifier::toggleTheme()
{
    // Passed by reference, so _toggle inverts this member itself.
    _toggle(_isDarkMode, PreferenceKey);
}

bool ThemeNotifier::savedDarkMode(const PreferenceStore& store)
{
    return store.readBool(QString::fromLatin1(PreferenceKey)).value_or(true);
}

void ThemeNotifier::setHighContrast(bool on)
{
    _isHighContrast = on;
    emit changed();
}

void ThemeNotifier::toggleHighContrast()
{
    _toggle(_isHighContrast, HighContrastKey);
}

bool ThemeNotifier::savedHighContrast(const PreferenceStore& store)
{
    return store.readBool(QString::fromLatin1(HighContrastKey)).value_or(false);
}

void ThemeNotifier::_toggle(bool& flag, const char* key)
{
    flag = !flag;
    _store.writeBool(QString::fromLatin1(key), flag);
    emit changed();
}

} // namespace tilvex
