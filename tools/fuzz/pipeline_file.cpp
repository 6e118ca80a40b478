// Pipeline files, as an engine instance loads them: the XML, the project options, objects and their properties.
#include "harness.h"

#include "engine/framework/object_manager.h"
#include "engine/nodes/engine.h"

namespace fuzz {

// Every input goes through the same engine instance, so each load is paired with terminateScene
// before the call returns.
void fuzzOne(QByteArrayView input)
{
    // Built on the first call and never deleted; logging is switched off before initialise, so
    // that start-up is quiet too.
    static IPE::CBase* const base = [] {
        IPE::CBase* made = IPE_CreateBase("none.cfg", {});
        made->getLog()->setOutputEnabled(false);
        made->initialise(nullptr);
        return made;
    }();
    IPE::CObjectManager& scene = *base->getObjectManager();
    scene.loadScene(scratchFile("input.ipe", input));
    scene.terminateScene();
}

std::vector<QByteArray> seeds()
{
    // The second object names the first twice, as parentnode and as a property value, so the seed
    // holds links between objects as well as plain values.
    std::vector<QByteArray> found{R"(<IPE_PROJECT version="1">
  <Project><Layers><Layer id="2" name="Sky" visible="0"/></Layers></Project>
  <Object name="Store" typename="ImageEntity"><Property id="layer" type="2" value="3"/></Object>
  <Object name="Tell" typename="WidgetNotifier" parentnode="Store">
    <Property id="entity_name" type="7" value="Store"/>
    <CustomProperties><Property id="size" type="2" value="1" fields="a;b" options="small,1,large,2"/></CustomProperties>
  </Object>
</IPE_PROJECT>)"};
    // Each pipeline among the resources becomes a further seed.
    for (const QString& path : resourceFiles("pipelines", "*.ipe"))
        found.push_back(resource(path));
    return found;
}

} // namespace fuzz
