#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <span>

/// The suffixes of the files that the program opens.
namespace platform {

inline constexpr std::array kOrdinarySuffixes{"jpg", "jpeg", "jpe", "bmp", "gif", "tif", "tiff", "png"};
inline constexpr std::array kRawSuffixes{"crw", "cr2", "nef", "nrw", "arw", "srf", "sr2", "pef", "orf",
                                         "rw2", "raw", "raf", "dng", "mef", "rwl", "kdc", "fff"};
inline constexpr std::array kHdrSuffixes{"hdr", "exr"};

inline constexpr std::array<std::span<const char* const>, 3> kSuffixGroups{kOrdinarySuffixes, kRawSuffixes,
                                                                           kHdrSuffixes};

/// Ignores letter case.
inline bool isAmong(std::span<const char* const> suffixes, const QString& suffix)
{
    return std::ranges::any_of(suffixes, [lower = suffix.toLower()](const char* known) { return lower == known; });
}

} // namespace platform
