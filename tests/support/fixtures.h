#pragma once

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

#include <ostream>

// Lets failed expectations show Qt's texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fixtures {

/// How many milliseconds a test waits for an answer that takes long: the thread sanitizer slows work down many times.
#if defined(__SANITIZE_THREAD__)
inline constexpr int kLongWait = 1'200'000;
#else
inline constexpr int kLongWait = 120'000;
#endif

/// A path in the running test's own scratch folder; the folders leading to it are made.
QString scratchPath(const QString& name);

/// Writes a file into the scratch folder and answers its path.
QString writeFile(const QString& name, const QByteArray& content);

QByteArray readFile(const QString& path);

/// An 8-bit BGR picture of one colour, given as red, green, blue.
cv::Mat flatPicture(cv::Size size, int red, int green, int blue);

/// An 8-bit BGR stand-in for a photo: gradients, edges and a little noise, with no symmetry. The same for the same
/// seed.
cv::Mat testPhoto(cv::Size size, int seed = 1);

/// Red, green and blue of one pixel of an 8-bit BGR picture.
cv::Vec3i rgbAt(const cv::Mat& image, int x, int y);

/// The largest difference between two samples; infinite when sizes or types differ.
double maxDifference(const cv::Mat& first, const cv::Mat& second);

/// The mean difference between samples; infinite when sizes or types differ.
double meanDifference(const cv::Mat& first, const cv::Mat& second);

} // namespace fixtures
