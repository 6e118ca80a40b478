#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <opencv2/core.hpp>

#include <array>
#include <optional>

/// Hand-made picture files, so that reading is not only tested against our own writing.
namespace fixtures {

/// One entry of a TIFF directory. A rational takes two numbers.
struct TiffEntry {
    enum Type : quint16 { Byte = 1, Text = 2, Short = 3, Long = 4, Rational = 5, Undefined = 7, SignedRational = 10 };

    int tag;
    Type type;
    QList<qint64> numbers;

    static TiffEntry text(int tag, const QByteArray& text);
};

/// A TIFF structure with `data` at offset 8, then a main directory and, when they have entries, an Exif directory and
/// one sub-directory.
QByteArray tiffStructure(QList<TiffEntry> main, const QList<TiffEntry>& exif = {}, bool bigEndian = false,
                         const QByteArray& data = {}, const QList<TiffEntry>& sub = {});

/// The EXIF block of a photo taken with an "Acme" "Box 1" at ISO 200, f/2.8 and 50 mm.
QByteArray cameraExif(int orientation = 1, bool bigEndian = false, QList<qint64> exposureTime = {1, 200});

/// An 8-bit BGR picture as a JPEG file, with an EXIF block if one is given.
QByteArray jpegFile(const cv::Mat& image, const QByteArray& exif = {});

/// An 8-bit BGR picture as a PNG file, with a chunk of that type and content after its header if one is given.
QByteArray pngFile(const cv::Mat& image, const QByteArray& chunkType = {}, const QByteArray& chunk = {});

/// An 8-bit BGR picture as an uncompressed RGB TIFF file in one strip, whose main directory also holds `entries`.
QByteArray tiffFile(const cv::Mat& image, const QList<TiffEntry>& entries = {});

/// A DNG file whose sensor saw a grey card, except for something red in the top left quarter. Its preview, when it has
/// one, is a flat grey. The camera's white balance is the neutral given, as three rationals; there is none when empty.
QByteArray dngFile(cv::Size size, int orientation = 1, cv::Size previewSize = {},
                   const QList<qint64>& asShotNeutral = {1, 2, 1, 1, 1, 1});

/// One attribute of an OpenEXR header, which states `claimedLength` as its length when given one.
QByteArray exrAttribute(const QByteArray& name, const QByteArray& type, const QByteArray& value,
                        std::optional<quint32> claimedLength = {});

/// An OpenEXR scan-line file of one float channel without compression, whose data window runs from (left, top) to
/// (right, bottom), with `attributes` added to its header and `rest` after that.
QByteArray exrFile(std::array<qint32, 4> window, const QByteArray& rest = {}, const QByteArray& attributes = {});

/// A Radiance file without run-length coding, 4 pixels wide and 2 high, of red 4, green 2 and blue 1.
QByteArray radianceFile();

struct NamedFile {
    QString name;
    QByteArray content;
};

/// Files that only their names call camera RAW, in many suffixes, and that no library can measure: empty, one byte,
/// noise, a header cut short, and a camera's magic over nothing.
QList<NamedFile> junkRawFiles();

} // namespace fixtures
