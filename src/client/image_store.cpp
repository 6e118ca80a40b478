#include "client/image_store.h"

#include "engine/nodes/geometry/resize.h"
#include "imaging/codec/picture_file.h"
#include "imaging/core/area_resize.h"
#include "imaging/core/turn.h"
#include "platform/memory_limit.h"

#include <algorithm>
#include <cmath>

namespace IPE {
namespace {

/// In the order of Stored.
constexpr const char* kEntityNames[] = {
    "SourceImageEntity",   "LDRCacheImageEntity",    "MergeResultImageEntity", "ResultImageEntity",
    "IEResultImageEntity", "HDRCompareImageEntity",  "IconImageEntity",        "IconImageEntity#1",
    "HDRIconImageEntity",  "EffectIconSourceEntity", "EffectIconImageEntity",
};

constexpr Stored kPhoto[] = {Stored::Source, Stored::Working, Stored::Merged, Stored::Result, Stored::Enhanced};
constexpr Stored kTwinned[] = {Stored::Source, Stored::Working, Stored::Merged, Stored::Result, Stored::Enhanced};
constexpr QSize kTwinBox(512, 340);
constexpr QSize kRadianceTwinBox(1500, 1500);
constexpr int kEffectIconSide = 76;

} // namespace

CImageEntity& ImageStore::operator[](Stored which) const
{
    return m_engine.entity(kEntityNames[int(which)]);
}

CImageEntity& ImageStore::twin(Stored which) const
{
    return m_engine.entity(QString(kEntityNames[int(which)]) + "Small");
}

void ImageStore::put(const cv::Mat& picture, std::initializer_list<Stored> entities)
{
    for (const Stored which : entities) {
        (*this)[which].cloneImage(picture);
        if (std::ranges::count(kTwinned, which) > 0)
            refillTwin(which);
    }
}

void ImageStore::put(const std::shared_ptr<const imaging::DeferredPicture>& picture,
                     std::initializer_list<Stored> entities)
{
    for (const Stored which : entities) {
        (*this)[which].setUndecoded(picture);
        if (std::ranges::count(kTwinned, which) > 0)
            refillTwin(which);
    }
}

void ImageStore::putFrom(Stored from, std::initializer_list<Stored> entities)
{
    if (const std::shared_ptr<const imaging::DeferredPicture> held = (*this)[from].undecoded())
        put(held, entities);
    else
        put((*this)[from].getImage(), entities);
}

void ImageStore::refillTwin(Stored which)
{
    const std::shared_ptr<const imaging::DeferredPicture> held = (*this)[which].undecoded();
    const cv::Mat picture = held ? cv::Mat() : (*this)[which].getImage();
    const Reduction latest{.full = picture, .undecoded = held, .reduced = {}};
    CImageEntity& small = twin(which);
    const bool isRadiance = which == Stored::Merged;
    const auto known = std::ranges::find_if(
        m_reductions, [&latest](const auto& entry) { return entry.second.identity() == latest.identity(); });
    if (isRadiance && known != m_reductions.end())
        return;
    const bool offered = !isRadiance && latest.identity() && m_offered.identity() == latest.identity();

    // A worker must not find the twin empty in between.
    const auto lock = small.lock();
    small.clearImages();
    if (!latest.identity()) {
        // An empty twin still has the box that its next picture is reduced into.
        setBox(small, isRadiance ? kRadianceTwinBox : kTwinBox);
        return;
    }
    if (known != m_reductions.end()) {
        small.cloneImage(known->second.reduced);
    } else if (offered) {
        small.cloneImage(m_offered.reduced);
    } else {
        setBox(small, isRadiance ? kRadianceTwinBox : kTwinBox);
        (*this)[which].work(true);
    }
    m_reductions[which] = {.full = picture, .undecoded = held, .reduced = small.getImage()};
}

cv::Size ImageStore::twinSizeOf(cv::Size size)
{
    return resampledSize(size, {kTwinBox.width(), kTwinBox.height()}, true);
}

cv::Mat ImageStore::reducedForTwin(const cv::Mat& picture)
{
    const cv::Size size = twinSizeOf(picture.size());
    if (size == picture.size())
        return picture;
    cv::Mat reduced;
    imaging::resizeByArea(picture, reduced, size);
    return reduced;
}

int ImageStore::sideThatFits(cv::Size size, int depth, std::int64_t free)
{
    // What an opened picture costs at its peak, for each of its pixels, decoding and working copies together: the
    // growth of the control group of the program and its helpers when it opens a picture of 36 megapixels, 5.9 bytes
    // for an 8-bit one, 11.9 for a 16-bit one and 47 for a floating-point one, with some room above. An 8-bit picture
    // is held as decoded, as the working copy, the rendered result and the canvas's picture; a 16-bit one as its source
    // beside the 8-bit copies; a floating-point one as its source and radiance in floats, the reply of the decoder that
    // its pages are copied from as they are written, the tone mapping's planes and the 8-bit copies.
    constexpr double kEightBit = 7, kSixteenBit = 13, kFloat = 52;
    // Pictures are never read smaller than this, which some memory must be found for, whatever else is held.
    constexpr int kLeastSide = 1024;
    const double perPixel = depth == CV_32F ? kFloat : depth == CV_16U ? kSixteenBit : kEightBit;
    const double pixels = double(size.width) * size.height;
    const int longer = std::max(size.width, size.height), shorter = std::min(size.width, size.height);
    if (size.empty() || pixels * perPixel <= double(free) || longer <= kLeastSide)
        return 0;
    const double fitting = std::max(double(free), 0.0) / perPixel;
    int side = std::clamp(int(std::sqrt(fitting * longer / shorter)), kLeastSide, longer - 1);
    while (side > kLeastSide && double(imaging::fittedToScreen(size, side).area()) > fitting)
        --side;
    return side;
}

int ImageStore::sideThatFits(cv::Size size, int depth)
{
    return sideThatFits(size, depth, platform::memoryLimit() - platform::residentBytes());
}

bool ImageStore::isRadianceDeferred() const
{
    const CImageEntity& source = (*this)[Stored::Source];
    const auto lock = source.lock();
    return (*this)[Stored::Merged].getImageCount() == 0 && source.getImageCount() == 1 && source.getDepth() == 16;
}

QSize ImageStore::radianceSize() const
{
    if (isRadianceDeferred())
        return pictureSize((*this)[Stored::Source]);
    return pictureSize((*this)[Stored::Merged]);
}

imaging::hdr::RadianceMap ImageStore::reducedRadiance(const imaging::hdr::RadianceMap& radiance)
{
    const cv::Size size =
        resampledSize(radiance.colour.size(), {kRadianceTwinBox.width(), kRadianceTwinBox.height()}, true);
    auto [colour, tone] = resampledRadiance(radiance.colour, radiance.tone, size);
    return {.colour = colour, .tone = tone};
}

void ImageStore::offerReduction(const cv::Mat& picture, const cv::Mat& reduced)
{
    m_offered = {.full = picture, .undecoded = nullptr, .reduced = reduced};
}

void ImageStore::offerReduction(const std::shared_ptr<const imaging::DeferredPicture>& picture, const cv::Mat& reduced)
{
    m_offered = {.full = {}, .undecoded = picture, .reduced = reduced};
}

void ImageStore::_updateSmallEntities()
{
    for (const Stored which : kTwinned)
        refillTwin(which);
}

void ImageStore::clear()
{
    for (const Stored which : kPhoto) {
        (*this)[which].clearImages();
        twin(which).clearImages();
    }
    m_reductions.clear();
    m_offered = {};
}

void ImageStore::_initEffectIconSource(double pixelRatio, int viewRotation)
{
    const QSize size = pictureSize((*this)[Stored::Working]);
    if (size.isEmpty())
        return;
    const int side = std::max(1, static_cast<int>(std::lround(kEffectIconSide * pixelRatio)));
    const int shorter = std::min(size.width(), size.height());
    const cv::Mat scaled = imaging::turnedForView(
        (*this)[Stored::Working].resizeImage(size.width() * side / shorter, size.height() * side / shorter),
        viewRotation);
    const cv::Rect square((scaled.cols - side) / 2, (scaled.rows - side) / 2, side, side);
    CImageEntity& source = (*this)[Stored::EffectIconSource];
    // Also drops the reduced copy that effects made of the previous photo.
    source.clearImages();
    source.cloneImage(scaled(square).clone());
}

} // namespace IPE
