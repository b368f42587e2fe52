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
    _isDarkMode = !_isDarkMode;
    _store.writeBool(QString::fromLatin1(PreferenceKey), _isDarkMode);
    emit changed();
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
    _isHighContrast = !_isHighContrast;
    _store.writeBool(QString::fromLatin1(HighContrastKey), _isHighContrast);
    emit changed();
}

bool ThemeNotifier::savedHighContrast(const PreferenceStore& store)
{
    return store.readBool(QString::fromLatin1(HighContrastKey)).value_or(false);
}

} // namespace tilvex
