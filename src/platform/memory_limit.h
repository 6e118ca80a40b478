#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

/// The variable in which the user sets the most memory that the program, with its helpers, may take: bytes, or a
/// number followed by K, M or G (of 1024).
inline constexpr char kMemoryLimitVariable[] = "VELMORA_MEMORY_LIMIT";

/// Bytes from a number of them, or one followed by K, M or G (of 1024, either case, with an optional "B" or "iB"); none
/// for anything else, for 0 and for what does not fit in 63 bits.
std::optional<std::int64_t> parseByteCount(const QString& text);

/// Where the memory limits are read from; the defaults are the machine's own.
struct MemorySources {
    QString ownGroup = "/proc/self/cgroup"; ///< the lines that name the program's control groups
    QString groupRoot = "/sys/fs/cgroup";   ///< where the control group tree is mounted
    std::optional<QString> userLimit;       ///< the variable's value; none reads the variable
    std::int64_t physical = 0;              ///< bytes of memory in the machine; 0 asks the system
};

/// The most memory that the program and its helpers may hold together: the least of the machine's memory, the
/// `memory.max` and `memory.high` of the program's control group and of each group above it (or the older
/// `memory.limit_in_bytes`), and the limit that the user set. What cannot be read limits nothing.
std::int64_t memoryLimit(const MemorySources& sources);

/// memoryLimit() of the machine's own sources, read again each time, as a group's limits may change.
std::int64_t memoryLimit();

/// The memory that this process holds now, in bytes; 0 when it cannot be read.
std::int64_t residentBytes();

} // namespace platform
