/*
 * Gives tests their files and pictures, and measures how far two pictures lie apart. Files land
 * under the home folder as it stands at the call, so a change of HOME moves them. Both difference
 * functions share one guarded norm, which turns pictures that cannot be compared into infinity.
 */
#include "support/fixtures.h"

#include "imaging/core/parallel.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <limits>

namespace fixtures {
namespace {

double distance(const cv::Mat& first, const cv::Mat& second, cv::NormTypes norm)
{
    // cv::norm throws on unlike sizes or types. Infinity instead fails an upper limit; two empty
    // pictures also count as infinitely different.
    if (first.empty() || first.size() != second.size() || first.type() != second.type())
        return std::numeric_limits<double>::infinity();
    return cv::norm(first, second, norm);
}

} // namespace

QString scratchPath(const QString& name)
{
    const QString path = QDir::home().filePath("scratch/" + name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

QString writeFile(const QString& name, const QByteArray& content)
{
    QFile file(scratchPath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    return file.fileName();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

cv::Mat flatPicture(cv::Size size, int red, int green, int blue)
{
    return {size, CV_8UC3, cv::Scalar(blue, green, red)};
}

cv::Mat testPhoto(cv::Size size, int seed)
{
    cv::Mat photo(size, CV_8UC3);
    imaging::forEachRow(photo, [&](int y, std::span<imaging::Bgr> row) {
        // Seeding from the seed and the row alone gives a row the same noise whatever order the
        // rows are worked in.
        cv::RNG noise(seed * 65537 + y + 1);
        for (int x = 0; x < size.width; ++x) {
            // Both stay below 200, so with noise of 0 to 4 the largest sample is 234 and none
            // wraps.
            const int across = 200 * x / size.width, down = 200 * y / size.height;
            row[x] = {uchar(230 - down + noise(5)), uchar(30 + (across + down) / 2 + noise(5)),
                      uchar(20 + across + noise(5))};
        }
    });

    cv::RNG random(seed);
    for (int disc = 0; disc < 8; ++disc) {
        const cv::Point centre{random.uniform(0, size.width), random.uniform(0, size.height)};
        const cv::Vec3b colour{uchar(random), uchar(random), uchar(random)};
        cv::circle(photo, centre, std::min(size.width, size.height) / 10, colour, cv::FILLED);
    }
    return photo;
}

cv::Vec3i rgbAt(const cv::Mat& image, int x, int y)
{
    const auto& pixel = image.at<cv::Vec3b>(y, x);
    return {pixel[2], pixel[1], pixel[0]};
}

double maxDifference(const cv::Mat& first, const cv::Mat& second)
{
    return distance(first, second, cv::NORM_INF);
}

double meanDifference(const cv::Mat& first, const cv::Mat& second)
{
    // The norm sums over channels too, so 2 x 1 BGR pixels divide by 6.
    return distance(first, second, cv::NORM_L1) / double(first.total() * first.channels());
}

} // namespace fixtures
