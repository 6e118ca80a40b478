#pragma once

#include <span>
#include <string>
#include <string_view>

namespace imaging::effects {

/// The scripts of the one-click effects. The rest of the program knows an effect only by its place in this list.
std::span<const std::string_view> make_menu();

/// The frame of that number, as fx() takes it.
std::string frameSpecOf(int number);

} // namespace imaging::effects
