// Draws the pictures of the collage templates into Resources/, and the backgrounds and tiles of the free collage into a
// folder that is compiled in.

#include "imaging/core/qimage.h"
#include "imaging/effects/collage.h"
#include "imaging/effects/fx.h"
#include "imaging/effects/picture_store.h"
#include "pictures.h"
#include "ui/tools/collage/descriptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QThreadPool>

#include <atomic>

using namespace art;

namespace {

constexpr int kFrames = 6;

// Set from pool threads as well as the main one, hence atomic. A failed write doesn't stop the
// other pictures; it only changes the exit code.
std::atomic<bool> g_failed = false;

void save(const QImage& image, const QString& path)
{
    // The folder may already exist or be created by another task at the same moment; mkpath
    // accepts an existing one.
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path)) {
        qWarning("Cannot write %s", qPrintable(path));
        g_failed = true;
    }
}

/// Saves `picture` at 1x and 2x, fitted into the middle of `size` less a clear margin.
void saveThumbnail(const QImage& picture, const QString& stem, QSize size, int margin = 0)
{
    for (const int scale : {1, 2}) {
        QImage thumbnail(size * scale, QImage::Format_ARGB32_Premultiplied);
        thumbnail.fill(Qt::transparent);
        // With a margin the picture keeps its proportions and is centred in what is left: {63, 58}
        // less 5 on each side gives a box of 53 x 48, or 106 x 96 at 2x. Without a margin it is
        // stretched to the full size, so no clear gap can remain.
        const QImage small =
            picture.scaled((size - QSize(2 * margin, 2 * margin)) * scale,
                           margin > 0 ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QSize spare = thumbnail.size() - small.size();
        QPainter(&thumbnail).drawImage(spare.width() / 2, spare.height() / 2, small);
        save(thumbnail, stem + (scale == 1 ? ".png" : "@2x.png"));
    }
}

void drawTemplate(const QString& descriptions, const QString& resources, int position)
{
    // Record 0 is the canvas and the rest are cells, so a cell's index is also its file number,
    // from 1. Each step fills in the records that composeCollage() reads at the end, so the icon
    // has to come last.
    QList<IPE::spliceParam> records = ui::readXML(descriptions, ui::templateName(position));
    if (records.isEmpty())
        qFatal("%s cannot be read", qPrintable(ui::templateName(position)));
    const QString folder = resources + '/' + ui::templateName(position);
    records[0].texture = templateTexture(position, records);
    // The texture is partly transparent, so the icon needs a colour beneath it.
    records[0].backgroundColor = Qt::white;
    save(records[0].texture, folder + "/1.png");
    for (int index = 1; index < records.size(); ++index) {
        const QSize size(int(records[index].width), int(records[index].height));
        save(emptyCell(size), QString("%1/cell%2.png").arg(folder).arg(index));
        records[index].image = standInPhoto(size, index - 1);
    }
    saveThumbnail(imaging::effects::composeCollage(records), folder + "/icon", {63, 58}, 5);
}

/// The top-left corner of a photo in the real frame.
QImage frameSample(const QString& resources, int id)
{
    using namespace imaging::effects;
    constexpr int kSide = 600;
    PictureStore store(resources + "/Frame");
    cv::Mat photo = imaging::toBgr(standInPhoto({kSide, kSide}, 0));
    fx(
        photo, photo, -1, {}, "3,0.3,F" + std::to_string(id),
        [&store](_EffectType, const std::string& name) { return store.picture(name); }, nullptr,
        [](const std::string& problem) { qFatal("%s", problem.c_str()); });
    // Just the corner is kept, 120 of 600 pixels each way, so that the moulding stays recognisable
    // at 37 pixels.
    return imaging::toQImage(photo).copy(0, 0, kSide / 5, kSide / 5);
}

void writeResourceList(const QDir& out, const QStringList& folders)
{
    QString list = "<RCC><qresource prefix=\"/res/tarnwick/Images\">\n";
    for (const QString& folder : folders) {
        // Reads the folders from disk, so the pictures must be written before this runs. Files
        // left there by an earlier run are listed too.
        for (const QString& name : QDir(out.filePath(folder)).entryList(QDir::Files))
            list += QString("<file>%1/%2</file>\n").arg(folder, name);
    }
    QFile file(out.filePath("collage.qrc"));
    if (!file.open(QIODevice::WriteOnly) || file.write((list + "</qresource></RCC>\n").toUtf8()) < 0)
        g_failed = true;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 4) {
        qWarning("Usage: art_collage DESCRIPTIONS RESOURCES OUT");
        return EXIT_FAILURE;
    }
    const QString descriptions = QCoreApplication::arguments()[1];
    const QString resources = QCoreApplication::arguments()[2];
    const QDir out(QCoreApplication::arguments()[3]);
    const QString backgroundFolder = "GrayTheme/Splice/Freesplice/backFrame";
    const QString frameFolder = "Splice/Freesplice/fram";
    cv::setNumThreads(0); // one picture to a core

    QThreadPool pool;
    for (int position = 0; position < ui::countTemplates(descriptions); ++position)
        pool.start([=] { drawTemplate(descriptions, resources, position); });
    // The names use the number before the sheet increments it, so the first background is GB1 with
    // seed 1.
    for (int number = 1; const Background& background : collageBackgrounds()) {
        const QString full = out.filePath(backgroundFolder + "/GB" + QString::number(number) + ".png");
        const QString tile = out.filePath(backgroundFolder + "/GS" + QString::number(number));
        const Sheet sheet{.size = {ui::kFreeCanvasSize.width(), ui::kFreeCanvasSize.height()},
                          .seed = std::uint64_t(number++)};
        // The capture copies the background, because the list is gone once the loop ends while
        // tasks may still be waiting.
        pool.start([=] {
            const QImage picture = paint(sheet, background.ground, background.layers);
            save(picture, full);
            // The tile shows a detail from the top-left corner, not the whole canvas: 560 x 400
            // has the proportions of 70 x 50 and shrinks by exactly 8.
            saveThumbnail(picture.copy(0, 0, 560, 400), tile, {70, 50});
        });
    }
    // Runs on the main thread while the pool is still busy with the other pictures.
    for (int id = 1; id <= kFrames; ++id)
        saveThumbnail(frameSample(resources, id), out.filePath(frameFolder + "/F" + QString::number(id)), {37, 37});
    // Both the resource list and the exit code depend on finished tasks: the list needs the files
    // on disk, and g_failed may be set until the last save.
    pool.waitForDone();

    writeResourceList(out, {backgroundFolder, frameFolder});
    return g_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
