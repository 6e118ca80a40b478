#include "imaging/codec/picture_file.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/contained.h"
#include "imaging/codec/detail/decode_budget.h"
#include "imaging/codec/detail/guarded_mapping.h"
#include "imaging/codec/detail/header.h"
#include "imaging/codec/detail/jpeg_reader.h"
#include "imaging/codec/detail/metadata.h"
#include "imaging/codec/samples.h"
#include "imaging/core/area_resize.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQueue>
#include <QScopeGuard>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace imaging {
namespace {

using namespace std::chrono_literals;

/// The files that may be opened; a file of more is no photo.
constexpr qint64 kLargestFile = qint64(4) << 30;

/// However many helpers one file's import takes, they have all ended after this, unless they still make progress.
constexpr auto kImportTime = std::chrono::seconds(10);

/// The longer side asked of a JPEG decoder, which reduces by powers of two; 0 for the full size.
int requestedJpegSide(const LoadOptions& options)
{
    constexpr int kLargestJpegRequest = 0x7FFF;
    return options.longSide > 0 && options.longSide <= kLargestJpegRequest ? options.longSide : 0;
}

detail::JpegDecoding jpegDecoding(const LoadOptions& options)
{
    return options.quick || options.fastJpeg ? detail::JpegDecoding::Fast : detail::JpegDecoding::Accurate;
}

int loadFlags(FREE_IMAGE_FORMAT format, const LoadOptions& options)
{
    switch (format) {
    case FIF_RAW: return options.quick ? RAW_PREVIEW : RAW_DEFAULT;
    case FIF_PCD: return options.quick ? PCD_BASEDIV16 : PCD_DEFAULT;
    // The library's default is its fast decoding; JPEG_ACCURATE asks for the decoder's own defaults.
    case FIF_JPEG:
        return (jpegDecoding(options) == detail::JpegDecoding::Fast ? JPEG_FAST : JPEG_ACCURATE) |
               requestedJpegSide(options) << 16;
    default: return 0;
    }
}

cv::Size orientedSize(cv::Size size, int orientation)
{
    return exchangesSides(orientation) ? cv::Size(size.height, size.width) : size;
}

bool isLandscape(cv::Size size)
{
    return size.width > size.height;
}

cv::Mat toneMapped(const cv::Mat& radiance)
{
    constexpr double kGamma = 2.2, kExposure = 0;
    const detail::Bitmap mapped(FreeImage_TmoDrago03(detail::toBitmap(radiance).get(), kGamma, kExposure));
    return mapped ? detail::g_FDib2Ipl(mapped.get()) : cv::Mat();
}

/// Brings decoded pixels to the depth and channels asked for.
cv::Mat reduced(cv::Mat pixels, const LoadOptions& options)
{
    if (pixels.depth() == CV_32F) {
        makeFinite(pixels);
        return options.eightBit ? toneMapped(pixels) : pixels;
    }

    if (pixels.type() == CV_16UC3 && options.eightBit)
        pixels = highBytes(pixels);
    else if (pixels.type() == CV_16UC1 || (pixels.type() == CV_16UC4 && options.eightBit))
        pixels = scaledToEightBits(pixels);

    if (pixels.channels() == 1)
        cv::cvtColor(pixels, pixels, cv::COLOR_GRAY2BGR);
    else if (pixels.channels() == 4 && !(options.keepAlpha && pixels.depth() == CV_8U))
        cv::cvtColor(pixels, pixels, cv::COLOR_BGRA2BGR);
    return pixels;
}

/// A file as it is on disk: which file it is, and how long and how recent.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

/// The last files whose helper was stopped when its time was up, as they were then. Another import of one, such as
/// the photo opened after its thumbnail was made, starts no helper; a file that has changed since is tried again.
class TimedOutFiles
{
public:
    static bool contain(const FileIdentity& file)
    {
        const std::scoped_lock lock(mutex());
        return std::ranges::find(files(), file) != files().end();
    }
    static void add(const FileIdentity& file)
    {
        constexpr std::size_t kMostKept = 64;
        const std::scoped_lock lock(mutex());
        if (files().size() == kMostKept)
            files().pop_front();
        files().push_back(file);
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::deque<FileIdentity>& files()
    {
        static std::deque<FileIdentity> files;
        return files;
    }
};

/// The files that a helper decodes now. A file is decoded by one helper at a time, so that a thumbnail and the photo
/// of one large file, asked for together, never take the memory of two decodings side by side.
class DecodingFiles
{
public:
    /// Waits until no helper decodes the file, or the import is cancelled; answers whether the file is now taken.
    static bool take(const FileIdentity& file, const std::atomic<bool>* abort)
    {
        constexpr auto kCheckEvery = 20ms;
        std::unique_lock lock(mutex());
        while (std::ranges::find(files(), file) != files().end()) {
            if (abort && *abort)
                return false;
            freed().wait_for(lock, kCheckEvery);
        }
        files().push_back(file);
        return true;
    }
    static void give(const FileIdentity& file)
    {
        {
            const std::scoped_lock lock(mutex());
            files().erase(std::ranges::find(files(), file));
        }
        freed().notify_all();
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& freed()
    {
        static std::condition_variable freed;
        return freed;
    }
    static std::vector<FileIdentity>& files()
    {
        static std::vector<FileIdentity> files;
        return files;
    }
};

/// The metadata of the photos last opened, as their files were then, by path: a picture made from one is saved with
/// the photo's own, whatever has become of the file since. Of many more, only which file each was, so that the
/// metadata of one opened earlier is read again only from that same file.
class KeptMetadata
{
public:
    static void keep(const QString& path, const FileIdentity& file, PhotoMetadata metadata)
    {
        constexpr std::size_t kMostKept = 64, kMostKnown = 1 << 16;
        const QString key = QFileInfo(path).absoluteFilePath();
        const std::scoped_lock lock(mutex());
        std::erase_if(photos(), [&key](const auto& photo) { return photo.first == key; });
        if (photos().size() == kMostKept)
            photos().pop_front();
        photos().emplace_back(key, std::move(metadata));
        if (!known().contains(key)) {
            if (known().size() == kMostKnown)
                known().remove(order().dequeue());
            order().enqueue(key);
        }
        known().insert(key, file);
    }
    static std::optional<PhotoMetadata> of(const QString& path)
    {
        const QString key = QFileInfo(path).absoluteFilePath();
        const std::scoped_lock lock(mutex());
        const auto kept = std::ranges::find(photos(), key, &std::pair<QString, PhotoMetadata>::first);
        return kept == photos().end() ? std::nullopt : std::optional(kept->second);
    }
    /// Which file it was when its metadata was kept; none for a path of which none was kept.
    static std::optional<FileIdentity> fileOf(const QString& path)
    {
        const QString key = QFileInfo(path).absoluteFilePath();
        const std::scoped_lock lock(mutex());
        const auto file = known().constFind(key);
        return file == known().cend() ? std::nullopt : std::optional(*file);
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::deque<std::pair<QString, PhotoMetadata>>& photos()
    {
        static std::deque<std::pair<QString, PhotoMetadata>> photos;
        return photos;
    }
    static QHash<QString, FileIdentity>& known()
    {
        static QHash<QString, FileIdentity> known;
        return known;
    }
    static QQueue<QString>& order()
    {
        static QQueue<QString> order;
        return order;
    }
};

} // namespace

/// The file as it was opened: its descriptor, which the helpers are given in place of its name, and its bytes mapped,
/// which cost memory only for what is read of them.
struct PictureFile::Opened {
    int descriptor = -1;
    std::optional<detail::GuardedMapping> mapping;
    FileIdentity identity;

