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

} // namespace tilvex
