#include "platform/identity.h"

#include "platform/paths.h"

#include <QFile>
#include <QNetworkInterface>

QString GetMacAddress()
{
    QList<platform::NetworkInterface> interfaces;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        interfaces.append({interface.name(), interface.hardwareAddress()});
    return platform::mainHardwareAddress(interfaces);
}

QString GetProVer()
{
    return platform::configValue(platform::configPath("version.cfg"), "Main", "Version", "0.0.0");
}

namespace platform {

QString mainHardwareAddress(const QList<NetworkInterface>& interfaces)
{
    if (interfaces.size() < 2)
        return {};
    QString address = interfaces[1].hardwareAddress;
    for (const NetworkInterface& interface : interfaces) {
        if (interface.name == "en0")
            address = interface.hardwareAddress;
    }
    return address;
}

QString configValue(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallback;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('['))
            inSection = line.trimmed() == '[' + section + ']';
        else if (inSection && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return fallback;
}

} // namespace platform
