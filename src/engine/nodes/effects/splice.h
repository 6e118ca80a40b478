#pragma once

#include "engine/framework/node.h"
#include "imaging/core/splice_param.h"

namespace IPE {

/// Renders a template collage into its target. The source entity must exist, but the photos come from the records.
class CAlgorithmGlobalSplice : public CStepNode
{
public:
    using CStepNode::CStepNode;
    static NodeClass describe();

    /// Nothing is rendered until the node runs.
    void setParamList(QList<spliceParam> records) { m_records = std::move(records); }

private:
    bool step() override;

    QList<spliceParam> m_records;
};

} // namespace IPE
