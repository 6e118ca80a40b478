#pragma once

#include <span>
#include <string_view>

namespace imaging::effects {

/// The scripts of the one-click effects. The rest of the program knows an effect only by its place in this list.
std::span<const std::string_view> make_menu();

} // namespace imaging::effects
