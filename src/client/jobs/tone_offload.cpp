/*
 * Hands one tone-mapping request to a local server process and collects its answer. After
 * connecting, run writes the pixels to cache files, sends a length-prefixed block that describes
 * them, and reads replies until the result arrives, the wait fails or the caller cancels. The
 * source pictures may be swapped for tiny placeholders meanwhile and are read back from the cache
 * when run returns. The result picture comes through shared memory or a file, and new radiance is
 * stored in the merged entity.
 */
#include "client/jobs/tone_offload.h"

#include "platform/atomic_write.h"
#include "platform/paths.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSharedMemory>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace IPE {
namespace {

using namespace std::chrono_literals;

constexpr char kServerName[] = "ipe_server";
constexpr char kSegmentKey[] = "ipe_share_server1";
// Plain file names, odd as they look: the server knows them so.
constexpr char kSourceFile[] = "c:\\hdrsource.cache";
constexpr char kMergeFile[] = "c:\\hdrmerge.cache";
constexpr char kResultFile[] = "c:\\tomresult.cache";

// Writer and reader must use the same version, because QDataStream's encoding depends on it. In
// this one floating-point numbers travel as 64-bit doubles by default.
constexpr auto kStreamVersion = QDataStream::Qt_4_6;
constexpr int kConnectMilliseconds = 1000;
constexpr int kPollMilliseconds = 50;
constexpr auto kLongestSilence = 60s;
// One mebibyte is ample for a reply, which holds text and numbers while the pixels travel
// elsewhere.
constexpr qint32 kLargestReply = 1 << 20;
constexpr qint64 kSizeBytes = sizeof(qint32);

QString cachePath(const char* name)
{
    return platform::cacheDir() + '/' + name;
}

qint64 paddedRowBytes(int width, std::size_t pixelBytes)
{
    // Rounds up to a multiple of four: 5 pixels of 3 bytes make 15, padded to 16.
    return qint64(cv::alignSize(width * pixelBytes, 4));
}

qint64 bufferBytes(const cv::Mat& picture)
{
    return paddedRowBytes(picture.cols, picture.elemSize()) * picture.rows;
}

bool writePictures(const char* name, const std::vector<cv::Mat>& pictures)
{
    return platform::writeFileAtomically(cachePath(name), [&pictures](QIODevice& file) {
        for (const cv::Mat& picture : pictures) {
            // Rows are written one by one, since a matrix may have gaps between its rows in memory
            // that differ from the padding in the file.
            const auto rowBytes = qint64(picture.cols * picture.elemSize());
            const QByteArray padding(paddedRowBytes(picture.cols, picture.elemSize()) - rowBytes, '\0');
            for (int y = 0; y < picture.rows; ++y) {
                if (file.write(picture.ptr<char>(y), rowBytes) != rowBytes || file.write(padding) != padding.size())
                    return false;
            }
        }
        return true;
    });
}

/// Reads back what writePictures wrote of `count` pictures of that size and type.
std::optional<std::vector<cv::Mat>> readPictures(const char* name, cv::Size size, int type, int count)
{
    QFile file(cachePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<cv::Mat> pictures;
    for (int index = 0; index < count; ++index) {
        // Allocates the picture at once, so that each row can be read straight into place. A file
        // that ends early, even within the padding, gives no pictures at all.
        cv::Mat& picture = pictures.emplace_back(size, type);
        const auto rowBytes = qint64(picture.cols * picture.elemSize());
        const qint64 padding = paddedRowBytes(picture.cols, picture.elemSize()) - rowBytes;
        for (int y = 0; y < picture.rows; ++y) {
            if (file.read(picture.ptr<char>(y), rowBytes) != rowBytes || file.skip(padding) != padding)
                return std::nullopt;
        }
    }
    return pictures;
}

bool readInto(QFile& file, cv::Mat& picture)
{
    // Reads in one go, so the matrix must be continuous, as a newly created one is. Rows of 32-bit
    // floats need no padding, being multiples of four bytes already.
    const auto bytes = qint64(picture.total() * picture.elemSize());
    return file.read(picture.ptr<char>(), bytes) == bytes;
}

void describe(QDataStream& stream, const CImageEntity& entity)
{
    // The byte count includes row padding: a picture of 10 x 2 pixels with 3 bytes each is
    // described as 64 bytes, 10 columns and 2 rows.
    const cv::Mat picture = entity.getImage();
    stream << qint32(bufferBytes(picture)) << qint32(picture.cols) << qint32(picture.rows)
           << qint32(picture.empty() ? 0 : entity.getDepth()) << qint32(entity.getImageCount());
}

bool isSameUser(const QLocalSocket& socket)
{
    // The kernel supplies these credentials, so the user id does not depend on anything the peer
    // sends.
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == geteuid();
}

} // namespace

ToneOffload::ToneOffload(const ToneRequest& request, CImageEntity& source, CImageEntity& merged, CLog& log)
    : m_request(request), m_source(source), m_merged(merged), m_log(log)
{
}

ToneOffload::~ToneOffload()
{
    // A run that ended before writing leaves the files alone, as they may belong to another one.
    if (!m_ownsCacheFiles)
        return;
    for (const char* name : {kSourceFile, kMergeFile, kResultFile})
        QFile::remove(cachePath(name));
}

cv::Mat ToneOffload::run(const std::function<bool()>& isCancelled)
{
    // Byte counts travel as 32-bit numbers, so a larger picture is refused before anything is
    // connected or written.
    if (bufferBytes(m_source.getImage()) > std::numeric_limits<qint32>::max() || !connectToServer())
        return {};
    m_log.logMessage("1", ELogMessageLevel::Routine, channel::kToneMapping);
    if (!writeCacheFiles())
        return {};
    // Built before the sources are set aside; otherwise it would describe the 1 x 1 placeholders
    // instead of the real pictures.
    const QByteArray request = requestBlock();
    setSourcesAside();
    // Runs on every way out from here, after the return value has been made, so the cache file is
    // read back before the destructor removes it.
    const auto restore = qScopeGuard([this] { takeSourcesBack(); });
    m_socket.write(request);
    m_socket.flush();
    m_log.logMessage("send to server \"tmo\"");

    // Log messages and unknown commands keep the loop going; only a result or a missing block ends
    // it.
    while (const std::optional<QByteArray> block = nextReply(isCancelled)) {
        QDataStream reply(*block);
        reply.setVersion(kStreamVersion);
        QString command;
        qint32 unused = 0;
        // The second field has to be read although it is not used, or the fields after it would be
        // taken from the wrong place.
        reply >> command >> unused;
        if (command == "update_tom_result")
            return readResult(reply);
        if (command == "pipeline_info") {
            QString text;
            qint32 level = 0, channel = 0;
            reply >> text >> level >> channel;
            // Clamped before the conversion to the enumeration: a level of 0 becomes 1, and 7
            // becomes 3.
            m_log.logMessage(text, ELogMessageLevel(std::clamp(level, 1, 3)), channel);
        } else {
            m_log.logMessage(QString("(TMO Client)receive unsupported command! cmd=%1").arg(command),
                             ELogMessageLevel::Error);
        }
    }
    return {};
}

bool ToneOffload::connectToServer()
{
    m_socket.connectToServer(kServerName);
    if (!m_socket.waitForConnected(kConnectMilliseconds))
        logSocketError();
    if (m_socket.state() != QLocalSocket::ConnectedState || !isSameUser(m_socket)) {
        m_log.logMessage("Can not connect to ipe server, please start it first.", ELogMessageLevel::Error);
        return false;
    }
    m_log.logMessage("Connect ipe server successfully!");
    return true;
}

bool ToneOffload::writeCacheFiles()
{
    // Set before the first file is touched, so that the destructor also clears up after a write
    // that fails halfway.
    m_ownsCacheFiles = true;
    // What a crashed run left must not pass for this one's answer.
    QFile::remove(cachePath(kMergeFile));
    QFile::remove(cachePath(kResultFile));
    // The merge file holds the colour values followed by the luminance, the order in which
    // readRadiance expects them too.
    return writePictures(kSourceFile, m_source.getImages()) &&
           (m_merged.getImageCount() == 0 ||
            writePictures(kMergeFile, {m_merged.getImage(), m_merged.getTomParam().lum}));
}

void ToneOffload::setSourcesAside()
{
    const int depth = m_source.getImageCount() > 0 ? m_source.getDepth() : 0;
    const bool toneMapped = m_request.parameters[0] != 0;
    // A single 8-bit picture stays in place, and so does a single 16-bit one when the first
    // parameter is 0. Several pictures, or one of 32 bits, are always set aside.
    if (m_source.getImageCount() < 2 && depth != 32 && (depth != 16 || !toneMapped))
        return;
    const auto lock = m_source.lock();
    const cv::Mat first = m_source.getImage();
    // One size and type are kept for the whole set, so reading back relies on all the pictures
    // sharing those of the first.
    m_setAside = {.size = first.size(),
                  .type = first.type(),
                  .count = m_source.getImageCount(),
                  .small = m_source.getSmallImage()};
    const cv::Mat placeholder(1, 1, CV_MAKETYPE(first.depth(), 3), cv::Scalar::all(0));
    // The number of pictures and their bit depth stay the same; only the size shrinks, which frees
    // the entity's hold on the large ones.
    replaceSources(std::vector<cv::Mat>(m_setAside.count, placeholder));
}

void ToneOffload::takeSourcesBack()
{
    // A count of zero means that nothing was set aside.
    if (m_setAside.count == 0)
        return;
    const std::optional<std::vector<cv::Mat>> pictures =
        readPictures(kSourceFile, m_setAside.size, m_setAside.type, m_setAside.count);
    if (!pictures) {
        m_log.logMessage("The exposures could not be read back from the cache.", ELogMessageLevel::Error);
        return;
    }
    const auto lock = m_source.lock();
    replaceSources(*pictures);
    m_source.setSmallImage(m_setAside.small);
    m_setAside = {};
}

void ToneOffload::replaceSources(const std::vector<cv::Mat>& pictures)
{
    // Both callers hold the entity's lock, so nobody who takes it finds the list half filled.
    m_source.clearImages();
    for (const cv::Mat& picture : pictures)
        m_source.addImage(picture);
}

QByteArray ToneOffload::requestBlock() const
{
    const bool needsMerge = m_merged.getImageCount() == 0;
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    // The leading zero reserves four bytes for the length, which is known only at the end.
    stream << qint32(0) << false << QString("tmo") << qint32(m_request.commandId) << m_request.sourcePaths
           << m_request.align << m_request.antiGhost << needsMerge;
    for (const int parameter : m_request.parameters)
        stream << qint32(parameter);
    stream << qint32(0);
    describe(stream, m_source);
    if (!needsMerge) {
        describe(stream, m_merged);
        const tomParam tone = m_merged.getTomParam();
        stream << tone.Lmax << tone.Lmin << tone.LminClip << tone.range << tone.offset;
    }
    // The length leaves out its own four bytes: a block of 120 bytes is prefixed with 116.
    // Big-endian matches QDataStream's default order.
    qToBigEndian(qint32(block.size() - kSizeBytes), block.data());
    return block;
}

std::optional<QByteArray> ToneOffload::nextReply(const std::function<bool()>& isCancelled)
{
    // One deadline covers the prefix and the body together. Each call makes a new one, so every
    // complete reply, even a log message, gives the server another 60 seconds.
    const QDeadlineTimer deadline(kLongestSilence);
    const auto take = [&](qint64 count) -> std::optional<QByteArray> {
        // The connection is checked only while bytes are missing, so a reply that has fully
        // arrived is still read after the server closes. The short waits let a cancellation be
        // noticed within about 50 milliseconds.
        while (m_socket.bytesAvailable() < count) {
            if (m_socket.state() != QLocalSocket::ConnectedState || deadline.hasExpired()) {
                logSocketError();
                return std::nullopt;
            }
            if (isCancelled())
                return std::nullopt;
            m_socket.waitForReadyRead(kPollMilliseconds);
        }
        return m_socket.read(count);
    };
    const std::optional<QByteArray> prefix = isCancelled() ? std::nullopt : take(kSizeBytes);
    // A missing prefix becomes -1 and is refused by the same range check as a negative or
    // oversized length.
    const qint32 size = prefix ? qFromBigEndian<qint32>(prefix->constData()) : -1;
    return size >= 0 && size <= kLargestReply ? take(size) : std::nullopt;
}

cv::Mat ToneOffload::readResult(QDataStream& reply)
{
    qint32 byteCount = 0, width = 0, height = 0, mergeByteCount = 0;
    reply >> byteCount >> width >> height >> mergeByteCount;
    if (reply.status() != QDataStream::Ok)
        return {};
    const cv::Mat picture = readPicture(byteCount, {width, height});
    // Radiance is read only after the picture has proved usable, so a bad picture leaves the
    // merged entity untouched.
    const bool gotRadiance = !picture.empty() && mergeByteCount > 0 && readRadiance(reply, mergeByteCount);
    // Without radiance the page could neither be tone-mapped again nor saved at full size.
    return gotRadiance || m_merged.getImageCount() > 0 ? picture : cv::Mat();
}

cv::Mat ToneOffload::readPicture(qint32 byteCount, cv::Size size)
{
    if (size.empty())
        return {};
    const qint64 rowBytes = paddedRowBytes(size.width, 3);
    // Dividing avoids a product of unchecked numbers. For 10 x 2 pixels a row takes 32 bytes: a
    // count of 64 passes, while 63 gives 31 and is refused.
    if (rowBytes > byteCount / size.height)
        return {};
    const qint64 needed = rowBytes * size.height;
    const auto copyOf = [&](const void* bytes) {
        // The matrix merely wraps the bytes, so the clone is what lets the picture outlive the
        // segment or the file buffer.
        return cv::Mat(size, CV_8UC3, const_cast<void*>(bytes), std::size_t(rowBytes)).clone();
    };

    // The result file is tried only when attaching fails. A segment that is too small or cannot be
    // locked gives an empty picture.
    if (QSharedMemory segment(kSegmentKey); segment.attach()) {
        if (segment.size() < needed || !segment.lock())
            return {};
        // Declared after the segment, so it unlocks before the segment detaches, and only once the
        // copy has been made.
        const auto unlock = qScopeGuard([&segment] { segment.unlock(); });
        return copyOf(segment.constData());
    }
    m_log.logMessage("Unable to create shared memory segment.", ELogMessageLevel::Error);
    QFile file(cachePath(kResultFile));
    if (!file.open(QIODevice::ReadOnly) || file.size() < needed)
        return {};
    const QByteArray bytes = file.read(needed);
    return bytes.size() == needed ? copyOf(bytes.constData()) : cv::Mat();
}

bool ToneOffload::readRadiance(QDataStream& reply, qint32 byteCount)
{
    qint32 width = 0, height = 0, unused = 0;
    tomParam tone;
    reply >> width >> height >> unused >> tone.Lmax >> tone.Lmin >> tone.LminClip >> tone.range >> tone.offset;
    constexpr int kColourBytes = 3 * sizeof(float);
    const qint64 pixels = qint64(width) * height;
    QFile file(cachePath(kMergeFile));
    // For 100 x 50 pixels the count must be exactly 60,000 bytes, and the file must hold 80,000
    // with the luminance. Comparing the pixels with the count first keeps the multiplication by 12
    // from overflowing.
    if (reply.status() != QDataStream::Ok || width <= 0 || height <= 0 || pixels > byteCount ||
        pixels * kColourBytes != byteCount || !file.open(QIODevice::ReadOnly) ||
        file.size() < byteCount + pixels * qint64(sizeof(float)))
        return false;

    // Both parts are read into local matrices first, so a short read leaves the merged entity as
    // it was.
    cv::Mat planes(height, width, CV_32FC3);
    tone.lum.create(height, width, CV_32FC1);
    if (!readInto(file, planes) || !readInto(file, tone.lum))
        return false;
    m_merged.setRadiance(planes, tone);
    return true;
}

void ToneOffload::logSocketError()
{
    // Also reached when the deadline expires, so the text reflects the socket's last recorded
    // error.
    switch (m_socket.error()) {
    case QLocalSocket::ConnectionRefusedError:
        return m_log.logMessage("The connection was refused by the peer. Make sure the fortune server is running, and "
                                "check that the host name and port settings are correct.",
                                ELogMessageLevel::Error);
    case QLocalSocket::PeerClosedError: return m_log.logMessage("The remote host closed!");
    case QLocalSocket::ServerNotFoundError:
        return m_log.logMessage("The host was not found. Please check the host and port settings.",
                                ELogMessageLevel::Error);
    default:
        return m_log.logMessage(QString("The following error occurred: %1.").arg(m_socket.errorString()),
                                ELogMessageLevel::Error);
    }
}

} // namespace IPE
