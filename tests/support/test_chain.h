#pragma once

#include "engine/nodes/adjust/curve.h"
#include "engine/nodes/adjust/map_chain.h"
#include "support/test_engine.h"

#include <algorithm>

namespace fixtures {

/// An engine with the entities "Source" and "Target", and a chain of nodes from the one to the other.
class TestChain : public TestEngine
{
public:
    explicit TestChain(const cv::Mat& picture) : source(addEntity("Source", picture)), target(addEntity("Target")) {}

    /// Adds a node, named after its type, that runs after the one added before.
    template <typename Node = IPE::CBaseObject>
    Node& append(const QString& typeName, IPE::PropertyValueMap values = {})
    {
        IPE::PropertyValueMap all = {{"source_name", {"Source"}}, {"target_name", {"Target"}}};
        all.insert(values);
        Node& node = add<Node>(typeName, typeName, all);
        if (!m_nodes.empty())
            m_nodes.back()->property<QString>("post_work_object").init(typeName);
        m_nodes.push_back(&node);
        return node;
    }

    /// Runs the chain and answers its error code.
    int run()
    {
        m_nodes.front()->work(true);
        return m_nodes.front()->getLastError(&error);
    }

    /// The target's picture after a run; empty when the run failed.
    cv::Mat result() { return run() == 0 ? target.getImage() : cv::Mat(); }

    IPE::CImageEntity& source;
    IPE::CImageEntity& target;
    QString error;

private:
    std::vector<IPE::CBaseObject*> m_nodes;
};

/// A chain with every adjustment at its default.
struct AdjustmentChain : TestChain {
    explicit AdjustmentChain(const cv::Mat& picture) : TestChain(picture)
    {
        for (const char* type :
             {"AlgorithmGlobalBegin", "AlgorithmExposure", "AlgorithmGlobalBrightness", "AlgorithmGlobalContrast",
              "AlgorithmGlobalSaturation", "AlgorithmLightDark", "AlgorithmWhiteBlackPoint", "AlgorithmColor",
              "AlgorithmAberration", "AlgorithmLensCorrection"})
            nodes.push_back(&append(type));
        curve = &append<IPE::CAlgorithmCurve>("AlgorithmCurve");
        end = &append<IPE::CAlgorithmGlobalEnd>("AlgorithmGlobalEnd");
    }

    /// Sets the property, on whichever node has it, as a host does: without running the node.
    void set(const char* name, int value)
    {
        IPE::CBaseObject* node =
            *std::ranges::find_if(nodes, [&](IPE::CBaseObject* other) { return other->hasProperty(name); });
        node->enableWork(false);
        node->property<int>(name).set(value);
        node->enableWork(true);
    }

    std::vector<IPE::CBaseObject*> nodes;
    IPE::CAlgorithmCurve* curve;
    IPE::CAlgorithmGlobalEnd* end;
};

} // namespace fixtures
