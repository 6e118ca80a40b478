#include "imaging/codec/colour_profile.h"

#include "imaging/core/parallel.h"
#include "platform/paths.h"

#include <QFile>
#include <lcms2.h>

#include <memory>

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

} // namespace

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

    const Profile source = openProfile(from), target = openProfile(to);
    if (!source || !target)
        return {};
    const Transform transform(cmsCreateTransform(source.get(), pixelFormat(image.depth()), target.get(),
                                                 pixelFormat(depth), cmsUInt32Number(intent), 0),
                              cmsDeleteTransform);
    if (!transform)
        return {};

    cv::Mat result(image.size(), CV_MAKETYPE(depth, 3));
    forEachRow(image.rows, [&](int y) { cmsDoTransform(transform.get(), image.ptr(y), result.ptr(y), image.cols); });
    return result;
}

} // namespace imaging
