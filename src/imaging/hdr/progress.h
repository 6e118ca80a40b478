#pragma once

#include <functional>

namespace imaging::hdr {

/// Hears how far a long operation has come, in whole per cent, on the thread that started it.
using Progress = std::function<void(int percent)>;

inline void ignoreProgress(int) {}

} // namespace imaging::hdr
