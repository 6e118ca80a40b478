#pragma once

#include <QString>
#include <opencv2/core.hpp>

#include <functional>
#include <limits>
#include <vector>

/// Each area has one file in this folder, which declares its benchmarks at namespace scope:
///
///     const bench::Case kInvert("core/invert", 2, bench::Unit::L, [] {
///         cv::Mat result;
///         return bench::bestTime([&] { cv::bitwise_not(bench::photo(), result); });
///     });
namespace bench {

/// What a target is stated in. A benchmark answers milliseconds, except for Plain.
enum class Unit {
    L,            ///< one cv::LUT pass over photo()
    C,            ///< FreeImage's bare load plus best-quality save of photoFile()
    Milliseconds, ///< for what a person waits for, whatever the machine
    Plain,        ///< the benchmark's own figure: a count, or a ratio of two of its own times
};

/// What a benchmark answers when it cannot run here, having said why on standard error.
inline constexpr double kSkipped = std::numeric_limits<double>::quiet_NaN();

/// A benchmark, which is "ok" when its figure is at most `target`. Constructing it registers it.
struct Case {
    Case(const char* name, double target, Unit unit, std::function<double()> measure);

    static std::vector<const Case*>& all();

    QString name;
    double target;
    Unit unit;
    std::function<double()> measure;
};

/// The milliseconds that the fastest of `runs` calls takes. `prepare` is called before each, and is not timed.
double bestTime(const std::function<void()>& work, int runs = 5, const std::function<void()>& prepare = {});

/// An 8-bit BGR stand-in for a photo, with detail at every scale. The same for the same seed.
cv::Mat makePhoto(cv::Size size, int seed = 1);

/// A 6000 x 4000 photo, shared by all benchmarks: do not write into it.
const cv::Mat& photo();

/// That photo as a JPEG file.
const QString& photoFile();

/// That photo as a JPEG file with the EXIF block of a camera: many tags, GPS, a maker note and a thumbnail.
const QString& cameraPhotoFile();

/// A path in a folder that is removed when the run ends.
QString scratchPath(const QString& name);

} // namespace bench
