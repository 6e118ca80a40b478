#pragma once

#include "imaging/codec/detail/band_reducer.h"
#include "imaging/codec/detail/bitmap.h"

#include <opencv2/core.hpp>

#include <functional>

namespace imaging::detail {

/// Given the size and type of the picture that a reader is about to give, the sink for its bands; an empty one to read
/// no further.
using BandStart = std::function<BandSink(cv::Size size, int type)>;

/// Gathers the bands of a picture into `picture`, for a reading of the whole.
inline BandStart gatheredInto(cv::Mat& picture)
{
    return [&picture](cv::Size size, int type) -> BandSink {
        picture = allocatePicture(size, type);
        return [&picture](int firstRow, const cv::Mat& rows) {
            if (rows.type() != picture.type() || rows.cols != picture.cols || firstRow < 0 ||
                rows.rows > picture.rows - firstRow)
                return false;
            rows.copyTo(picture.rowRange(firstRow, firstRow + rows.rows));
            return true;
        };
    };
}

} // namespace imaging::detail
