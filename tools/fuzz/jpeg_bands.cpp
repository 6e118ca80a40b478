// Our reading of the coded data of large JPEG files, which cuts it into bands before the library decodes them.
#include "harness.h"

#include "imaging/codec/detail/jpeg_reader.h"
#include "imaging/codec/detail/jpeg_writer.h"

#include <opencv2/core.hpp>

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    // A copy of exactly the input's size, so that the sanitizer sees any step past its end.
    const QByteArray file(input.data(), input.size());
    for (const int longSide : {0, 8})
        for (const auto decoding : {imaging::detail::JpegDecoding::Accurate, imaging::detail::JpegDecoding::Fast})
            imaging::detail::readJpeg(file, longSide, decoding, nullptr, 3);
}

std::vector<QByteArray> seeds()
{
    // Tall enough for three bands of two rows of blocks each.
    cv::Mat picture(100, 40, CV_8UC3);
    cv::randu(picture, 0, 256);
    return {imaging::detail::encodeJpeg(picture, 90, {}, 0),
            imaging::detail::encodeJpeg(picture.clone() / 3, 30, {}, 0)};
}

} // namespace fuzz
