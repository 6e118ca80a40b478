#include "engine/nodes/io/image_importer.h"

#include "engine/framework/image_entity.h"
#include "imaging/codec/samples.h"
#include "imaging/core/area_resize.h"

#include <QScopeGuard>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace IPE {
namespace {

cv::Size atLeastOnePixel(int width, int height)
{
    return {std::max(width, 1), std::max(height, 1)};
}

/// The size reduced or enlarged until it touches the box; the box itself for a size that a file did not give.
cv::Size fittedToBox(cv::Size size, cv::Size box)
{
    if (size.empty())
        return atLeastOnePixel(box.width, box.height);
    const qint64 width = size.width, height = size.height;
    if (box.width * height < box.height * width)
        return atLeastOnePixel(box.width, int(height * box.width / width));
    return atLeastOnePixel(int(width * box.height / height), box.height);
}

/// How many pixels of a development may be stepped over while it still fills the screen.
int reductionFactor(cv::Size size, cv::Size screen)
{
    return screen.empty() ? 1 : std::max(1, std::min(size.width / screen.width, size.height / screen.height));
}

cv::Mat resampled(const cv::Mat& picture, cv::Size size)
{
    if (size == picture.size())
        return picture;
    cv::Mat result;
    imaging::resizeByArea(picture, result, size);
    return result;
}

bool endsIn(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

} // namespace

NodeClass CImageImporter::describe()
{
    return describeImporter(
        makeNode<CImageImporter>, "ImageImporter",
        {
            {"adjust_target_size", "Adjust Target Size", "auto adjust target image size", false},
            {"alignment", "Alignment", "auto alignment when import multiple images", false},
            {"target_width", "Target Width", "image target width, only valid when auto adjust target image size", -1},
            {"target_height", "Target Height", "image target height, only valid when auto adjust target image size",
             -1},
            {"read_preview", "Read Preview", "read only preview", false},
            {"read_32f", "Read 32F", "read with 32 float format", false},
            {"colorspace", "colorspace", "colorspace value", 0},
            {"intent", "intent", "colortrans intent value", 0},
            {"skip", "skip", "read skip value", 0},
        });
}

bool CImageImporter::step()
{
    log().logMessage(QString("Importing image with param:\n\t target=%1 \n\t source_path=%2 \n\t adjust_targetsize=%3 "
                             "\n\t target_width=%4,target_height=%5")
                         .arg(value<QString>("target_name"), value<QString>("source_path"),
                              QString::number(value<bool>("adjust_target_size")),
                              QString::number(value<int>("target_width")),
                              QString::number(value<int>("target_height"))));

    m_exifInfo = {};
    m_reducedFrom = {};
    return CImporterBase::step();
}

bool CImageImporter::LoadMultiImage(CImageEntity& target, const QString& path)
{
    const bool isThumbnail = value<bool>("read_preview");
    const bool mayDevelop = !isThumbnail && imaging::hasRawSuffix(path);
    const auto opened = std::make_shared<const imaging::PictureFile>(path, mayDevelop ? &m_cancelled : nullptr);
    const imaging::PictureFile& file = *opened;
    m_reduced = cv::Mat();
    // The files of a bracket are read at the size chosen for the first, so that none is passed over as the memory
    // left shrinks with each one read.
    if (target.getImageCount() == 0)
        m_readingSide = isThumbnail || mayDevelop ? sizeLimit() : readingSide(file);
    if (!isThumbnail && !mayDevelop && m_readingSide == sizeLimit() && leaveInFile(target, opened))
        return true;

    const imaging::LoadedPicture picture = isThumbnail ? readThumbnail(file, path) : readInFull(file, path);
    if (picture.needsToneMapping)
        log().logMessage("Can not convert to 24 bits, need ToneMapping!", ELogMessageLevel::Error);
    if (picture.pixels.empty())
        return false;

    if (isThumbnail) {
        const bool sizedBySensor = file.isRaw() && (endsIn(path, "SRF") || endsIn(path, "dng"));
        setSourceSize(sizedBySensor ? file.rawSize() : picture.size);
        store(target, picture.pixels, picture.size, path);
    } else {
        target.setExifInfo(std::make_shared<_ExifInfo>(m_exifInfo));
        // A picture that the decoder fitted to the screen on the way is kept as it came, not fitted again.
        const cv::Size fitted = imaging::fittedToScreen(picture.size, m_readingSide);
        store(target, picture.pixels,
              picture.pixels.size() == fitted ? fitted : imaging::fittedToScreen(picture.pixels.size(), m_readingSide),
              path);
    }
    return true;
}

bool CImageImporter::leaveInFile(CImageEntity& target, const std::shared_ptr<const imaging::PictureFile>& file)
{
    if (!m_leaveInFile || fileCount() != 1 || sizeLimit() != 0 || targetBox() || !value<bool>("adjust_target_size"))
        return false;
    createExifInfo(*file);
    report(-1);
    std::optional<imaging::DeferredLoad> loaded =
        imaging::PictureFile::loadDeferred(file, {.intent = intent()}, m_leaveInFile);
    if (!loaded)
        return false;
    target.setExifInfo(std::make_shared<_ExifInfo>(m_exifInfo));
    target.setUndecoded(std::move(loaded->picture));
    m_reduced = loaded->reduced;
    return true;
}

int CImageImporter::sizeLimit() const
{
    return m_bKeepFullSize ? 0 : value<int>("screen_Width");
}

int CImageImporter::readingSide(const imaging::PictureFile& file)
{
    const int screen = sizeLimit();
    const std::optional<imaging::PictureOutline> outline = m_fitToMemory ? file.outline() : std::nullopt;
    // A bracket is merged into floating-point radiance, whatever its files hold.
    const int depth = outline && fileCount() > 1 ? CV_32F : outline ? outline->depth : 0;
    const int fits = outline ? m_fitToMemory(outline->size, depth) : 0;
    if (fits <= 0 || (screen > 0 && screen <= fits))
        return screen;
    m_reducedFrom = outline->size;
    return fits;
}

imaging::LoadedPicture CImageImporter::readThumbnail(const imaging::PictureFile& file, const QString& path) const
{
    const cv::Size box = targetBox().value_or(cv::Size());
    imaging::LoadedPicture preview =
        file.load({.quick = true, .eightBit = true, .intent = intent(), .longSide = std::max(box.width, box.height)});
    // A RAW file whose header the library cannot measure cannot be developed either.
    if (!file.isRaw() || endsIn(path, "SRF") || box.empty() || file.rawSize().empty())
        return preview;
    // Some cameras embed no more than a tiny thumbnail, which a collage would show blown up into blocks.
    const cv::Size wanted = fittedToBox(file.rawSize(), box);
    const int wantedSide = std::min(std::max(wanted.width, wanted.height), std::max(box.width, box.height));
    if (!preview.pixels.empty() && std::max(preview.size.width, preview.size.height) >= wantedSide)
        return preview;
    imaging::LoadedPicture developed = develop(file, path, box, true);
    if (developed.pixels.empty())
        return preview;
    developed.pixels.convertTo(developed.pixels, CV_8U, 1.0 / 257);
    return developed;
}

imaging::LoadedPicture CImageImporter::readInFull(const imaging::PictureFile& file, const QString& path)
{
    createExifInfo(file);
    if (file.isRaw() && m_bUseRawPreview) {
        // Many cameras embed no more than a thumbnail, which would stand for the photo in the middle of the canvas.
        imaging::LoadedPicture preview = file.load({.quick = true, .intent = intent()});
        const cv::Size kept = imaging::fittedToScreen(file.rawSize(), sizeLimit());
        if (!preview.pixels.empty() &&
            std::max(preview.size.width, preview.size.height) >= std::max(kept.width, kept.height)) {
            report(-1);
            return preview;
        }
    }
    if (file.isRaw())
        return endsIn(path, "SRF") ? developSrf(file)
                                   : develop(file, path, {value<int>("screen_Width"), value<int>("screen_Height")});
    report(-1);
    // Read smaller to fit in memory, a JPEG is decoded smaller too where its coding allows.
    const bool fitsMemory = m_readingSide != sizeLimit();
    return file.load({.intent = intent(), .longSide = fitsMemory ? m_readingSide : 0, .fitSide = m_readingSide});
}

imaging::LoadedPicture CImageImporter::developSrf(const imaging::PictureFile& file) const
{
    report(10);
    imaging::LoadedPicture picture = file.load();
    if (picture.pixels.type() != CV_16UC3)
        return {};
    report(30);
    report(50);
    imaging::applySrgbCurve(picture.pixels);
    report(70);
    report(80);
    return picture;
}

imaging::LoadedPicture CImageImporter::develop(const imaging::PictureFile& file, const QString& path, cv::Size screen,
                                               bool forThumbnail) const
{
    const auto reportFile = [this, forThumbnail](int percent) {
        if (!forThumbnail)
            CImporterBase::reportFile(percent);
    };
    const auto failed = [&] {
        if (!forThumbnail)
            log().logMessage(QString("Can not load image:%1").arg(path));
        return imaging::LoadedPicture();
    };
    // Each file has a decoder of its own, which a cancel reaches only while it develops.
    m_cancelled = false;
    m_developing = true;
    const auto developed = qScopeGuard([this] {
        m_developing = false;
        m_cancelled = false;
    });
    try {
        reportFile(10);
        imaging::RawImageSource source(&m_cancelled);
        imaging::LoadedPicture picture;
        if (!LoadRaw(source, file, picture.size, reportFile))
            return failed();

        const bool fullSize = m_bKeepFullSize && !forThumbnail;
        picture.pixels = ReadData(source, {.width = picture.size.width,
                                           .height = picture.size.height,
                                           .skip = fullSize ? 1 : reductionFactor(picture.size, screen)});
        reportFile(100);
        return picture;
    } catch (const std::exception&) { // out of memory while developing
        return failed();
    }
}

bool CImageImporter::LoadRaw(imaging::RawImageSource& source, const imaging::PictureFile& file, cv::Size& size,
                             const std::function<void(int)>& reportFile) const
{
    reportFile(10);
    source.m_method = "hphd";
    const auto status = source.load(file, reportFile);
    source.getFullSize(size.width, size.height);
    return status == imaging::RawImageSource::Status::Loaded;
}

cv::Mat CImageImporter::ReadData(imaging::RawImageSource& source, const imaging::PreviewProps& region) const
{
    source.setColorParam("sRGB", value<int>("intent"));
    return source.encodedImage(region);
}

void CImageImporter::store(CImageEntity& target, const cv::Mat& picture, cv::Size size, const QString& /*path*/) const
{
    if (!value<bool>("adjust_target_size")) {
        resampleInto(target, picture, atLeastOnePixel(target.getWidth(), target.getHeight()), cv::INTER_AREA);
        return;
    }
    // A picture that differs from the first in size or depth is passed over, and the read goes on.
    const std::optional<cv::Size> box = targetBox();
    target.addImage(resampled(picture, box ? fittedToBox(size, *box) : size));
}

std::optional<cv::Size> CImageImporter::targetBox() const
{
    const cv::Size box(value<int>("target_width"), value<int>("target_height"));
    return value<bool>("adjust_target_size") && !box.empty() ? std::optional(box) : std::nullopt;
}

} // namespace IPE
