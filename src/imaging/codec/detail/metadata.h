#pragma once

#include "imaging/codec/colour_profile.h"
#include "imaging/core/exif_info.h"

#include <QByteArray>
#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace imaging::detail {

/// What a newly written picture states about itself, in place of what its source stated.
struct Rendition {
    cv::Size size;
    bool upright = false;           ///< the pixels were turned by the source's orientation when they were read
    std::optional<int> dotsPerInch; ///< none keeps the source's
    ColourSpace colourSpace = ColourSpace::Srgb;
};

/// The EXIF, IPTC and XMP data and the ICC profile of a picture file. Whatever cannot be read counts as absent.
class Metadata
{
public:
    /// `descriptor`, where it is given, is the file's, open for reading: the library is then given a view of it in
    /// which a TIFF file's profile tag, of up to megabytes that only the decoder reads, is empty.
    explicit Metadata(const QByteArray& file, int descriptor = -1);
    ~Metadata();

    /// The EXIF orientation, 1 to 8.
    int orientation() const;

    /// The ICC profile of a PNG file, which its decoder does not find; empty for the other formats.
    QByteArray profile() const;

    /// False only when the file could be read and holds no preview picture.
    bool mayHoldPreview() const;

    /// Overwrites those fields of `summary` that the file has values for.
    void summarise(IPE::_ExifInfo& summary) const;

    /// Hands `use` the JPEG, PNG or TIFF file `target` with this metadata added, except for thumbnails and for what
    /// describes the layout of the source file; `target` itself when that cannot be done. `use` may change the bytes
    /// but not their number. The file is held only once meanwhile, and `use`'s answer is returned.
    bool handInto(QByteArray target, const Rendition& rendition,
                  const std::function<bool(char* bytes, qsizetype size)>& use) const;
    /// The file that handInto() hands over, for a small file: empty when it would hand over `target` itself.
    QByteArray addedTo(const QByteArray& target, const Rendition& rendition) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace imaging::detail
