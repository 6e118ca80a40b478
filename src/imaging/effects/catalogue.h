#pragma once

#include <span>
#include <string>
#include <string_view>

namespace imaging::effects {

/// The scripts of the one-click effects, by number: those of the rows of platform/looks.h.
std::span<const std::string_view> make_menu();

/// How wide a frame's moulding is laid on a photo, as a share of its longer side.
inline constexpr double kMouldingWidth = 0.05;

/// The frame of that number, as fx() takes it, its moulding as wide as given. A number out of range stands for the
/// fallback frame, whole.
std::string frameSpecOf(int number, double mouldingWidth = kMouldingWidth);

} // namespace imaging::effects
