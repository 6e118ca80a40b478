#include "imaging/hdr/ghosts.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/curves.h"

#include <opencv2/imgproc.hpp>

namespace imaging::hdr {

namespace {

/// The least and the most light that each sample may have seen, given noise and clipping.
struct Bounds {
    cv::Mat least;
    cv::Mat most;
};

Bounds boundsOf(const cv::Mat& picture, const Response& response, float exposure)
{
    constexpr float kNoise = 3.f / 255;
    constexpr float kUnbounded = 1e30f;
    const float gain = std::exp2(-exposure);
    Bounds bounds{cv::Mat(picture.size(), CV_32FC3), cv::Mat(picture.size(), CV_32FC3)};
    forEachRow(picture.rows, [&](int y) {
        const float* levels = picture.ptr<float>(y);
        float* least = bounds.least.ptr<float>(y);
        float* most = bounds.most.ptr<float>(y);
        for (int i = 0; i < picture.cols * 3; ++i) {
            least[i] = gain * response.light(std::min(levels[i], Response::kClipped) - kNoise);
            most[i] = levels[i] + kNoise > Response::kClipped ? kUnbounded : gain * response.light(levels[i] + kNoise);
        }
    });
    return bounds;
}

/// 0 where the bounds overlap or nearly do, 1 where they are clearly apart.
cv::Mat conflictOf(const Bounds& first, const Bounds& second)
{
    // Ratios of light. Cameras bend saturated colours, so the channels are judged together.
    constexpr float kTolerated = 1.12f;
    constexpr float kCertain = 1.3f;
    constexpr float kTiny = 1e-20f;
    cv::Mat conflict(first.least.size(), CV_32FC1);
    forEachRow<float>(conflict, [&](int y, std::span<float> row) {
        const float* leastFirst = first.least.ptr<float>(y);
        const float* mostFirst = first.most.ptr<float>(y);
        const float* leastSecond = second.least.ptr<float>(y);
        const float* mostSecond = second.most.ptr<float>(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            float ratios = 0;
            for (std::size_t i = 3 * x; i < 3 * x + 3; ++i)
                ratios +=
                    std::max({1.f, leastFirst[i] / (mostSecond[i] + kTiny), leastSecond[i] / (mostFirst[i] + kTiny)});
            row[x] = smoothStep(kTolerated, kCertain, ratios / 3);
        }
    });
    return conflict;
}

/// Drops lone pixels, grows what is left so that it takes in the fringes of a moving thing, and feathers it.
cv::Mat agreementFrom(const cv::Mat& conflict)
{
    constexpr double kDenseEnough = 0.3;
    constexpr int kFeather = 9;
    constexpr int kMargin = kFeather + 4;
    cv::Mat density, agreement;
    cv::blur(conflict, density, {5, 5});
    cv::Mat still = density < kDenseEnough;
    cv::erode(still, still, cv::getStructuringElement(cv::MORPH_ELLIPSE, {kMargin, kMargin}));
    still.convertTo(agreement, CV_32F, 1. / 255);
    cv::GaussianBlur(agreement, agreement, {kFeather, kFeather}, 0);
    // Longer exposures outweigh the reference several times, so they have to fade early.
    return agreement.mul(agreement);
}

} // namespace

std::vector<cv::Mat> findAgreement(std::span<const cv::Mat> pictures, std::span<const cv::Mat> covered, int reference,
                                   const Response& response)
{
    std::vector<cv::Mat> agreement(pictures.size());
    agreement[reference] = cv::Mat::ones(pictures[reference].size(), CV_32FC1);
    // Going outwards, each picture tells the next what the reference was too bright or too dark to show.
    for (const int direction : {-1, 1}) {
        Bounds known = boundsOf(pictures[reference], response, response.exposure(reference));
        for (int i = reference + direction; i >= 0 && i < std::ssize(pictures); i += direction) {
            const Bounds seen = boundsOf(pictures[i], response, response.exposure(i));
            cv::Mat conflict = conflictOf(known, seen);
            conflict.setTo(0, ~covered[i]);
            agreement[i] = agreementFrom(conflict);

            const cv::Mat accepted = (agreement[i] > 0.5) & covered[i];
            cv::Mat(cv::max(known.least, cv::min(seen.least, known.most))).copyTo(known.least, accepted);
            cv::Mat(cv::min(known.most, cv::max(seen.most, known.least))).copyTo(known.most, accepted);
        }
    }
    return agreement;
}

} // namespace imaging::hdr
