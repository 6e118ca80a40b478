/*
 * Passes the window's requests to the objects inside ClientState and turns their reports into Qt
 * signals. Changes to pages and their workers are posted to the sequence, while imports,
 * thumbnails, full-screen pictures, applying and saving go straight to their own objects. Getters
 * read at once, so they may not yet reflect a request that is still waiting. A posted lambda
 * copies its arguments and looks up workers only when it runs, since the caller's references and
 * an earlier worker may be gone by then.
 */
#include "client/ip_client.h"

#include "client/client_state.h"
#include "client/jobs/import_thread.h"
#include "client/pages/adjustment_thread.h"
#include "engine/framework/element.h"

#include <QMetaMethod>

namespace IPE {
namespace {

using IconSignal = void (CIPClient::*)(int, const QImage&, int, int, int);

// Builds the answer to a thumbnail job; `signal` picks updateIcon or updateHDRIcon, so both kinds
// share one reading of the report. On success the message is the source size as
// CImportThread::work() writes it: "6000,4000" is emitted as 6000 and 4000.
Listener iconListener(ClientState& state, IconSignal signal)
{
    return state.listener([&state, signal](const Report& report) {
        const QStringList size = report.failed() ? QStringList() : report.message.split(',');
        // A thumbnail that was read tells the width and height of its source, and nothing else.
        if (!report.failed() && size.size() != 2) {
            failAssertion(Q_FUNC_INFO, "Values.size() == 2");
        }
        // For a failure the list is empty: value() then gives an empty string and toInt() gives 0,
        // hence the size 0 x 0.
        emit(state.client.*signal)(report.commandId, report.image, report.code, size.value(0).toInt(),
                                   size.value(1).toInt());
    });
}

} // namespace

// ClientState receives this client while m_state is still null, so its constructor may keep the
// reference but must not call methods that go through m_state.
CIPClient::CIPClient(QObject* parent) : QObject(parent), m_state(std::make_unique<ClientState>(*this)) {}

CIPClient::~CIPClient() = default;

CBase& CIPClient::getBase() const
{
    return m_state->store.base();
}

QString CIPClient::lastError() const
{
    return m_state->lastError;
}

bool CIPClient::isPreviewHeard() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CIPClient::updatePreview));
}

void CIPClient::import(const ImportRequest& request)
{
    m_state->imports.import(request);
}

void CIPClient::stopImport()
{
    // Called directly, because in the sequence it could wait behind held-back requests while the
    // development ran on.
    m_state->imports.stop();
}

bool CIPClient::isImportWorking() const
{
    return m_state->imports.isWorking();
}

bool CIPClient::wasImportStopped() const
{
    return m_state->imports.wasStopped();
}

QSize CIPClient::importReducedFrom() const
{
    return m_state->imports.reducedFrom();
}

void CIPClient::importIcon(const QString& path, QSize box, int commandId, E_TOOL_PAGE page)
{
    if (isAllLoadingIcon())
        return;
    // At least one slot is free here, so a busy first slot means that the second is idle. Each
    // slot has its own entity, which keeps two thumbnails from being written to the same one.
    const bool isFirst = !m_state->icons[0].isBusy();
    CImageEntity& target = m_state->store[isFirst ? Stored::FirstIcon : Stored::SecondIcon];
    m_state->icons[isFirst ? 0 : 1].request(
        [=, &target] { return makeThread<CImportThread>(page, path, box, commandId, target); },
        iconListener(*m_state, &CIPClient::updateIcon));
}

bool CIPClient::isLoadingIcon() const
{
    return std::ranges::any_of(m_state->icons, &JobSlot::isBusy);
}

bool CIPClient::isAllLoadingIcon() const
{
    return std::ranges::all_of(m_state->icons, &JobSlot::isBusy);
}

void CIPClient::importHDRIcon(const QString& path, QSize box, int commandId)
{
    // One slot and one entity serve all merge thumbnails. Unlike importIcon(), nothing is dropped
    // here; the slot decides what becomes of a request made while it is busy.
    CImageEntity& target = m_state->store[Stored::MergeIcon];
    m_state->mergeIcons.request(
        [=, &target] { return makeThread<CImportThread>(E_TOOL_PAGE::HdrMerge, path, box, commandId, target); },
        iconListener(*m_state, &CIPClient::updateHDRIcon));
}

