#pragma once

#include "support/test_engine.h"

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

} // namespace fixtures