    explicit Opened(const QString& path)
    {
        // Kept above the descriptors that a helper is given, which it would otherwise not inherit.
        constexpr int kLowest = 10;
        const int opened = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (opened < 0)
            return;
        descriptor = fcntl(opened, F_DUPFD_CLOEXEC, kLowest);
        close(opened);
        // A pipe or a device might never end.
        struct stat status {
        };
        if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
            status.st_size > kLargestFile)
            return;
        mapping.emplace(descriptor, std::size_t(status.st_size));
        identity = {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }
    ~Opened()
    {
        mapping.reset();
        if (descriptor >= 0)
            close(descriptor);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    QByteArray bytes() const
    {
        return mapping && mapping->size() > 0 ? QByteArray::fromRawData(mapping->data(), qsizetype(mapping->size()))
                                              : QByteArray();
    }

    /// Whether all that was read is still the file: another program may have shortened it meanwhile, so that the
    /// mapping read zeros, or a helper less than our own readers checked.
    bool isIntact() const
    {
        struct stat status {
        };
        return mapping && !mapping->isDamaged() && fstat(descriptor, &status) == 0 && status.st_size == identity.size;
    }
};

/// A picture as its decoder gives it.
struct PictureFile::Decoded {
    cv::Mat pixels;
    cv::Size size; ///< before any reduction by the decoder
    QByteArray profile;
    int orientation = 1;
    bool hasExif = false;
    bool needsToneMapping = false;
};

PictureFile::PictureFile(const QString& path, const std::atomic<bool>* abort)
    : m_abort(abort), m_opened(std::make_unique<Opened>(path)), m_bytes(m_opened->bytes()), m_path(path),
      m_format(isOpen() ? detail::identify(m_bytes, path) : FIF_UNKNOWN),
      m_deadline(std::chrono::steady_clock::now() + (TimedOutFiles::contain(m_opened->identity) ? 0s : kImportTime))
{
    // The library's checks of the formats, some of which read a file to its end, would otherwise leave all of it held.
    if (m_opened->mapping)
        m_opened->mapping->forgetPages();
}

detail::Decoding PictureFile::decodeContained(const detail::DecodeRequest& request,
                                              std::optional<cv::Size> claimed) const
{
    if (m_opened->descriptor < 0)
        return {};
    // A RAW file's small preview is read beside its development on purpose, to be ready for the first look.
    const bool alone = !isRaw();
    const auto waiting = std::chrono::steady_clock::now();
    if (alone && !DecodingFiles::take(m_opened->identity, m_abort))
        return {};
    const auto taken = qScopeGuard([this, alone] {
        if (alone)
            DecodingFiles::give(m_opened->identity);
    });
    const detail::BudgetShare share(detail::DecodeBudget::shared(), detail::heldBytes(request, claimed), m_abort);
    if (!share.isTaken())
        return {};
    // The time spent waiting for another decoding of the file, or for the memory that the others hold, is not this
    // import's, whose helper then has all of its.
    if (TimedOutFiles::contain(m_opened->identity))
        m_deadline = std::min(m_deadline, waiting);
    else
        m_deadline += std::chrono::steady_clock::now() - waiting;
    // What the helper's progress earned is the import's, for any helper after it.
    detail::Decoding decoding =
        detail::decodeContained(m_opened->descriptor, request, claimed, m_abort, m_deadline, &m_deadline);
    // A file that kept one helper busy for all its time without progress would keep the next one so too.
    if (decoding.timedOut) {
        m_deadline = std::chrono::steady_clock::now();
        TimedOutFiles::add(m_opened->identity);
    }
    return decoding;
}

PictureFile::~PictureFile() = default;

bool PictureFile::isRaw() const
{
    return m_format == FIF_RAW;
}

bool PictureFile::loadsUpright() const
{
    return m_format == FIF_JPEG || isRaw();
}

cv::Size PictureFile::rawSize() const
{
    return isRaw() ? orientedSize(measuredSize(), metadata().orientation()) : cv::Size();
}

std::optional<PictureOutline> PictureFile::outline() const
{
    const auto format = FREE_IMAGE_FORMAT(m_format);
    if (!isOpen() || isRaw())
        return std::nullopt;
    const std::optional<cv::Size> claimed = detail::claimedSize(m_bytes, format, m_abort);
    if (!claimed || !detail::isPlausible(*claimed))
        return std::nullopt;
    return PictureOutline{.size = *claimed, .depth = detail::deepestSamples(m_bytes, format)};
}

LoadedPicture PictureFile::load(const LoadOptions& options) const
{
    try {
        LoadedPicture picture = finish(decode(options), options);
        return m_opened->isIntact() ? picture : LoadedPicture();
    } catch (const std::exception&) { // out of memory
        return {};
    }
}

cv::Mat PictureFile::embeddedPreview() const
{
    // Finding no preview, the library would develop the whole sensor only for the result to be thrown away.
    if (!isRaw() || !metadata().mayHoldPreview())
        return {};
    try {
        const LoadOptions options{.quick = true, .eightBit = true};
        Decoded decoded = decode(options);

        // Finding no preview, the library develops the sensor data instead, which gives the full size and no EXIF.
        if (!decoded.hasExif && decoded.size.area() == rawSize().area())
            return {};
        const cv::Mat preview = finish(std::move(decoded), options).pixels;
        return m_opened->isIntact() ? preview : cv::Mat();
    } catch (const std::exception&) {
        return {};
    }
}

void PictureFile::readExifSummary(IPE::_ExifInfo& summary) const
{
    metadata().summarise(summary);
}

const detail::Metadata& PictureFile::metadata() const
{
    if (!m_metadata) {
        m_metadata = std::make_unique<detail::Metadata>(m_bytes, m_opened->descriptor);
        // What was read of a file shortened meanwhile is partly zeros, and counts as absent.
        if (!m_opened->isIntact())
            m_metadata = std::make_unique<detail::Metadata>(QByteArray());
    }
    return *m_metadata;
}

std::shared_ptr<const detail::Metadata> PictureFile::takeMetadata() &&
{
    metadata();
    return std::move(m_metadata);
}

void PictureFile::keepMetadata() const
{
    metadata();
    KeptMetadata::keep(m_path, m_opened->identity, {m_metadata, loadsUpright()});
}

PhotoMetadata photoMetadataOf(const QString& path)
{
    if (std::optional<PhotoMetadata> kept = KeptMetadata::of(path))
        return *std::move(kept);
    PictureFile source(path);
    // Another file in the place of the photo, or the photo changed since, would give metadata that is not its own.
    if (const std::optional<FileIdentity> opened = KeptMetadata::fileOf(path);
        opened && !(source.isOpen() && *opened == source.m_opened->identity))
        return {std::make_shared<const detail::Metadata>(QByteArray()), false};
    const bool upright = source.loadsUpright();
    return {std::move(source).takeMetadata(), upright};
}

PictureFile::Decoded PictureFile::decode(const LoadOptions& options) const
{
    const auto format = FREE_IMAGE_FORMAT(m_format);
    const QByteArray& bytes = m_bytes;

    // Our own reading of the header comes first: the libraries believe theirs, and loop or allocate without end.
    // Only the library reads the header of a RAW file, so its helper measures that before it decodes.
    const bool measureFirst = format == FIF_RAW && !m_measured;
    std::optional<cv::Size> claimed = detail::claimedSize(bytes, format, m_abort);
    if (format == FIF_RAW)
        claimed = m_measured;
    if ((claimed && !detail::isPlausible(*claimed)) || !detail::holdsClaimedPicture(bytes, format, claimed) ||
        (m_abort && *m_abort))
        return {};

    // A sequential JPEG is read as it streams in, by our own reader, on the fast path of every import.
    Decoded decoded;
    if (format == FIF_JPEG && detail::isSequentialJpeg(bytes)) {
        if (std::optional<detail::JpegPicture> read =
                detail::readJpeg(bytes, requestedJpegSide(options), jpegDecoding(options), m_abort)) {
            if (read->pixels.empty())
                return {};
            decoded.pixels = std::move(read->pixels);
            decoded.size = *claimed;
            decoded.profile = std::move(read->profile);
            decoded.orientation = metadata().orientation();
            return decoded;
        }
    }

    // The library never finds the profile of a PNG, and would apply the file's gamma on top of it.
    int flags = loadFlags(format, options);
    if (format == FIF_PNG && options.convertProfile) {
        decoded.profile = metadata().profile();
        if (!decoded.profile.isEmpty())
            flags |= PNG_IGNOREGAMMA;
    }

    detail::Decoding decoding = decodeContained({.format = format,
                                                 .flags = flags,
                                                 .longSide = requestedJpegSide(options),
                                                 .fitSide = options.fitSide,
                                                 .measureFirst = measureFirst},
                                                claimed);
    if (measureFirst) {
        // A helper that failed may have measured nothing, which is not kept, so that a later query asks again.
        if (!decoding.measured.empty() && m_opened->isIntact())
            m_measured = decoding.measured;
        claimed = decoding.measured;
        if (!detail::isPlausible(*claimed))
            return {};
    }
    if (!decoding.read)
        return {};
    decoded.pixels = std::move(decoding.pixels);
    decoded.needsToneMapping = decoded.pixels.empty();
    decoded.size = format == FIF_JPEG                                                     ? *claimed
                   : !decoding.fullSize.empty() && detail::isPlausible(decoding.fullSize) ? decoding.fullSize
                                                                                          : decoded.pixels.size();
    decoded.hasExif = decoding.hasExif;

    // The profile in a RAW file is the sensor's, and no longer holds once that is developed.
    if (decoded.profile.isEmpty() && (format != FIF_RAW || options.quick))
        decoded.profile = std::move(decoding.profile);

    if (format == FIF_JPEG) {
        decoded.orientation = metadata().orientation();
    } else if (format == FIF_RAW && options.quick) {
        // The library turns most previews, but not all.
        const int orientation = metadata().orientation();
        if (exchangesSides(orientation) && isLandscape(decoded.size) && claimed && isLandscape(*claimed))
            decoded.orientation = orientation;
    }
    return decoded;
}

cv::Size PictureFile::measuredSize() const
{
    if (m_measured)
        return *m_measured;
    const cv::Size measured =
        decodeContained({.format = FREE_IMAGE_FORMAT(m_format), .onlyMeasure = true}, std::nullopt).measured;
    if (measured.empty() || !m_opened->isIntact())
        return {};
    m_measured = measured;
    return measured;
}

LoadedPicture PictureFile::finish(Decoded decoded, const LoadOptions& options) const
{
    LoadedPicture picture;
    picture.needsToneMapping = decoded.needsToneMapping;
    if (decoded.pixels.empty() || (m_abort && *m_abort))
        return picture;

    if (!decoded.profile.isEmpty() && !isSoundProfile(decoded.profile)) {
        qInfo("The colour profile of a picture is damaged or too large; its colours are taken as sRGB");
        decoded.profile.clear();
    }
    const bool profileApplies = decoded.pixels.depth() != CV_32F && decoded.pixels.channels() > 1;
    cv::Mat pixels = reduced(std::move(decoded.pixels), options);
    if (options.convertProfile && profileApplies && pixels.channels() == 3 && !decoded.profile.isEmpty()) {
        const QByteArray srgb = readProfile(ColourSpace::Srgb);
        // A picture that nothing else holds is converted where it lies, so that a photo is never held twice.
        const bool isHeldAlone = pixels.u && pixels.u->refcount == 1;
        // Most photos come in sRGB, in a profile other than ours: converting them would change no more than rounding.
        if (decoded.profile == srgb ||
            (pixels.depth() == CV_8U && holdsSameColours(decoded.profile, srgb, options.intent))) {
            picture.converted = true;
        } else if (isHeldAlone) {
            picture.converted = convertColoursInPlace(pixels, decoded.profile, srgb, options.intent);
        } else {
            const cv::Mat converted = convertColours(pixels, decoded.profile, srgb, pixels.depth(), options.intent);
            picture.converted = !converted.empty();
            if (picture.converted)
                pixels = converted;
        }
    }
    picture.pixels = upright(pixels, decoded.orientation);
    picture.size = orientedSize(decoded.size, decoded.orientation);
    return picture;
}

/// The rows of a band that a file is cut into for a reading. A band is decoded with a row of blocks of each neighbour,
/// which a larger band spares the time of, but a reading holds a few bands of each of its threads.
constexpr int kDeferredBandRows = 128;

/// The picture of a JPEG file cut into bands, each decoded as it is asked for, with the conversion of its colours that
/// finish() would make of the whole.
class PictureFile::Deferred : public DeferredPicture, public std::enable_shared_from_this<PictureFile::Deferred>
{
public:
    using Bands = std::shared_ptr<detail::JpegBandFiles>;

