#pragma once

#include "platform/picture_formats.h"

#include <QString>

#include <algorithm>
#include <array>
#include <span>

/// The suffixes of the files that the program opens, by kind, as the rows of picture_formats.h give them.
namespace platform {

inline constexpr auto kOrdinarySuffixes = kSuffixesOf<PictureKind::Ordinary>;
inline constexpr auto kRawSuffixes = kSuffixesOf<PictureKind::Raw>;
inline constexpr auto kHdrSuffixes = kSuffixesOf<PictureKind::HighDynamicRange>;

inline constexpr std::array<std::span<const char* const>, 3> kSuffixGroups{kOrdinarySuffixes, kRawSuffixes,
                                                                           kHdrSuffixes};

/// Ignores letter case.
inline bool isAmong(std::span<const char* const> suffixes, const QString& suffix)
{
    return std::ranges::any_of(suffixes, [lower = suffix.toLower()](const char* known) { return lower == known; });
}

} // namespace platform
