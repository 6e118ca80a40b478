#include "platform/allocator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// A block of `size` zeroed bytes, whose pages are therefore in memory, that the compiler may not leave out.
std::unique_ptr<char[]> block(std::size_t size)
{
    auto made = std::make_unique<char[]>(size);
    asm volatile("" : : "g"(made.get()) : "memory");
    return made;
}

} // namespace

TEST(Allocator, LargeBlocksGoBackToTheSystemThoughSmallOnesBetweenThemStay)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers have allocators of their own.";
#endif
    ASSERT_TRUE(platform::mapLargeBlocksOnTheirOwn());
    // By default, once a block this large has been freed, the allocator serves those below it from its arena.
    block(24 << 20).reset();

    // Pictures of a few MiB held together, as a folder's previews and working copies are, each followed by a small
    // block that outlives them all: in an arena, what the pictures leave could be neither joined nor given back.
    const double before = residentMiB();
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    std::vector<std::unique_ptr<char[]>> pictures, outliving;
    std::size_t allPictures = 0;
    for (int number = 0; number < 48; ++number) {
        const std::size_t size = platform::kOwnMappingBytes + std::size_t(number) * (64 << 10);
        pictures.push_back(block(size));
        outliving.push_back(block(32 << 10));
        allPictures += size;
    }
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + allPictures);
    pictures.clear();
    EXPECT_LT(residentMiB() - before, 8) << "of " << (allPictures >> 20) << " MiB of pictures freed";

    // What is smaller stays with the arena, which serves it without asking the system.
    const auto below = block(platform::kOwnMappingBytes / 2);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}
