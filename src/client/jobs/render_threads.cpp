#include "client/jobs/render_threads.h"

#include "engine/nodes/effects/splice.h"
#include "imaging/core/qimage.h"

namespace IPE {

CIEThread::CIEThread(E_TOOL_PAGE page, CImageEntity& source, int strength, int commandId)
    : CJobThread("ie", "Algorithm_ImageEnhance", page, commandId)
{
    m_engine.link("SourceImageEntity", source);
    setQuietly(m_firstNode, {{"strenth_value", strength}});
}

CSpliceThread::CSpliceThread(CImageEntity& result, const QList<spliceParam>& cells, int commandId)
    : CJobThread("splice", "AlgorithmGlobal_Splice", E_TOOL_PAGE::Collage, commandId)
{
    m_engine.link("OutputImageEntity", result);
    dynamic_cast<CAlgorithmGlobalSplice&>(m_firstNode).setParamList(cells);
}

Report CSpliceThread::work()
{
    Report report = CJobThread::work();
    report.image = imaging::toQImage(report.picture);
    return report;
}

CEffectIconThread::CEffectIconThread(CImageEntity& source, CImageEntity& result)
    : CJobThread("effecticon", "AlgorithmGlobal_Effect", E_TOOL_PAGE::Effects, 0, Forward::Nothing)
{
    m_engine.link("SourceImageEntity", source);
    m_engine.link("OutputImageEntity", result);
    // Connected first, so that whoever hears the report may ask for the next thumbnail.
    connect(
        this, &EngineThread::finished, this, [this] { m_working = false; }, Qt::QueuedConnection);
}

void CEffectIconThread::render(int index)
{
    // The thread may still be on its way out of the previous run.
    join();
    m_working = true;
    workFor(E_TOOL_PAGE::Effects, index);
    setQuietly(m_firstNode, {{"index_value", index}});
    start();
}

} // namespace IPE
