/*
 * Estimates the homography that takes a point of one picture to the same detail in another of
 * different brightness. Both are first reduced to grey copies in matching tones. Matched ORB
 * features give a rough motion, which tracked corners refine before it is scaled to full size. No
 * result means that no believable motion was found, while an identity means that the pictures
 * already lie close enough. Both must have the same size, since one scaling serves the two.
 */
#include "imaging/hdr/alignment.h"

#include "imaging/hdr/sampling.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace imaging::hdr {

namespace {

constexpr int kWorkingSide = 1400;
constexpr int kSmallestSide = 64;
constexpr int kFewestMatches = 15;

struct Matches {
    std::vector<cv::Point2f> fixed;
    std::vector<cv::Point2f> moved;
};

cv::Mat toBytes(const cv::Mat& picture)
{
    if (picture.depth() == CV_8U)
        return picture;
    cv::Mat bytes;
    // 65535 / 257 is 255, so the full 16-bit range fills the 8-bit one.
    picture.convertTo(bytes, CV_8U, 1. / 257);
    return bytes;
}

/// The picture in the tones of a brighter one, clipping included, so that both show the same features. Done before
/// reducing, because clipping moves a soft edge.
cv::Mat brightened(const cv::Mat& picture, const Distribution& own, const Distribution& target)
{
    // Each level is looked up as a share of the picture's own distribution, and that share as a
    // level of the target's. One table serves all channels, just as the distributions pool them.
    cv::Mat_<uchar> table(1, 256);
    for (int level = 0; level < 256; ++level)
        table(level) = cv::saturate_cast<uchar>(target.at(own.shareBelow(float(level))));
    cv::Mat result;
    cv::LUT(picture, table, result);
    return result;
}

cv::Mat reducedGrey(const cv::Mat& picture, cv::Size size)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::resize(grey, grey, size, 0, 0, cv::INTER_AREA);
    return grey;
}

/// Reduced grey copies of both pictures, in the same tones.
std::pair<cv::Mat, cv::Mat> equalised(cv::Mat first, cv::Mat second, cv::Size size)
{
    const Distribution firstLevels(first.reshape(1));
    const Distribution secondLevels(second.reshape(1));
    if (cv::sum(cv::mean(first))[0] < cv::sum(cv::mean(second))[0])
        first = brightened(first, firstLevels, secondLevels);
    else
        second = brightened(second, secondLevels, firstLevels);
    return {reducedGrey(first, size), reducedGrey(second, size)};
}

Matches matchFeatures(const cv::Mat& fixed, const cv::Mat& moved)
{
    constexpr int kFeatures = 2000;
    constexpr int kLevels = 3; // the scale hardly changes within a bracket
    constexpr int kCornerContrast = 3;
    constexpr float kClearlyBest = 0.8f;

    const cv::Ptr<cv::ORB> detector = cv::ORB::create(kFeatures, 1.3f, kLevels);
    detector->setFastThreshold(kCornerContrast);
    std::vector<cv::KeyPoint> fixedPoints, movedPoints;
    cv::Mat fixedLooks, movedLooks;
    detector->detectAndCompute(fixed, cv::noArray(), fixedPoints, fixedLooks);
    detector->detectAndCompute(moved, cv::noArray(), movedPoints, movedLooks);
    // With 15 or more descriptors on the moved side, each feature finds two candidates, so pair[1]
    // below exists.
    if (fixedLooks.rows < kFewestMatches || movedLooks.rows < kFewestMatches)
        return {};

    std::vector<std::vector<cv::DMatch>> candidates;
    cv::BFMatcher(cv::NORM_HAMMING).knnMatch(fixedLooks, movedLooks, candidates, 2);
    Matches matches;
    for (const std::vector<cv::DMatch>& pair : candidates) {
        // A match counts only if it is clearly closer than the runner-up: against 40, a distance
        // of 30 passes, being below 32, and 35 does not. This drops repeated patterns, whose
        // candidates look alike.
        if (pair[0].distance < kClearlyBest * pair[1].distance) {
            matches.fixed.push_back(fixedPoints[pair[0].queryIdx].pt);
            matches.moved.push_back(movedPoints[pair[0].trainIdx].pt);
        }
    }
    return matches;
}

std::optional<cv::Matx33d> fitHomography(const Matches& matches, double tolerance)
{
    if (std::ssize(matches.fixed) < kFewestMatches)
        return std::nullopt;
    cv::Mat agreeing;
    const cv::Mat homography = cv::findHomography(matches.fixed, matches.moved, cv::RANSAC, tolerance, agreeing);
    // The minimum is applied again to the matches within the tolerance, so that a few chance
    // agreements do not pass for a motion.
    if (homography.empty() || cv::countNonZero(agreeing) < kFewestMatches)
        return std::nullopt;
    return cv::Matx33d(homography);
}