    /// `bands` were cut from the file; the first save reads them, and lets each go once it is decoded.
    Deferred(std::shared_ptr<const PictureFile> file, const LoadOptions& options, Bands bands, QByteArray convertedFrom)
        : m_file(std::move(file)), m_options(options), m_size(bands->size), m_bands(std::move(bands)),
          m_convertedFrom(std::move(convertedFrom))
    {
    }

    cv::Size size() const override { return m_size; }
    int type() const override { return CV_8UC3; }
    cv::Mat decode() const override { return m_file->load(m_options).pixels; }
    BandedPicture readBands() const override;

    /// Decodes the bands of the file a few ahead of the one asked for, on threads of its own, which use their buffers
    /// again: memory stays with the few threads that had it.
    class Reading
    {
    public:
        /// With `consumes`, a band's file is let go once the band has been read and left behind.
        Reading(std::shared_ptr<const Deferred> picture, Bands bands, bool consumes, int threads, int ahead)
            : m_picture(std::move(picture)), m_bands(std::move(bands)), m_consumes(consumes), m_threadCount(threads),
              m_ahead(ahead)
        {
        }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        ~Reading()
        {
            {
                const std::scoped_lock lock(m_mutex);
                m_stopping = true;
            }
            m_changed.notify_all();
            for (std::thread& thread : m_threads)
                thread.join();
        }

