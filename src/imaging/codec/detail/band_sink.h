#pragma once

#include "imaging/codec/detail/banded_readers.h"
#include "imaging/codec/detail/bitmap.h"

#include <opencv2/core.hpp>

#include <functional>

namespace imaging::detail {

/// Gathers the bands of a picture into `picture`, for a reading of the whole.
inline SinkFor gatheredInto(cv::Mat& picture)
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
