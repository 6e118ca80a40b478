#include "imaging/codec/colour_profile.h"

#include "imaging/core/parallel.h"
#include "platform/paths.h"

#include <QFile>
#include <lcms2.h>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace imaging {
namespace {

using Profile = std::unique_ptr<void, decltype(&cmsCloseProfile)>;
using Transform = std::unique_ptr<void, decltype(&cmsDeleteTransform)>;

quint32 bigAt(const QByteArray& bytes, qint64 at, int width)
{
    quint32 value = 0;
    for (int index = 0; index < width; ++index)
        value = value << 8 | uchar(at + index < bytes.size() ? bytes[qsizetype(at + index)] : 0);
    return value;
}

/// The bytes that a table of colours takes, of `inputs` channels each of `points[i]` points, and `outputs` samples of
/// `sampleBytes` at each point; -1 past `longest`.
qint64 gridBytes(const QByteArray& bytes, qint64 pointsAt, int samePoints, int inputs, int outputs, int sampleBytes,
                 qint64 longest)
{
    qint64 total = qint64(outputs) * sampleBytes;
    for (int input = 0; input < inputs; ++input) {
        total *= samePoints > 0 ? samePoints : int(bigAt(bytes, pointsAt + input, 1));
        if (total > longest)
            return -1;
    }
    return total;
}

/// Whether a tag of the profile, of `length` bytes from `at`, holds the tables and curves that it declares: the colour
/// library makes room for what they declare before it reads them.
bool holdsItsTables(const QByteArray& bytes, qint64 at, qint64 length)
{
    // The most channels that a table takes or gives, and the lengths of the tables of one byte and of two.
    constexpr int kMostChannels = 15, kEightBitEntries = 256, kMostEntries = 4096;
    const quint32 type = bigAt(bytes, at, 4);
    const auto is = [type](const char* name) { return type == bigAt(QByteArray(name), 0, 4); };
    if (is("curv"))
        return 12 + qint64(bigAt(bytes, at + 8, 4)) * 2 <= length;
    if (!is("mft1") && !is("mft2") && !is("mAB ") && !is("mBA "))
        return true;
    const int inputs = int(bigAt(bytes, at + 8, 1)), outputs = int(bigAt(bytes, at + 9, 1));
    if (inputs < 1 || outputs < 1 || inputs > kMostChannels || outputs > kMostChannels)
        return false;
    if (is("mft1") || is("mft2")) {
        const bool wide = is("mft2");
        const qint64 inputEntries = wide ? bigAt(bytes, at + 48, 2) : kEightBitEntries;
        const qint64 outputEntries = wide ? bigAt(bytes, at + 50, 2) : kEightBitEntries;
        if (inputEntries < 2 || outputEntries < 2 || inputEntries > kMostEntries || outputEntries > kMostEntries)
            return false;
        const int sampleBytes = wide ? 2 : 1;
        const qint64 grid = gridBytes(bytes, 0, int(bigAt(bytes, at + 10, 1)), inputs, outputs, sampleBytes, length);
        return grid >= 0 &&
               (wide ? 52 : 48) + (inputEntries * inputs + outputEntries * outputs) * sampleBytes + grid <= length;
    }
    // The table of colours, when there is one: its points for each input, the bytes of a sample, then the samples.
    const qint64 table = bigAt(bytes, at + 24, 4);
    if (table == 0)
        return true;
    constexpr qint64 kTableHeader = 20;
    const int sampleBytes = int(bigAt(bytes, at + table + 16, 1));
    if (table + kTableHeader > length || (sampleBytes != 1 && sampleBytes != 2))
        return false;
    const qint64 grid = gridBytes(bytes, at + table, 0, inputs, outputs, sampleBytes, length);
    return grid >= 0 && table + kTableHeader + grid <= length;
}

Profile openProfile(const QByteArray& bytes)
{
    return {bytes.isEmpty() || !isSoundProfile(bytes)
                ? nullptr
                : cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())),
            cmsCloseProfile};
}

cmsUInt32Number pixelFormat(int depth)
{
    return depth == CV_16U ? TYPE_BGR_16 : TYPE_BGR_8;
}

/// Null when a profile is missing, damaged or not one for RGB.
Transform makeTransform(const QByteArray& from, int fromDepth, const QByteArray& to, int toDepth, Intent intent)
{
    const Profile source = openProfile(from), target = openProfile(to);
    if (!source || !target)
        return {nullptr, cmsDeleteTransform};
    return {cmsCreateTransform(source.get(), pixelFormat(fromDepth), target.get(), pixelFormat(toDepth),
                               cmsUInt32Number(intent), 0),
            cmsDeleteTransform};
}

