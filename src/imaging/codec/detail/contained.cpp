#include "imaging/codec/detail/contained.h"

#include "imaging/codec/decoder_process.h"
#include "imaging/codec/detail/band_reducer.h"
#include "imaging/codec/detail/banded_readers.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/exr_layout.h"
#include "imaging/codec/detail/exr_reader.h"
#include "imaging/codec/detail/file_pages.h"
#include "imaging/codec/detail/helper_side.h"
#include "imaging/codec/detail/jpeg_reader.h"
#include "imaging/codec/detail/layout_readers.h"
#include "imaging/codec/detail/metadata_guard.h"
#include "imaging/codec/detail/raw_developer.h"
#include "imaging/codec/detail/tiff_reader.h"
#include "imaging/codec/library_messages.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/samples.h"
#include "imaging/core/area_resize.h"
#include "platform/paths.h"

#include <QColorSpace>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace imaging::detail {
namespace {

using namespace helper;

/// What each pixel of a format costs at the deepest samples that it may hold; a RAW file's development holds the
/// sensor's data, four channels of 16 bits and the picture developed, as many as a floating-point picture.
PixelCost costOf(FREE_IMAGE_FORMAT format)
{
    switch (format) {
    case FIF_JPEG: return kJpegPixelCost;
    case FIF_RAW:
    case FIF_EXR:
    case FIF_HDR:
    case FIF_PFM:
    case FIF_TIFF:
    case FIF_PSD: return kFloatPixelCost;
    default: return kPixelCost;
    }
}

/// The formats that decodeInBands() reads so, in most of their layouts.
bool readsInBands(FREE_IMAGE_FORMAT format)
{
    return format == FIF_PNG || format == FIF_HDR || format == FIF_PFM || format == FIF_TIFF || format == FIF_EXR ||
           format == FIF_BMP;
}

Budget budgetFor(std::optional<cv::Size> claimed, FREE_IMAGE_FORMAT format)
{
    return helper::budgetFor(claimed ? std::optional(qint64(claimed->width) * claimed->height) : std::nullopt,
                             costOf(format));
}

/// What a request may take. Measuring first, the helper narrows its memory to the measured size itself; the clock
/// allows the largest.
Budget budgetFor(const DecodeRequest& request, std::optional<cv::Size> claimed)
{
    // Reading only the header holds nothing of the picture, and waits for no other decoding.
    if (request.onlyMeasure)
        return {.seconds = kBaseSeconds, .bytes = kUnknownBytes, .held = 0, .longestSeconds = kBaseSeconds};
    if (request.measureFirst)
        return {.seconds = kLongestSeconds,
                .bytes = kUnknownBytes,
                .held = helper::budgetFor(std::nullopt).held,
                .longestSeconds = kLongestSeconds};
    Budget budget = budgetFor(claimed, request.format);
    // A picture read in bands and reduced on the way holds only what it is reduced to. The address space still
    // allows the whole: a file of a layout that is not read in bands is decoded whole, by the library.
    if (claimed && readsInBands(request.format) && (request.fitSide > 0 || request.longSide > 0)) {
        const cv::Size reduced =
            request.fitSide > 0 ? fittedToScreen(*claimed, request.fitSide) : reducedFor(*claimed, request.longSide);
        budget.held = std::min(budget.held, helper::budgetFor(qint64(reduced.width) * reduced.height).held);
    }
    return budget;
}

class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

bool readAll(int descriptor, void* data, std::size_t length, off_t offset)
{
    for (char* to = static_cast<char*>(data); length > 0;) {
        const ssize_t count = pread(descriptor, to, length, offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        to += count;
        offset += count;
        length -= std::size_t(count);
    }
    return true;
}

/// A descriptor of anonymous shared memory above those the helper is given, which it does not inherit unless so.
Descriptor sharedMemory(const char* name)
{
    constexpr int kLowest = 10;
    const Descriptor memory(memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING));
    return Descriptor(memory.get() < 0 ? -1 : fcntl(memory.get(), F_DUPFD_CLOEXEC, kLowest));
}

/// Lends a picture the pixels of a reply where they lie, mapped; the mapping ends with the last picture that uses it.
/// Pictures made anew from one that it lent come from OpenCV's own allocator.
class MappedReply final : public cv::MatAllocator
{
public:
    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data, size_t* step, cv::AccessFlag flags,
                           cv::UMatUsageFlags usage) const override
    {
        return cv::Mat::getStdAllocator()->allocate(dims, sizes, type, data, step, flags, usage);
    }
    bool allocate(cv::UMatData* data, cv::AccessFlag flags, cv::UMatUsageFlags usage) const override
    {
        return cv::Mat::getStdAllocator()->allocate(data, flags, usage);
    }
    void deallocate(cv::UMatData* data) const override
    {
        if (!data)
            return;
        munmap(data->origdata, data->size);
        delete data;
    }

