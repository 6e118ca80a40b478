#pragma once

#include <cstddef>

namespace imaging::detail {

/// A file mapped read-only that another program may shorten while it is mapped. A page that the file no longer has
/// then reads as zeros, where it would otherwise end the process, and the mapping counts as damaged from then on, for
/// what was read of it is no longer the file.
class GuardedMapping
{
public:
    /// Maps the first `length` bytes of the file open at `descriptor`. Empty when that fails, and when so many mappings
    /// are guarded at once that no more can be.
    GuardedMapping(int descriptor, std::size_t length);
    ~GuardedMapping();
    GuardedMapping(const GuardedMapping&) = delete;
    GuardedMapping& operator=(const GuardedMapping&) = delete;

    const char* data() const { return m_slot >= 0 ? static_cast<const char*>(m_mapped) : nullptr; }
    /// 0 when empty.
    std::size_t size() const { return m_slot >= 0 ? m_length : 0; }

    /// Gives back the memory of the pages read so far, which are read from the file again when they are next looked at.
    void forgetPages() const;

    /// Changes bytes of this mapping only, in a copy of their pages; the file and its other mappings stay as they are.
    bool overwrite(std::size_t at, const void* bytes, std::size_t length);

    /// Whether a page was read that the file no longer had.
    bool isDamaged() const;

private:
    void* m_mapped;
    std::size_t m_length;
    int m_slot = -1;
};

} // namespace imaging::detail
