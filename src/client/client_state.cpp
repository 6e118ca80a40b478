/*
 * Ties the page workers, the separate jobs and the request flows to one picture store, and turns
 * their reports into signals of the client. Creating a page replaces the family's workers and
 * refills the pictures they start from. Ordinary results are passed on only while a photo is
 * present, whereas whole pictures go straight to the output flow.
 */
#include "client/client_state.h"

#include "imaging/core/qimage.h"

namespace IPE {

ClientState::ClientState(CIPClient& client)
    : client(client), pages(store, listener(std::bind_front(&ClientState::onFullSizeFinished, this)),
                            listener(std::bind_front(&ClientState::onReducedFinished, this)),
                            [&client] { return client.isPreviewHeard(); }),
      effectIcons(makeThread<CEffectIconThread>(store[Stored::EffectIconSource], store[Stored::EffectIcon]))
{
    // Requests held by postAfterJobs() depend on these three slots, so the sequence looks again
    // when one falls idle.
    for (JobSlot* slot : {&enhancing, &toneMapping, &splicing}) {
        slot->onIdle = [this] {
            imports.resume();
            sequence.proceed();
        };
    }
    // A failed icon is still answered, with a null image under its command id.
    listener([&client](const Report& report) {
        emit client.updateEffectIcon(report.commandId, report.failed() ? QImage() : imaging::toQImage(report.picture));
    }).listenTo(*effectIcons);
}

ClientState::~ClientState()
{
    // Reading has to end first, because _clear() empties a store that no job may be using.
    imports.endReading();
    _clear();
    // Thumbnails of merge sources that have not had their turn are of no use any more.
    mergeIcons.dropWaiting();
}

void ClientState::_clear()
{
    // The workers were given the store, so they go before its pictures do.
    pages.destroyAll();
    store.clear();
    geometry.forgetKeptPictures();
    toneParameters = kDefaultToneParameters;
    hasSourceMetadata = true;
}

void ClientState::createPipeline(E_TOOL_PAGE page)
{
    geometry.forgetCutList();
    client.m_dCutRotation = 0;
    if (const std::optional<PageFamily> family = familyOf(page))
        createWorkers(*family);
    // Result is filled before its twin is sent, so even a page without workers opens with the
    // working picture.
    store.putFrom(Stored::Working, {Stored::Result});
    emit client.updateSmallPreview(CommandId::Render, store.twin(Stored::Result).getQImage());
}

void ClientState::createWorkers(PageFamily family)
{
    pages.destroy(family);
    // A resize leaves the twin as it was.
    store.refillTwin(Stored::Working);
    if (family == PageFamily::QuickEdit) {
        // An enhancement still awaited belongs to the earlier state; the page starts again with
        // Enhanced equal to Working.
        enhancing.discard();
        geometry.forgetResize();
        store.putFrom(Stored::Working, {Stored::Enhanced});
    }
    pages.create(family);
}

void ClientState::destroyPipeline(E_TOOL_PAGE page)
{
    const std::optional<PageFamily> family = familyOf(page);
    if (!family)
        return;
    pages.destroy(*family);
    // A late result would change the picture under the next page.
    if (family == PageFamily::QuickEdit)
        enhancing.discard();
    else if (family == PageFamily::Hdr && !imports.isUnderWay())
        toneMapping.discard();
}

void ClientState::postAfterJobs(RequestSequence::Request request)
{
    // It never waits for an import: it was meant for the photo before, and is refused.
    sequence.post(std::move(request), [this] {
        // With a tone mapping awaited and no import this gives false, so the request waits; once
        // an import starts it gives true.
        return imports.isUnderWay() || !(enhancing.isAwaited() || toneMapping.isAwaited() || splicing.isAwaited());
    });
}

Listener ClientState::listener(std::function<void(const Report&)> onFinished)
{
    return {std::move(onFinished), std::bind_front(&ClientState::onThreadLog, this)};
}

void ClientState::onThreadLog(const LogLine& line)
{
    // A worker's engine has its own log output switched off, so its lines are also written to the
    // store's log.
    store.base().getLog()->logMessage(line.text, line.level);
    emit client.pipelineInfo(line.commandId, line.channel, line.text);
}

void ClientState::onFullSizeFinished(const Report& report)
{
    if (report.isWholePicture)
        return outputs.onRendered(report);
    // A queued report can arrive after the photo was cleared or while another is being imported;
    // its picture must not be shown then.
    if (!hasPhoto())
        return;
    const bool mayHaveCut = report.commandId == CommandId::Render || report.commandId == CommandId::CutFrame;
    // The cut is kept before the preview is announced, so whoever reacts to that signal finds the
    // new one.
    if (const CPageThread* worker = pages.fullSize(PageFamily::QuickEdit); worker && mayHaveCut)
        geometry.keepQuickCutResult(worker->getCutResultImage());
    if (!report.image.isNull())
        emit client.updatePreview(report.page, report.commandId, report.image);
    tellIfFailed(report);
}

void ClientState::onReducedFinished(const Report& report)
{
    if (hasPhoto() && !report.image.isNull())
        emit client.updateSmallPreview(report.commandId, report.image);
}

void ClientState::tellIfFailed(const Report& report)
{
    if (!report.failed())
        return;
    // Stored before the signal, so that a receiver can already read it.
    lastError = report.message;
    emit client.renderFailed(report.page, report.commandId, report.message);
}

ToneRequest ClientState::toneRequest(E_TOOL_PAGE page, int commandId) const
{
    // The sources and their options come from the import request, while the tone parameters are
    // the current ones.
    const ImportRequest& source = imports.request();
    return {.page = page,
            .commandId = commandId,
            .parameters = toneParameters,
            .sourcePaths = source.paths,
            .align = source.align,
            .antiGhost = source.antiGhost};
}

void ClientState::startToneMapping(const ToneRequest& request, CImageEntity& radiance,
                                   std::function<void(const Report&)> then)
{
    // The slot may call this later: the request is copied, but `radiance` is held by reference and
    // must live until then.
    toneMapping.request(
        [this, request, &radiance] { return makeThread<CTMOThread>(request, store[Stored::Source], radiance); },
        listener(std::move(then)));
}

} // namespace IPE
