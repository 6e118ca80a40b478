/*
 * Loads one picture per path as eight-bit samples, records its size and passes it to the base
 * class to be resampled into the entity. A RAW file is first tried with a quick load, and
 * developed in full only when that gives nothing.
 */
#include "engine/nodes/io/preview_importer.h"

#include "imaging/codec/picture_file.h"
#include "imaging/codec/samples.h"

#include <opencv2/imgproc.hpp>

namespace IPE {

NodeClass CPreviewImporter::describe()
{
    return describeImporter(makeNode<CPreviewImporter>, "PreviewImporter", {});
}

bool CPreviewImporter::LoadMultiImage(CImageEntity& target, const QString& path)
{
    const imaging::PictureFile file(path);
    cv::Mat picture = file.load({.quick = file.isRaw(), .eightBit = true, .convertProfile = false}).pixels;
    if (picture.empty() && file.isRaw()) {
        if (cv::Mat linear = file.load().pixels; linear.type() == CV_16UC3) {
            report(50);
            // The curve goes on while the samples still have 16 bits; reducing linear values first
            // would merge many dark levels.
            imaging::applySrgbCurve(linear);
            report(70);
            picture = imaging::scaledToEightBits(linear);
        }
    }
    if (picture.empty())
        return false;

    setSourceSize(picture.size());
    resampleInto(target, picture, picture.size(), cv::INTER_LINEAR);
    return true;
}

} // namespace IPE
