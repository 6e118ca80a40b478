#include "client/jobs/import_thread.h"

#include "client/image_store.h"
#include "engine/framework/object_manager.h"
#include "engine/nodes/io/image_importer.h"
#include "imaging/core/qimage.h"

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
    importer.m_bUseRawPreview = request.useRawPreview;
    m_engine.link("InputImageEntity", target);
}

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
    Report report = CJobThread::work();
    // The window shows an 8-bit photo as it was read; what it needs of it is made here, off its thread.
    if (const auto* read = m_engine.base().getObjectManager()->find<CImageEntity>("InputImageEntity");
        report.picture.empty() && read && read->isLDR()) {
        report.picture = read->getImage();
        report.reduced = ImageStore::reducedForTwin(report.picture);
    }
    if (m_forView)
        report.image = imaging::toQImage(report.picture);
    if (!report.failed())
        report.message =
            QString("%1,%2").arg(m_firstNode.value<int>("source_width")).arg(m_firstNode.value<int>("source_height"));
    return report;
}

} // namespace IPE
