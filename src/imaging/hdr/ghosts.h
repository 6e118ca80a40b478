#pragma once

#include "imaging/hdr/response.h"

namespace imaging::hdr {

/// For each picture of an aligned bracket (CV_32FC3 levels, darkest first), a CV_32FC1 map that is 1 where it shows
/// the same scene as the reference and falls softly to 0 where something has moved. Where the reference is nearly
/// black or clipped, the best-exposed picture stands in for it, unless it plainly contradicts the reference. `covered`
/// holds a mask of each picture's valid pixels.
std::vector<cv::Mat> findAgreement(std::span<const cv::Mat> pictures, std::span<const cv::Mat> covered, int reference,
                                   const Response& response);

} // namespace imaging::hdr
