#pragma once

#include "imaging/codec/colour_profile.h"
#include "imaging/core/banded_picture.h"
#include "imaging/core/exif_info.h"

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace imaging {

namespace detail {
class Metadata;
struct JpegBandFiles;
struct DecodeRequest;
struct Decoding;
} // namespace detail

struct LoadOptions {
    /// Take a RAW file's embedded preview and the smallest picture of a Photo CD file, and decode a JPEG fast.
    bool quick = false;
    /// Decode a JPEG with the fast transform and its colours repeated rather than interpolated, as the image library
    /// does by default; a full read of a photo is accurate.
    bool fastJpeg = false;
    bool eightBit = false;      ///< reduce 16-bit samples and tone-map floating-point ones
    bool keepAlpha = false;     ///< give BGRA, with its colours as stored, when an 8-bit result has transparency
    bool convertProfile = true; ///< convert from an embedded ICC profile to sRGB
    Intent intent = Intent::Perceptual;
    /// When above 0, a JPEG may be decoded smaller, but with its longer side at least this, and a floating-point
    /// picture, or one whose format is read in bands (PNG, Radiance, PFM), is reduced by area until its longer side is
    /// this, before its tones are mapped.
    int longSide = 0;
    /// When above 0, a picture whose format is read in bands is given reduced by area to fittedToScreen() of this,
    /// made on the way, so that it is never held whole; `size` is then its own.
    int fitSide = 0;
};

/// The size with its longer side reduced to `limit`, as a picture is fitted to the screen; a limit of 0 is none.
cv::Size fittedToScreen(cv::Size size, int limit);

struct LoadedPicture {
    /// BGR with 8-bit, 16-bit or finite, non-negative float samples; empty when the file cannot be read.
    cv::Mat pixels;
    cv::Size size;                 ///< of `pixels`, had `longSide` not reduced them
    bool converted = false;        ///< the file had an ICC profile, and the pixels were converted to sRGB
    bool needsToneMapping = false; ///< the reason for having no pixels is a sample type with no colour meaning
};

/// What a file's header tells of its picture before it is decoded.
struct PictureOutline {
    cv::Size size;     ///< as stored, before any EXIF orientation
    int depth = CV_8U; ///< of the deepest samples that load() may give: CV_8U, CV_16U or CV_32F
};

class PictureFile;
struct PhotoMetadata;

/// What PictureFile::load() gives, left in the file, with a copy reduced by area that was made on the way.
struct DeferredLoad {
    std::shared_ptr<const DeferredPicture> picture;
    cv::Mat reduced; ///< what resizeByArea() makes of the whole picture
};

/// A picture file of any readable format, held in memory. Damaged and hostile files give no pixels; nothing throws.
class PictureFile
{
public:
    /// Opens the file, which is mapped and never read whole. Decoding gives up once `abort`, which must outlive this
    /// object, is set, and once the time that one import may take has passed since it was opened.
    explicit PictureFile(const QString& path, const std::atomic<bool>* abort = nullptr);
    ~PictureFile();

    /// False when the file is missing, empty or unreadable, whatever its format.
    bool isOpen() const { return !m_bytes.isEmpty(); }

    bool isRaw() const;

    /// Whether load() applies the EXIF orientation, which it does for JPEG and RAW files.
    bool loadsUpright() const;

    /// The upright size that a RAW file develops to, read from its header; empty when that is damaged.
    cv::Size rawSize() const;

    /// The size that our own reading of the header finds, and the depth of the samples, for choosing the size to
    /// read the picture at; none for a RAW file, and where the header gives no size or a damaged one.
    std::optional<PictureOutline> outline() const;

    /// Decodes the picture. Unless `quick`, a RAW file is developed to linear 16-bit samples with sRGB primaries.
    LoadedPicture load(const LoadOptions& options = {}) const;

    /// load() of `file` without holding the picture: the file is read through once, in bands, for a copy reduced to the
    /// size that `reducedSize` gives for the picture's, and read again whenever the picture is asked for. None where
    /// that would not give exactly what load() gives and the same reduced copy, or would spare nothing: for other files
    /// than sequential colour JPEG files read at their full size and not turned by their EXIF orientation, for a
    /// reduced copy of the same size, for damaged data and a word from the decoder. The file then has to be loaded.
    static std::optional<DeferredLoad> loadDeferred(const std::shared_ptr<const PictureFile>& file,
                                                    const LoadOptions& options,
                                                    const std::function<cv::Size(cv::Size)>& reducedSize);

    /// The camera's own rendering inside a RAW file as upright 8-bit sRGB; empty when there is none.
    cv::Mat embeddedPreview() const;

    /// Overwrites those fields of `summary` that the file has values for.
    void readExifSummary(IPE::_ExifInfo& summary) const;

    /// For the writer, which copies it.
    const detail::Metadata& metadata() const;

    /// The metadata alone, for a writer that keeps it while the file's bytes, which may be large, are let go.
    std::shared_ptr<const detail::Metadata> takeMetadata() &&;

    /// Keeps the metadata of the file as it is now, for the pictures that are made from it: see photoMetadataOf().
    void keepMetadata() const;

private:
    friend PhotoMetadata photoMetadataOf(const QString& path);
    class Deferred;
    /// The file cut into bands that are read again by themselves; null where it cannot be.
    std::shared_ptr<detail::JpegBandFiles> cutDeferred() const;
    struct Decoded;
    Decoded decode(const LoadOptions& options) const;
    /// The size that the library finds in the header, for the formats whose header only it reads; empty if none.
    cv::Size measuredSize() const;
    LoadedPicture finish(Decoded decoded, const LoadOptions& options) const;

    struct Opened;
    /// Starts a helper on the file before the deadline, after which none starts.
    detail::Decoding decodeContained(const detail::DecodeRequest& request, std::optional<cv::Size> claimed) const;

    const std::atomic<bool>* m_abort;
    std::unique_ptr<Opened> m_opened;
    QByteArray m_bytes; ///< the mapped file, which the helpers read from its descriptor
    QString m_path;
    int m_format;
    mutable std::chrono::steady_clock::time_point m_deadline;
    mutable std::shared_ptr<const detail::Metadata> m_metadata;
    mutable std::optional<cv::Size> m_measured; ///< by measuredSize() or along with a decoding
};

/// What a picture made from a photo takes from the photo's file.
struct PhotoMetadata {
    std::shared_ptr<const detail::Metadata> metadata; ///< never null
    bool upright = false; ///< the photo's pixels were turned by its EXIF orientation when they were read
};

/// The metadata of the photo file at `path` for a picture made from it: what was kept when the photo was opened, so
/// that a file replaced, cut or removed since gives nothing of another photo and loses nothing of this one. A file of
/// which nothing was kept is read now; one whose metadata was kept once but no longer is, only if it is still the same
/// file, unchanged, else it gives none.
PhotoMetadata photoMetadataOf(const QString& path);

/// Whether the name, in any letter case, is that of a camera RAW file. The content has the last word.
bool hasRawSuffix(const QString& path);

/// Any picture file as it is shown: upright 8-bit BGR in sRGB, a RAW file by its preview. Empty on failure.
cv::Mat loadPhoto(const QString& path);

/// A texture or frame with its colours as stored, a JPEG decoded fast: 8-bit BGRA when it has an alpha channel, else
/// BGR. Empty on failure.
cv::Mat loadTexture(const QString& path);

} // namespace imaging
