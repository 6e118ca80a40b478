/*
 * Turns the number of the quality setting and a list of source paths into save options, then hands
 * the picture, converted by toBgr(), to the imaging library's writer.
 */
#include "ui/kit/picture_save.h"

#include "imaging/codec/path_list.h"
#include "imaging/codec/picture_writer.h"
#include "imaging/core/qimage.h"

namespace ui {

bool savePicture(const QImage& picture, const QString& path, int quality, const QString& sourcePaths, QualityFor use,
                 QString* error)
{
    // Refused before the writer is called, so nothing at the path is touched.
    if (picture.isNull()) {
        if (error)
            *error = "There is no picture to write";
        return false;
    }
    const QStringList sources = imaging::splitPathList(sourcePaths);
    imaging::SaveOptions options;
    options.quality = static_cast<imaging::JpegQuality>(quality);
    // One path gives itself, two or more give the second, and an empty list gives an empty string,
    // because value() tolerates a missing index.
    options.metadataSource = sources.value(sources.size() > 1 ? 1 : 0);
    if (use == QualityFor::EveryFormat) {
        options.uncompressedPng = options.quality == imaging::JpegQuality::Middle;
        options.interlacedPng = options.quality == imaging::JpegQuality::Low;
        options.tiffStrips = options.quality == imaging::JpegQuality::Middle ? imaging::TiffStrips::PackBits
                             : options.quality == imaging::JpegQuality::Low  ? imaging::TiffStrips::Deflate
                                                                             : imaging::TiffStrips::Usual;
    }
    return imaging::savePicture(imaging::toBgr(picture), path, options, error);
}

} // namespace ui