bool CIPClient::isLoadingHDRIcon() const
{
    return m_state->mergeIcons.isBusy();
}

std::shared_ptr<const _ExifInfo> CIPClient::getImageExif() const
{
    return m_state->store[Stored::Source].getExifInfo();
}

QSize CIPClient::getLDRCacheImageInfo() const
{
    const CPageThread* worker = m_state->pages.fullSize(PageFamily::Hdr);
    return worker ? worker->getCutImgSize() : pictureSize(m_state->store[Stored::Working]);
}

QSize CIPClient::getResultSize() const
{
    // The cast gives null both when there is no worker and when the worker is no CHDRThread;
    // either way the working picture's size is the answer.
    const auto* worker = dynamic_cast<const CHDRThread*>(m_state->pages.fullSize(PageFamily::Hdr));
    const QSize working = pictureSize(m_state->store[Stored::Working]);
    if (!worker)
        return working;
    // The RAW and HDR pages edit a reduced picture, and map the radiance again at its full size to save it; an
    // ordinary photo opened there has no radiance, and is saved at the size of its working picture.
    const QSize radiance = m_state->store.radianceSize();
    return worker->croppedSize(radiance.isEmpty() ? working : radiance);
}

QSize CIPClient::getOrgImageSize() const
{
    return m_state->imports.sourceSize();
}

QImage CIPClient::getOriginalImage(E_TOOL_PAGE page) const
{
    return m_state->geometry.getOriginalImage(page);
}

void CIPClient::CreatPipeline(E_TOOL_PAGE page)
{
    m_state->sequence.post([this, page] { m_state->createPipeline(page); });
}

void CIPClient::destroyPipeline(E_TOOL_PAGE page)
{
    m_state->sequence.post([this, page] { m_state->destroyPipeline(page); });
}

// The overloads each wrap one kind of value in an SOperateParam, leave its other fields at their
// defaults, and end in the overload that posts.
void CIPClient::setPipeline(E_TOOL_PAGE page, Algorithm algorithm, int value, int commandId, bool droppable)
{
    setPipeline(page, algorithm, SOperateParam{.iValue = value}, commandId, droppable);
}

void CIPClient::setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const QVector<int>& values, int commandId,
                            bool droppable)
{
    setPipeline(page, algorithm, SOperateParam{.vecInt = values}, commandId, droppable);
}

void CIPClient::setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const QVector<double>& values, int commandId,
                            bool droppable)
{
    setPipeline(page, algorithm, SOperateParam{.vecDouble = values}, commandId, droppable);
}

void CIPClient::setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const QVector<QPoint>& points, int commandId,
                            bool droppable)
{
    setPipeline(page, algorithm, SOperateParam{.vecPoint = points}, commandId, droppable);
}

void CIPClient::setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const SOperateParam& param, int commandId,
                            bool droppable)
{
    m_state->sequence.post([=, this] { m_state->edits.setPipeline(page, algorithm, param, commandId, droppable); });
}

void CIPClient::enablePipeline(E_TOOL_PAGE page, Algorithm algorithm, bool on)
{
    m_state->sequence.post([=, this] { m_state->pages.enable(page, algorithm, on); });
}

void CIPClient::_doTOM(E_TOOL_PAGE page, const ToneParameters& parameters, int commandId)
{
    m_state->sequence.post([=, this] {
        // Checked when the request's turn comes, as an earlier request may have removed the
        // workers. A dropped request leaves the stored parameters untouched.
        if (!m_state->hasPhoto() || !m_state->pages.fullSize(PageFamily::Hdr))
            return;
        // Must precede _doTOM(), which is not passed the parameters.
        m_state->toneParameters = parameters;
        m_state->edits._doTOM(page, commandId);
    });
}

