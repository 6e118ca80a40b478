#include "engine/framework/platform_information.h"

#include "engine/framework/log.h"

#if defined(Q_PROCESSOR_X86)
#include <cpuid.h>
#endif

namespace IPE {
namespace {

constexpr unsigned kExtendedLeaves = 0x80000000;

struct Leaf {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

/// All zero where the processor has no such leaf.
Leaf readLeaf([[maybe_unused]] unsigned number)
{
    Leaf leaf;
#if defined(Q_PROCESSOR_X86)
    __get_cpuid(number, &leaf.eax, &leaf.ebx, &leaf.ecx, &leaf.edx);
#endif
    return leaf;
}

QByteArray textOf(std::initializer_list<unsigned> registers)
{
    return {reinterpret_cast<const char*>(registers.begin()), qsizetype(registers.size() * sizeof(unsigned))};
}

QByteArray vendor()
{
    const Leaf leaf = readLeaf(0);
    return leaf.eax == 0 ? "X86" : textOf({leaf.ebx, leaf.edx, leaf.ecx});
}

QString readIdentifier()
{
    if (readLeaf(0).eax == 0)
        return vendor();
    QByteArray text;
    for (unsigned number = kExtendedLeaves + 2; number <= kExtendedLeaves + 4; ++number) {
        const Leaf leaf = readLeaf(number);
        text += textOf({leaf.eax, leaf.ebx, leaf.ecx, leaf.edx});
    }
    const QString brand = QString(text.constData()).trimmed();
    return brand.isEmpty() ? QString(vendor()) : vendor() + ": " + brand;
}

int readFeatures()
{
    using enum CPlatformInformation::CpuFeatures;
    const bool intel = vendor() == "GenuineIntel";
    if (!intel && vendor() != "AuthenticAMD")
        return 0;

    const auto when = [](unsigned word, int bit, int feature) { return (word >> bit & 1) ? feature : 0; };
    const Leaf basic = readLeaf(1);
    const int common = when(basic.edx, 25, Sse) | when(basic.edx, 26, Sse2) | when(basic.ecx, 0, Sse3) |
                       when(basic.edx, 23, Mmx) | when(basic.edx, 15, Cmov) | when(basic.edx, 4, Tsc) |
                       when(basic.edx, 0, Fpu);
    if (intel) {
        const bool recentFamily = (basic.eax >> 20 & 0xF) != 0 || (basic.eax >> 8 & 0xF) == 0xF;
        return common | when(basic.edx, 25, MmxExt) | (readLeaf(0).eax > 2 ? Pro : 0) |
               (recentFamily ? when(basic.edx, 28, HyperThreading) : 0);
    }
    const unsigned extended = readLeaf(kExtendedLeaves + 1).edx;
    return common | Pro | when(extended, 22, MmxExt) | when(extended, 31, Amd3dNow) | when(extended, 30, Amd3dNowExt);
}

} // namespace

const QString& CPlatformInformation::getCpuIdentifier()
{
    static const QString identifier = readIdentifier();
    return identifier;
}

int CPlatformInformation::getCpuFeatures()
{
    static const int features = readFeatures();
    return features;
}

void CPlatformInformation::log(CLog& log)
{
    const QString rule(25, '-');
    log.logMessage("CPU Identifier & Features");
    log.logMessage(rule);
    log.logMessage(" *   CPU ID: " + getCpuIdentifier());
    int bit = 0;
    for (const char* label :
         {"SSE", "SSE2", "SSE3", "MMX", "MMXEXT", "3DNOW", "3DNOWEXT", "CMOV", "TSC", "FPU", "PRO", "HT"})
        log.logMessage(QString(" *%1: %2").arg(QString(label), 9).arg(getCpuFeatures() >> bit++ & 1));
    log.logMessage(rule);
}

} // namespace IPE