/// Colours on which a conversion between profiles of primaries and curves shows every way that they may differ: each
/// level of grey and of each primary, and a lattice through the whole cube.
cv::Mat probeColours()
{
    constexpr int kLevels = 256, kLatticeStep = 5;
    std::vector<cv::Vec3b> colours;
    for (int level = 0; level < kLevels; ++level) {
        const auto value = uchar(level);
        colours.insert(colours.end(), {{value, value, value}, {value, 0, 0}, {0, value, 0}, {0, 0, value}});
    }
    for (int blue = 0; blue < kLevels; blue += kLatticeStep)
        for (int green = 0; green < kLevels; green += kLatticeStep)
            for (int red = 0; red < kLevels; red += kLatticeStep)
                colours.emplace_back(uchar(blue), uchar(green), uchar(red));
    return cv::Mat(colours, true).reshape(3, 1);
}

bool movesNoColourBeyondALevel(const QByteArray& from, const QByteArray& to, Intent intent)
{
    // Each profile opened holds a copy of it, which is let go before the conversion opens it again.
    {
        const Profile source = openProfile(from), target = openProfile(to);
        if (!source || !target || !cmsIsMatrixShaper(source.get()) || !cmsIsMatrixShaper(target.get()))
            return false;
    }
    const cv::Mat probes = probeColours();
    const cv::Mat converted = convertColours(probes, from, to, CV_8U, intent);
    return !converted.empty() && cv::norm(probes, converted, cv::NORM_INF) <= 1;
}

} // namespace

bool isSoundProfile(const QByteArray& bytes)
{
    constexpr qint64 kHeader = 128, kTagEntry = 12;
    const qint64 length = bigAt(bytes, 0, 4), tags = bigAt(bytes, kHeader, 4);
    if (length < kHeader + 4 || length > bytes.size() || length > kLargestProfile ||
        kHeader + 4 + tags * kTagEntry > length)
        return false;
    for (qint64 tag = 0; tag < tags; ++tag) {
        const qint64 entry = kHeader + 4 + tag * kTagEntry;
        const qint64 at = bigAt(bytes, entry + 4, 4), size = bigAt(bytes, entry + 8, 4);
        if (at < kHeader + 4 || size < 8 || at > length || size > length - at || !holdsItsTables(bytes, at, size))
            return false;
    }
    return true;
}

bool holdsSameColours(const QByteArray& from, const QByteArray& to, Intent intent)
{
    // A folder of photos from one camera asks about the same profile again and again. An answer keeps its profiles,
    // so only those of the size that cameras embed are remembered.
    constexpr qsizetype kLongestRemembered = 1 << 20;
    struct Answer {
        QByteArray from, to;
        Intent intent;
        bool same;
    };
    constexpr std::size_t kRemembered = 8;
    static std::mutex guard;
    static std::deque<Answer> answers;
    {
        const std::scoped_lock lock(guard);
        for (const Answer& answer : answers)
            if (answer.intent == intent && answer.from == from && answer.to == to)
                return answer.same;
    }
    const bool same = from == to || movesNoColourBeyondALevel(from, to, intent);
    if (from.size() + to.size() > kLongestRemembered)
        return same;
    const std::scoped_lock lock(guard);
    answers.push_front({from, to, intent, same});
    if (answers.size() > kRemembered)
        answers.pop_back();
    return same;
}

QString profilePath(ColourSpace space)
{
    switch (space) {
    case ColourSpace::AdobeRgb: return platform::resourcePath("AdobeRGB.icc");
    case ColourSpace::ProPhoto: return platform::resourcePath("Prophoto.icc");
    default: return platform::resourcePath("sRGB.icc");
    }
}

QByteArray readProfile(ColourSpace space)
{
    QFile file(profilePath(space));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

cv::Mat convertColours(const cv::Mat& image, const QByteArray& from, const QByteArray& to, int depth, Intent intent)
{
    CV_Assert((image.type() == CV_8UC3 || image.type() == CV_16UC3) && (depth == CV_8U || depth == CV_16U));

    const Transform transform = makeTransform(from, image.depth(), to, depth, intent);
    if (!transform)
        return {};
    cv::Mat result(image.size(), CV_MAKETYPE(depth, 3));
    forEachRow(image.rows, [&](int y) { cmsDoTransform(transform.get(), image.ptr(y), result.ptr(y), image.cols); });
    return result;
}

bool convertColoursInPlace(cv::Mat& image, const QByteArray& from, const QByteArray& to, Intent intent)
{
    CV_Assert(image.type() == CV_8UC3 || image.type() == CV_16UC3);

    const Transform transform = makeTransform(from, image.depth(), to, image.depth(), intent);
    if (!transform)
        return false;
    // Each row is converted into a row of its own and copied back, so that the transform never reads what it wrote.
    const std::size_t rowBytes = std::size_t(image.cols) * image.elemSize();
    forEachBand(image.rows, [&](int begin, int end) {
        std::vector<uchar> row(rowBytes);
        for (int y = begin; y < end; ++y) {
            cmsDoTransform(transform.get(), image.ptr(y), row.data(), image.cols);
            std::memcpy(image.ptr(y), row.data(), rowBytes);
        }
    });
    return true;
}

} // namespace imaging