        int count() const { return int(m_bands->bands.size()); }

        /// The rows of band `index`; empty when they cannot be decoded. A band stays at hand until all of its rows
        /// and those of the bands before it have been handed out, and one band more, for the threads of a writer ask
        /// for rows nearly in order, and for the last few of a band again.
        cv::Mat take(int index)
        {
            std::unique_lock lock(m_mutex);
            if (m_threads.empty())
                for (int thread = 0; thread < m_threadCount; ++thread)
                    m_threads.emplace_back([this] { decodeAhead(); });
            if (!m_done.contains(index) && !m_decoding.contains(index)) {
                if (index < m_next)
                    return decodeAgain(index, lock);
                m_next = index;
            }
            m_wanted = std::max(m_wanted, index + m_ahead);
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_done.contains(index); });
            const cv::Mat rows = m_done.at(index);
            while (!m_done.empty() && m_done.begin()->first < m_firstUnfinished - 1) {
                const auto oldest = m_done.begin();
                if (m_consumes)
                    m_bands->bands[std::size_t(oldest->first)].file = QByteArray();
                cv::Mat done = std::move(oldest->second);
                m_done.erase(oldest);
                if (done.u && done.u->refcount == 1)
                    m_spare.push_back(std::move(done));
            }
            m_changed.notify_all();
            return rows;
        }

