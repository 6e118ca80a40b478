#include "imaging/hdr/ghosts.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/curves.h"

#include <opencv2/imgproc.hpp>

#include <optional>

namespace imaging::hdr {

namespace {

/// The least and the most light that each sample may have seen, given noise and clipping.
struct Bounds {
    cv::Mat least;
    cv::Mat most;
};

Bounds boundsOf(const cv::Mat& picture, const Response& response, float exposure, float noise = 3.f / 255)
{
    constexpr float kUnbounded = 1e30f;
    const float gain = std::exp2(-exposure);
    Bounds bounds{cv::Mat(picture.size(), CV_32FC3), cv::Mat(picture.size(), CV_32FC3)};
    forEachRow(picture.rows, [&](int y) {
        const float* levels = picture.ptr<float>(y);
        float* least = bounds.least.ptr<float>(y);
        float* most = bounds.most.ptr<float>(y);
        for (int i = 0; i < picture.cols * 3; ++i) {
            least[i] = gain * response.light(std::min(levels[i], Response::kClipped) - noise);
            most[i] = levels[i] + noise > Response::kClipped ? kUnbounded : gain * response.light(levels[i] + noise);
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

constexpr int kJudgeFeather = 5;

/// Which picture judges each pixel, and the light that it saw there.
struct Judgement {
    cv::Mat judges; ///< CV_8UC1 places in the bracket
    Bounds bounds;
};

/// The reference judges where it is well exposed, as that is where things are meant to be. Near black, noise and
/// the camera's black level make it a poor judge, and clipped it knows little; there the brightest picture that has
/// the pixel unclipped judges, having the least noise, or where all are clipped the darkest. The reference keeps only
/// its clear refusals: a brighter picture that plainly contradicts even a dark reference shows something that moved.
Judgement judge(std::span<const cv::Mat> pictures, std::span<const cv::Mat> covered, int reference,
                const Response& response)
{
    constexpr float kWellExposed = 0.1f;
    constexpr float kLooseNoise = 9.f / 255;
    Judgement judgement{cv::Mat(pictures.front().size(), CV_8UC1),
                        boundsOf(pictures[reference], response, response.exposure(reference))};
    forEachRow<uchar>(judgement.judges, [&](int y, std::span<uchar> row) {
        const auto brightest = [y](const cv::Mat& picture, int x) {
            const float* levels = picture.ptr<float>(y) + 3 * x;
            return std::max({levels[0], levels[1], levels[2]});
        };
        for (int x = 0; x < int(row.size()); ++x) {
            const float own = brightest(pictures[reference], x);
            row[x] = uchar(reference);
            if (own >= kWellExposed && own < Response::kClipped)
                continue;
            int best = -1;
            for (int i = 0; i < std::ssize(pictures); ++i)
                if (covered[i].ptr<uchar>(y)[x] && (best < 0 || brightest(pictures[i], x) < Response::kClipped))
                    best = i;
            row[x] = uchar(best);
        }
    });
    // What the dark reference can refuse at all, given its noise.
    std::optional<Bounds> loose;
    for (int i = 0; i < std::ssize(pictures); ++i) {
        cv::Mat judged = judgement.judges == i;
        if (i == reference || cv::countNonZero(judged) == 0)
            continue;
        if (!loose)
            loose = boundsOf(pictures[reference], response, response.exposure(reference), kLooseNoise);
        const Bounds own = boundsOf(pictures[i], response, response.exposure(i));
        const cv::Mat refused = judged & (conflictOf(*loose, own) > 0.5);
        judgement.judges.setTo(reference, refused);
        judged &= ~refused;
        own.least.copyTo(judgement.bounds.least, judged);
        own.most.copyTo(judgement.bounds.most, judged);
    }
    return judgement;
}

} // namespace

std::vector<cv::Mat> findAgreement(std::span<const cv::Mat> pictures, std::span<const cv::Mat> covered, int reference,
                                   const Response& response)
{
    std::vector<cv::Mat> agreement(pictures.size());
    agreement[reference] = cv::Mat::ones(pictures[reference].size(), CV_32FC1);
    // Going outwards, each picture tells the next what the judges were too bright or too dark to show.
    const Judgement judgement = judge(pictures, covered, reference, response);
    for (const int direction : {-1, 1}) {
        Bounds known{judgement.bounds.least.clone(), judgement.bounds.most.clone()};
        for (int i = reference + direction; i >= 0 && i < std::ssize(pictures); i += direction) {
            const Bounds seen = boundsOf(pictures[i], response, response.exposure(i));
            cv::Mat conflict = conflictOf(known, seen);
            conflict.setTo(0, ~covered[i]);
            agreement[i] = agreementFrom(conflict);
            // A judge is kept where it judges, as the reference is everywhere.
            if (const cv::Mat judged = judgement.judges == i; cv::countNonZero(judged) > 0) {
                cv::Mat judging;
                judged.convertTo(judging, CV_32F, 1. / 255);
                cv::GaussianBlur(judging, judging, {kJudgeFeather, kJudgeFeather}, 0);
                agreement[i] = cv::max(agreement[i], judging);
            }

            const cv::Mat accepted = (agreement[i] > 0.5) & covered[i];
            cv::Mat(cv::max(known.least, cv::min(seen.least, known.most))).copyTo(known.least, accepted);
            cv::Mat(cv::min(known.most, cv::max(seen.most, known.least))).copyTo(known.most, accepted);
        }
    }
    return agreement;
}

} // namespace imaging::hdr
