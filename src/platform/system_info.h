#pragma once

#include <QString>

namespace platform {

/// The physical memory in MiB; 0 when it cannot be read.
qint64 getMemSize();

/// What describes the machine. A text that cannot be read is empty.
struct CpuInfo {
    QString processorName;
    qint64 memoryBytes = 0;
    QString macAddress; ///< of the first wired or wireless interface, as "00-1B-63-A4-0F-2C"
};

CpuInfo getCpuInfo();

} // namespace platform