        /// Notes that `rows` rows of band `index` were handed out.
        void handedOut(int index, int rows)
        {
            const std::scoped_lock lock(m_mutex);
            if (m_handedOut.empty())
                m_handedOut.resize(std::size_t(count()), 0);
            m_handedOut[std::size_t(index)] += rows;
            while (m_firstUnfinished < count() &&
                   m_handedOut[std::size_t(m_firstUnfinished)] >= m_bands->bands[std::size_t(m_firstUnfinished)].rows)
                ++m_firstUnfinished;
        }

        /// The rows from `top` on where they lie in one band, without a copy; empty elsewhere.
        cv::Mat view(int top, int rows)
        {
            const std::vector<detail::JpegBand>& bands = m_bands->bands;
            if (top < 0 || rows <= 0 || top + rows > m_bands->size.height)
                return {};
            const auto found = std::ranges::upper_bound(bands, top, {}, &detail::JpegBand::firstRow);
            const int index = int(found - bands.begin()) - 1;
            const detail::JpegBand& band = bands[std::size_t(index)];
            if (top + rows > band.firstRow + band.rows)
                return {};
            if (m_held != index) {
                m_rows = take(index);
                m_held = m_rows.empty() ? -1 : index;
            }
            if (m_held != index)
                return {};
            handedOut(index, rows);
            return m_rows.rowRange(top - band.firstRow, top - band.firstRow + rows);
        }

