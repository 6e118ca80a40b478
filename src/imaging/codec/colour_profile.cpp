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

Profile openProfile(const QByteArray& bytes)
{
    return {bytes.isEmpty() ? nullptr : cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())),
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
    const Profile source = openProfile(from), target = openProfile(to);
    if (!source || !target || !cmsIsMatrixShaper(source.get()) || !cmsIsMatrixShaper(target.get()))
        return false;
    const cv::Mat probes = probeColours();
    const cv::Mat converted = convertColours(probes, from, to, CV_8U, intent);
    return !converted.empty() && cv::norm(probes, converted, cv::NORM_INF) <= 1;
}

} // namespace

bool holdsSameColours(const QByteArray& from, const QByteArray& to, Intent intent)
{
    // A folder of photos from one camera asks about the same profile again and again.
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
