/*
 * Reads a photo or a thumbnail on a worker thread through an importer node. The constructors
 * configure the node and link the store's entity that it fills; work() then runs it and completes
 * the report with what the window would otherwise have to compute itself: the camera's preview,
 * the reduced picture and the source size.
 */
#include "client/jobs/import_thread.h"

#include "client/image_store.h"
#include "engine/framework/object_manager.h"
#include "engine/nodes/io/image_importer.h"
#include "imaging/codec/path_list.h"
#include "imaging/codec/picture_file.h"
#include "imaging/core/qimage.h"

#include <future>

namespace IPE {

CImportThread::CImportThread(const ImportRequest& request, CImageEntity& target, bool forView)
    : CJobThread("import", "ImageImporter", request.page, request.commandId), m_forView(forView)
{
    setQuietly(m_firstNode, {{"adjust_target_size", true},
                             {"read_preview", false},
                             {"source_path", request.paths},
                             {"screen_Width", request.screen.width()},
                             {"screen_Height", request.screen.height()}});
    auto& importer = dynamic_cast<CImageImporter&>(m_firstNode);
    importer.m_bKeepFullSize = request.keepFullSize;
    // Where no window shows it, a photo needs to be decoded only when something asks for all of its pixels.
    if (request.keepFullSize && !forView)
        importer.m_leaveInFile = &ImageStore::twinSizeOf;
    // Evaluated when the importer calls it, so the limit follows from the memory held at that
    // moment, not at construction. A result of 0 means that the picture fits whole.
    importer.m_fitToMemory = [](cv::Size size, int depth) { return ImageStore::sideThatFits(size, depth); };
    importer.m_bUseRawPreview = request.useRawPreview;
    m_engine.link("InputImageEntity", target);
    // Set for a single RAW file only; a merge of three RAW files leaves m_rawPath empty, and
    // work() then reads no camera preview.
    if (const QStringList paths = imaging::splitPathList(request.paths);
        paths.size() == 1 && imaging::hasRawSuffix(paths.front()))
        m_rawPath = paths.front();
}

// The entity is linked as the node's output here, not as InputImageEntity, and m_rawPath stays
// empty.
CImportThread::CImportThread(E_TOOL_PAGE page, const QString& path, QSize box, int commandId, CImageEntity& target)
    : CJobThread("import", "ImageImporterIcon", page, commandId, Forward::Nothing)
{
    setQuietly(m_firstNode, {{"target_width", box.width()},
                             {"target_height", box.height()},
                             {"adjust_target_size", true},
                             {"read_preview", true},
                             {"source_path", path}});
    m_engine.link("OutputImageEntity", target);
}

void CImportThread::cancelRead()
{
    dynamic_cast<CImageImporter&>(m_firstNode).cancelImporter();
}

Report CImportThread::work()
{
    // The development takes far longer than the preview, which is then ready for the tone step.
    std::future<cv::Mat> preview;
    // The task owns a copy of the path and runs beside the import on a thread of its own.
    if (!m_rawPath.isEmpty())
        preview =
            std::async(std::launch::async, [path = m_rawPath] { return imaging::PictureFile(path).embeddedPreview(); });
    Report report = CJobThread::work();
    // The future is valid only if the task was started; get() waits for it if the import ended
    // first.
    if (preview.valid())
        report.cameraPreview = preview.get();
    // The window shows an 8-bit photo as it was read; what it needs of it is made here, off its thread.
    const auto* read = m_engine.base().getObjectManager()->find<CImageEntity>("InputImageEntity");
    // A picture still in its file is passed on undecoded, with the reduction that the importer
    // made. A decoded 8-bit one is passed with a reduction made here. Any other source, or a
    // report that already has a picture, gets neither.
    if (const auto held = read ? read->undecoded() : nullptr; held && report.picture.empty()) {
        report.undecoded = held;
        report.reduced = dynamic_cast<CImageImporter&>(m_firstNode).m_reduced;
    } else if (report.picture.empty() && read && read->isLDR()) {
        report.picture = read->getImage();
        report.reduced = ImageStore::reducedForTwin(report.picture);
    }
    // The constructor does not let the importer leave a photo for view in its file, so its pixels
    // can be converted here.
    if (m_forView)
        report.image = imaging::toQImage(report.picture);
    report.reducedFrom = dynamic_cast<CImageImporter&>(m_firstNode).m_reducedFrom;
    // A failed report keeps its own message; iconListener() relies on the "width,height" form for
    // successful ones.
    if (!report.failed())
        report.message =
            QString("%1,%2").arg(m_firstNode.value<int>("source_width")).arg(m_firstNode.value<int>("source_height"));
    return report;
}

} // namespace IPE
