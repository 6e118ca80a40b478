/*
 * Runs the engine of one editing page on a worker thread. The push functions lock m_mutex, add a
 * command to m_queue and wake run(), which takes one command at a time and works on it unlocked.
 * _setPipeline() finds the handler by id; handlers store values in nodes and start the chain
 * through runChain(), often by way of rerender() or change(). The report then goes out through
 * finished(), unless the handler returned none. The maps of commands and switches have no lock, so
 * they must be filled before the thread starts.
 */
#include "client/pages/page_thread.h"

#include "client/pages/placement.h"
#include "engine/nodes/geometry/region.h"
#include "imaging/core/qimage.h"

#include <QScopeGuard>
#include <QVector4D>

namespace IPE {
namespace {

// A side that comes to no whole pixel, or to a negative number, becomes 2, so the work box never
// gets an empty side.
int viewSide(double length)
{
    constexpr int kFallback = 2;
    return wholePixels(length) > 0 ? wholePixels(length) : kFallback;
}

} // namespace

CPageThread::CPageThread(const Layout& layout, bool small)
    : EngineThread(layout.config), m_layout(layout), m_bSmall(small), m_whole(m_engine.entity(layout.whole)),
      m_regionMaker(m_engine.object(layout.regionMaker)), m_rotate(m_engine.object("Rotate")),
      m_work(m_engine.entity(layout.work)), m_output(m_engine.entity("OutputImageEntity")), m_queue(layout.ids.family)
{
    m_engine.object<CROIMaker>(layout.regionMaker).m_bUseROI = !small;
    if (!small)
        addCommand(layout.ids.preview, {.run = std::bind_front(&CPageThread::preview, this), .ints = 2, .doubles = 6});
    if (layout.ids.enable)
        addCommand(*layout.ids.enable, {std::bind_front(&CPageThread::enable, this)});
    for (const WholePicture purpose : {WholePicture::Apply, WholePicture::FullScreen, WholePicture::Save}) {
        // The ids of the three purposes are apply.id plus the purpose's value, the same sum that
        // pushApplyCmd() makes.
        addCommand({layout.ids.family, layout.ids.apply.id + int(purpose)}, {[this, purpose](const SOperateParam&) {
                       Report report = *guarded([&] { return renderWholePicture(purpose); });
                       // Set on whatever report comes back, so that run() does not put the
                       // output's present picture into it.
                       report.isWholePicture = true;
                       return report;
                   }});
    }
}

void CPageThread::init(CImageEntity& source, CImageEntity& result)
{
    m_engine.link("SourceImageEntity", source);
    m_engine.link("OutputImageEntity", result);
    // A picture still in its file stays there until a run needs its pixels.
    const std::shared_ptr<const imaging::DeferredPicture> held = source.undecoded();
    const cv::Mat picture = held ? cv::Mat() : source.getImage();
    if (!held && picture.empty())
        return;
    const auto store = [&](CImageEntity& entity) {
        if (held)
            entity.setUndecoded(held);
        else
            entity.cloneImage(picture);
    };
    // Some layouts have no separate whole entity; it then leads to the source itself and needs no
    // copy.
    if (&m_whole.finalEntity() != &source.finalEntity())
        store(m_whole);
    // The reduced worker gets no previews, so a run from any node has to find its input.
    if (m_bSmall && !m_layout.chain.isEmpty()) {
        // The turned entity has to be among these, since rerender() runs nothing while it holds no
        // image.
        for (const QString& name : QStringList{m_layout.work, m_layout.turned} + m_layout.stages)
            store(m_engine.entity(name));
    }
}

CBaseObject& CPageThread::addSwitch(Algorithm algorithm, const QString& node)
{
    return *(m_switches[algorithm.id] = &m_engine.object(node));
}

void CPageThread::addEffectAndFrame(Algorithm algorithm)
{
    const auto choose = [this](const SOperateParam& param) {
        CBaseObject& effect = m_engine.object(kEffectNode);
        if (!effect.canWork())
            return reply();
        // A different effect starts with a blend of 0, while choosing the same one again keeps its
        // strength. The old index must be read before the next step overwrites it.
        if (effect.value<int>("index_value") != param.vecInt[0])
            setQuietly(m_engine.object(kBlendNode), {{"blend_value", 0}});
        setQuietly(effect, {{"effect_type", 1}, {"index_value", param.vecInt[0]}});
        setQuietly(m_engine.object(kFrameNode), {{"index_value", param.vecInt[1]}});
        return rerender(effect);
    };
    addCommand(algorithm, {.run = choose, .ints = 2});
}

void CPageThread::addIndexCommand(Algorithm algorithm, const QString& node)
{
    addCommand(algorithm, {[this, &object = m_engine.object(node)](const SOperateParam& param) {
                   // A node that is off ignores the new index, unlike in change(), which stores
                   // the value for later.
                   if (!object.canWork())
                       return reply();
                   setQuietly(object, {{"index_value", param.iValue}});
                   return rerender(object);
               }});
}

void CPageThread::addCropCommand(Algorithm algorithm)
{
    const auto show = [this](const SOperateParam& param) {
        showRegion(param.vecDouble);
        announce(channel::kCrop);
        return runChain(m_regionMaker);
    };
    addCommand(algorithm, {.run = show, .doubles = 6});
}

bool CPageThread::pushPipelineCmd(E_TOOL_PAGE page, const SOperation& operation)
{
    const std::lock_guard lock(m_mutex);
    // Read before the push, which would itself make the queue busy.
    const bool wasBusy = m_queue.isBusy();
    m_queue.push({page, operation});
    m_wake.notify_one();
    if (!wasBusy || !operation.bDroppable)
        return true;
    // The log's listeners hear it on this thread; the worker's own listener keeps such lines to itself.
    const int id = operation.idFor(m_layout.ids.family);
    m_engine.base().getLog()->logMessage(
        id == m_layout.ids.preview.id
            ? QString("thread is working, ignore GetPreview command: %1").arg(operation.iCmdId)
            : QString("thread is working, ignore Pipeline command: %1").arg(id));
    return false;
}

bool CPageThread::pushEnableCmd(E_TOOL_PAGE page, int id, bool on, int commandId)
{
    // False also means that the page has no enable command. The switch is never droppable, so a
    // later one cannot replace it.
    return m_layout.ids.enable &&
           pushPipelineCmd(page, {*m_layout.ids.enable, {.iValue = id, .bValue = on}, commandId, false});
}

bool CPageThread::pushGetPreviewCmd(E_TOOL_PAGE page, const PreviewRegion& view, int commandId, bool droppable)
{
    const QRectF& region = view.region;
    // preview() reads the output size first and then the region, the reverse of the order in
    // showRegion(). It does not read the zoom.
    const SOperateParam param{.vecInt = {m_layout.ids.preview.id, view.rotation},
                              .vecDouble = {view.output.width(), view.output.height(), region.x(), region.y(),
                                            region.width(), region.height(), view.zoom}};
    return pushPipelineCmd(page, {m_layout.ids.preview, param, commandId, droppable});
}

bool CPageThread::pushApplyCmd(E_TOOL_PAGE page, WholePicture purpose, int commandId)
{
    const Algorithm algorithm(m_layout.ids.family, m_layout.ids.apply.id + int(purpose));
    return pushPipelineCmd(page, {algorithm, {.iValue = algorithm.id}, commandId, false});
}

bool CPageThread::isWorking() const
{
    const std::lock_guard lock(m_mutex);
    return m_queue.isBusy();
}

void CPageThread::stop()
{
    const std::lock_guard lock(m_mutex);
    // Looked at only between commands: the running one is finished, and those still waiting are
    // not run.
    m_bStop = true;
    m_wake.notify_one();
}

void CPageThread::run()
{
    prepare();
    std::unique_lock lock(m_mutex);
    while (!m_bStop) {
        // Taking the next command also ends the previous one. Until then the queue counts as busy,
        // even with nothing waiting.
        const std::optional<CommandQueue::Entry> entry = m_queue.next();
        if (!entry) {
            m_wake.wait(lock);
            continue;
        }
        // Released for the length of the work, so callers can push meanwhile; the entry is a copy
        // and does not depend on the queue.
        lock.unlock();
        workFor(entry->page, entry->operation.iCmdId);
        if (Reply report = guarded([&] { return _setPipeline(entry->operation); })) {
            // A picture still in its file has not been rendered.
            if (!report->isWholePicture && !m_output.undecoded()) {
                // Replies that rendered nothing, even refusals, carry the output's present picture
                // too.
                report->picture = m_output.getImage();
                if (m_isShown()) {
                    guarded([&report]() -> Reply {
                        report->image = imaging::toQImage(report->picture);
                        return {};
                    });
                }
            }
            emit finished(*report);
        }
        lock.lock();
    }
}

CPageThread::Reply CPageThread::_setPipeline(const SOperation& operation)
{
    const int id = operation.idFor(m_layout.ids.family);
    const auto found = m_commands.find(id);
    if (found == m_commands.end())
        return reply(-1, QString("pid is invalid or not be supported by setPipeline: %1!").arg(id));
    const Command& command = found->second;
    // Handlers index these lists without tests of their own, so each must register the counts it
    // needs.
    if (operation.param.vecInt.size() < command.ints || operation.param.vecDouble.size() < command.doubles)
        return tooFewValues(id);
    return command.run(operation.param);
}

Report CPageThread::tooFewValues(int id) const
{
    return reply(-1, QString("too few values for setPipeline: %1!").arg(id));
}

CPageThread::Reply CPageThread::enable(const SOperateParam& param)
{
    const auto found = m_switches.find(param.iValue);
    if (found == m_switches.end())
        return reply(-1, QString("algorithm %1 not exist in enablePipeline()").arg(param.iValue));
    // Only the switch is set. Nothing is rendered or reported, so the effect shows with the next
    // run.
    found->second->enableWork(param.bValue);
    return std::nullopt;
}

Report CPageThread::rerender(CBaseObject& from) const
{
    // Before the turned entity has an image there is nothing to render from, so the value just
    // stored waits for the first run and a plain reply is given.
    return m_engine.entity(m_layout.turned).getImageCount() > 0 ? runChain(from) : reply();
}

CPageThread::Reply CPageThread::change(CBaseObject& node, bool isHeld, const std::function<void()>& store,
                                       CBaseObject& renderFrom) const
{
    // A node that is off keeps the value for when it is switched on, without a run.
    if (!node.canWork()) {
        store();
        return reply();
    }
    // The value is in place already, so there is no run and no report.
    if (isHeld)
        return std::nullopt;
    changeQuietly(node, store);
    return rerender(renderFrom);
}

void CPageThread::showRegion(const QVector<double>& values)
{
    // The values are the region's x, y, width and height, then the output's width and height.
    // Callers must make sure that there are six.
    setQuietly(m_regionMaker, {{"roi", QVector4D(values[0], values[1], values[2], values[3])}});
    setBox(m_work, {viewSide(values[4]), viewSide(values[5])});
}

Report CPageThread::preview(const SOperateParam& param)
{
    const QVector<double>& values = param.vecDouble;
    // The remainder of a negative number is negative in C++, hence the second step: -90 becomes
    // 270, and 450 becomes 90.
    const PreviewRegion view{.output = {values[0], values[1]},
                             .region = {values[2], values[3], values[4], values[5]},
                             .rotation = (param.vecInt[1] % 360 + 360) % 360};
    // Refused before any node is touched, so the last view stays intact.
    if (view.rotation % 90 != 0)
        return reply(-1, QString("Can not turn the preview by %1 degrees").arg(view.rotation));
    setApplyTransParam(view, getCutImgSize());
    // Puts the region first: {800, 600, 10, 20, 400, 300} becomes {10, 20, 400, 300, 800, 600}.
    showRegion(values.mid(2, 4) + values.first(2));
    setQuietly(m_rotate, {{"angle_value", view.rotation}});
    return runChain(m_regionMaker);
}

bool CPageThread::isChainOpen() const
{
    QStringList nodes = m_layout.chain;
    // One node that is off keeps the run from reaching the output, so the start and the rotation
    // count as well as the chain.
    nodes << m_layout.wholeRunStart << "Rotate";
    return std::ranges::all_of(nodes, [this](const QString& name) { return m_engine.object(name).canWork(); });
}

Report CPageThread::renderWholePicture(WholePicture purpose)
{
    m_work.setShareImageEntity(&m_whole);
    // Undone on every way out, exceptions included, since previews need the work entity to hold
    // its own picture again.
    const auto unlink = qScopeGuard([this] { m_work.setShareImageEntity(nullptr); });
    resetApplyTransParam();

    CBaseObject& start = m_engine.object(m_layout.wholeRunStart);
    if (purpose == WholePicture::FullScreen && m_layout.announcesFullScreen && start.canWork())
        announce(channel::kFullScreen);
    Report report = runChain(start);
    // Otherwise the output still holds a preview, which must not pass for the whole picture.
    // A save of a picture still in its file reads it again as it is written.
    if (!report.failed() && isChainOpen()) {
        if (const auto held = m_output.undecoded(); held && purpose == WholePicture::Save)
            report.bands = held->bands();
        else
            report.picture = m_output.getImage();
    }
    if (purpose == WholePicture::FullScreen)
        report.image = imaging::toQImage(report.picture);
    return report;
}

} // namespace IPE
