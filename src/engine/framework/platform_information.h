#pragma once

#include <QString>

namespace IPE {

class CLog;

/// Identifies the processor, once per process. Other processors than x86 have no features.
class CPlatformInformation
{
public:
    enum CpuFeatures {
        Sse = 1 << 0,
        Sse2 = 1 << 1,
        Sse3 = 1 << 2,
        Mmx = 1 << 3,
        MmxExt = 1 << 4,
        Amd3dNow = 1 << 5,
        Amd3dNowExt = 1 << 6,
        Cmov = 1 << 7,
        Tsc = 1 << 8,
        Fpu = 1 << 9,
        Pro = 1 << 10,
        HyperThreading = 1 << 11,
    };

    static const QString& getCpuIdentifier();
    static int getCpuFeatures();
    static bool hasCpuFeature(CpuFeatures feature) { return getCpuFeatures() & feature; }
    static void log(CLog& log);
};

} // namespace IPE
