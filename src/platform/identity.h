#pragma once

#include <QList>
#include <QString>

/// The hardware address of the machine's main network interface, or an empty text.
QString GetMacAddress();

/// The product version from config/version.cfg; "0.0.0" when it names none.
QString GetProVer();

namespace platform {

struct NetworkInterface {
    QString name;
    QString hardwareAddress;
};

/// The address of "en0", or else of the second interface: the first is the loopback.
QString mainHardwareAddress(const QList<NetworkInterface>& interfaces);

} // namespace platform
