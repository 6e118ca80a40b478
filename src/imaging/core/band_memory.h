#pragma once

#include <opencv2/core.hpp>

#include <cstddef>
#include <cstdint>
#include <span>

namespace imaging {

/// Gives each picture that it makes memory mapped from the system for it alone, which goes back to the system as soon
/// as the last picture that shares it is freed. For the bands of a picture made a band at a time on many threads: from
/// the common allocator, what one thread frees would stay with that thread, and the bands of one save would add up as
/// though all were held, while the rest of the process keeps the allocator as it is.
cv::MatAllocator* bandAllocator();

/// Makes `band` a picture of `rows` rows of `cols` pixels of `type` from the band allocator, keeping its memory where
/// it already is such a picture.
void createBand(cv::Mat& band, int rows, int cols, int type);

/// Bytes of a band, mapped from the system as the band allocator's pictures are, and zero when made.
class BandBytes
{
public:
    BandBytes() = default;
    /// Throws std::bad_alloc when the memory cannot be had.
    explicit BandBytes(std::size_t size);
    BandBytes(BandBytes&& other) noexcept;
    BandBytes& operator=(BandBytes&& other) noexcept;
    BandBytes(const BandBytes&) = delete;
    BandBytes& operator=(const BandBytes&) = delete;
    ~BandBytes();

    std::uint8_t* data() { return m_data; }
    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::span<const std::uint8_t> bytes() const { return {m_data, m_size}; }
    /// Keeps the first `size` bytes, at most all, and gives back the pages after them.
    void shrink(std::size_t size);

private:
    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;
};

} // namespace imaging
