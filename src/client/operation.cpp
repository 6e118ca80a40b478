/*
 * Sorts an algorithm's id into the one slot of its own family and reads a slot back by family.
 */
#include "client/operation.h"

namespace IPE {
namespace {

template <typename Id>
Id slotFor(Algorithm algorithm)
{
    // Id::None converts to this slot's own family, so an algorithm of another family leaves the
    // slot at None.
    return Algorithm(Id::None).family == algorithm.family ? Id(algorithm.id) : Id::None;
}

} // namespace

SOperation::SOperation(Algorithm algorithm, SOperateParam param, int commandId, bool droppable)
    : eBrowseAlgorithm(slotFor<E_BROWSE_ALGORIGHTM_TYPE>(algorithm)),
      eFastAlgorithm(slotFor<E_FAST_ALGORIGHTM_TYPE>(algorithm)),
      ePostAlgorithm(slotFor<E_POST_ALGORIGHTM_TYPE>(algorithm)),
      eHDRAlgorithm(slotFor<E_HDR_ALGORIGHTM_TYPE>(algorithm)),
      eEffectAlgorithm(slotFor<E_EFFECT_ALGORIGHTM_TYPE>(algorithm)),
      eApertureAlgorithm(slotFor<E_APERTURE_ALGORIGHTM_TYPE>(algorithm)), param(std::move(param)), iCmdId(commandId),
      bDroppable(droppable)
{
}

int SOperation::idFor(PageFamily family) const
{
    // The entries stand in the order of PageFamily, whose value is the index below, so a new
    // family needs its entry here.
    const std::array ids{int(eBrowseAlgorithm), int(eFastAlgorithm),   int(ePostAlgorithm),
                         int(eHDRAlgorithm),    int(eEffectAlgorithm), int(eApertureAlgorithm)};
    return ids[int(family)];
}

} // namespace IPE