        /// Fills `band` with the rows from `top` on.
        bool make(int top, cv::Mat& band)
        {
            const std::vector<detail::JpegBand>& bands = m_bands->bands;
            if (top < 0 || top + band.rows > m_bands->size.height)
                return false;
            for (int y = 0; y < band.rows;) {
                const int row = top + y;
                if (m_held < 0 || row < bands[std::size_t(m_held)].firstRow ||
                    row >= bands[std::size_t(m_held)].firstRow + bands[std::size_t(m_held)].rows) {
                    const auto next = std::ranges::upper_bound(bands, row, {}, &detail::JpegBand::firstRow);
                    m_held = int(next - bands.begin()) - 1;
                    if (m_held < 0)
                        return false;
                    m_rows = take(m_held);
                    if (m_rows.empty()) {
                        m_held = -1;
                        return false;
                    }
                }
                const detail::JpegBand& held = bands[std::size_t(m_held)];
                const int count = std::min(band.rows - y, held.firstRow + held.rows - row);
                m_rows.rowRange(row - held.firstRow, row - held.firstRow + count).copyTo(band.rowRange(y, y + count));
                handedOut(m_held, count);
                y += count;
            }
            return true;
        }

    private:
        /// A band asked for again once it was left behind, from the file cut anew if its own part was let go.
        cv::Mat decodeAgain(int index, std::unique_lock<std::mutex>& lock)
        {
            if (m_bands->bands[std::size_t(index)].file.isEmpty()) {
                if (!m_again)
                    m_again = m_picture->m_file->cutDeferred();
                if (!m_again || m_again->bands.size() != m_bands->bands.size())
                    return {};
            }
            const Bands bands = m_bands->bands[std::size_t(index)].file.isEmpty() ? m_again : m_bands;
            lock.unlock();
            return m_picture->decodeBand(*bands, index, cv::Mat());
        }

