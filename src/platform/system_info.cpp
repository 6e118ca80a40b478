#include "platform/system_info.h"

#include <QFile>
#include <QNetworkInterface>

#include <unistd.h>

namespace platform {
namespace {

qint64 memoryBytes()
{
    return std::max<qint64>(0, sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

QString processorName()
{
    QFile file("/proc/cpuinfo");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromUtf8(line).section(':', 1).trimmed();
    }
    return {};
}

QString macAddress()
{
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        if (candidate.type() == QNetworkInterface::Ethernet || candidate.type() == QNetworkInterface::Wifi)
            return candidate.hardwareAddress().toUpper().replace(':', '-');
    }
    return {};
}

} // namespace

qint64 getMemSize()
{
    return memoryBytes() >> 20;
}

CpuInfo getCpuInfo()
{
    return {.processorName = processorName(), .memoryBytes = memoryBytes(), .macAddress = macAddress()};
}

} // namespace platform
