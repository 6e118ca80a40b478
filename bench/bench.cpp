#include "bench.h"

#include "imaging/codec/picture_writer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <limits>

namespace bench {

Case::Case(const char* name, double target, Unit unit, std::function<double()> measure)
    : name(name), target(target), unit(unit), measure(std::move(measure))
{
    all().push_back(this);
}

std::vector<const Case*>& Case::all()
{
    static std::vector<const Case*> cases;
    return cases;
}

double bestTime(const std::function<void()>& work, int runs, const std::function<void()>& prepare)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

cv::Mat makePhoto(cv::Size size, int seed)
{
    // Octaves of noise, each half as coarse and somewhat fainter than the last.
    constexpr int kOctaves = 10;
    cv::RNG random(seed);
    cv::Mat picture(1, 1, CV_8UC3, cv::Scalar::all(120));
    double contrast = 60;
    for (int octave = kOctaves; octave >= 0; --octave, contrast *= 0.72) {
        const cv::Size coarse(std::max(size.width >> octave, 1), std::max(size.height >> octave, 1));
        cv::resize(picture, picture, coarse);
        cv::Mat detail(coarse, CV_8SC3);
        random.fill(detail, cv::RNG::UNIFORM, -contrast, contrast + 1);
        cv::add(picture, detail, picture, cv::noArray(), CV_8U);
    }
    return picture;
}

const cv::Mat& photo()
{
    static const cv::Mat picture = makePhoto({6000, 4000});
    return picture;
}

const QString& photoFile()
{
    static const QString path = [] {
        const QString file = scratchPath("photo.jpg");
        if (QString error; !imaging::savePicture(photo(), file, {}, &error))
            qFatal("Cannot write the test photo: %s", qPrintable(error));
        return file;
    }();
    return path;
}

QString scratchPath(const QString& name)
{
    static const QTemporaryDir folder;
    return folder.filePath(name);
}

} // namespace bench
