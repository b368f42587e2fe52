#include "platform.h"

#include <QSettings>

namespace tilvex {

std::optional<bool> settingsBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text-based formats give back "true"/"false"; anything else is not a boolean.
    if (value.typeId() == QMetaType::QString) {
        if (value.toString() == u"true")
            return true;
        if (value.toString() == u"false")
            return false;
    }
    return std::nullopt;
}

std::optional<bool> SettingsPreferenceStore::readBool(const QString& key) const
{
    return settingsBool(QSettings().value(key));
}

void SettingsPreferenceStore::writeBool(const QString& key, bool value)
{
    QSettings().setValue(key, value);
}

} // namespace tilvex
