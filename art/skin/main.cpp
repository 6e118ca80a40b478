/*
 * Command line tool that either draws the skins into an output folder or saves a contact sheet as
 * one image. For drawing, a thread pool job per face paints its scales and languages and adds them
 * to a shared ResourceFolder, while the main thread adds the documents and style sheets.
 */
#include "skin/canvas.h"
#include "skin/contact_sheet.h"
#include "skin/resource_folder.h"
#include "skin/style_sheet.h"

#include <QGuiApplication>
#include <QThreadPool>

namespace {

using namespace art;

void drawFace(const Picture& picture, const Face& face, const Skin& skin, ResourceFolder& folder)
{
    for (int scale = 1; scale <= (picture.doubled ? 2 : 1); ++scale) {
        const QString name = skin.locate(face.path) + (scale == 1 ? ".png" : "@2x.png");
        for (const bool chinese : {false, true}) {
            Canvas canvas(picture, {.skin = skin, .state = face.state, .scale = scale, .chinese = chinese});
            picture.paint(canvas);
            folder.addPicture(name, canvas.finish(), chinese);
            // The English pass comes first. If it met no words with a translation, the Chinese
            // picture would be identical and is not drawn.
            if (!canvas.dependsOnLanguage())
                break;
        }
    }
}

void drawSkins(const QDir& styles, const QString& destination)
{
    ResourceFolder folder(destination);
    QThreadPool pool;
    for (const Skin& skin : kSkins) {
        for (const Picture& picture : allPictures()) {
            if (!skin.draws(picture.path))
                continue;
            // The face is copied because the loop variable is gone by the time the job runs. What
            // is captured by reference must last until waitForDone().
            for (const Face& face : facesOf(picture))
                pool.start([&, face] { drawFace(picture, face, skin, folder); });
        }
        for (const Document& document : allDocuments()) {
            if (skin.draws(document.path))
                folder.addFile(skin.locate(document.path), document.content);
        }
        folder.addFile(QString("StyleSheets/") + skin.styleSheet, composeStyleSheet(styles, skin).toUtf8());
    }
    // The jobs are still adding pictures until this returns, so finish() has to come after it.
    pool.waitForDone();
    folder.finish();
}

} // namespace

int main(int argc, char** argv)
{
    // Read when the application object is created, so it must be set first. No display is needed
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == "draw") {
        drawSkins(arguments[2], arguments[3]);
        return 0;
    }
    // A missing pattern becomes an empty one, which matches every path.
    if (arguments.size() >= 3 && arguments[1] == "sheet")
        return contactSheet(QRegularExpression(arguments.value(3)), arguments.value(4) == "zh").save(arguments[2]) ? 0
                                                                                                                   : 1;
    qWarning("usage: art_skin draw STYLES_FOLDER OUTPUT_FOLDER\n       art_skin sheet FILE.png [PATH_PATTERN [zh]]");
    return 2;
}
