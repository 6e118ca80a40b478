#include "imaging/codec/detail/helper_side.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging::detail::helper {
namespace {

/// The sanitizers reserve terabytes of address space, so their builds limit only time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitsAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kLimitsAddressSpace = false;
#else
constexpr bool kLimitsAddressSpace = true;
#endif
#else
constexpr bool kLimitsAddressSpace = true;
#endif

template <typename Number>
bool parse(const char* text, Number& number)
{
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, number);
    return error == std::errc() && stop == end;
}

void limit(int resource, rlim_t value)
{
    const rlimit limits{value, value};
    setrlimit(resource, &limits);
}

/// The page that the editor reads the progress from: the stage, and how far it has come, in one number. Mapped only
/// by a helper as it starts; in the editor's own process, which decodes with the same code, there is none.
std::atomic<std::atomic<std::uint64_t>*> g_progress{nullptr};

void mapProgressPage()
{
    // Only shared memory takes seals: a descriptor that the helper inherited by mistake is never written to.
    struct stat status {
    };
    if (fcntl(kProgressDescriptor, F_GET_SEALS) < 0 || fstat(kProgressDescriptor, &status) != 0 ||
        status.st_size < off_t(sizeof(std::uint64_t)))
        return;
    void* mapped = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, kProgressDescriptor, 0);
    if (mapped != MAP_FAILED)
        g_progress = static_cast<std::atomic<std::uint64_t>*>(mapped);
}

} // namespace

Budget budgetFor(std::optional<std::int64_t> pixels, PixelCost cost)
{
    // What the libraries' code and tables map, and what a small picture holds beyond its pixels.
    constexpr std::int64_t kBaseBytes = std::int64_t(1) << 30, kBaseHeld = std::int64_t(128) << 20;
    constexpr int kPixelsPerSecond = 10'000'000;
    // The slowest that a valid picture is decoded, on a loaded machine and under the sanitizers, with progress.
    constexpr int kSlowestPixelsPerSecond = 1'000'000, kLongestUnclaimed = 120;
    if (!pixels)
        return {.seconds = kBaseSeconds,
                .bytes = kUnknownBytes,
                .held = kUnknownBytes / 2,
                .longestSeconds = kLongestUnclaimed};
    return {.seconds = std::min(kBaseSeconds + int(*pixels / kPixelsPerSecond), kLongestSeconds),
            .bytes = kBaseBytes + *pixels * cost.addressSpace,
            .held = kBaseHeld + *pixels * cost.held,
            .longestSeconds = kBaseSeconds + int(*pixels / kSlowestPixelsPerSecond)};
}

bool isPlausibleSize(std::int64_t width, std::int64_t height)
{
    constexpr std::int64_t kLongestSide = 1 << 18, kMostPixels = 400'000'000;
    return width > 0 && height > 0 && std::max(width, height) <= kLongestSide && width * height <= kMostPixels;
}

std::vector<std::string> toArguments(const std::string& program, const Arguments& arguments)
{
    return {program,
            std::to_string(arguments.format),
            std::to_string(arguments.flags),
            std::to_string(arguments.longSide),
            std::to_string(arguments.fitSide),
            std::to_string(arguments.mode),
            std::to_string(arguments.seconds),
            std::to_string(arguments.bytes)};
}

std::optional<Arguments> parseArguments(int argc, char** argv)
{
    Arguments arguments;
    if (argc != 8 || !parse(argv[1], arguments.format) || !parse(argv[2], arguments.flags) ||
        !parse(argv[3], arguments.longSide) || !parse(argv[4], arguments.fitSide) || !parse(argv[5], arguments.mode) ||
        !parse(argv[6], arguments.seconds) || !parse(argv[7], arguments.bytes) || arguments.seconds <= 0 ||
        arguments.bytes <= 0 || arguments.mode < kDecode || arguments.mode > kMeasureFirst)
        return std::nullopt;
    return arguments;
}

void limitProcess(const Arguments& arguments)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // For the cores beyond the first; the editor watches the clock and the progress.
    limit(RLIMIT_CPU, rlim_t(2 * arguments.seconds));
    if (kLimitsAddressSpace)
        limit(RLIMIT_AS, rlim_t(arguments.bytes));
    limit(RLIMIT_CORE, 0);
    mallopt(M_ARENA_MAX, 2); // each arena reserves address space of its own
}

int run(int argc, char** argv, bool measures, int (*work)(const Start& start))
{
    const std::optional<Arguments> arguments = parseArguments(argc, argv);
    if (!arguments || (!measures && arguments->mode == kOnlyMeasure))
        return kMisused;
    limitProcess(*arguments);
    mapProgressPage();
    Start start{.arguments = *arguments, .file = nullptr, .length = 0};
    start.file = mappedFile(start.length, start.arguments);
    if (!start.file)
        return kRefused;
    try {
        return work(start);
    } catch (const std::exception&) { // out of the memory allowed
        return kRefused;
    }
}

void narrowLimits(const Arguments& arguments, std::int64_t measuredPixels)
{
    // Only a RAW file is measured first, whose development takes as much as the deepest pictures.
    const Budget budget = budgetFor(measuredPixels, kFloatPixelCost);
    if (kLimitsAddressSpace)
        limit(RLIMIT_AS, rlim_t(std::min(budget.bytes, arguments.bytes)));
    limit(RLIMIT_CPU, rlim_t(2 * std::min(budget.longestSeconds, arguments.seconds)));
}

const char* mappedFile(std::size_t& length, const Arguments& arguments)
{
    struct stat status {
    };
    if (fstat(kFileDescriptor, &status) != 0 || status.st_size <= 0)
        return nullptr;
    const auto mappedLength = std::size_t(std::min<std::int64_t>(status.st_size, arguments.bytes / 2));
    void* mapped = mmap(nullptr, mappedLength, PROT_READ, MAP_PRIVATE, kFileDescriptor, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    length = mappedLength;
    return static_cast<const char*>(mapped);
}

bool writeAll(int descriptor, const void* data, std::size_t length)
{
    for (const char* from = static_cast<const char*>(data); length > 0;) {
        const ssize_t written = write(descriptor, from, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        from += written;
        length -= std::size_t(written);
    }
    return true;
}

void reportProgress(int stage, std::uint64_t done)
{
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
    static std::atomic<std::uint64_t> furthest[kStages];
    std::atomic<std::uint64_t>* const page = g_progress.load(std::memory_order_relaxed);
    if (!page || stage < 0 || stage >= kStages)
        return;
    // Only what goes beyond the furthest of its stage counts, so that a reading that loops over the same part never
    // seems to progress.
    std::uint64_t before = furthest[stage].load(std::memory_order_relaxed);
    while (done + 1 > before)
        if (furthest[stage].compare_exchange_weak(before, done + 1, std::memory_order_relaxed)) {
            page->fetch_add(1, std::memory_order_relaxed);
            return;
        }
}

void addMessage(std::vector<char>& messages, std::int32_t format, const std::string& text)
{
    if (messages.size() >= kLongestMessages)
        return;
    const std::string cut = text.substr(0, kLongestMessage);
    const MessageHeader header{format, std::uint32_t(cut.size())};
    messages.insert(messages.end(), reinterpret_cast<const char*>(&header), reinterpret_cast<const char*>(&header + 1));
    messages.insert(messages.end(), cut.begin(), cut.end());
}

} // namespace imaging::detail::helper
