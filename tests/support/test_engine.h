/*
 * Gives a test a running engine, helpers that put objects and pictures in its scene, and a record
 * of its log. The constructor creates and initialises the engine and then registers the object as
 * a log listener; from then on each message arrives in `messageLogged`, is stored in order in
 * `lines`, and can be read back by channel.
 */
#pragma once

#include "engine/framework/image_entity.h"
#include "engine/framework/object_manager.h"
#include "engine/nodes/engine.h"

namespace fixtures {

/// An initialised engine instance with an empty scene, which keeps what it logs.
class TestEngine : public IPE::ILogListener
{
public:
    struct Line {
        QString text;
        IPE::ELogMessageLevel level;
        int channel;
    };

    explicit TestEngine(IPE::CShellSystem* shell = nullptr, const QString& configPath = "none.cfg")
        : base(IPE_CreateBase(configPath, {}), IPE_ReleaseBase)
    {
        base->getLog()->setOutputEnabled(false);
        base->initialise(shell);
        base->getLog()->addListener(this);
    }

    IPE::CObjectManager& scene() const { return *base->getObjectManager(); }

    /// A loaded object of the named type. No setter runs for `values`.
    template <typename Object = IPE::CBaseObject>
    Object& add(const QString& typeName, const QString& name, IPE::PropertyValueMap values = {})
    {
        values.insert("name", {name});
        IPE::CBaseObject* object = scene().createObject(nullptr, typeName, values, false, true);
        // The static cast below checks nothing, so a type name that does not fit `Object` has to
        // be caught here.
        IPE_ASSERT(dynamic_cast<Object*>(object));
        return *static_cast<Object*>(object);
    }

    IPE::CImageEntity& addEntity(const QString& name, const cv::Mat& picture = {})
    {
        auto& entity = add<IPE::CImageEntity>("ImageEntity", name);
        entity.addImage(picture);
        return entity;
    }

    QStringList logged(int channel = IPE::channel::kOrdinary) const
    {
        QStringList texts;
        for (const Line& line : lines) {
            if (line.channel == channel)
                texts << line.text;
        }
        return texts;
    }

    void messageLogged(const QString& text, IPE::ELogMessageLevel level, int channel, const QString&) override
    {
        lines.push_back({text, level, channel});
    }

    std::vector<Line> lines;
    // Declared after `lines` and so destroyed before it: a message logged while the engine is
    // released still finds the list alive.
    std::unique_ptr<IPE::CBase, void (*)(IPE::CBase*)> base;
};

} // namespace fixtures
