#pragma once

#include "engine/nodes/picture_node.h"

namespace IPE {

/// Turns an 8-bit picture counter-clockwise by 0, 90, 180 or 270 degrees. Any other angle leaves the target alone.
class CRotate : public CPictureNode
{
public:
    explicit CRotate(CNodeFactory& factory);
    static NodeClass describe();

private:
    bool process(const Job& job) override;
    std::optional<bool> processUndecoded(CImageEntity& source, CImageEntity& target,
                                         const std::shared_ptr<const imaging::DeferredPicture>& picture) override;
};

} // namespace IPE
