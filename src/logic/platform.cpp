#include "platform.h"

#include "private_file.h"

#include <QDir>
#include <QFileInfo>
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
    _write(key, value);
}

std::optional<QByteArray> SettingsPreferenceStore::readBytes(const QString& key) const
{
    const QVariant value = QSettings().value(key);
    return value.typeId() == QMetaType::QByteArray ? std::optional(value.toByteArray()) : std::nullopt;
}

void SettingsPreferenceStore::writeBytes(const QString& key, const QByteArray& value)
{
    _write(key, value);
}

std::optional<QString> SettingsPreferenceStore::readText(const QString& key) const
{
    const QVariant value = QSettings().value(key);
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

void SettingsPreferenceStore::writeText(const QString& key, const QString& value)
{
    _write(key, value);
}

void SettingsPreferenceStore::_write(const QString& key, const QVariant& value)
{
    QSettings settings;
    // QSettings saves through a file that takes the mode of the one it replaces,
    // or the umask's for a new one: a missing file is made private first.
    const QFileInfo file(settings.fileName());
    if (!file.exists() && QDir().mkpath(file.absolutePath()))
        private_file::createIfMissing(file.absoluteFilePath());
    settings.setValue(key, value);
}

} // namespace tilvex
