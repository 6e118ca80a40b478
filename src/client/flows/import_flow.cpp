/*
 * Takes each import through its turn in the sequence, a wait for older jobs, the reading and,
 * where needed, a first tone mapping. The stage goes from Done to Waiting to Running and back to
 * Done, and other flows turn commands away while it is not Done. Every path ends in finish or
 * fail, and both send a full and a small preview, empty ones on failure. A stop is remembered in
 * flags and counters, so it also takes effect on results that arrive later.
 */
#include "client/flows/import_flow.h"

#include "client/client_state.h"
#include "client/jobs/import_thread.h"
#include "imaging/core/qimage.h"

namespace IPE {

ImportFlow::ImportFlow(ClientState& state) : m_state(state)
{
    m_reading.onIdle = [this] { resume(); };
}

void ImportFlow::import(const ImportRequest& request)
{
    emit m_state.client.usage().reportImageFormat(request.paths);
    if (request.antiGhost)
        emit m_state.client.usage().reportHDRAntighost();

    ++m_posted;
    m_state.sequence.post([this, request] {
        --m_posted;
        // Set before the check for a stop, because fail takes the page and command id of its
        // answer from here.
        m_request = request;
        m_stopped = false;
        m_endedByStop = false;
        m_reducedFrom = {};
        // A count is enough as long as turns come in the order of posting: with three requests
        // posted, a stop and then a fourth, the first three fail and the fourth is read.
        if (m_stoppedPosts > 0) {
            --m_stoppedPosts;
            return fail({}, true);
        }
        m_stage = Stage::Waiting;
        m_state.pages.destroyAll();
        for (JobSlot* slot : {&m_reading, &m_state.toneMapping, &m_state.enhancing})
            slot->discard();
        // A discarded job may still be running. Nothing starts then, and the request stays in
        // Waiting until resume tries again.
        startIfFree();
    });
}

void ImportFlow::stop()
{
    // Each request ends with its answer, an empty one when it was stopped before it began to read.
    m_stoppedPosts = m_posted;
    if (m_stage == Stage::Waiting)
        return fail({}, true);
    // The flag covers what stopping the reader cannot: a job that finishes anyway, or the tone
    // mapping that follows the reading. Their reports check it and end in fail.
    m_stopped = m_stage == Stage::Running;
    if (CJobThread* job = m_reading.runningJob())
        job->stop();
}

void ImportFlow::resume()
{
    // The timer signal is sent only for a request that had to wait, not for one that import
    // started itself.
    if (m_stage == Stage::Waiting && startIfFree())
        emit m_state.client.startLoadTimer(true);
}

bool ImportFlow::startIfFree()
{
    // All three kinds of job work on the store's pictures, so none may be busy when it is cleared
    // below.
    if (m_reading.isBusy() || m_state.toneMapping.isBusy() || m_state.enhancing.isBusy())
        return false;
    m_stage = Stage::Running;
    m_state._clear();
    m_reading.request(
        [this] {
            return makeThread<CImportThread>(m_request, m_state.store[Stored::Source], m_state.client.isPreviewHeard());
        },
        m_state.listener(std::bind_front(&ImportFlow::onRead, this)));
    return true;
}

void ImportFlow::onRead(const Report& report)
{
    if (report.failed() || m_stopped)
        return fail(report.message, m_stopped);
    const CImageEntity& source = m_state.store[Stored::Source];
    m_sourceSize = pictureSize(source);
    m_reducedFrom = QSize(report.reducedFrom.width, report.reducedFrom.height);
    m_cameraPreview = report.cameraPreview;
    emit m_state.client.usage().reportImageSize(m_sourceSize.width(), m_sourceSize.height());
    if (source.undecoded())
        finish({}, report);
    else if (source.isLDR())
        finish(source.getImage(), report);
    else
        _doLoadTompping();
}

void ImportFlow::_doLoadTompping()
{
    emit m_state.client.usage().reportMergeImageSize(m_sourceSize.width(), m_sourceSize.height());
    const int count = m_state.store[Stored::Source].getImageCount();
    // Slot 0 is the operator. Several exposures cannot stay on 0, which stands for a single
    // picture shown without tone mapping.
    if (count > 1)
        m_state.toneParameters[0] = 1;
    ToneRequest request = m_state.toneRequest(m_request.page, m_request.commandId);
    request.offload = CTMOThread::wantsOffload(m_sourceSize, count, m_request.paths);
    request.cameraPreview = std::exchange(m_cameraPreview, {});
    // With operator 0 and no offload, the radiance stays deferred, and a later tone mapping has it
    // merged.
    if (!request.offload && request.parameters[0] == 0 && m_state.store.isRadianceDeferred())
        request.radiance = ToneRequest::Radiance::None;
    m_state.startToneMapping(request, m_state.store[Stored::Merged], [this](const Report& report) {
        if (report.failed() || m_stopped)
            fail(report.message, m_stopped);
        else
            finish(report.picture);
    });
}

void ImportFlow::finish(const cv::Mat& picture, const Report& made)
{
    const ImportRequest request = m_request;
    ImageStore& store = m_state.store;
    // The ready-made image and reduction belong to exactly these pixels, hence the comparison of
    // data pointers.
    const bool isMade = !picture.empty() && made.picture.data == picture.data;
    if (picture.empty() && made.undecoded) {
        if (!made.reduced.empty())
            store.offerReduction(made.undecoded, made.reduced);
        store.put(made.undecoded, {Stored::Working, Stored::Enhanced, Stored::Result, Stored::Compare});
    } else {
        // Offered before put, which refills the twins and takes an offered reduction only if it
        // matches the picture.
        if (isMade && !made.reduced.empty())
            store.offerReduction(picture, made.reduced);
        store.put(picture, {Stored::Working, Stored::Enhanced, Stored::Result, Stored::Compare});
    }
    store._updateSmallEntities();
    // A page that was entered meanwhile got its workers from the empty store.
    for (const PageFamily family : m_state.pages.openFamilies())
        m_state.pages.create(family);

    // The reading thread converted an 8-bit photo if the answer had a listener then; the rest is converted here.
    QImage whole = isMade ? made.image : QImage();
    if (whole.isNull() && m_state.client.isPreviewHeard())
        whole = imaging::toQImage(picture.empty() ? store[Stored::Working].getImage() : picture);
    const QImage reduced = store.twin(Stored::Result).getQImage();
    // Done comes before the pipeline and the signals, so that commands sent by receivers are not
    // refused as falling within an import.
    m_stage = Stage::Done;
    m_state.createPipeline(request.page);
    emit m_state.client.updatePreview(request.page, request.commandId, whole);
    emit m_state.client.updateSmallPreview(request.commandId, reduced);
}

void ImportFlow::fail(const QString& message, bool stopped)
{
    const ImportRequest request = m_request;
    m_stage = Stage::Done;
    m_endedByStop = stopped;
    m_state.store.clear();
    // The store and the error are settled before the signals, so receivers that look at them find
    // the final state.
    m_state.lastError = message;
    emit m_state.client.updatePreview(request.page, request.commandId, {});
    emit m_state.client.updateSmallPreview(request.commandId, {});
}

} // namespace IPE
