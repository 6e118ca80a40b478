/*
 * Renders a page's whole picture and hands it to the receiver that applies, shows or saves it. A
 * render waits for older jobs, holds the sequence and stores its receiver; the worker's report
 * then comes back through onRendered. The receiver must release the sequence, or later requests
 * would stay held back. HDR pages may need a tone mapping first, which for a save can replace the
 * working picture until the render is done. Writing the file is a separate job that runs after the
 * release.
 */
#include "client/flows/output_flow.h"

#include "client/client_state.h"
#include "client/jobs/save_thread.h"
#include "imaging/core/qimage.h"

namespace IPE {
namespace {

constexpr char kNothingRendered[] = "There is no picture to render";

} // namespace

void OutputFlow::render(E_TOOL_PAGE page, Purpose purpose, int commandId, Receiver receiver)
{
    m_state.postAfterJobs([=, this] {
        // There is room for one receiver only; the hold keeps a second render from replacing it
        // before the first has answered.
        m_state.sequence.hold();
        m_receiver = receiver;
        startRender(page, purpose, commandId);
    });
}

void OutputFlow::startRender(E_TOOL_PAGE page, Purpose purpose, int commandId)
{
    CPageThread* worker = m_state.pages.fullSize(familyOf(page));
    if (!worker || m_state.imports.isUnderWay()) {
        // Like every other answer, this one comes after the call has returned.
        const auto refuse = [=, this] { onRendered({.page = page, .commandId = commandId}); };
        QMetaObject::invokeMethod(&m_state.client, refuse, Qt::QueuedConnection);
        return;
    }

    // A full-screen view is rendered from the working picture as it stands, without a new tone
    // mapping.
    const bool isToneMapped = familyOf(page) == PageFamily::Hdr && purpose != Purpose::FullScreen;
    if (isToneMapped && !m_state.edits.isUntoned()) {
        // A picture for sharing may come from the reduced radiance; an apply or an ordinary save
        // may not.
        const bool fullSize = commandId != CommandId::SaveForSharing;
        // The page goes on editing its reduced picture, on which the canvas measures what it asks for.
        if (purpose == Purpose::Save && fullSize)
            m_reducedWorking = KeptWorking{page, m_state.store[Stored::Working].getImage()};
        return m_state.edits.toneMap(page, commandId, fullSize, [=, this](const Report& report) {
            if (report.failed())
                onRendered(report);
            else
                worker->pushApplyCmd(page, purpose, commandId);
        });
    }
    worker->pushApplyCmd(page, purpose, commandId);
    // Sent only when an apply on an HDR page went ahead without a tone mapping.
    if (isToneMapped && purpose == Purpose::Apply)
        emit m_state.client.pipelineInfo(CommandId::Apply, channel::kToneMapping, {});
}

void OutputFlow::onRendered(const Report& report)
{
    // Comes before any return, so the reduced picture is put back whether the render succeeded or
    // failed. The exchange makes sure that this happens once.
    if (const auto kept = std::exchange(m_reducedWorking, std::nullopt)) {
        m_state.store.put(kept->picture, {Stored::Working});
        // The worker keeps what it made of its source; the page's next regions are cut from the reduced one again.
        m_state.pages.push(kept->page, E_HDR_ALGORIGHTM_TYPE::Refresh, {}, CommandId::Render, false);
    }
    if (!m_receiver)
        return;
    Report outcome = report;
    // Bands alone count as a picture. A report with neither is a failure even when the worker
    // named none, and gets the message above.
    if (outcome.failed() || (outcome.picture.empty() && outcome.bands.empty())) {
        outcome.picture = cv::Mat();
        outcome.bands = {};
        m_state.lastError = outcome.failed() ? outcome.message : kNothingRendered;
    }
    // Emptied before the call: the receiver releases the sequence, which may start the next render
    // and store its receiver here. Clearing it afterwards would lose that one.
    std::exchange(m_receiver, {})(outcome);
}

void OutputFlow::doFullScreen(E_TOOL_PAGE page, int commandId)
{
    if (!familyOf(page))
        return;
    render(page, Purpose::FullScreen, commandId, [this](const Report& report) {
        m_state.sequence.release();
        emit m_state.client.updateFullScreenImage(report.page, report.commandId, report.image);
    });
}

void OutputFlow::applyPipeline(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, int commandId)
{
    if (familyOf(page)) {
        render(page, Purpose::Apply, commandId,
               [=, this](const Report& report) { _applyResultImage(report, nextPage); });
    } else if (page == E_TOOL_PAGE::Collage) {
        m_state.postAfterJobs([=, this] {
            m_state.sequence.hold();
            const cv::Mat collage = m_state.imports.isUnderWay() ? cv::Mat() : m_state.store[Stored::Result].getImage();
            // A collage is no longer the photo that was read, so later saves do not copy that
            // photo's metadata.
            if (!collage.empty())
                m_state.hasSourceMetadata = false;
            _applyResultImage({.page = page, .commandId = commandId, .picture = collage}, nextPage);
        });
    }
}

void OutputFlow::_applyResultImage(const Report& report, E_TOOL_PAGE nextPage)
{
    // The store keeps what it had, and only the failure is announced.
    if (report.picture.empty()) {
        m_state.sequence.release();
        emit m_state.client.applyPipelineFinished(report.page, nextPage, report.commandId, false);
        return;
    }
    // put also refills the twins, so the small preview below already shows the applied picture.
    m_state.store.put(report.picture, {Stored::Working, Stored::Enhanced, Stored::Result});
    m_state.geometry.forgetKeptPictures();
    emit m_state.client.updateSmallPreview(CommandId::Apply, m_state.store.twin(Stored::Result).getQImage());
    // What was held back goes first, so that the receivers' own requests take effect at once.
    m_state.sequence.release();
    // The report is captured by reference, which holds because announceApplied calls the function
    // before it returns.
    announceApplied(report.page, nextPage, report.commandId, [&report] { return imaging::toQImage(report.picture); });
}

void OutputFlow::applyPicture(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image, int commandId, bool handOn)
{
    m_state.sequence.post([=, this] {
        // Only passes the picture to the next page; the store and the kept pictures stay as they
        // are.
        if (handOn)
            return announceApplied(page, nextPage, commandId, [&image] { return image; });
        const bool isApplied = !image.isNull() && !m_state.imports.isUnderWay();
        if (isApplied) {
            m_state.store.put(imaging::toBgr(image), {Stored::Working, Stored::Enhanced});
            m_state.geometry.forgetKeptPictures();
        }
        emit m_state.client.applyPipelineFinished(page, nextPage, commandId, isApplied);
    });
}

// The picture comes as a function, so that a conversion is paid for only when the next page is
// colour splash or text. The finished signal always goes first.
void OutputFlow::announceApplied(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, int commandId,
                                 const std::function<QImage()>& image)
{
    emit m_state.client.applyPipelineFinished(page, nextPage, commandId, true);
    if (nextPage == E_TOOL_PAGE::ColourSplash)
        emit m_state.client.applyToColor(page, nextPage, commandId, image());
    else if (nextPage == E_TOOL_PAGE::Text)
        emit m_state.client.applyToFont(page, nextPage, commandId, image());
}

void OutputFlow::save(const SaveRequest& request)
{
    if (!familyOf(request.page))
        return;
    render(request.page, Purpose::Save, request.commandId, [this, request](const Report& report) {
        const bool isRendered = !report.picture.empty() || !report.bands.empty();
        // The save's content is gathered before the release, since a request let through by it,
        // such as an import, could change the store. A failed render is answered here, a
        // successful one only when the file has been written.
        if (isRendered)
            _doSave(request, report);
        m_state.sequence.release();
        if (!isRendered)
            emit m_state.client.saveOK(request.page, request.nextPage, request.commandId, false);
    });
}

void OutputFlow::_doSave(const SaveRequest& request, const Report& rendered)
{
    const CImageEntity& merged = m_state.store[Stored::Merged];
    // While radiance is deferred, Merged is empty, so the source picture goes along for it. A
    // picture for sharing never gets the source's metadata.
    const CSaveThread::Content content{
        .picture = rendered.picture,
        .bands = rendered.bands,
        .radiance = merged.getImage(),
        .unmerged = m_state.store.isRadianceDeferred() ? m_state.store[Stored::Source].getImage() : cv::Mat(),
        .tone = merged.getTomParam(),
        .sourcePaths = m_state.imports.request().paths,
        .copyMetadata = m_state.hasSourceMetadata && request.commandId != CommandId::SaveForSharing,
    };
    const auto onWritten = [this, request](const Report& report) {
        if (report.failed())
            m_state.lastError = report.message;
        emit m_state.client.saveOK(request.page, request.nextPage, request.commandId, !report.failed());
    };
    // The lambda holds its own copy of the request and content, so a save that has to wait still
    // writes what was rendered for it.
    m_saving.request([request, content] { return makeThread<CSaveThread>(request, content); },
                     m_state.listener(onWritten));
}

} // namespace IPE