    /// The pixels at `offset` of the whole reply, written to after this without changing it; empty on failure.
    static cv::Mat map(int descriptor, std::size_t length, std::size_t offset, cv::Size size, int type)
    {
        static const MappedReply allocator;
        void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED)
            return {};
        auto* data = new cv::UMatData(&allocator);
        data->data = data->origdata = static_cast<uchar*>(mapped);
        data->size = length;
        data->refcount = 1;
        cv::Mat pixels(size, type, static_cast<uchar*>(mapped) + offset);
        pixels.u = data;
        return pixels;
    }
};

/// Whether the reply can no longer change, through this descriptor or any other, so that its pixels may be mapped
/// rather than copied. A process that the helper left behind might otherwise shorten it under the mapping.
bool isSealed(int descriptor)
{
    return fcntl(descriptor, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
}

QByteArray profileOf(FIBITMAP* bitmap)
{
    const FIICCPROFILE* profile = FreeImage_GetICCProfile(bitmap);
    return profile && profile->data ? QByteArray(static_cast<const char*>(profile->data), profile->size) : QByteArray();
}

static_assert(helper::kSixteenBitBgr == CV_16UC3);

bool isPixelType(int type)
{
    for (const int known : {CV_8UC3, CV_8UC4, CV_16UC1, CV_16UC3, CV_16UC4, CV_32FC3})
        if (type == known)
            return true;
    return false;
}

/// Reads what the helper wrote, trusting none of it.
std::optional<Decoding> readReply(int descriptor)
{
    const bool sealed = isSealed(descriptor);
    struct stat status {
    };
    Reply reply;
    if (fstat(descriptor, &status) != 0 || !readAll(descriptor, &reply, sizeof(reply), 0) ||
        reply.magic != kReplyMagic || reply.profileSize > kLongestProfile || reply.messagesSize > kLongestMessages)
        return std::nullopt;
    const cv::Size size(reply.cols, reply.rows);
    if (reply.rows < 0 || reply.cols < 0 || (!size.empty() && (!isPlausible(size) || !isPixelType(reply.type))))
        return std::nullopt;
    const qint64 pixelBytes = size.empty() ? 0 : size.area() * qint64(CV_ELEM_SIZE(reply.type));
    const qint64 profileAt = sizeof(reply), messagesAt = profileAt + reply.profileSize;
    const qint64 pixelsAt = messagesAt + reply.messagesSize;
    if (pixelsAt + pixelBytes != status.st_size)
        return std::nullopt;

    Decoding decoding;
    decoding.read = reply.read != 0;
    decoding.hasExif = reply.hasExif != 0;
    decoding.measured = cv::Size(std::max(reply.measuredWidth, 0), std::max(reply.measuredHeight, 0));
    decoding.fullSize = cv::Size(std::max(reply.fullWidth, 0), std::max(reply.fullHeight, 0));
    decoding.profile.resize(reply.profileSize);
    std::vector<char> messages(reply.messagesSize);
    if (!readAll(descriptor, decoding.profile.data(), reply.profileSize, profileAt) ||
        !readAll(descriptor, messages.data(), messages.size(), messagesAt))
        return std::nullopt;
    // Mapped pixels keep the offset at which they lie, which must suit their samples.
    if (!size.empty() && sealed && pixelsAt % CV_ELEM_SIZE1(reply.type) == 0)
        decoding.pixels =
            MappedReply::map(descriptor, std::size_t(status.st_size), std::size_t(pixelsAt), size, reply.type);
    if (!size.empty() && decoding.pixels.empty()) {
        decoding.pixels = allocatePicture(size, reply.type);
        if (!readAll(descriptor, decoding.pixels.data, std::size_t(pixelBytes), pixelsAt))
            return std::nullopt;
    }

    for (std::size_t at = 0; at + sizeof(MessageHeader) <= messages.size();) {
        MessageHeader header{};
        std::memcpy(&header, messages.data() + at, sizeof(header));
        at += sizeof(header);
        if (header.length > messages.size() - at)
            break;
        passOnMessage(FREE_IMAGE_FORMAT(header.format), std::string(messages.data() + at, header.length).c_str());
        at += header.length;
    }
    return decoding;
}

enum class Ending { Succeeded, Failed, TimedOut };

/// Waits for the helper until it ends, its time is up without progress, or the import is cancelled.
Ending waitFor(pid_t helper, ProgressClock& clock, const std::atomic<std::uint64_t>& steps,
               const std::atomic<bool>* abort)
{
    constexpr int kPollMilliseconds = 20;
    const Descriptor exits(int(syscall(SYS_pidfd_open, helper, 0)));
    int status = 0;
    while (true) {
        const pid_t ended = waitpid(helper, &status, WNOHANG);
        if (ended == helper)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Succeeded : Ending::Failed;
        if (ended < 0 && errno != EINTR)
            return Ending::Failed;
        const bool late = clock.isUp(std::chrono::steady_clock::now(), steps.load(std::memory_order_relaxed));
        if ((abort && *abort) || late) {
            kill(helper, SIGKILL);
            while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {
            }
            return late ? Ending::TimedOut : Ending::Failed;
        }
        if (exits.get() >= 0) {
            pollfd ready{exits.get(), POLLIN, 0};
            poll(&ready, 1, kPollMilliseconds);
        } else {
            usleep(kPollMilliseconds * 1000);
        }
    }
}

/// The page that a helper counts its steps of progress on, mapped; unmapped with it.
class ProgressPage
{
public:
    ProgressPage() : m_memory(sharedMemory("decoding progress"))
    {
        if (m_memory.get() < 0 || ftruncate(m_memory.get(), sizeof(std::uint64_t)) != 0 ||
            fcntl(m_memory.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
            return;
        void* mapped = mmap(nullptr, sizeof(std::uint64_t), PROT_READ, MAP_SHARED, m_memory.get(), 0);
        if (mapped != MAP_FAILED)
            m_steps = static_cast<const std::atomic<std::uint64_t>*>(mapped);
    }
    ~ProgressPage()
    {
        if (m_steps)
            munmap(const_cast<std::atomic<std::uint64_t>*>(m_steps), sizeof(std::uint64_t));
    }
    ProgressPage(const ProgressPage&) = delete;
    ProgressPage& operator=(const ProgressPage&) = delete;

    int descriptor() const { return m_steps ? m_memory.get() : -1; }
    const std::atomic<std::uint64_t>& steps() const { return *m_steps; }

private:
    Descriptor m_memory;
    const std::atomic<std::uint64_t>* m_steps = nullptr;
};

/// A helper lies beside the program; the build's tools and tests are one or two folders below its folder.
QByteArray helperPath(const char* name)
{
    for (const char* folder : {".", "../bin", "../../bin"})
        if (const QString path = platform::programPath(QString("%1/%2").arg(folder, name)); QFile::exists(path))
            return QFile::encodeName(path);
    return QByteArray();
}

/// Whether a request goes to the helper that develops RAW files.
bool isDeveloped(const DecodeRequest& request)
{
    return request.format == FIF_RAW && request.flags == RAW_DEFAULT && !request.onlyMeasure;
}

/// The helper for a request. RAW files are developed by one that links only the decoding library, which starts in a
/// fraction of the time of the one that links every image library and Qt's image plug-ins.
const QByteArray& helperFor(const DecodeRequest& request)
{
    static const QByteArray decoder = helperPath("velmora-decoder"), developer = helperPath("velmora-developer");
    return isDeveloped(request) ? developer : decoder;
}

/// The editor's environment, in which the helpers' OpenMP teams sleep as soon as a parallel part ends, unless it says
/// otherwise. By default they spin for milliseconds; while anything else keeps the cores busy, they take them from the
/// one thread that goes on alone between the parallel parts, and a RAW file took a third longer to develop.
/// The helper that develops RAW files also has its allocator ask for huge pages, again unless the environment sets
/// the allocator's tunables: the decoding library allocates each of its pictures, tens of megabytes, anew, and faulting
/// them in a small page at a time took some fifteen milliseconds of the quarter second that a 2 MP picture takes.
std::vector<char*> helperEnvironment(bool develops)
{
    static char kPassive[] = "OMP_WAIT_POLICY=PASSIVE", kHugePages[] = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    std::vector<char*> variables;
    bool waitChosen = false, tunablesChosen = false;
    for (char** variable = environ; *variable; ++variable) {
        waitChosen = waitChosen || std::strncmp(*variable, "OMP_WAIT_POLICY=", 16) == 0;
        tunablesChosen = tunablesChosen || std::strncmp(*variable, "GLIBC_TUNABLES=", 15) == 0;
        variables.push_back(*variable);
    }
    if (!waitChosen)
        variables.push_back(kPassive);
    if (develops && !tunablesChosen)
        variables.push_back(kHugePages);
    variables.push_back(nullptr);
    return variables;
}

/// A WebP file without what lies after the end that its header names, not copied.
QByteArray asWebpHolds(const QByteArray& file)
{
    constexpr qsizetype kHeader = 8;
    if (file.size() < kHeader)
        return file;
    const qsizetype end = kHeader + qsizetype(qFromLittleEndian<quint32>(file.constData() + 4));
    return end < file.size() ? QByteArray::fromRawData(file.constData(), end) : file;
}

/// A floating-point picture reduced by area until its longer side is `longSide`, so that its tones are mapped, and
/// the editor holds it, only at the size that it is shown at.
void reduceForShowing(Decoding& decoding, int longSide)
{
    const cv::Size size = decoding.pixels.size();
    if (decoding.pixels.depth() != CV_32F || reducedFor(size, longSide) == size)
        return;
    cv::Mat pixels = decoding.pixels;
    makeFinite(pixels);
    cv::Mat reduced;
    resizeByArea(pixels, reduced, reducedFor(size, longSide));
    decoding.pixels = reduced;
    decoding.fullSize = size;
}

/// The picture read in bands, where its format and layout allow, and reduced as the request asks on the way, so that
/// it is never held whole: to its size on the screen, or for the longer side asked for. Asked for neither, it is held
/// once, where the library's decoding held it twice. None where it is not so read.
std::optional<Decoding> decodeInBands(const QByteArray& file, const DecodeRequest& request)
{
    if (request.onlyMeasure || !readsInBands(request.format))
        return std::nullopt;
    const auto reducedSize = [&request](cv::Size size) {
        return request.fitSide > 0 ? fittedToScreen(size, request.fitSide) : reducedFor(size, request.longSide);
    };
    std::optional<BandReducer> reducer;
    FilePages pages(file);
    const SinkFor sinkFor = [&](cv::Size size, int type) -> BandSink {
        reducer = BandReducer::of(size, type, reducedSize(size));
        if (!reducer)
            return {};
        return [&](int firstRow, const cv::Mat& rows) {
            pages.passed(rows);
            return reducer->add(firstRow, rows);
        };
    };
    // An interlaced file is read by the same reader as one that is not, also at its full size, so that both give the
    // same pixels: the library leaves the colours of most palettes as they are stored, without the file's gamma.
    std::optional<PassReducer> passReducer;
    const PassSinkFor passSinkFor = [&](cv::Size size, int type) -> PassSink {
        passReducer = PassReducer::of(size, type, reducedSize(size));
        return passReducer ? passReducer->sink() : PassSink();
    };
    BandedRead read = BandedRead::NotInBands;
    Decoding decoding;
    if (request.format == FIF_PNG)
        read = readPngInBands(file, request.flags, sinkFor, passSinkFor);
    else if (request.format == FIF_TIFF)
        read = readTiffInBands(file, decoding.profile, sinkFor);
    else if (request.format == FIF_EXR)
        read = readExrInBands(file, sinkFor);
    else
        read = readOwnLayoutInBands(file, request.format, sinkFor);
    if (read == BandedRead::NotInBands)
        return std::nullopt;
    if (read != BandedRead::Read || (!passReducer && (!reducer || !reducer->isComplete())))
        return decoding;
    decoding.read = true;
    decoding.pixels = passReducer ? passReducer->result() : reducer->result();
    const cv::Size size = passReducer ? passReducer->size() : reducer->size();
    // As the library gives grey of 8 bits or fewer.
    if (decoding.pixels.type() == CV_8UC1)
        cv::cvtColor(decoding.pixels, decoding.pixels, cv::COLOR_GRAY2BGR);
    if (decoding.pixels.size() != size)
        decoding.fullSize = size;
    return decoding;
}

Decoding decodeWhole(const QByteArray& file, const DecodeRequest& request)
{
    // Damaged EXIF data crashes the library's JPEG decoder, which is given a copy without it; our own reads the file.
    // The library's WebP decoder copies the whole file, of which only what its header says that it holds is given.
    // The library cannot place an OpenEXR data window that begins above row 0, and crashes.
    const auto forLibrary = [&file, &request] {
        if (request.format == FIF_WEBP)
            return asWebpHolds(file);
        if (request.format == FIF_EXR)
            return exrForLibrary(file);
        return request.format == FIF_JPEG ? withMetadataHidden(file) : file;
    };
    Decoding decoding;
    if (request.onlyMeasure) {
        decoding.measured = librarySize(forLibrary(), request.format).value_or(cv::Size());
        decoding.read = !decoding.measured.empty();
        return decoding;
    }
    if (std::optional<Decoding> banded = decodeInBands(file, request))
        return *std::move(banded);
    if (request.format == FIF_TIFF) {
        decoding.pixels = readTiff(file, decoding.profile);
        decoding.read = !decoding.pixels.empty();
        return decoding;
    }
    // Measured here, beside the decoder that the editor's own process never runs on a file that it has not read.
    if (request.format == FIF_JPEG && !reachesItsRows(file))
        return decoding;
    if (request.format == FIF_JPEG) {
        if (std::optional<JpegPicture> read =
                readJpeg(file, request.longSide,
                         request.flags & JPEG_ACCURATE ? JpegDecoding::Accurate : JpegDecoding::Fast, nullptr)) {
            decoding.pixels = std::move(read->pixels);
            decoding.profile = std::move(read->profile);
            decoding.read = !decoding.pixels.empty();
            return decoding;
        }
    }

    // Our own reader takes the channels of layers, which the library refuses, and reads by blocks of scan lines.
    if (std::optional<cv::Mat> own = request.format == FIF_EXR ? readExr(file) : std::nullopt) {
        decoding.pixels = std::move(*own);
        decoding.read = !decoding.pixels.empty();
        return decoding;
    }
    if (std::optional<cv::Mat> own = readOwnLayout(file, request.format)) {
        decoding.pixels = std::move(*own);
        decoding.read = !decoding.pixels.empty();
        return decoding;
    }

    const Bitmap bitmap = g_loadFDib(forLibrary(), request.format, request.flags);
    if (!bitmap)
        return decoding;
    decoding.read = true;
    decoding.pixels = g_FDib2Ipl(bitmap.get());
    decoding.profile = profileOf(bitmap.get());
    decoding.hasExif = FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, bitmap.get()) > 0;
    return decoding;
}

} // namespace

Decoding decodeHere(const QByteArray& file, const DecodeRequest& request)
{
    Decoding decoding = decodeWhole(file, request);
    reduceForShowing(decoding, request.longSide);
    return decoding;
}

qint64 heldBytes(const DecodeRequest& request, std::optional<cv::Size> claimed)
{
    return budgetFor(request, claimed).held;
}

Decoding decodeContained(int descriptor, const DecodeRequest& request, std::optional<cv::Size> claimed,
                         const std::atomic<bool>* abort, Deadline deadline, Deadline* movedTo)
{
    Budget budget = budgetFor(request, claimed);
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline)
        return {};
    ProgressClock clock(std::min(deadline, now + std::chrono::seconds(budget.seconds)),
                        now + std::chrono::seconds(budget.longestSeconds));
    // The processor time, which the editor does not watch, is what the helper may take at the latest.
    budget.seconds = std::max(budget.seconds, budget.longestSeconds);

    const int mode = request.onlyMeasure ? kOnlyMeasure : request.measureFirst ? kMeasureFirst : kDecode;
    const Descriptor output = sharedMemory("decoded picture");
    const ProgressPage progress;
    if (descriptor < 0 || output.get() < 0 || progress.descriptor() < 0)
        return {};

    std::vector<std::string> arguments = toArguments(helperFor(request).toStdString(), {.format = int(request.format),
                                                                                        .flags = request.flags,
                                                                                        .longSide = request.longSide,
                                                                                        .fitSide = request.fitSide,
                                                                                        .mode = mode,
                                                                                        .seconds = budget.seconds,
                                                                                        .bytes = budget.bytes});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, descriptor, kFileDescriptor);
    posix_spawn_file_actions_adddup2(&actions, output.get(), kReplyDescriptor);
    posix_spawn_file_actions_adddup2(&actions, progress.descriptor(), kProgressDescriptor);
    pid_t helper = 0;
    std::vector<char*> environment = helperEnvironment(isDeveloped(request));
    const int spawned = posix_spawn(&helper, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    const Ending ending = waitFor(helper, clock, progress.steps(), abort);
    if (movedTo)
        *movedTo = std::max(deadline, clock.deadline());
    if (ending != Ending::Succeeded) {
        Decoding failed;
        failed.timedOut = ending == Ending::TimedOut;
        return failed;
    }
    return readReply(output.get()).value_or(Decoding());
}

} // namespace imaging::detail

