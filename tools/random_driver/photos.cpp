#include "photos.h"

#include "imaging/codec/picture_writer.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

QStringList makePhotos(const QString& folder, const QStringList& givenFiles)
{
    using namespace fixtures;
    QDir().mkpath(folder);
    const QDir dir(folder);
    QStringList paths;
    const auto picture = [&](const QString& name, const cv::Mat& pixels) {
        if (imaging::savePicture(pixels, dir.filePath(name)))
            paths << dir.filePath(name);
    };
    const auto file = [&](const QString& name, const QByteArray& content) {
        if (write(dir.filePath(name), content))
            paths << dir.filePath(name);
    };

    const cv::Mat scene = testPhoto({320, 240}, 3);
    picture("landscape.png", testPhoto({360, 240}));
    picture("portrait.bmp", testPhoto({180, 270}, 2));
    picture("tiny.png", testPhoto({12, 9}, 4));
    picture("flat.tif", flatPicture({200, 150}, 150, 128, 110));
    // A bracket of three exposures, for the merge.
    picture("bracket-dark.png", scene * 0.45);
    picture("bracket-middle.png", scene);
    picture("bracket-bright.png", scene * 2);
    file("turned.jpg", jpegFile(testPhoto({240, 160}, 5), cameraExif(6)));
    file("sensor.dng", dngFile({96, 64}));
    file("radiance.hdr", radianceFile());
    // Damaged: a JPEG cut short, a file that only its name calls a picture, and an OpenEXR file with an attribute
    // longer than itself, which a library reads for ever.
    file("cut-short.jpg", jpegFile(testPhoto({240, 160}, 6)).left(400));
    file("not-a-picture.png", "plain text, not pixels\n");
    file("endless.exr", exrFile({0, 0, 3, 3}, {}, exrAttribute("comments", "string", "abc", 5'963'776)));
    // Files that only their names call camera RAW, which no library can measure.
    for (const auto& [name, content] : junkRawFiles())
        file(name, content);

    for (const QString& given : givenFiles) {
        const QString copy = dir.filePath("given-" + QFileInfo(given).fileName());
        if (QFile::copy(given, copy))
            paths << copy;
    }
    return paths;
}
