#include "client/pages/page_workers.h"

#include "client/pages/adjustment_thread.h"
#include "client/pages/aperture_thread.h"
#include "client/pages/browse_thread.h"
#include "client/pages/effect_thread.h"
#include "client/pages/placement.h"
#include "imaging/core/crop_record.h"

namespace IPE {
namespace {

OwnedThread<CPageThread> makeWorker(PageFamily family, bool small)
{
    switch (family) {
    case PageFamily::Browse: return makeThread<CBrowseThread>(small);
    case PageFamily::QuickEdit: return makeThread<CFastProcessThread>(small);
    case PageFamily::FineEdit: return makeThread<CPostProcessThread>(small);
    case PageFamily::Hdr: return makeThread<CHDRThread>(small);
    case PageFamily::Effects: return makeThread<CEffectThread>(small);
    case PageFamily::TiltShift: return makeThread<CApertureThread>(small);
    }
    Q_UNREACHABLE();
}

Stored sourceOf(PageFamily family)
{
    return family == PageFamily::QuickEdit ? Stored::Enhanced : Stored::Working;
}

} // namespace

PageWorkers::PageWorkers(ImageStore& store, Listener ofFullSize, Listener ofReduced, std::function<bool()> isShown)
    : m_store(store), m_ofFullSize(std::move(ofFullSize)), m_ofReduced(std::move(ofReduced)),
      m_isShown(std::move(isShown))
{
}

void PageWorkers::create(PageFamily family)
{
    destroy(family);
    OwnedThread<CPageThread> fullSize = startWorker(family, false);
    OwnedThread<CPageThread> reduced = startWorker(family, true);
    m_pairs[family] = {.reduced = std::move(reduced), .fullSize = std::move(fullSize)};
}

OwnedThread<CPageThread> PageWorkers::startWorker(PageFamily family, bool small) const
{
    OwnedThread<CPageThread> worker = makeWorker(family, small);
    (small ? m_ofReduced : m_ofFullSize).listenTo(*worker);
    if (!small)
        worker->setShown(m_isShown);
    if (small && family != PageFamily::Browse)
        worker->init(m_store.twin(sourceOf(family)), m_store.twin(Stored::Result));
    else
        worker->init(m_store[sourceOf(family)], m_store[Stored::Result]);

    if (auto* adjusting = dynamic_cast<CAdjustmentThread*>(worker.get())) {
        // The working picture of the HDR pages is a reduced one until it is applied or saved.
        const QSize radiance = family == PageFamily::Hdr ? m_store.radianceSize() : QSize();
        adjusting->setSmoothScale(radiance.isEmpty() ? pictureSize(m_store[Stored::Working]) : radiance);
    }
    worker->start();
    return worker;
}

std::vector<PageFamily> PageWorkers::openFamilies() const
{
    std::vector<PageFamily> families;
    for (const auto& [family, pair] : m_pairs)
        families.push_back(family);
    return families;
}

CPageThread* PageWorkers::fullSize(std::optional<PageFamily> family) const
{
    const auto found = family ? m_pairs.find(*family) : m_pairs.end();
    return found == m_pairs.end() ? nullptr : found->second.fullSize.get();
}

void PageWorkers::push(E_TOOL_PAGE page, Algorithm algorithm, const SOperateParam& param, int commandId, bool droppable)
{
    const auto found = m_pairs.find(algorithm.family);
    if (found == m_pairs.end() || algorithm.family == PageFamily::Browse)
        return;
    found->second.fullSize->pushPipelineCmd(page, {algorithm, param, commandId, droppable});
    found->second.reduced->pushPipelineCmd(page, {algorithm, forReduced(algorithm, param), commandId, droppable});
}

void PageWorkers::enable(E_TOOL_PAGE page, Algorithm algorithm, bool on)
{
    if (const auto found = m_pairs.find(algorithm.family); found != m_pairs.end()) {
        found->second.fullSize->pushEnableCmd(page, algorithm.id, on, CommandId::None);
        found->second.reduced->pushEnableCmd(page, algorithm.id, on, CommandId::None);
    }
}

SOperateParam PageWorkers::forReduced(Algorithm algorithm, SOperateParam param) const
{
    const QSize full = pictureSize(m_store[sourceOf(algorithm.family)]);
    const QSize reduced = pictureSize(m_store.twin(sourceOf(algorithm.family)));
    if (full.isEmpty())
        return param;
    // Positions alternate between x and y.
    const std::array ratio{float(reduced.width()) / (float(full.width()) + 0.5f),
                           float(reduced.height()) / (float(full.height()) + 0.5f)};

    if (algorithm == E_APERTURE_ALGORIGHTM_TYPE::Geometry && !param.vecInt.isEmpty()) {
        // Kind and strength, one point for a circle or two for a line, then two lengths.
        const int firstLength = param.vecInt[0] == 0 ? 4 : 6;
        const float mean = (ratio[0] + ratio[1]) * 0.5f;
        for (int i = 2; i < std::min<qsizetype>(param.vecInt.size(), firstLength + 2); ++i)
            param.vecInt[i] = wholePixels(float(param.vecInt[i]) * (i < firstLength ? ratio[i % 2] : mean));
    } else if (algorithm == E_FAST_ALGORIGHTM_TYPE::Cut) {
        for (int i = 0; i < std::min<qsizetype>(param.vecDouble.size(), 6); ++i)
            param.vecDouble[i] *= ratio[i % 2];
    } else if (algorithm == E_HDR_ALGORIGHTM_TYPE::CutList) {
        for (QVector<double>& values : param.listVecDouble)
            values = imaging::CropRecord::fromValues(values)
                         .scaled(double(reduced.width()) / full.width(), double(reduced.height()) / full.height())
                         .toValues();
    }
    return param;
}

} // namespace IPE
