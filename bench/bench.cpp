/*
 * Keeps the list of benchmarks, times their work and makes the test photos they share. Each Case
 * adds itself to the list as it is constructed, and its `measure` usually calls bestTime. The
 * photo and its two JPEG files are built on first use and then kept for the whole process, the
 * files being derived from the same pixels and placed in one temporary folder. A fixture that
 * cannot be written ends the run.
 */
#include "bench.h"

#include "imaging/codec/picture_writer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <exiv2/exiv2.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <limits>

// Exiv2 0.27 hands out std::auto_ptr.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace bench {

Case::Case(const char* name, double target, Unit unit, std::function<double()> measure)
    : name(name), target(target), unit(unit), measure(std::move(measure))
{
    // The list holds the address, so a Case must outlive every use of the list; a copy of one
    // would not be registered.
    all().push_back(this);
}

std::vector<const Case*>& Case::all()
{
    // Cases are constructed before main, in an order across files that the language leaves open. A
    // static inside the function exists as soon as the first of them asks for it.
    static std::vector<const Case*> cases;
    return cases;
}

double bestTime(const std::function<void()>& work, int runs, const std::function<void()>& prepare)
{
    // With no runs the result stays infinite, which misses any finite target.
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        // An empty std::function throws when called, hence the test.
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        // The minimum is kept because other load on the machine can only lengthen a run. 2,500,000
        // ns become 2.5 ms.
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
    // Eleven passes: for 6000 x 4000 the first works on 5 x 3 pixels with a contrast of 60, the
    // last at full size with about 2.2.
    for (int octave = kOctaves; octave >= 0; --octave, contrast *= 0.72) {
        // A small picture shifted this far would reach 0, and resize refuses an empty size.
        const cv::Size coarse(std::max(size.width >> octave, 1), std::max(size.height >> octave, 1));
        cv::resize(picture, picture, coarse);
        cv::Mat detail(coarse, CV_8SC3);
        // The upper bound is exclusive, so the added 1 keeps the noise even around zero: -60 to 60
        // at first.
        random.fill(detail, cv::RNG::UNIFORM, -contrast, contrast + 1);
        // Signed noise on unsigned pixels needs the result type spelled out; sums are clamped to 0
        // to 255 and do not wrap round.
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

const QString& cameraPhotoFile()
{
    static const QString path = [] {
        const QString file = scratchPath("camera.jpg");
        if (QString error; !imaging::savePicture(photo(), file, {}, &error))
            qFatal("Cannot write the camera's photo: %s", qPrintable(error));
        std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(file.toStdString()).release());
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        using Exiv2::Rational, Exiv2::URational;
        exif["Exif.Image.Make"] = "Acme";
        exif["Exif.Image.Model"] = "Box 24";
        exif["Exif.Image.Orientation"] = std::uint16_t(1);
        exif["Exif.Image.XResolution"] = URational(72, 1);
        exif["Exif.Image.YResolution"] = URational(72, 1);
        exif["Exif.Image.ResolutionUnit"] = std::uint16_t(2);
        exif["Exif.Image.Software"] = "Firmware 1.2.3";
        exif["Exif.Image.DateTime"] = "2024:05:06 07:08:09";
        exif["Exif.Image.Artist"] = "Zoe";
        exif["Exif.Image.Copyright"] = "Zoe, all rights reserved";
        exif["Exif.Image.YCbCrPositioning"] = std::uint16_t(2);
        exif["Exif.Photo.ExposureTime"] = URational(1, 250);
        exif["Exif.Photo.FNumber"] = URational(56, 10);
        exif["Exif.Photo.ExposureProgram"] = std::uint16_t(3);
        exif["Exif.Photo.ISOSpeedRatings"] = std::uint16_t(400);
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:06 07:08:09";
        exif["Exif.Photo.DateTimeDigitized"] = "2024:05:06 07:08:09";
        exif["Exif.Photo.SubSecTimeOriginal"] = "42";
        // Agrees with the exposure time above: log2(250) is about 7.966. The aperture value
        // likewise is 2 * log2(5.6), about 4.971.
        exif["Exif.Photo.ShutterSpeedValue"] = Rational(7965784, 1000000);
        exif["Exif.Photo.ApertureValue"] = URational(4970854, 1000000);
        exif["Exif.Photo.ExposureBiasValue"] = Rational(-1, 3);
        exif["Exif.Photo.MaxApertureValue"] = URational(3, 1);
        exif["Exif.Photo.MeteringMode"] = std::uint16_t(5);
        exif["Exif.Photo.Flash"] = std::uint16_t(16);
        exif["Exif.Photo.FocalLength"] = URational(50, 1);
        exif["Exif.Photo.FocalLengthIn35mmFilm"] = std::uint16_t(75);
        exif["Exif.Photo.WhiteBalance"] = std::uint16_t(0);
        exif["Exif.Photo.ExposureMode"] = std::uint16_t(0);
        exif["Exif.Photo.SceneCaptureType"] = std::uint16_t(0);
        exif["Exif.Photo.BodySerialNumber"] = "0123456789";
        exif["Exif.Photo.LensModel"] = "Acme 18-55 mm f/3.5-5.6";
        exif["Exif.Photo.LensSerialNumber"] = "9876543210";
        exif["Exif.Photo.UserComment"] = "charset=Ascii A day at the lake";
        exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        exif["Exif.GPSInfo.GPSLatitude"] = "52/1 22/1 1234/100";
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        exif["Exif.GPSInfo.GPSLongitude"] = "4/1 53/1 4321/100";
        exif["Exif.GPSInfo.GPSAltitude"] = URational(12, 1);
        exif["Exif.GPSInfo.GPSTimeStamp"] = "7/1 8/1 9/1";
        exif["Exif.GPSInfo.GPSDateStamp"] = "2024:05:06";
        // A camera's own notes are tens of kilobytes of numbers that only its maker reads.
        Exiv2::DataValue notes(Exiv2::undefined);
        // A JPEG holds EXIF in one segment with a 16-bit length, so these 48 KiB leave less than
        // 16 KiB for the thumbnail and all other tags.
        std::vector<Exiv2::byte> bytes(48 * 1024);
        for (std::size_t index = 0; index < bytes.size(); ++index)
            bytes[index] = Exiv2::byte(index * 7 % 251);
        notes.read(bytes.data(), long(bytes.size()));
        exif["Exif.Photo.MakerNote"] = notes;
        QBuffer thumbnail;
        thumbnail.open(QIODevice::WriteOnly);
        // Wraps the shared pixels without copying them; scaled() makes a new image. It ignores the
        // aspect ratio by default, so 3:2 is squeezed into 4:3.
        QImage(photo().data, photo().cols, photo().rows, int(photo().step), QImage::Format_BGR888)
            .scaled(160, 120)
            .save(&thumbnail, "jpeg", 90);
        Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data().constData()),
                                                thumbnail.data().size());
        // `exif` refers to the image's own data, so the tags and the thumbnail reach the file only
        // here.
        image->writeMetadata();
        return file;
    }();
    return path;
}

QString scratchPath(const QString& name)
{
    // Removed by the destructor at a normal exit; qFatal aborts and leaves it behind. Equal names
    // give the same path, so callers share or overwrite such files.
    static const QTemporaryDir folder;
    return folder.filePath(name);
}

} // namespace bench
