#pragma once

// What the editor and its decoding helpers agree on, and what the helpers do alike. Only the standard library here:
// the helper that develops RAW files links nothing else that it does not need.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imaging::detail::helper {

constexpr int kFileDescriptor = 3, kReplyDescriptor = 4, kProgressDescriptor = 5;
constexpr int kDecode = 0, kOnlyMeasure = 1, kMeasureFirst = 2;
constexpr std::uint32_t kReplyMagic = 0x56444543;
constexpr std::size_t kLongestProfile = 64 << 20, kMostMessages = 32, kLongestMessage = 1024;
constexpr std::size_t kLongestMessages = kMostMessages * (8 + kLongestMessage);
/// OpenCV's number for 16-bit BGR, which the helper that develops RAW files gives without linking OpenCV.
constexpr std::int32_t kSixteenBitBgr = 18;

/// What a helper writes first, before the profile, the library's messages and the pixels.
struct Reply {
    std::uint32_t magic = kReplyMagic;
    std::uint32_t read = 0, hasExif = 0;
    std::int32_t type = 0, rows = 0, cols = 0;
    std::int32_t measuredWidth = 0, measuredHeight = 0;
    std::uint32_t profileSize = 0, messagesSize = 0;
    std::int32_t fullWidth = 0, fullHeight = 0; ///< of a picture that the helper reduced, before it did
};

/// Each message of the library is its format, its length and its text.
struct MessageHeader {
    std::int32_t format;
    std::uint32_t length;
};
static_assert(sizeof(MessageHeader) == 8);

/// How much a helper may use. A photo takes a few times its pixels, as the library and we copy it.
struct Budget {
    int seconds;        ///< without progress, which moves the editor's clock on
    std::int64_t bytes; ///< of address space, which the libraries' mappings and arenas take beyond what is held
    std::int64_t held;  ///< what the decoding will hold, which the helpers side by side share
    int longestSeconds; ///< however much progress the helper makes, which the work that the file declares allows
};

constexpr std::int64_t kUnknownBytes = std::int64_t(3) << 30;
// A larger picture may take longer before it shows progress, but never so long that the window stays busy for more
// than ten seconds with nothing to show for it.
constexpr int kBaseSeconds = 6, kLongestSeconds = 9;

/// What a picture holds for each of its pixels while it is decoded, beyond what every decoding takes: the library's
/// bitmap and our copy of it, at the deepest samples that its format gives, and the address space that it may take,
/// twice that for what the library allocates and lets go on the way. A format may hold floating-point samples, of
/// which the library gives up to four channels of 32 bits. A JPEG file holds at most four components of 8 bits, which
/// a progressive one keeps as coefficients of 16 bits until its last scan: one of 20,000 x 20,000 in CMYK, the most
/// that any takes, needs 10 bytes a pixel.
struct PixelCost {
    std::int64_t held, addressSpace;
};
constexpr PixelCost kPixelCost{16, 32}, kFloatPixelCost{32, 64}, kJpegPixelCost{12, 16};

/// For a picture of so many pixels, or of a size that nothing claims.
Budget budgetFor(std::optional<std::int64_t> pixels, PixelCost cost = kPixelCost);

/// Whether a picture of this size may be allocated. Damaged headers claim billions of pixels.
bool isPlausibleSize(std::int64_t width, std::int64_t height);

/// What the editor asks of a helper in its arguments.
struct Arguments {
    int format = 0, flags = 0, longSide = 0, fitSide = 0, mode = 0, seconds = 0;
    std::int64_t bytes = 0;
};

std::vector<std::string> toArguments(const std::string& program, const Arguments& arguments);
std::optional<Arguments> parseArguments(int argc, char** argv);

/// Limits the helper, before any library sees the file, to its time and memory, and never lets it outlive its editor.
void limitProcess(const Arguments& arguments);

/// What a helper exits with when it writes no reply, or no whole one.
constexpr int kRefused = 1, kMisused = 2;

/// What a helper's work begins with: the editor's arguments, and the file mapped.
struct Start {
    Arguments arguments;
    const char* file;
    std::size_t length;
};

/// Runs a helper as every helper runs: it reads its arguments, is limited before anything sees the file, maps the file
/// and does its `work`, which answers the exit code. Arguments that ask only to measure are misuse unless the helper
/// `measures`; one that runs out of the memory it is allowed refuses.
int run(int argc, char** argv, bool measures, int (*work)(const Start& start));

/// Narrows the limits to what a picture of the size measured needs, when it needs less than the editor allowed.
void narrowLimits(const Arguments& arguments, std::int64_t measuredPixels);

/// The file that the editor gave, mapped; null when there is none. Only its first half of the memory allowed is
/// mapped: what lies beyond is not what a picture of the size allowed holds, and reads as if the file ended there.
const char* mappedFile(std::size_t& length, const Arguments& arguments);

bool writeAll(int descriptor, const void* data, std::size_t length);

/// Tells the editor, through the page of descriptor 5 that it gives a helper, that the decoding has gone on: a call
/// whose `done` is beyond all those before of the same `stage` is progress, which keeps the helper from being stopped
/// as stalled. The page counts the steps of progress. Nothing happens outside a helper.
void reportProgress(int stage, std::uint64_t done);

/// The stages of a decoding: the bytes of the file that the library has read, the rows of the picture that a reader
/// has handed over, the pixels copied out of the library's bitmap, the bytes of the reply written.
constexpr int kReadingStage = 0, kBandStage = 1, kCopyingStage = 2, kWritingStage = 3, kStages = 4;

/// Adds a message of the library to those of a reply, as many as fit.
void addMessage(std::vector<char>& messages, std::int32_t format, const std::string& text);

} // namespace imaging::detail::helper