void CIPClient::getPreview(E_TOOL_PAGE page, const PreviewRegion& view, int commandId, bool droppable)
{
    // expandedTo() takes the larger value for each side, so an output of 0.5 x 200 becomes 3 x
    // 200.
    constexpr QSizeF kSmallestOutput(3, 3);
    PreviewRegion widened = view;
    widened.output = view.output.expandedTo(kSmallestOutput);
    m_state->sequence.post([=, this] {
        if (CPageThread* worker = m_state->pages.fullSize(familyOf(page)))
            worker->pushGetPreviewCmd(page, widened, commandId, droppable);
    });
}

void CIPClient::doFullScreen(E_TOOL_PAGE page, int commandId)
{
    m_state->outputs.doFullScreen(page, commandId);
}

void CIPClient::applyPipeline(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, int commandId)
{
    m_state->outputs.applyPipeline(page, nextPage, commandId);
}

void CIPClient::applyColorSpleshImg(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image, int commandId)
{
    // The last argument says that the picture is handed on instead of stored, which from this page
    // happens only towards the text page.
    m_state->outputs.applyPicture(page, nextPage, image, commandId, nextPage == E_TOOL_PAGE::Text);
}

void CIPClient::applyFontImg(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image, int commandId)
{
    m_state->outputs.applyPicture(page, nextPage, image, commandId, nextPage == E_TOOL_PAGE::ColourSplash);
}

void CIPClient::applyFreeSpliceImg(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image, int commandId)
{
    // A collage can be handed on to either of the two pages that render outside the engine.
    const bool handOn = nextPage == E_TOOL_PAGE::Text || nextPage == E_TOOL_PAGE::ColourSplash;
    m_state->outputs.applyPicture(page, nextPage, image, commandId, handOn);
}

void CIPClient::save(const SaveRequest& request)
{
    m_state->outputs.save(request);
}

void CIPClient::applyCutImage(const QImage& cutPicture, const QVector<double>& description, E_TOOL_PAGE page,
                              int commandId)
{
    // QImage and QVector share their data until one copy is changed, so holding them in the lambda
    // does not duplicate the pixels.
    m_state->postAfterJobs([=, this] { m_state->geometry.applyCutImage(cutPicture, description, page, commandId); });
}

void CIPClient::doResizeImage(bool fromCrop, QSize size, const QVector<double>& view, int commandId)
{
    m_state->postAfterJobs([=, this] { m_state->geometry.doResizeImage(fromCrop, size, view, commandId); });
}

void CIPClient::resetCutImage()
{
    m_state->sequence.post([this] { m_state->geometry.resetCutImage(); });
}

void CIPClient::resetResizeImage()
{
    m_state->sequence.post([this] { m_state->geometry.resetResizeImage(); });
}

QImage CIPClient::getCutImg(const QImage& picture, const QList<QVector<double>>& cutList)
{
    // An empty list gives a null picture, not an unchanged copy, so callers must be ready for it.
    return cutList.isEmpty() ? QImage() : imaging::applyCutList(picture, cutList);
}

void CIPClient::doSplice(const QList<spliceParam>& cells, int commandId)
{
    m_state->sequence.post([=, this] {
        // The Result entity is looked up when the thread is made. The listener does not test for
        // failure, so a failed collage is answered too, with whatever image its report holds.
        m_state->splicing.request(
            [=, this] { return makeThread<CSpliceThread>(m_state->store[Stored::Result], cells, commandId); },
            m_state->listener([this](const Report& report) { emit updateSpliceImg(report.commandId, report.image); }));
    });
}

void CIPClient::importEffectIcon(int index, bool refreshSource, double pixelRatio, int viewRotation)
{
    // Tested before the source is refreshed, because a new cut would replace the picture that the
    // running thumbnail is made from.
    if (m_state->effectIcons->isWorking()) {
        emit exitThread();
        return;
    }
    // Without a refresh the earlier cut is used again, and `pixelRatio` and `viewRotation` have no
    // effect.
    if (refreshSource)
        m_state->store._initEffectIconSource(pixelRatio, viewRotation);
    m_state->effectIcons->render(index);
}

} // namespace IPE
