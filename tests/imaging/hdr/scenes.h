#pragma once

#include "imaging/hdr/curves.h"
#include "imaging/hdr/radiance_map.h"

#include <opencv2/imgproc.hpp>

#include <functional>

namespace scenes {

/// Linear BGR light: coloured patches lit ever more brightly from left to right, over about `stops` EV.
inline cv::Mat patches(cv::Size size, float stops)
{
    cv::RNG random(7);
    cv::Mat_<cv::Vec3f> light(size, cv::Vec3f::all(0.5f));
    const int side = size.width / 16;
    for (int i = 0; i < 900; ++i) {
        const cv::Point corner(random.uniform(-side, size.width), random.uniform(-side, size.height));
        const cv::Size extent(random.uniform(side / 4, side), random.uniform(side / 4, side));
        const cv::Scalar tint(random.uniform(0.7, 1.), random.uniform(0.7, 1.), random.uniform(0.7, 1.));
        cv::rectangle(light, cv::Rect(corner, extent), tint * random.uniform(0.25, 1.), cv::FILLED);
    }
    cv::GaussianBlur(light, light, {}, size.width / 640.);
    for (int x = 0; x < size.width; ++x)
        light.col(x) *= std::exp2((stops - 2) * (float(x) / float(size.width) - 0.5f));
    return light;
}

/// The scene as a slightly noisy camera with the given tone curve records it.
inline cv::Mat shoot(const cv::Mat& light, float exposure, int depth = CV_8U,
                     const std::function<float(float)>& curve = imaging::hdr::encodeSrgb)
{
    cv::Mat levels = light * (0.3 * std::exp2(exposure));
    if (depth == CV_32F)
        return cv::min(levels, cv::Scalar::all(1));
    cv::RNG random(int(exposure) + 100);
    for (float& value : cv::Mat_<float>(levels.reshape(1)))
        value = curve(std::min(value, 1.f)) + float(random.gaussian(0.003));
    levels.convertTo(levels, depth, depth == CV_8U ? 255 : 65535);
    return levels;
}

/// How many EV each pixel of the radiance is off the true light, once their overall scales are matched.
inline cv::Mat errorOf(const imaging::hdr::RadianceMap& radiance, const cv::Mat& light)
{
    cv::Mat truth, error;
    cv::cvtColor(light, truth, cv::COLOR_BGR2GRAY);
    cv::log(radiance.tone.lum / truth, error);
    return cv::abs(error - cv::mean(error)[0]) / std::log(2.);
}

} // namespace scenes