/// Where the corners of `fixed` lie in the nearly aligned `moved`, to a fraction of a pixel (one Lucas-Kanade step).
Matches trackCorners(const cv::Mat& fixed, const cv::Mat& moved, const std::vector<cv::Point2f>& corners)
{
    constexpr int kReach = 10;
    cv::Mat_<float> slopeX, slopeY;
    const cv::Mat mean = (fixed + moved) / 2;
    cv::Sobel(mean, slopeX, CV_32F, 1, 0, 1, 0.5);
    cv::Sobel(mean, slopeY, CV_32F, 0, 1, 1, 0.5);
    const cv::Mat_<float> difference = fixed - moved;

    Matches matches;
    for (const cv::Point corner : corners) {
        const cv::Rect window =
            cv::Rect(corner.x - kReach, corner.y - kReach, 2 * kReach + 1, 2 * kReach + 1) & cv::Rect({}, fixed.size());
        // Unknowns: the shift, and the gain and offset that equalising left over.
        cv::Matx44d normal;
        cv::Vec4d measured;
        for (int y = window.y; y < window.br().y; ++y) {
            for (int x = window.x; x < window.br().x; ++x) {
                // Each pixel adds one equation to a least-squares fit: slope times shift, plus
                // gain times mean, plus offset, equals the difference. Taking the shift alone, a
                // slope of 4 levels a pixel and a difference of 2 mean 0.5 pixels. This holds only
                // for small shifts, so the pictures must be nearly aligned.
                const cv::Vec4d terms(slopeX(y, x), slopeY(y, x), mean.at<float>(y, x), 1);
                normal += terms * terms.t();
                measured += terms * difference(y, x);
            }
        }
        cv::Vec4d shift;
        // The solver fails where a window has too little structure, a flat one for instance. Such
        // a corner is left out of both lists, which keeps them in step.
        if (cv::solve(normal, measured, shift, cv::DECOMP_CHOLESKY)) {
            matches.fixed.emplace_back(corner);
            matches.moved.emplace_back(corner.x + shift[0], corner.y + shift[1]);
        }
    }
    return matches;
}

/// Features are found on whole pixels and crowd where contrast is high; corners spread over the picture do better.
cv::Matx33d refine(const cv::Mat& fixed, const cv::Mat& moved, cv::Matx33d motion)
{
    constexpr int kRounds = 2;
    constexpr int kCorners = 600;
    constexpr double kTolerance = 0.7;
    const auto softened = [](const cv::Mat& grey) {
        cv::Mat soft;
        grey.convertTo(soft, CV_32F);
        cv::GaussianBlur(soft, soft, {}, 1.2);
        return soft;
    };
    const cv::Mat softFixed = softened(fixed);
    const cv::Mat softMoved = softened(moved);
    std::vector<cv::Point2f> corners;
    cv::goodFeaturesToTrack(softFixed, corners, kCorners, 0.005, std::max(fixed.cols, fixed.rows) / 50.);

    for (int round = 0; round < kRounds; ++round) {
        cv::Mat aligned;
        // Each round warps the softened original again, not the last aligned copy, so the blur of
        // interpolation does not add up. WARP_INVERSE_MAP fits the direction of the motion, from a
        // fixed pixel to its place in `moved`.
        cv::warpPerspective(softMoved, aligned, motion, fixed.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                            cv::BORDER_REPLICATE);
        // `rest` leads from fixed to aligned and `motion` from there to moved, so `rest` applies
        // first and stands on the right. If the fit fails, the motion found so far stays.
        if (const auto rest = fitHomography(trackCorners(softFixed, aligned, corners), kTolerance))
            motion = motion * *rest;
    }
    return motion;
}

/// How far the motion moves the corner of the picture that it moves most.
double largestShift(const cv::Matx33d& motion, cv::Size2d size)
{
    // A homography can move each corner differently, so all four are measured. The result is in
    // pixels of the given size.
    const std::vector<cv::Point2d> corners{{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    std::vector<cv::Point2d> shifted;
    cv::perspectiveTransform(corners, shifted, motion);
    double largest = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
        largest = std::max(largest, cv::norm(shifted[i] - corners[i]));
    return largest;
}

} // namespace

std::optional<cv::Matx33d> findMotion(const cv::Mat& fixed, const cv::Mat& moved)
{
    constexpr double kMatchTolerance = 2.5;
    constexpr double kLargestShake = 0.3; // of the longer side; more is a false match
    constexpr double kStill = 0.2;        // pixels; resampling would cost more sharpness than it gains

    const cv::Size size = fittedInto(fixed.size(), kWorkingSide);
    if (std::min(size.width, size.height) < kSmallestSide)
        return std::nullopt;
    const auto [fixedGrey, movedGrey] = equalised(toBytes(fixed), toBytes(moved), size);

    const auto rough = fitHomography(matchFeatures(fixedGrey, movedGrey), kMatchTolerance);
    // With a longer side of 1400 pixels, a corner may move by up to 420.
    if (!rough || largestShift(*rough, size) > kLargestShake * std::max(size.width, size.height))
        return std::nullopt;
    // Read from the right: a full-size point is brought to working size, moved there, and brought
    // back. The test for stillness that follows therefore measures full-size pixels.
    const cv::Matx33d motion =
        scaling(size, fixed.size()) * refine(fixedGrey, movedGrey, *rough) * scaling(fixed.size(), size);
    return largestShift(motion, fixed.size()) < kStill ? cv::Matx33d::eye() : motion;
}

} // namespace imaging::hdr
