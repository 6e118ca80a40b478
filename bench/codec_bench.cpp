#include "bench.h"

#include "imaging/codec/picture_file.h"
#include "imaging/codec/picture_writer.h"

namespace {

const bench::Case kLoadAndSave("codec/load-and-save", 1.3, bench::Unit::C, [] {
    const QString source = bench::photoFile(), target = bench::scratchPath("saved.jpg");
    return bench::bestTime([&] {
        const cv::Mat photo = imaging::PictureFile(source).load().pixels;
        if (!imaging::savePicture(photo, target, {.colourSpace = imaging::ColourSpace::Srgb, .metadataSource = source}))
            qFatal("The photo was not saved");
    });
});

} // namespace
