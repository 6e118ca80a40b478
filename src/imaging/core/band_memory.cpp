/*
 * Gives picture bands and byte buffers memory mapped straight from the system, so that freeing or
 * shrinking them returns pages at once. createBand() makes a cv::Mat use the mapping allocator,
 * while BandBytes owns a mapping of its own and can give back its tail.
 */
#include "imaging/core/band_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace imaging {
namespace {

void* mapped(std::size_t size)
{
    // mmap() refuses a length of 0, so callers handle empty sizes themselves. Fresh pages read as
    // zero.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return memory;
}

class MappedBands final : public cv::MatAllocator
{
public:
    cv::UMatData* allocate(int dims, const int* sizes, int type, void* given, size_t* step, cv::AccessFlag flags,
                           cv::UMatUsageFlags usage) const override
    {
        if (given) // memory of the caller's, not this one's to give back
            return cv::Mat::getStdAllocator()->allocate(dims, sizes, type, given, step, flags, usage);
        size_t total = CV_ELEM_SIZE(type);
        for (int dim = dims - 1; dim >= 0; --dim) {
            if (step)
                step[dim] = total;
            // Works from the last dimension outwards without padding: 100 x 200 of CV_8UC3 gives
            // steps of 3 and 600 and a total of 60000 bytes.
            total *= size_t(sizes[dim]);
        }
        auto* const pixels = static_cast<uchar*>(total > 0 ? mapped(total) : nullptr);
        auto* memory = new cv::UMatData(this);
        memory->data = memory->origdata = pixels;
        // deallocate() unmaps exactly this length, so it must stay the mapped size.
        memory->size = total;
        return memory;
    }

    bool allocate(cv::UMatData* memory, cv::AccessFlag, cv::UMatUsageFlags) const override { return memory != nullptr; }

    void deallocate(cv::UMatData* memory) const override
    {
        if (!memory)
            return;
        if (memory->origdata)
            munmap(memory->origdata, memory->size);
        delete memory;
    }
};

} // namespace

cv::MatAllocator* bandAllocator()
{
    // Never destroyed: a picture may outlive the statics of the process.
    static auto* const allocator = new MappedBands;
    return allocator;
}

void createBand(cv::Mat& band, int rows, int cols, int type)
{
    // create() keeps memory whose size and type match, whoever allocated it, so foreign memory has
    // to go first. A band that is already mapped is reused with its old contents.
    if (band.u && band.u->currAllocator != bandAllocator())
        band.release();
    band.allocator = bandAllocator();
    band.create(rows, cols, type);
}

BandBytes::BandBytes(std::size_t size)
    : m_data(static_cast<std::uint8_t*>(size > 0 ? mapped(size) : nullptr)), m_size(size), m_mapped(size)
{
}

BandBytes::BandBytes(BandBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0))
{
}

BandBytes& BandBytes::operator=(BandBytes&& other) noexcept
{
    if (this != &other) {
        // Takes over the old mapping and unmaps it at the end of this block. Without the
        // self-check, assigning an object to itself would lose its bytes.
        BandBytes gone(std::move(*this));
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

BandBytes::~BandBytes()
{
    // Uses m_mapped, since shrink() can leave m_size smaller than the mapping.
    if (m_data)
        munmap(m_data, m_mapped);
}

void BandBytes::shrink(std::size_t size)
{
    m_size = std::min(size, m_size);
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    // Only whole pages can go: with pages of 4096, shrinking 20000 bytes to 10000 keeps 12288. If
    // munmap() fails, m_mapped stays as it was and the destructor still covers everything.
    const std::size_t kept = (m_size + page - 1) / page * page;
    if (kept < m_mapped && munmap(m_data + kept, m_mapped - kept) == 0)
        m_mapped = kept;
    // After shrinking to 0 nothing is mapped, and the null pointer stops the destructor from
    // unmapping again.
    if (m_mapped == 0)
        m_data = nullptr;
}

} // namespace imaging
