// The decoding library's header and the image library's define the same integer type differently, so this file keeps
// to the first.
#include "imaging/codec/detail/raw_developer.h"

#include <libraw/libraw.h>

#include <memory>

namespace imaging::detail {

RawDevelopment developRaw(const QByteArray& file, const std::function<cv::Mat(cv::Size)>& allocate)
{
    RawDevelopment development;
    const auto fail = [&development](const char* reason) {
        development.failure = reason;
        return std::move(development);
    };
    const auto processor = std::make_unique<LibRaw>();
    libraw_output_params_t& params = processor->imgdata.params;
    params.shot_select = 0;
    params.use_camera_wb = 1;
    params.use_camera_matrix = 1;
    params.half_size = 0;
    if (processor->open_buffer(const_cast<char*>(file.constData()), std::size_t(file.size())) != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to open input stream (unknown format)");

    params.output_bps = 16;
    params.gamm[0] = 1; // linear
    params.gamm[1] = 1;
    params.no_auto_bright = 1;
    params.use_auto_wb = 1;
    params.user_qual = 3; // AHD
    if (processor->unpack() != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to unpack data");
    if (processor->dcraw_process() != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to process data");

    int width = 0, height = 0, colours = 0, bits = 0;
    processor->get_mem_image_format(&width, &height, &colours, &bits);
    if (colours != 3 || bits != 16)
        return fail("LibRaw : only 3-color images supported");
    cv::Mat pixels = allocate(cv::Size(width, height));
    if (pixels.empty() || pixels.size() != cv::Size(width, height) || pixels.type() != CV_16UC3)
        return fail("LibRaw : failed to allocate the developed picture");
    constexpr int kBlueFirst = 1;
    if (processor->copy_mem_image(pixels.data, int(pixels.step), kBlueFirst) != LIBRAW_SUCCESS)
        return fail("LibRaw : failed to copy the developed picture");

    development.pixels = std::move(pixels);
    if (const auto* profile = static_cast<const char*>(processor->imgdata.color.profile))
        development.profile = QByteArray(profile, qsizetype(processor->imgdata.color.profile_length));
    return development;
}

} // namespace imaging::detail
