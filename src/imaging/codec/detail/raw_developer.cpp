// The decoding library's header and the image library's define the same integer type differently, so this file keeps
// to the first, and to the standard library: it is the whole of the helper that develops RAW files.
#include "imaging/codec/detail/raw_developer.h"

#include "imaging/codec/decoder_process.h"
#include "imaging/codec/detail/helper_side.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace imaging {
namespace detail {
namespace {

/// Whether the library will set all four white balance multipliers from the camera's balance, as it does when that
/// has a red and a blue one, so that whatever it found first averaging the picture is lost. Any doubt says no.
bool replacesAveragedBalance(const libraw_colordata_t& colour)
{
    const float* multipliers = colour.cam_mul;
    const auto isPositive = [](float multiplier) { return std::isfinite(multiplier) && multiplier > 0; };
    return !colour.as_shot_wb_applied && isPositive(multipliers[0]) && isPositive(multipliers[1]) &&
           isPositive(multipliers[2]) && std::isfinite(multipliers[3]) && multipliers[3] >= 0;
}

/// As the colours are about to be scaled, leaves out the average over the whole picture that the automatic white
/// balance would take, when the camera's balance replaces it: the same picture, sooner.
int atStage(void* processor, LibRaw_progress stage, int iteration, int)
{
    LibRaw& library = *static_cast<LibRaw*>(processor);
    if (stage == LIBRAW_PROGRESS_SCALE_COLORS && iteration == 0 && replacesAveragedBalance(library.imgdata.color))
        library.imgdata.params.use_auto_wb = 0;
    return 0;
}

/// The file in memory, of which what lies past the end reads as zeros. The library reads numbers there without looking
/// whether it got any, and a count that it read so past the end of a cut file kept it in a loop for seconds.
class ZeroEndedFile final : public LibRaw_buffer_datastream
{
public:
    using LibRaw_buffer_datastream::LibRaw_buffer_datastream;

    int read(void* buffer, size_t size, size_t count) override
    {
        const auto asked = std::size_t(size * count);
        const auto left = std::size_t(std::clamp<INT64>(this->size() - tell(), 0, INT64(asked)));
        const int read = LibRaw_buffer_datastream::read(buffer, size, count);
        std::memset(static_cast<char*>(buffer) + left, 0, asked - left);
        return read;
    }
};

bool isValid(const RawDeveloper::Orientation& orientation)
{
    constexpr unsigned kFirst = 1, kLast = 8;
    return orientation.value >= kFirst && orientation.value <= kLast;
}

/// The turn that the library takes from the Orientation tags of a file's TIFF directories: that of the first one that
/// asks for a turn, each value read by its three lowest bits. With `onlyValid`, the values that the tag cannot hold,
/// which damaged files carry (0, 9, 255, 65535), ask for none, so that such a photo stands upright, as in other
/// formats.
int flipOf(const std::map<int, RawDeveloper::Orientation>& orientations, bool onlyValid)
{
    constexpr char kFlips[] = "50132467";
    for (const auto& [directory, orientation] : orientations) {
        if (onlyValid && !isValid(orientation))
            continue;
        if (const int flip = kFlips[orientation.value & 7] - '0'; flip != 0)
            return flip;
    }
    return 0;
}

constexpr std::size_t kLeastBand = 1 << 16;

/// How many bands `count` items are worked on in, one for each core.
std::size_t bandsFor(std::size_t count)
{
    return std::clamp<std::size_t>(count / kLeastBand, 1, std::max(1u, std::thread::hardware_concurrency()));
}

/// Runs `work` on the bands of `count` items, given the band's number, its first item and the one after its last. A
/// band for which no thread can be started is worked on here.
template <typename Work>
void inBands(std::size_t count, const Work& work)
{
    const std::size_t bands = bandsFor(count);
    const auto start = [count, bands](std::size_t band) { return count * band / bands; };
    std::vector<std::jthread> threads;
    std::size_t band = 1;
    try {
        for (; band < bands; ++band)
            threads.emplace_back([&work, &start, band] { work(band, start(band), start(band + 1)); });
    } catch (const std::system_error&) {
        for (; band < bands; ++band)
            work(band, start(band), start(band + 1));
    }
    work(0, 0, start(1));
}

int clipped(int value)
{
    return std::clamp(value, 0, 65535);
}

/// The decoding library, with the two passes over every sample that it takes on one core alone, scaling the colours
/// and converting them to the output's, taken on all of them. Each sample comes out as the library's own passes make
/// it. Scaling a picture with black levels to subtract is left to the library.
class Processor final : public LibRaw
{
protected:
    void scale_colors_loop(float scaleMul[4]) override
    {
        const unsigned* black = imgdata.color.cblack;
        if (black[0] || black[1] || black[2] || black[3] || (black[4] && black[5])) {
            LibRaw::scale_colors_loop(scaleMul);
            return;
        }
        const float multipliers[4] = {scaleMul[0], scaleMul[1], scaleMul[2], scaleMul[3]};
        std::uint16_t* samples = imgdata.image[0];
        inBands(std::size_t(imgdata.sizes.iheight) * imgdata.sizes.iwidth,
                [&](std::size_t, std::size_t from, std::size_t to) {
                    for (std::size_t i = from * 4; i < to * 4; ++i) {
                        int value = samples[i];
                        value *= multipliers[i & 3];
                        samples[i] = std::uint16_t(clipped(value));
                    }
                });
    }

