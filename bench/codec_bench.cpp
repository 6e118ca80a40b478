/*
 * Times a whole import through an engine, with and without saving, and the saving of a decoded
 * photo on its own, and sets the size of the PNG files against those of FreeImage. The import
 * cases share timeImport, which builds the engine and its objects before the clock starts, so only
 * the importer's work is measured. The save cases go straight to savePicture. Failed work ends the
 * program, since a run that gives up early would otherwise pass for a fast one.
 */
#include "bench.h"

#include "engine/framework/object_manager.h"
#include "engine/nodes/engine.h"
#include "engine/nodes/io/algorithm_save.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/picture_writer.h"

#include <QFileInfo>

namespace {

namespace detail = imaging::detail;

/// Times an importer with these settings that reads the photo and, when given a path, saves it there.
double timeImport(IPE::PropertyValueMap settings, const QString& savePath = {})
{
    // The deleter hands the engine back to IPE_ReleaseBase on return, so the objects made below
    // need no release here.
    const std::unique_ptr<IPE::CBase, void (*)(IPE::CBase*)> engine(IPE_CreateBase("none.cfg", {}), IPE_ReleaseBase);
    engine->getLog()->setOutputEnabled(false);
    engine->initialise(nullptr);
    const auto add = [&engine](IPE::CBaseObject* parent, const char* type, IPE::PropertyValueMap values) {
        values.insert("name", {QString(type)});
        return engine->getObjectManager()->createObject(parent, type, values, false, true);
    };

    add(nullptr, "ImageEntity", {});
    // The target is found by name, and add names an object after its type, so this must match the
    // type string used above.
    settings.insert(
        {{"target_name", {"ImageEntity"}}, {"source_path", {bench::photoFile()}}, {"adjust_target_size", {true}}});
    IPE::CBaseObject* importer = add(nullptr, "ImageImporter", settings);
    if (!savePath.isEmpty()) {
        auto* save = add(importer, "AlgorithmSaveImage", {{"source_name", {"ImageEntity"}}, {"save_path", {savePath}}});
        // The cast is unchecked: it holds only while the type name above creates a CAlgorithmSave.
        static_cast<IPE::CAlgorithmSave*>(save)->m_sSourceFilePaths = bench::photoFile();
    }

    const double time = bench::bestTime([importer] { importer->work(true); });
    // Looked at after the timing, so that the check adds nothing to the measured time.
    if (QString message; importer->getLastError(&message) < 0 || (!savePath.isEmpty() && !QFile::exists(savePath)))
        qFatal("The import did not finish: %s", qPrintable(message));
    return time;
}

const bench::Case kImportAndSave("codec/import-and-save", 1.3, bench::Unit::C,
                                 [] { return timeImport({}, bench::scratchPath("saved.jpg")); });

const bench::Case kThumbnail("codec/thumbnail", 0.25, bench::Unit::C, [] {
    return timeImport({{"read_preview", {true}}, {"target_width", {1000}}, {"target_height", {1000}}});
});

/// Saving the photo, already decoded.
double timeSave(const char* name, const imaging::SaveOptions& options = {})
{
    const QString path = bench::scratchPath(name);
    return bench::bestTime([&] {
        if (!imaging::savePicture(bench::photo(), path, options))
            qFatal("Cannot save %s", name);
    });
}

const bench::Case kSavePng("codec/save-png", 1, bench::Unit::C, [] { return timeSave("saved.png"); });

// Our PNG files must be no larger than the library's, which wrote them before.
const bench::Case kPngSize("codec/png-size-to-library", 1, bench::Unit::Plain, [] {
    const QString ours = bench::scratchPath("ours.png"), library = bench::scratchPath("library.png");
    const detail::Bitmap bitmap = detail::toBitmap(bench::photo());
    if (!imaging::savePicture(bench::photo(), ours, {}) ||
        !FreeImage_Save(FIF_PNG, bitmap.get(), QFile::encodeName(library).constData(), PNG_DEFAULT))
        qFatal("Cannot save the PNG files");
    // If ours takes 9 MB and the library's 10 MB, the figure is 0.9 and meets the target of 1.
    return double(QFileInfo(ours).size()) / double(QFileInfo(library).size());
});

} // namespace