namespace imaging {

namespace {

/// Overwrites bytes of the helper's own mapping of the file, of which only their pages are copied; false when they lie
/// outside it or cannot be written.
bool overwriteMapped(const detail::helper::Start& start, std::size_t at, const void* bytes, std::size_t count)
{
    if (at > start.length || count > start.length - at)
        return false;
    const auto pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto field = reinterpret_cast<std::uintptr_t>(start.file + at);
    void* const page = reinterpret_cast<void*>(field & ~(pageSize - 1));
    const std::size_t span = field + count - (field & ~(pageSize - 1));
    if (mprotect(page, span, PROT_READ | PROT_WRITE) != 0)
        return false;
    std::memcpy(reinterpret_cast<void*>(field), bytes, count);
    mprotect(page, span, PROT_READ);
    return true;
}

/// The profile of a TIFF file, read from the file, with its tag emptied in the helper's own mapping of it: libtiff
/// would hold two copies of it while it reads the tag, and the plug-in a third. Empty when the file has none, or one
/// too long to be sent, which is left where it is.
QByteArray takenTiffProfile(const detail::helper::Start& start)
{
    using namespace detail;
    const QByteArray file = QByteArray::fromRawData(start.file, qsizetype(start.length));
    const std::optional<qsizetype> countAt = tiffProfileCountAt(file);
    if (!countAt || *countAt + 8 > file.size())
        return {};
    const bool little = file.startsWith("II");
    const auto number = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(file.constData() + at)
                      : qFromBigEndian<quint32>(file.constData() + at);
    };
    const qsizetype length = number(*countAt), at = number(*countAt + 4);
    if (length > qsizetype(helper::kLongestProfile) || at > file.size() || length > file.size() - at)
        return {};
    QByteArray profile(length, Qt::Uninitialized);
    for (qsizetype done = 0; done < length;) {
        const ssize_t read =
            pread(helper::kFileDescriptor, profile.data() + done, std::size_t(length - done), at + done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return {};
        done += read;
    }
    // The tag's type and count are emptied, so that libtiff passes over it and the plug-in finds no profile to read.
    constexpr char kNone[6] = {};
    if (!overwriteMapped(start, std::size_t(*countAt - 2), kNone, sizeof kNone))
        return {};
    return profile;
}

/// The decoding library reads a RAW file's Orientation by its lowest bits, and would turn its picture, or the one that
/// it develops where the file has no preview, by a value that is none of the eight: each such value reads as 1.
void uprightInvalidOrientations(const detail::helper::Start& start)
{
    for (const auto& [place, bytes] : detail::RawDeveloper(start.file, start.length).uprightPatches())
        overwriteMapped(start, place, bytes.data(), bytes.size());
}

/// Writes the pixels to the reply a part at a time, each part progress.
bool writePixels(const cv::Mat& pixels)
{
    constexpr std::size_t kPart = std::size_t(64) << 20;
    const std::size_t length = pixels.total() * pixels.elemSize();
    for (std::size_t done = 0; done < length; done += kPart) {
        detail::helper::reportProgress(detail::helper::kWritingStage, done);
        if (!detail::helper::writeAll(detail::helper::kReplyDescriptor, pixels.data + done,
                                      std::min(kPart, length - done)))
            return false;
    }
    return true;
}

/// Writes what decodeHere() made of the file to the reply.
int decodeInHelper(const detail::helper::Start& start)
{
    using namespace detail;
    const helper::Arguments& arguments = start.arguments;
    const QByteArray file = QByteArray::fromRawData(start.file, qsizetype(start.length));

    std::vector<char> messages;
    setLibraryMessageHandler([&messages](const QString& name, const QString& message) {
        helper::addMessage(messages, int(FreeImage_GetFIFFromFormat(name.toLatin1().constData())),
                           message.toLocal8Bit().toStdString());
    });

    Decoding decoding;
    const QByteArray profile =
        arguments.format == FIF_TIFF && arguments.mode != helper::kOnlyMeasure ? takenTiffProfile(start) : QByteArray();
    if (arguments.format == FIF_RAW && arguments.mode != helper::kOnlyMeasure)
        uprightInvalidOrientations(start);
    const DecodeRequest request{.format = FREE_IMAGE_FORMAT(arguments.format),
                                .flags = arguments.flags,
                                .longSide = arguments.longSide,
                                .fitSide = arguments.fitSide,
                                .onlyMeasure = arguments.mode == helper::kOnlyMeasure};
    if (arguments.mode == helper::kMeasureFirst) {
        // The same reading of the header as a helper that only measures, in as much memory; the picture is
        // then decoded only within the budget of the size measured, as if that had been claimed.
        const Decoding measuring = decodeHere(file, {.format = request.format, .onlyMeasure = true});
        if (measuring.read && isPlausible(measuring.measured)) {
            helper::narrowLimits(arguments, qint64(measuring.measured.width) * measuring.measured.height);
            decoding = decodeHere(file, request);
        }
        decoding.measured = measuring.measured;
    } else {
        decoding = decodeHere(file, request);
    }
    setLibraryMessageHandler({});
    // As the plug-in gives it: only a profile that Qt can read.
    if (decoding.read && !profile.isEmpty())
        decoding.profile = QColorSpace::fromIccProfile(profile).isValid() ? profile : QByteArray();

    cv::Mat pixels = decoding.pixels;
    if (!pixels.empty() && !pixels.isContinuous())
        pixels = pixels.clone();
    helper::Reply reply;
    reply.read = decoding.read;
    reply.hasExif = decoding.hasExif;
    reply.type = pixels.type();
    reply.rows = pixels.rows;
    reply.cols = pixels.cols;
    reply.measuredWidth = decoding.measured.width;
    reply.measuredHeight = decoding.measured.height;
    reply.fullWidth = decoding.fullSize.width;
    reply.fullHeight = decoding.fullSize.height;
    reply.profileSize = quint32(std::min<qsizetype>(decoding.profile.size(), helper::kLongestProfile));
    reply.messagesSize = quint32(messages.size());
    const bool written = helper::writeAll(helper::kReplyDescriptor, &reply, sizeof(reply)) &&
                         helper::writeAll(helper::kReplyDescriptor, decoding.profile.constData(), reply.profileSize) &&
                         helper::writeAll(helper::kReplyDescriptor, messages.data(), messages.size()) &&
                         writePixels(pixels);
    return written ? 0 : helper::kRefused;
}

} // namespace

/// Reads the file from descriptor 3, the one that the editor opened and checked, and writes what decodeHere() made of
/// it to 4.
int runDecoderProcess(int argc, char** argv)
{
    return detail::helper::run(argc, argv, true, decodeInHelper);
}

} // namespace imaging
