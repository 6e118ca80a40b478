/*
 * Connects the colour adjustments of the quick-edit, fine-edit and HDR pages to the nodes of the
 * engine. The shared constructor gives an adjustment a switch and a command; most commands store a
 * value through change(), which may then run the chain again from its head. The page classes add
 * their own crops, which set the region and the cut node first and then run from that cut node.
 * Whole pictures pass through the renderWholePicture() overrides down to CPageThread, and a save
 * may come back as bands instead of a picture. The HDR worker also keeps a locked copy of its
 * crops for other threads.
 */
#include "client/pages/adjustment_thread.h"

#include "client/pages/placement.h"
#include "engine/nodes/adjust/auto_white_balance.h"
#include "engine/nodes/adjust/curve.h"
#include "engine/nodes/adjust/map_chain.h"
#include "engine/nodes/adjust/smooth_and_sharp.h"
#include "engine/nodes/geometry/region.h"

#include <QVector4D>

namespace IPE {
namespace {

using Fast = E_FAST_ALGORIGHTM_TYPE;
using Post = E_POST_ALGORIGHTM_TYPE;
using Hdr = E_HDR_ALGORIGHTM_TYPE;

// Rerendering runs the chain of adjustments from its head.
constexpr const char* kBegin = rowOf(Adjustment::Rerender).node;
constexpr char kEnd[] = "AlgorithmGlobalEnd";
constexpr const char* kCurve = rowOf(Adjustment::Curve).node;
constexpr const char* kColour = rowOf(Adjustment::WhiteBalance).node;
constexpr const char* kSharpen = rowOf(Adjustment::SharpenAmount).node;
constexpr const char* kLightEstimate = rowOf(Adjustment::AutoWhiteBalance).node;
constexpr char kCutFrame[] = "cutROIMaker";
constexpr char kCutList[] = "ImageCut";

} // namespace

CAdjustmentThread::CAdjustmentThread(const Layout& layout, bool small, E_TOOL_PAGE page, bool estimatesLight)
    : CPageThread(layout, small), m_estimatesLight(estimatesLight)
{
    // The same id sets an adjustment and switches its node. Adjustments that name one node share
    // its state, so turning it off under one id turns it off for the others too.
    const auto add = [this, page](Adjustment adjustment, const char* node, Command command) {
        addSwitch(algorithmFor(page, adjustment), node);
        addCommand(algorithmFor(page, adjustment), std::move(command));
    };
    CBaseObject& begin = m_engine.object(kBegin);

    // Every adjustment of one int value sets its property.
    for (const AdjustmentRow& row : kAdjustmentRows) {
        // Rows without a property get no command from this loop; an adjustment that needs more
        // than one int is added by hand below.
        if (!row.property)
            continue;
        // The command keeps references to the row and to the head node, so both must outlive the
        // worker's commands.
        add(row.adjustment, row.node, {[this, &begin, &row](const SOperateParam& param) {
                CBaseObject& node = m_engine.object(row.node);
                TProperty<int>& property = node.property<int>(row.property);
                return change(
                    node, property.get() == param.iValue, [&] { property.set(param.iValue); }, begin);
            }});
    }
    add(Adjustment::Curve, kCurve, {[this, &begin](const SOperateParam& param) {
            auto& curve = m_engine.object<CAlgorithmCurve>(kCurve);
            const auto store = [&] { curve.m_vCurvePoints = param.vecPoint; };
            return change(curve, curve.getCurveValue() == param.vecPoint, store, begin);
        }});

    const auto setWhiteBalance = [this, &begin](const SOperateParam& param) {
        CBaseObject& node = m_engine.object(kColour);
        // The property names come from the Temperature and Tint rows but are looked up on the
        // WhiteBalance row's node. The three rows have to name the same node if this command and
        // the single sliders are to share their values.
        TProperty<int>& temperature = node.property<int>(rowOf(Adjustment::Temperature).property);
        TProperty<int>& tint = node.property<int>(rowOf(Adjustment::Tint).property);
        const auto store = [&] {
            tint.set(param.vecInt[1]);
            temperature.set(param.vecInt[0]);
        };
        // The pair is compared and stored as one, so two new values cost one run. With 10 and 0
        // held, a command of {10, -5} differs in the tint and stores both.
        return change(node, temperature.get() == param.vecInt[0] && tint.get() == param.vecInt[1], store, begin);
    };
    // The count of two is checked in _setPipeline() before the command runs, which is why vecInt
    // is indexed above without a test.
    add(Adjustment::WhiteBalance, kColour, {.run = setWhiteBalance, .ints = 2});

    add(Adjustment::AutoWhiteBalance, kLightEstimate, {[this](const SOperateParam&) {
            const auto& estimate = m_engine.object<CAlgorithmAutoWhiteBalance>(kLightEstimate);
            // An estimate that prepare() put off is made up here, once. The values are read from
            // the node only afterwards, so the announcement carries the new ones.
            if (m_lightToEstimate)
                estimateLight();
            if (m_estimatesLight)
                announce(channel::kEffect, QString("%1,%2").arg(estimate.m_iTempValue).arg(estimate.m_iTintValue));
            // An empty reply makes run() emit no report. The answer is the announcement alone,
            // such as "12,-3" for a temperature of 12 and a tint of -3.
            return Reply();
        }});
    add(Adjustment::Rerender, kBegin, {[this, &begin](const SOperateParam&) { return rerender(begin); }});
}

void CAdjustmentThread::setSmoothScale(QSize size)
{
    // These fields are written without a lock, so the worker thread must not be running yet.
    auto& sharpen = m_engine.object<CAlgorithmSmoothAndSharp>(kSharpen);
    sharpen.m_iScaleWidth = size.width();
    sharpen.m_iScaleHeight = size.height();
}

void CAdjustmentThread::prepare()
{
    // The estimate of a photo still in its file, which reads all of its pixels, waits until it is asked for.
    m_lightToEstimate = m_estimatesLight;
    CBaseObject& estimate = m_engine.object(kLightEstimate);
    // The flag above is set before this test, so an estimate skipped here stays owed until the
    // AutoWhiteBalance command asks for it.
    if (m_estimatesLight && !m_engine.entity(estimate.value<QString>("source_name")).undecoded())
        estimateLight();
}

void CAdjustmentThread::estimateLight()
{
    // Cleared before the work, so an estimate that throws is not tried again by the next request.
    m_lightToEstimate = false;
    m_engine.object(kLightEstimate).work(true);
}

void CAdjustmentThread::setApplyTransParam(const PreviewRegion& view, QSize whole)
{
    // Called by preview() before its run, so the end node knows where the visible part lies in the
    // whole picture.
    const QRect placement = placementOf(view, whole);
    m_engine.object<CAlgorithmGlobalEnd>(kEnd).createTransformParam(placement.x(), placement.y(), placement.width(),
                                                                    placement.height());
}

void CAdjustmentThread::resetApplyTransParam()
{
    // Four zeros replace the placement of the last preview, which would be wrong for a whole
    // picture or a new crop.
    m_engine.object<CAlgorithmGlobalEnd>(kEnd).createTransformParam(0, 0, 0, 0);
}

Report CAdjustmentThread::renderWholePicture(WholePicture purpose)
{
    // A save needs no adjusted picture of its own: its writer runs the colour pass a band at a time as it encodes.
    // Not where a step after the pass changes the picture.
    auto& end = m_engine.object<CAlgorithmGlobalEnd>(kEnd);
    // The end node has to know before the run whether to leave its pass undone. Sharpening or an
    // effect needs the finished pixels of that pass, so in that case the pass runs as usual.
    end.leavePass(purpose == WholePicture::Save && !changesPictureAfterMap());
    Report report = CPageThread::renderWholePicture(purpose);
    imaging::BandedPicture bands = end.takeLeftPass();
    // Previews use the same end node and need the pass done in the run.
    end.leavePass(false);
    // The bands count only if the base run produced something: after a failure or with a node of
    // the chain switched off, its picture and bands are both empty and the report goes back
    // unchanged. Otherwise the bands replace both, so the report does not also carry a picture
    // without the colour pass.
    if (!bands.empty() && (!report.picture.empty() || !report.bands.empty())) {
        report.picture = cv::Mat();
        report.bands = std::move(bands);
    }
    return report;
}

bool CAdjustmentThread::changesPictureAfterMap() const
{
    // Sharpening is the only later step considered here; a page with further steps overrides this
    // and asks this version as well.
    return m_engine.object<CAlgorithmSmoothAndSharp>(kSharpen).changesPicture();
}

// This page estimates the light in the small and in the full worker, while quick edit does so only
// in the small one and HDR only in the other.
CPostProcessThread::CPostProcessThread(bool small)
    : CAdjustmentThread({.ids = idsOf<Post>(),
                         .config = "postprocess",
                         .regionMaker = "MainROIMaker",
                         .work = "WorkingImageEntity",
                         .turned = "RotateResultImageEntity",
                         .chain = {kBegin},
                         .announcesFullScreen = false},
                        small, E_TOOL_PAGE::FineEdit, true)
{
    addSwitch(Post::Rotate, "Rotate");
}

CFastProcessThread::CFastProcessThread(bool small)
    : CAdjustmentThread({.ids = idsOf<Fast>(),
                         .config = "fastprocess",
                         .whole = "cutResultImageEntity",
                         .chain = {kBegin},
                         .stages = {"AdjustedImageEntity", "EffectImageEntity", "BlendImageEntity"}},
                        small, E_TOOL_PAGE::QuickEdit, small)
{
    addSwitch(Fast::Rotate, "Rotate");
    CBaseObject& cutFrame = addSwitch(Fast::Cut, kCutFrame);
    // The frame stays out of use until cut() receives one with a width and a height.
    m_engine.object<CROIMaker>(kCutFrame).m_bUseROI = false;

    addEffectAndFrame(Fast::EffectAndFrame);
    addIndexCommand(Fast::Frame, kFrameNode);
    addCommand(Fast::Cut, {.run = [this](const SOperateParam& param) { return cut(param.vecDouble); }, .doubles = 6});
    // Refresh starts at the cut frame, ahead of the adjustments, so the cut is taken again from
    // the present source.
    addCommand(Fast::Refresh, {[this, &cutFrame](const SOperateParam&) { return runChain(cutFrame); }});
    addCommand(Fast::Resize,
               {.run = [this](const SOperateParam& param) { return showNewPicture(param.vecDouble); }, .doubles = 6});
    const auto crop = [this](const SOperateParam& param) {
        announce(channel::kCrop);
        return showNewPicture(param.vecDouble);
    };
    addCommand(Fast::Crop, {.run = crop, .doubles = 6});
}

bool CFastProcessThread::changesPictureAfterMap() const
{
    // The effect, its blend and the frame pass the picture on as it is only when each is on and chooses nothing.
    const CBaseObject& effect = m_engine.object(kEffectNode);
    const CBaseObject& blend = m_engine.object(kBlendNode);
    const CBaseObject& frame = m_engine.object(kFrameNode);
    // A node that is off counts as a change, because it does not hand the picture on. "Nothing
    // chosen" is below 0 for the effect but exactly 0 for the frame: indexes of -1 and 0 with a
    // blend of 0 pass the picture on, while a frame of 2 makes this false.
    const bool passesOn = effect.canWork() && effect.value<int>("index_value") < 0 && blend.canWork() &&
                          blend.value<int>("blend_value") <= 0 && frame.canWork() &&
                          frame.value<int>("index_value") == 0;
    return !passesOn || CAdjustmentThread::changesPictureAfterMap();
}

// The values are the frame's x, y, width and height, then the output's width and height. With
// {100, 50, 400, 300, 800, 600} the cut frame takes 400 x 300 at (100, 50), and the region is all
// of that cut, from (0, 0), shown at 800 x 600.
Report CFastProcessThread::cut(const QVector<double>& values)
{
    const double width = values[2], height = values[3];
    showRegion({0, 0, width, height, values[4], values[5]});
    auto& cutFrame = m_engine.object<CROIMaker>(kCutFrame);
    // A width or height of 0 means no frame, and the old box and roi are then left as they are but
    // not used.
    cutFrame.m_bUseROI = width != 0 && height != 0;
    if (cutFrame.m_bUseROI) {
        setBox(m_whole, {wholePixels(width), wholePixels(height)});
        setQuietly(cutFrame, {{"roi", QVector4D(values[0], values[1], width, height)}});
    }
    resetApplyTransParam();
    return runChain(cutFrame);
}

Report CFastProcessThread::showNewPicture(const QVector<double>& values)
{
    showRegion(values);
    auto& cutFrame = m_engine.object<CROIMaker>(kCutFrame);
    // The values describe the new picture itself, so a frame left by cut() must not be taken out
    // of it.
    cutFrame.m_bUseROI = false;
    resetApplyTransParam();
    return runChain(cutFrame);
}

CHDRThread::CHDRThread(bool small)
    : CAdjustmentThread({.ids = idsOf<Hdr>(),
                         .config = "hdr",
                         .whole = "ImageCutEntity",
                         .wholeRunStart = kCutList,
                         .chain = {kBegin}},
                        small, E_TOOL_PAGE::HdrMerge, !small)
{
    addSwitch(Hdr::Rotate, "Rotate");
    CBaseObject& cutList = addSwitch(Hdr::CutList, kCutList);
    // The small worker cuts in source units, and noteCrops() therefore keeps no list for it.
    m_engine.object<CImageCut>(kCutList).m_bCutInSourceUnits = small;

    addCommand(Hdr::CutList, {.run = std::bind_front(&CHDRThread::setCutList, this), .doubles = 8});
    addCommand(Hdr::Refresh, {[this, &cutList](const SOperateParam&) { return runChain(cutList); }});
}

void CHDRThread::startCutting()
{
    auto& node = m_engine.object<CImageCut>(kCutList);
    // The size is read afresh on each call, because the source may have been replaced by one of
    // another size since the last crops.
    const QSize source = pictureSize(m_engine.entity("SourceImageEntity"));
    node.m_bCut = true;
    node.m_nRefWidth = source.width();
    node.m_nRefHeight = source.height();
    node.enableWork(true);
    noteCrops();
}

void CHDRThread::noteCrops()
{
    const auto& node = m_engine.object<CImageCut>(kCutList);
    // The lock guards the copy, not the node. Other threads may read m_crops only, through
    // croppedSize().
    const std::lock_guard lock(m_cropsLock);
    // Without cutting, or with a list in source units, an empty list is kept and croppedSize()
    // returns its argument unchanged.
    m_crops = {.list = node.m_bCut && !node.m_bCutInSourceUnits ? node.getCutList() : imaging::CutList(),
               .reference = {node.m_nRefWidth, node.m_nRefHeight}};
}

QSize CHDRThread::croppedSize(QSize whole) const
{
    const std::lock_guard lock(m_cropsLock);
    if (m_crops.list.isEmpty() || whole.isEmpty())
        return whole;
    // The records refer to the reference size, so each side gets its own scale from that size to
    // the one asked about.
    return imaging::cutListSize(whole, m_crops.list, CImageCut::recordScale(whole.width(), m_crops.reference.width()),
                                CImageCut::recordScale(whole.height(), m_crops.reference.height()));
}

Report CHDRThread::setCutList(const SOperateParam& param)
{
    showRegion(param.vecDouble);
    // Otherwise the angle of the last preview would still turn the newly cropped picture.
    setQuietly(m_rotate, {{"angle_value", 0}});
    resetApplyTransParam();
    startCutting();
    auto& node = m_engine.object<CImageCut>(kCutList);
    node.setCutList(param.listVecDouble);
    // Noted a second time, since startCutting() made its copy before the new list was in the node.
    noteCrops();
    announce(channel::kCrop);
    return runChain(node);
}

Report CHDRThread::renderWholePicture(WholePicture purpose)
{
    // Applying takes the view's rotation into the list, as a crop of everything.
    if (const int angle = m_rotate.value<int>("angle_value"); purpose == WholePicture::Apply && angle != 0) {
        // The angle moves into the list, so the Rotate node must go back to 0 or the picture would
        // be turned twice. Full screen and save leave both the angle and the list alone.
        setQuietly(m_rotate, {{"angle_value", 0}});
        auto& node = m_engine.object<CImageCut>(kCutList);
        imaging::CutList list = node.getCutList();
        QSizeF size;
        if (list.isEmpty()) {
            // Sets the reference size that the next line reads, so it has to come first.
            startCutting();
            size = QSizeF(node.m_nRefWidth, node.m_nRefHeight);
        } else {
            // The last record's size is the size of the picture that the crops so far produce, and
            // the new record covers all of it.
            const auto last = imaging::CropRecord::fromValues(list.last());
            size = {last.width, last.height};
        }
        // A quarter turn swaps the sides: 4000 x 3000 turned by 90 is recorded as 3000 x 4000,
        // while 180 keeps the size.
        if (angle % 180 != 0)
            size.transpose();
        list << imaging::CropRecord{.width = size.width(), .height = size.height(), .viewRotation = double(angle)}
                    .toValues();
        // The list must be in the node before the base run below, which no longer turns the
        // picture by itself.
        node.setCutList(list);
        noteCrops();
    }
    return CAdjustmentThread::renderWholePicture(purpose);
}

} // namespace IPE