    void convert_to_rgb_loop(float toOutput[3][4]) override
    {
        const int colours = imgdata.idata.colors;
        int(*histogram)[LIBRAW_HISTOGRAM_SIZE] = libraw_internal_data.output_data.histogram;
        if (colours < 1 || colours > 4 || !histogram) {
            LibRaw::convert_to_rgb_loop(toOutput);
            return;
        }
        const bool converts = !libraw_internal_data.internal_output_params.raw_color;
        const std::size_t pixels = std::size_t(imgdata.sizes.iheight) * imgdata.sizes.iwidth;
        std::uint16_t(*image)[4] = imgdata.image;
        // The histogram that an automatically brightened output would be scaled by, counted in each band apart.
        std::vector<std::vector<int>> counted(bandsFor(pixels), std::vector<int>(4 * LIBRAW_HISTOGRAM_SIZE));
        inBands(pixels, [&](std::size_t band, std::size_t from, std::size_t to) {
            std::vector<int>& counts = counted[band];
            for (std::size_t pixel = from; pixel < to; ++pixel) {
                std::uint16_t* sample = image[pixel];
                if (converts) {
                    float output[3] = {0, 0, 0};
                    for (int c = 0; c < colours; ++c) {
                        output[0] += toOutput[0][c] * sample[c];
                        output[1] += toOutput[1][c] * sample[c];
                        output[2] += toOutput[2][c] * sample[c];
                    }
                    for (int c = 0; c < 3; ++c)
                        sample[c] = std::uint16_t(clipped(int(output[c])));
                }
                for (int c = 0; c < colours; ++c)
                    ++counts[std::size_t(c) * LIBRAW_HISTOGRAM_SIZE + (sample[c] >> 3)];
            }
        });
        std::memset(histogram, 0, sizeof(int) * 4 * LIBRAW_HISTOGRAM_SIZE);
        for (const std::vector<int>& band : counted)
            for (std::size_t at = 0; at < band.size(); ++at)
                histogram[at / LIBRAW_HISTOGRAM_SIZE][at % LIBRAW_HISTOGRAM_SIZE] += band[at];
    }
};

} // namespace

RawDeveloper::RawDeveloper(const char* file, std::size_t length)
    : m_stream(std::make_unique<ZeroEndedFile>(const_cast<char*>(file), length)),
      m_processor(std::make_unique<Processor>())
{
    libraw_output_params_t& params = m_processor->imgdata.params;
    params.shot_select = 0;
    params.use_camera_wb = 1;
    params.use_camera_matrix = 1;
    params.half_size = 0;
    m_processor->set_exifparser_handler(noteOrientation, this);
    m_open = m_stream->valid() && m_processor->open_datastream(m_stream.get()) == LIBRAW_SUCCESS;
    if (!m_open) {
        fail("LibRaw : failed to open input stream (unknown format)");
        return;
    }
    // A turn that the library took from an Orientation tag outside the eight is undone; one it found elsewhere, as in
    // a maker note, is its own.
    const int taken = flipOf(m_orientations, false), valid = flipOf(m_orientations, true);
    if (taken != valid && m_processor->imgdata.sizes.flip == taken)
        params.user_flip = valid;
}

void RawDeveloper::noteOrientation(void* developer, int tag, int, int, unsigned order, void* stream, long long)
{
    // The library numbers the tags of a TIFF directory from the 21st bit with the directory's number plus one; those of
    // the Exif directory and of maker notes come without one.
    constexpr int kOrientation = 0x0112, kDirectoryShift = 20, kTagBits = (1 << kDirectoryShift) - 1;
    constexpr unsigned kLittleEndian = 0x4949;
    const int directory = (tag >> kDirectoryShift) - 1;
    if ((tag & kTagBits) != kOrientation || directory < 0)
        return;
    // Read as the library reads it, in the file's byte order whatever the tag's type and count; past the end, as zeros.
    auto& file = *static_cast<LibRaw_abstract_datastream*>(stream);
    const INT64 place = file.tell();
    std::uint8_t bytes[2] = {};
    file.read(bytes, 1, sizeof bytes);
    const bool littleEndian = order == kLittleEndian;
    static_cast<RawDeveloper*>(developer)->m_orientations[directory] = {
        .value = littleEndian ? unsigned(bytes[0] | bytes[1] << 8) : unsigned(bytes[0] << 8 | bytes[1]),
        .place = std::size_t(std::max<INT64>(place, 0)),
        .littleEndian = littleEndian};
}

std::vector<RawDeveloper::Patch> RawDeveloper::uprightPatches() const
{
    std::vector<Patch> patches;
    for (const auto& [directory, orientation] : m_orientations)
        if (!isValid(orientation))
            patches.push_back({orientation.place, orientation.littleEndian ? std::array<std::uint8_t, 2>{1, 0}
                                                                           : std::array<std::uint8_t, 2>{0, 1}});
    return patches;
}

RawDeveloper::~RawDeveloper() = default;

std::optional<std::pair<int, int>> RawDeveloper::measured() const
{
    if (!m_open)
        return std::nullopt;
    return std::pair<int, int>(m_processor->imgdata.sizes.width, m_processor->imgdata.sizes.height);
}

bool RawDeveloper::develop(const Destination& destination)
{
    if (!m_open)
        return false;
    libraw_output_params_t& params = m_processor->imgdata.params;
    params.output_bps = 16;
    params.gamm[0] = 1; // linear
    params.gamm[1] = 1;
    params.no_auto_bright = 1;
    params.use_auto_wb = 1;
    params.user_qual = 3; // AHD
    if (m_processor->unpack() != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to unpack data");
    m_processor->set_progress_handler(atStage, m_processor.get());
    if (m_processor->dcraw_process() != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to process data");

    int width = 0, height = 0, colours = 0, bits = 0;
    m_processor->get_mem_image_format(&width, &height, &colours, &bits);
    if (colours != 3 || bits != 16)
        return fail("LibRaw : only 3-color images supported");
    std::size_t stride = 0;
    std::uint16_t* rows = destination(width, height, stride);
    if (!rows)
        return fail("LibRaw : no room for the developed picture");
    constexpr int kBlueFirst = 1;
    if (m_processor->copy_mem_image(rows, int(stride), kBlueFirst) != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to copy the developed picture");
    return true;
}

bool RawDeveloper::fail(const char* reason)
{
    m_failure = reason;
    return false;
}

namespace {

/// The developed picture, written straight into the reply behind its header. The file's profile, which is the sensor's
/// and no longer holds for the developed picture, is left out, so that the pixels lie at the same aligned offset.
class ReplyPixels
{
public:
    explicit ReplyPixels(helper::Reply& reply) : m_reply(reply) {}
    ~ReplyPixels()
    {
        if (m_start)
            munmap(m_start, m_length);
    }
    ReplyPixels(const ReplyPixels&) = delete;
    ReplyPixels& operator=(const ReplyPixels&) = delete;

    std::uint16_t* rows(int width, int height, std::size_t& stride)
    {
        if (!helper::isPlausibleSize(width, height))
            return nullptr;
        constexpr std::size_t pixelsAt = sizeof(helper::Reply);
        stride = std::size_t(width) * 3 * sizeof(std::uint16_t);
        m_length = pixelsAt + stride * std::size_t(height);
        if (ftruncate(helper::kReplyDescriptor, off_t(m_length)) != 0)
            return nullptr;
        void* start = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_SHARED, helper::kReplyDescriptor, 0);
        if (start == MAP_FAILED)
            return nullptr;
        // Populated at once, and writable, which takes far less time than a fault for each page as the rows are copied
        // in. Populating a shared mapping when it is made maps its pages for reading only, and writing still faults.
        madvise(start, m_length, MADV_POPULATE_WRITE);
        m_start = static_cast<char*>(start);
        m_reply.cols = width;
        m_reply.rows = height;
        return reinterpret_cast<std::uint16_t*>(m_start + pixelsAt);
    }

    /// Puts the header in front of the pixels.
    void finish()
    {
        m_reply.read = 1;
        m_reply.type = helper::kSixteenBitBgr;
        std::memcpy(m_start, &m_reply, sizeof(m_reply));
    }

private:
    helper::Reply& m_reply;
    char* m_start = nullptr;
    std::size_t m_length = 0;
};

/// A reply without pixels, in place of whatever was begun.
bool writeFailure(helper::Reply reply, const std::vector<char>& messages)
{
    reply.read = 0;
    reply.type = reply.rows = reply.cols = 0;
    reply.profileSize = 0;
    reply.messagesSize = std::uint32_t(messages.size());
    return ftruncate(helper::kReplyDescriptor, 0) == 0 && lseek(helper::kReplyDescriptor, 0, SEEK_SET) == 0 &&
           helper::writeAll(helper::kReplyDescriptor, &reply, sizeof(reply)) &&
           helper::writeAll(helper::kReplyDescriptor, messages.data(), messages.size());
}

} // namespace
} // namespace detail

namespace {

/// Writes the development of the file to the reply.
int developInHelper(const detail::helper::Start& start)
{
    using namespace detail;
    const helper::Arguments& arguments = start.arguments;

    helper::Reply reply;
    RawDeveloper developer(start.file, start.length);
    // Measuring first, the picture is developed only within the budget of the size measured.
    bool develops = arguments.mode == helper::kDecode;
    if (arguments.mode == helper::kMeasureFirst) {
        const std::optional<std::pair<int, int>> measured = developer.measured();
        if (measured) {
            reply.measuredWidth = measured->first;
            reply.measuredHeight = measured->second;
        }
        develops = measured && helper::isPlausibleSize(measured->first, measured->second);
        if (develops)
            helper::narrowLimits(arguments, std::int64_t(measured->first) * measured->second);
    }

    ReplyPixels mapped(reply);
    if (develops && developer.develop([&mapped](int width, int height, std::size_t& stride) {
            return mapped.rows(width, height, stride);
        })) {
        mapped.finish();
        return 0;
    }
    std::vector<char> messages;
    if (!developer.failure().empty())
        helper::addMessage(messages, arguments.format, developer.failure());
    return writeFailure(reply, messages) ? 0 : helper::kRefused;
}

} // namespace

/// Reads the RAW file from descriptor 3 and writes its development to 4, as the other helper would, but for the EXIF
/// data that only previews look for.
int runDeveloperProcess(int argc, char** argv)
{
    return detail::helper::run(argc, argv, false, developInHelper);
}

} // namespace imaging
