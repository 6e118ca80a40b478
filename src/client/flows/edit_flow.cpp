/*
 * Takes a page's command down one of three paths: an enhancement job, a tone-mapping job, or
 * straight to the page's workers. Both jobs change the picture store first and then push a
 * Refresh, so the workers render from the new picture. The chosen operator and its parameters live
 * in the shared client state, where imports and full-size renders read them too. toneMap is also
 * called from outside this class, with its own continuation in place of the Refresh.
 */
#include "client/flows/edit_flow.h"

#include "client/client_state.h"

namespace IPE {
namespace {

/// The operator that each tone-mapping parameter belongs to.
constexpr ToneParameters kOperatorOf{0, 1, 1, 2, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4};

} // namespace

void EditFlow::setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const SOperateParam& param, int commandId,
                           bool droppable)
{
    if (!m_state.pages.fullSize(algorithm.family) || m_state.imports.isUnderWay())
        return;
    if (algorithm == E_FAST_ALGORIGHTM_TYPE::Enhance)
        return _doIE(page, param.iValue, commandId);
    // Only HDR ids that index the operator table are tone parameters; other HDR ids go to the
    // workers like the commands of other families.
    if (algorithm.family == PageFamily::Hdr && algorithm.id >= 0 && algorithm.id < std::ssize(kOperatorOf))
        return setToneParameter(page, algorithm.id, param.iValue, commandId);
    countEffectAndFrame(algorithm, param.vecInt);
    m_state.pages.push(page, algorithm, param, commandId, droppable);
}

void EditFlow::countEffectAndFrame(Algorithm algorithm, const QVector<int>& values)
{
    // The two algorithms differ on zero: values {0, 5} report effect 0 and frame 5 for the fast
    // one, but only frame 5 for the other.
    const bool countsNone = algorithm == E_FAST_ALGORIGHTM_TYPE::EffectAndFrame;
    if (values.size() < 2 || (!countsNone && algorithm != E_EFFECT_ALGORIGHTM_TYPE::EffectAndFrame))
        return;
    if (countsNone || values[0] != 0)
        emit m_state.client.usage().reportEffectID(values[0]);
    if (countsNone || values[1] != 0)
        emit m_state.client.usage().reportFrameID(values[1]);
}

void EditFlow::_doIE(E_TOOL_PAGE page, int strength, int commandId)
{
    const auto onEnhanced = [this](const Report& report) {
        // The result goes to Enhanced alone. Working stays unenhanced, so the next strength starts
        // from it again instead of adding to this one.
        if (!report.failed())
            m_state.store.put(report.picture, {Stored::Enhanced});
        m_state.pages.push(report.page, E_FAST_ALGORIGHTM_TYPE::Refresh, {}, report.commandId, false);
        m_state.tellIfFailed(report);
    };
    m_state.enhancing.request(
        [=, this] { return makeThread<CIEThread>(page, m_state.store[Stored::Working], strength, commandId); },
        m_state.listener(onEnhanced));
}

void EditFlow::setToneParameter(E_TOOL_PAGE page, int index, int value, int commandId)
{
    // Slot 0 holds the operator, so changing a parameter also selects its operator: index 4 with
    // value 30 sets slot 0 to 2 and slot 4 to 30. The order matters for index 0, where the first
    // write puts 0 and the second the chosen operator; swapped, every choice would end as 0.
    m_state.toneParameters[0] = kOperatorOf[index];
    m_state.toneParameters[index] = value;
    // Operator 0 needs no job, as Compare still holds the first picture. Tone mapping is discarded
    // before that, because its report would put another picture in Working.
    if (index == 0 && value == 0) {
        m_state.toneMapping.discard();
        m_state.store.putFrom(Stored::Compare, {Stored::Working});
        return _doHDRPipeline(page, commandId);
    }
    if (index == 0 && page == E_TOOL_PAGE::Raw)
        emit m_state.client.usage().reportRAWTomType(value);
    else if (index == 0)
        emit m_state.client.usage().reportHDRTomType(value);
    _doTOM(page, commandId);
}

bool EditFlow::isUntoned() const
{
    return m_state.store[Stored::Source].getImageCount() == 1 && m_state.toneParameters[0] == 0;
}

void EditFlow::_doTOM(E_TOOL_PAGE page, int commandId)
{
    toneMap(page, commandId, isUntoned(), [this](const Report& report) {
        // Pushed after a failure as well; Working is then unchanged, and the command still reaches
        // the page.
        _doHDRPipeline(report.page, report.commandId);
        m_state.tellIfFailed(report);
    });
}

void EditFlow::toneMap(E_TOOL_PAGE page, int commandId, bool fullSize, std::function<void(const Report&)> then)
{
    ImageStore& store = m_state.store;
    // A job that merged the deferred radiance may have been dropped before it was heard.
    store.refillTwin(Stored::Merged);
    const bool isDeferred = store.isRadianceDeferred();
    const bool isReduced =
        !fullSize &&
        (isDeferred || (store.twin(Stored::Merged).getImageCount() > 0 && store.twin(Stored::Merged).getDepth() == 32));
    if (!isReduced) {
        const QSize size = store.radianceSize();
        emit m_state.client.usage().reportMergeImageSize(size.width(), size.height());
    }
    // Deferred radiance is merged by the job, and mapped as if it had been merged and reduced on import.
    ToneRequest request = m_state.toneRequest(page, commandId);
    if (isDeferred)
        request.radiance = isReduced ? ToneRequest::Radiance::AsTwin : ToneRequest::Radiance::Whole;
    // Deferred radiance means that Merged is still empty, so the job gets that entity and not the
    // twin, even for a reduced mapping.
    CImageEntity& radiance = isReduced && !isDeferred ? store.twin(Stored::Merged) : store[Stored::Merged];
    m_state.startToneMapping(request, radiance, [&store, then](const Report& report) {
        if (!report.failed()) {
            store.put(report.picture, {Stored::Working});
            // The job may have filled Merged, so its twin has to follow before the continuation
            // runs.
            store.refillTwin(Stored::Merged);
        }
        then(report);
    });
}

void EditFlow::_doHDRPipeline(E_TOOL_PAGE page, int commandId)
{
    m_state.pages.push(page, E_HDR_ALGORIGHTM_TYPE::Refresh, {}, commandId, false);
}

} // namespace IPE