        void decodeAhead()
        {
            std::unique_lock lock(m_mutex);
            while (true) {
                m_changed.wait(lock, [&] { return m_stopping || (m_next <= m_wanted && m_next < count()); });
                if (m_stopping)
                    return;
                const int index = m_next++;
                m_decoding.insert(index);
                cv::Mat buffer;
                if (!m_spare.empty()) {
                    buffer = std::move(m_spare.back());
                    m_spare.pop_back();
                }
                lock.unlock();
                cv::Mat rows;
                try {
                    rows = m_picture->decodeBand(*m_bands, index, std::move(buffer));
                } catch (const std::exception&) { // out of memory
                }
                lock.lock();
                m_decoding.erase(index);
                m_done[index] = std::move(rows);
                m_changed.notify_all();
            }
        }

        std::shared_ptr<const Deferred> m_picture;
        Bands m_bands;
        bool m_consumes;
        int m_threadCount;
        int m_ahead;
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<std::thread> m_threads;
        bool m_stopping = false;
        int m_next = 0;   ///< the next band to decode
        int m_wanted = 0; ///< the last band to decode for now
        std::set<int> m_decoding;
        std::map<int, cv::Mat> m_done;
        std::vector<int> m_handedOut; ///< rows of each band
        int m_firstUnfinished = 0;    ///< the first band not all of whose rows were handed out
        Bands m_again;                ///< the file cut anew, for a band asked for after its part was let go
        std::vector<cv::Mat> m_spare;
        int m_held = -1;
        cv::Mat m_rows;
    };

    /// The bands cut at the import, which are handed over once, or else the file cut again; null when that fails.
    Bands takeBands() const
    {
        const std::scoped_lock lock(m_taking);
        if (m_bands)
            return std::exchange(m_bands, nullptr);
        return m_file->cutDeferred();
    }

private:
    /// Into `buffer` where that is large enough.
    cv::Mat decodeBand(const detail::JpegBandFiles& bands, int index, cv::Mat buffer) const
    {
        cv::Mat rows = detail::decodeJpegBand(bands, index, std::move(buffer));
        if (!rows.empty() && !m_convertedFrom.isEmpty())
            convertColoursInPlace(rows, m_convertedFrom, readProfile(ColourSpace::Srgb), m_options.intent);
        return m_file->m_opened->isIntact() ? rows : cv::Mat();
    }

