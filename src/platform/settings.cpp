#include "platform/settings.h"

#include "platform/paths.h"

#include <QSettings>

namespace platform {
namespace {

struct SettingsFile : QSettings {
    SettingsFile() : QSettings(settingsFilePath(), QSettings::IniFormat) { beginGroup("brenlowsession"); }
};

} // namespace

QVariant readSetting(const QString& key)
{
    return SettingsFile().value(key);
}

void writeSetting(const QString& key, const QVariant& value)
{
    SettingsFile().setValue(key, value);
}

void removeSetting(const QString& key)
{
    SettingsFile().remove(key);
}

} // namespace platform
