#pragma once

#include <cstddef>

namespace platform {

/// From this size on, a block of memory is mapped from the system on its own and goes back to it when freed. Left to
/// itself the allocator raises this bound up to 32 MiB after each large block that is freed, and then serves pictures
/// of a few MiB, the window's among them, from the worker threads' arenas, among blocks that stay: what they leave when
/// freed stays resident, and a long session grows without end. Handing free pages back every few seconds does not
/// help, since few of them are whole, and a bound of 4 MiB leaves most such pictures in the arenas. The price is the
/// mapping of each block of that size that a preview takes and frees.
inline constexpr std::size_t kOwnMappingBytes = std::size_t(1) << 20;

/// Fixes that bound for the rest of the process. Call it early in main, before the engine's threads start.
bool mapLargeBlocksOnTheirOwn();

} // namespace platform