    std::shared_ptr<const PictureFile> m_file;
    LoadOptions m_options;
    cv::Size m_size;
    mutable std::mutex m_taking;
    mutable Bands m_bands;
    QByteArray m_convertedFrom; ///< the profile that the pixels are converted from, if any
};

std::shared_ptr<detail::JpegBandFiles> PictureFile::cutDeferred() const
{
    // The bytes of the file are read once, and need not be held after that.
    std::optional<detail::JpegBandFiles> bands = detail::cutJpeg(m_bytes, kDeferredBandRows, m_abort, [this] {
        if (m_opened->mapping)
            m_opened->mapping->forgetPages();
    });
    if (!bands || bands->size != detail::claimedSize(m_bytes, FIF_JPEG, m_abort))
        return nullptr;
    return std::make_shared<detail::JpegBandFiles>(std::move(*bands));
}

BandedPicture PictureFile::Deferred::readBands() const
{
    // The bands are taken when the first rows are asked for, so that a reading that is never made takes none.
    struct State {
        std::shared_ptr<const Deferred> picture;
        std::unique_ptr<Reading> reading;
        bool failed = false;
    };
    auto state = std::make_shared<State>(State{.picture = shared_from_this(), .reading = nullptr});
    const auto reading = [state]() -> Reading* {
        // The writer's threads encode meanwhile.
        constexpr int kThreads = 4, kAhead = 2;
        if (!state->reading && !state->failed) {
            if (Bands bands = state->picture->takeBands())
                state->reading = std::make_unique<Reading>(state->picture, std::move(bands), true, kThreads, kAhead);
            state->failed = !state->reading;
        }
        return state->reading.get();
    };
    return {.size = size(),
            .type = CV_8UC3,
            .make =
                [reading, width = size().width](int top, cv::Mat& band) {
                    try {
                        Reading* read = reading();
                        return read && band.type() == CV_8UC3 && band.cols == width && read->make(top, band);
                    } catch (const std::exception&) { // out of memory
                        return false;
                    }
                },
            .view =
                [reading](int top, int rows) {
                    try {
                        Reading* read = reading();
                        return read ? read->view(top, rows) : cv::Mat();
                    } catch (const std::exception&) { // out of memory
                        return cv::Mat();
                    }
                }};
}

std::optional<DeferredLoad> PictureFile::loadDeferred(const std::shared_ptr<const PictureFile>& file,
                                                      const LoadOptions& options,
                                                      const std::function<cv::Size(cv::Size)>& reducedSize)
{
    try {
        if (!file || file->m_format != FIF_JPEG || options.quick || options.fastJpeg || options.longSide > 0 ||
            !detail::isSequentialJpeg(file->m_bytes) || file->metadata().orientation() > 1 ||
            (file->m_abort && *file->m_abort))
            return std::nullopt;
        const std::optional<cv::Size> claimed = detail::claimedSize(file->m_bytes, FIF_JPEG, file->m_abort);
        if (!claimed || !detail::isPlausible(*claimed) ||
            !detail::holdsClaimedPicture(file->m_bytes, FIF_JPEG, claimed))
            return std::nullopt;
        const std::shared_ptr<detail::JpegBandFiles> bands = file->cutDeferred();
        if (!bands || bands->size != *claimed)
            return std::nullopt;
        std::optional<AreaReduction> reduction = AreaReduction::of(bands->size, reducedSize(bands->size));
        if (!reduction)
            return std::nullopt;

        // As finish() converts the colours.
        QByteArray convertedFrom;
        if (options.convertProfile && !bands->profile.isEmpty() && !isSoundProfile(bands->profile)) {
            qInfo("The colour profile of a picture is damaged or too large; its colours are taken as sRGB");
        } else if (options.convertProfile && !bands->profile.isEmpty()) {
            const QByteArray srgb = readProfile(ColourSpace::Srgb);
            if (bands->profile != srgb && !holdsSameColours(bands->profile, srgb, options.intent))
                convertedFrom = bands->profile;
        }
        auto picture = std::make_shared<const Deferred>(file, options, bands, std::move(convertedFrom));
        // The reduction takes the rest of the cores.
        constexpr int kMostThreads = 8;
        const int threads = std::clamp(cv::getNumThreads() - 2, 2, kMostThreads);
        std::optional<Deferred::Reading> reading(std::in_place, picture, bands, false, threads, threads + 2);
        for (int index = 0; index < reading->count(); ++index) {
            const cv::Mat rows = reading->take(index);
            if (rows.empty())
                return std::nullopt;
            reading->handedOut(index, rows.rows);
            reduction->add(rows);
        }
        reading.reset();
        if (!file->m_opened->isIntact())
            return std::nullopt;
        return DeferredLoad{.picture = std::move(picture), .reduced = reduction->result()};
    } catch (const std::exception&) { // out of memory
        return std::nullopt;
    }
}

cv::Size fittedToScreen(cv::Size size, int limit)
{
    if (limit <= 0 || std::max(size.width, size.height) < limit)
        return size;
    const auto atLeastOne = [](int width, int height) { return cv::Size(std::max(width, 1), std::max(height, 1)); };
    if (size.width > size.height)
        return atLeastOne(limit, int(limit * (size.height / (size.width + 0.5))));
    return atLeastOne(int(limit * (size.width / (size.height + 0.5))), limit);
}

bool hasRawSuffix(const QString& path)
{
    return detail::formatOfName(path) == FIF_RAW;
}

cv::Mat loadPhoto(const QString& path)
{
    const PictureFile file(path);
    return file.load({.quick = file.isRaw(), .eightBit = true}).pixels;
}

cv::Mat loadTexture(const QString& path)
{
    return PictureFile(path)
        .load({.fastJpeg = true, .eightBit = true, .keepAlpha = true, .convertProfile = false})
        .pixels;
}

} // namespace imaging
