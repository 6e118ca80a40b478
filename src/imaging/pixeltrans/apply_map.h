#pragma once

#include "imaging/core/banded_picture.h"
#include "imaging/pixeltrans/effects_map.h"
#include "imaging/pixeltrans/progress.h"

namespace imaging {

/// Applies a whole colour map in one pass, on all cores, from an 8-bit or 16-bit BGR picture into an existing 8-bit
/// BGR picture, which may be the source. `second` is what a blending map mixes the source with, or empty.
///
/// False when cancelled. Also false, with nothing written, for other formats, for a second picture that differs from
/// the source in size or format, and for a destination larger than the source when there is no transform.
bool ptApplyMap(const cv::Mat& source, const cv::Mat& second, cv::Mat& destination, const ColorMap& map,
                const PTransform* transform = nullptr, Progress_info* progress = nullptr);

/// What ptApplyMap writes of an 8-bit or 16-bit BGR picture into one of its size without a transform, made a band of
/// rows at a time, each the same as in the whole pass: a writer can then encode the result without ever holding it.
/// The map is copied; the source is kept, and must not be written to. Empty for other formats.
BandedPicture ptMapBands(const cv::Mat& source, const ColorMap& map);

/// The same of a source that is itself made a band at a time, which is asked for each band's rows in turn. Empty also
/// where a row of the result would need other rows of the source: a map that resamples or blends.
BandedPicture ptMapBands(const BandedPicture& source, const ColorMap& map);

/// The same for the effects library, whose pictures are CV_8UC4 with the bytes alpha, red, green, blue; alpha comes out
/// as 255. The source may also be 16-bit BGR. The destination must exist and have a buffer of its own.
bool ptApplyMaps(const cv::Mat& source, const cv::Mat& second, cv::Mat& destination, const ColorMapDatass& map,
                 const PTransform* transform = nullptr, Progress_info* progress = nullptr);

} // namespace imaging
