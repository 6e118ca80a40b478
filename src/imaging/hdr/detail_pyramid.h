#pragma once

#include <opencv2/core.hpp>

#include <functional>
#include <vector>

namespace imaging::hdr {

/// The detail of a picture at every scale, apart from its strong edges, found with a local Laplacian filter (Paris,
/// Hasinoff and Kautz, in the fast form of Aubry et al.). What is left without it is a base layer whose edges are
/// still sharp, so compressing that layer makes no halos.
class DetailPyramid
{
public:
    /// `stops` is log2 luminance (CV_32FC1); steps well above `edge` EV count as edges.
    DetailPyramid(const cv::Mat& stops, float edge);

    /// The detail of all scales added up, each times `gain(scale)`; scales run from 0 (finest) to 1 (broadest).
    cv::Mat sum(const std::function<float(float scale)>& gain) const;

private:
    std::vector<cv::Mat> m_bands;
};

} // namespace imaging::hdr
