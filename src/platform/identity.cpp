/*
 * Reads the hardware address of one network interface and the version text. The choice of
 * interface works on a plain list of names and addresses, apart from the query to the system.
 */
#include "platform/identity.h"

#include "platform/config_file.h"
#include "platform/paths.h"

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
    // Index 1 below needs two entries; a single one gives an empty text, whatever its name.
    if (interfaces.size() < 2)
        return {};
    QString address = interfaces[1].hardwareAddress;
    for (const NetworkInterface& interface : interfaces) {
        if (interface.name == "en0")
            address = interface.hardwareAddress;
    }
    return address;
}

} // namespace platform
