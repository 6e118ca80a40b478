#pragma once

#include <QByteArray>
#include <opencv2/core.hpp>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace imaging::detail {

/// The pages of the file's bytes that are in memory, let go every so many bytes of bands, in the order in which they
/// are read: a helper reads a file that it maps, whose pages would otherwise stay with it, file and result together.
/// They are paged out rather than dropped, which keeps a page that the helper changed as it is.
class FilePages
{
public:
    explicit FilePages(const QByteArray& file)
    {
        const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const auto begin = reinterpret_cast<std::uintptr_t>(file.constData());
        const std::uintptr_t first = (begin + page - 1) & ~(page - 1), end = (begin + file.size()) & ~(page - 1);
        m_pages = reinterpret_cast<void*>(first);
        m_length = end > first ? end - first : 0;
    }

    /// Counts a band's bytes, and lets the pages go once enough have passed since they were last let go.
    void passed(const cv::Mat& rows)
    {
        constexpr std::size_t kBetween = std::size_t(32) << 20;
        m_passed += rows.total() * rows.elemSize();
        if (m_passed < kBetween || m_length == 0)
            return;
        m_passed = 0;
        madvise(m_pages, m_length, MADV_PAGEOUT);
    }

private:
    void* m_pages = nullptr;
    std::size_t m_length = 0;
    std::size_t m_passed = 0;
};

} // namespace imaging::detail
