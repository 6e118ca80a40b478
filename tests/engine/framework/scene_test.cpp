/*
 * Drives the object manager of a small test engine through a host that records what the engine
 * reports and answers its dialogs from plain fields. Most tests build chains of notifier nodes,
 * run the head and compare the names that reached the host, so the recorded order is the order of
 * execution. Others load a short pipeline text from a scratch file and check what the scene holds,
 * writes back or refuses. The modified flag, the selection and the current viewport live in the
 * scene, so the order of load, change, save and terminate within a test matters.
 */
#include "engine/framework/multi_selection.h"
#include "engine/framework/viewport.h"
#include "support/fixtures.h"
#include "support/test_engine.h"
#include "support/write_faults.h"

#include <gtest/gtest.h>

namespace IPE {
namespace {

using fixtures::TestEngine;

// The dialogs return whatever answer and savePath hold at the moment of the call, so a test sets
// them before it triggers a save, a close or a delete. Left alone, every question is answered with
// No.
struct Host : CShellSystem {
    Host() : CShellSystem(nullptr) {}
    void updateWidget(const QString& name, int) override { ran << name; }
    EDialogAnswer displayMessageDialog(const QString&, EDialogType) override { return answer; }
    QString displaySaveDialog(const QString&, const QStringList&) override { return savePath; }
    void presentPropertiesView(CBaseObject* object) override { shown = object; }
    void setTreeItemText(CBaseObject*, const QString& text) override { treeTexts << text; }

    QStringList ran;
    QStringList treeTexts;
    EDialogAnswer answer = EDialogAnswer::No;
    QString savePath;
    CBaseObject* shown = nullptr;
};

// A step that leaves by an exception instead of an error code. The chain has to turn that into a
// negative last error, because nothing in the test catches it.
struct ThrowingNode : CStepNode {
    using CStepNode::CStepNode;
    static NodeClass describe() { return {.create = makeNode<ThrowingNode>, .baseName = "Thrower"}; }
    bool step() override { throw std::bad_alloc(); }
};

// Tell names Store as its parent, so it becomes a child of the entity and runs with it. The
// options string lists name and value in turn: with "small,1,large,2" the value 1 is shown as
// "small". No viewport is written here, yet the tests find one after loading.
const QByteArray kPipeline = R"(<IPE_PROJECT>
  <Project><Layers><Layer id="2" name="Sky" visible="0"/><Layer id="31"/></Layers></Project>
  <Object name="Store" typename="ImageEntity"><Property id="layer" type="2" value="3"/></Object>
  <Object name="Tell" typename="WidgetNotifier" parentnode="Store">
    <Property id="entity_name" type="7" value="Store"/>
    <CustomProperties><Property id="size" type="2" value="1" options="small,1,large,2"/></CustomProperties>
  </Object>
</IPE_PROJECT>)";

class Scene : public testing::Test
{
protected:
    /// A node that reports its own name to the host when it runs.
    CBaseObject& notifier(const QString& name, const QString& next = kNoObject, const QString& parent = {})
    {
        // The widget name handed to the host is the node's own name, which is what makes host.ran
        // a trace of the nodes that ran. An empty parent leaves the node at the top level.
        return engine.add("WidgetNotifier", name,
                          {{"entity_name", {name}}, {"post_work_object", {next}}, {"parentnode", {parent}}});
    }

    QString run(CBaseObject& object)
    {
        // Setting a property such as post_work_object can run objects too, so names left from the
        // set-up must go before the run that is measured.
        host.ran.clear();
        object.work(true);
        return host.ran.join(' ');
    }

    QString load()
    {
        const QString path = fixtures::writeFile("scene.ipe", kPipeline);
        // A fatal ASSERT needs a function that returns void, and this one returns the path, so a
        // failed load is reported but the test goes on.
        EXPECT_EQ(scene.loadScene(path), SceneLoaded);
        return path;
    }

    // The order of these members matters: the engine takes the host's address and scene refers
    // into the engine. Being declared first, the host is also destroyed last.
    Host host;
    TestEngine engine{&host};
    CObjectManager& scene = engine.scene();
};

TEST_F(Scene, DisabledStepEndsTheChainButADisabledEntityOnlySkipsItsChildren)
{
    CBaseObject& a = notifier("A", "B");
    CBaseObject& b = engine.add("ImageEntity", "B", {{"post_work_object", {"C"}}});
    notifier("z", kNoObject, "B");
    notifier("a", kNoObject, "B");
    CBaseObject& c = notifier("C", "D");
    notifier("D");

    // The entity B runs its children in the order they were added, z before a, and only then hands
    // on to C. Sorting by name would swap the two.
    EXPECT_EQ(run(a), "A z a C D");
    b.enableWork(false);
    // The disabled entity drops z and a, but its link to C is still followed.
    EXPECT_EQ(run(a), "A C D");
    c.enableWork(false);
    // C is a step, so disabling it also cuts off D behind it. B is still disabled here, which is
    // why no child shows up either.
    EXPECT_EQ(run(a), "A");
}

TEST_F(Scene, ChainThatLeadsBackStops)
{
    CBaseObject& a = notifier("A", "B");
    notifier("B", "A");
    // The link from B to A closes a loop. Each node runs once, and the return to A ends the run
    // with a log line instead of running forever.
    EXPECT_EQ(run(a), "A B");
    EXPECT_TRUE(engine.logged().last().contains("leads back"));
}

TEST_F(Scene, NamingAPostWorkObjectRunsItWhateverItsName)
{
    CBaseObject& a = notifier("A");
    notifier("NONE");
    notifier("none");
    for (const QString name : {"none", "NONE", "Nobody"}) {
        host.ran.clear();
        // Assigning the property runs the named object at once, without a call to work. "Nobody"
        // names no object, so nothing runs.
        a.property<QString>("post_work_object").set(name);
        EXPECT_EQ(host.ran.join(' '), name == "Nobody" ? "" : name);
    }
    // The chain itself takes "NONE" for none, and any other name as a name.
    a.property<QString>("post_work_object").set("NONE");
    EXPECT_EQ(run(a), "A");
    a.property<QString>("post_work_object").set("none");
    EXPECT_EQ(run(a), "A none");
}

TEST_F(Scene, IdMissingFromTheTableAtDestructionStopsTheEngine)
{
    // The threadsafe style starts the test binary afresh for the death check instead of only
    // forking, which matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CBaseObject& a = notifier("A");
    // The statement runs in a child process. The ID is taken out of the table there only, so the
    // same object can still be destroyed normally below.
    EXPECT_DEATH(
        {
            scene.removeObjectID(a.getObjectID());
            a.destroy(true);
        },
        "assertion \\(entry != m_ids.cend\\(\\)\\) failed");
    a.destroy(true);
    EXPECT_FALSE(scene.findObject("A"));
}

TEST_F(Scene, FailureReachesTheHeadOfTheChainForOneRun)
{
    const NodeType type{"Thrower", "", 50, ThrowingNode::describe};
    ASSERT_TRUE(scene.registerObjectFactory(std::make_unique<CNodeFactory>(*engine.base, type)));
    // New types take the next free number: ImageCut has 38, so the first factory a test registers
    // gets 39.
    EXPECT_EQ(scene.getTypeID("Thrower"), 39u);
    CBaseObject& head = notifier("A", "B");
    CBaseObject& thrower = engine.add("Thrower", "B", {{"post_work_object", {"C"}}});
    notifier("C");

    // B throws before C gets its turn, and the error is read from A, where the run began, not from
    // the node that failed.
    EXPECT_EQ(run(head), "A");
    EXPECT_LT(head.getLastError(), 0);
    thrower.enableWork(false);
    // With the thrower disabled the chain ends at B without a failure. The head's error must fall
    // back to 0, so an old failure is not carried into a later run.
    run(head);
    EXPECT_EQ(head.getLastError(), 0);
}

TEST_F(Scene, FactoriesKeepTheirClassAndTypeIDForLife)
{
    // An unknown name gives 0, the same number as "Base", so the ID alone cannot tell whether a
    // type exists. canInstantiateObject can answer that.
    for (const auto& [typeName, typeID] : {std::pair{"Base", 0u},
                                           {"ImageEntity", 4u},
                                           {"AlgorithmLensCorrection", 17u},
                                           {"AlgorithmCurve", 25u},
                                           {"ImageCut", 38u},
                                           {"Nothing", 0u}})
        EXPECT_EQ(scene.getTypeID(typeName), typeID) << typeName;

    CBaseObjectFactory* curves = scene.getObjectFactory("AlgorithmCurve");
    ASSERT_TRUE(dynamic_cast<CAlgorithmCurveFactory*>(curves));
    // A duplicate has to keep the derived factory class and both numbers. One sliced to the base
    // class would fail the cast.
    const std::unique_ptr<CBaseObjectFactory> twin = curves->duplicate();
    EXPECT_TRUE(dynamic_cast<CAlgorithmCurveFactory*>(twin.get()));
    EXPECT_EQ(twin->m_uiTypeID, 25u);
    EXPECT_EQ(twin->identity().objectType, 37u);

    // Unregistering hands the factory to the caller, who may register it again. The raw pointer
    // curves is still used afterwards, so the factory must stay alive throughout.
    std::unique_ptr<CBaseObjectFactory> removed = scene.unRegisterObjectFactory("AlgorithmCurve");
    EXPECT_FALSE(scene.canInstantiateObject("AlgorithmCurve"));
    ASSERT_TRUE(scene.registerObjectFactory(std::move(removed)));
    // Coming back counts as a new registration: the type gets 39, and its former 25 is not given
    // out again.
    EXPECT_EQ(scene.getTypeID("AlgorithmCurve"), 39u);
    // A type name can have one factory at a time, so a second one for the same name is turned
    // down.
    EXPECT_FALSE(scene.registerObjectFactory(curves->duplicate()));
}

TEST_F(Scene, PlainObjectKeepsItsGivenNameAndNoParent)
{
    CBaseObjectFactory& plain = *scene.getObjectFactory("Base");
    CBaseObject& group = notifier("Group");
    CBaseObject* parent = &group;
    // The caller owns the result. A parent is passed in on purpose: the plain type ignores it but
    // takes the name from the values.
    const std::unique_ptr<CBaseObject> made =
        plain.createObject(parent, {{"init", EMPTY_PROPERTY_VALUE}, {"name", {QString("Given")}}});
    EXPECT_EQ(made->getName(), "Given");
    EXPECT_EQ(made->getParent(), nullptr);
}

TEST_F(Scene, NamesStayUnique)
{
    CBaseObject& node = notifier("A");
    notifier("B");
    // Names are trimmed before they are judged, so " B" collides with B, and the blank ones count
    // as empty. " A " comes down to the name the node already has. In each case the name stays A.
    for (const char* refused : {"", "  ", " B", " A "}) {
        node.property<QString>("name").set(refused);
        EXPECT_EQ(node.getName(), "A");
    }
    // The trimmed form is what gets stored and indexed, and the old name has to leave the index
    // with the same step.
    node.property<QString>("name").set(" C ");
    EXPECT_EQ(scene.findObject("C"), &node);
    EXPECT_FALSE(scene.findObject("A"));

    node.getCustomProperties().addProperty("note", SPropertyValue("kept"));
    CBaseObject* clone = scene.cloneObject(&node);
    // A clone is named after its type with a running number, not after the object it was copied
    // from, so cloning twice cannot produce a clash.
    EXPECT_EQ(clone->getName(), "Widget Notifier#0");
    EXPECT_EQ(scene.cloneObject(&node)->getName(), "Widget Notifier#1");
    EXPECT_NE(clone->getObjectID(), node.getObjectID());
    EXPECT_EQ(clone->getCustomProperties().typedProperty<QString>("note").get(), "kept");
}

TEST_F(Scene, EachObjectTypeKeepsItsNewestObjectOfAName)
{
    // Two objects may share a name if their object types differ. A lookup without a type finds the
    // one added last, while a lookup with a type finds that type's own object.
    CBaseObject& entity = engine.add("ImageEntity", "Shared");
    CBaseObject& node = notifier("Shared");
    CBaseObject& brightness = engine.add("AlgorithmGlobalBrightness", "Bright");
    CBaseObject& resize = engine.add("AlgorithmResize", "Size");

    EXPECT_EQ(scene.findObject("Shared"), &node);
    EXPECT_EQ(scene.findObject("Shared", object_type::kImageEntity), &entity);
    EXPECT_EQ(scene.getObjectList("ImageEntity"), QList<CBaseObject*>{&entity});
    EXPECT_EQ(scene.findObject("Bright", brightness.getObjectType()), &brightness);
    // Brightness and resize nodes share one object type, so this lookup returns both kinds.
    // getObjectList goes by type name and keeps them apart.
    EXPECT_EQ(scene.getObjectsByType(brightness.getObjectType()).value("Size"), &resize);
    EXPECT_TRUE(scene.getObjectList("AlgorithmResize").contains(&resize));
    EXPECT_FALSE(scene.getObjectList("AlgorithmResize").contains(&brightness));

    // Renaming or destroying the node may remove only its own entry. The entity filed under the
    // same earlier name must still be found.
    node.property<QString>("name").set("Renamed");
    EXPECT_EQ(scene.findObject("Renamed"), &node);
    EXPECT_EQ(scene.findObject("Shared", object_type::kImageEntity), &entity);
    scene.destroyObject(&node);
    EXPECT_FALSE(scene.findObject("Renamed"));
    EXPECT_EQ(scene.findObject("Shared", object_type::kImageEntity), &entity);
}

TEST_F(Scene, CustomPropertiesAreAddedByTypeNumberOrName)
{
    CBaseObject& node = notifier("A");
    // The type can be given as a number in text form, and the value is parsed despite its leading
    // blank. Without a value the type's default is used, black for a colour.
    EXPECT_TRUE(node.addCustomProperty("size", "2", " 7"));
    EXPECT_TRUE(node.addCustomProperty("tint", "QColor"));
    // A name in use is refused even when the type differs, so the int added above survives.
    EXPECT_FALSE(node.addCustomProperty("size", "String"));
    // Every refused type is tried under the same property name, so a single one that slipped
    // through would show in the last check.
    for (const char* refused : {"5", "unsigned long", "17", "-1", "colour", ""})
        EXPECT_FALSE(node.addCustomProperty("other", refused)) << refused;

    const CCustomPropertySet& custom = node.getCustomProperties();
    EXPECT_EQ(custom.typedProperty<int>("size").get(), 7);
    EXPECT_EQ(custom.typedProperty<QColor>("tint").get(), QColor(Qt::black));
    EXPECT_FALSE(custom.hasProperty("other"));
}

TEST_F(Scene, LoadingRunsNothingAndLeavesItUnmodified)
{
    load();
    EXPECT_TRUE(host.ran.isEmpty());
    EXPECT_TRUE(scene.isSceneLoaded());
    EXPECT_FALSE(scene.m_bModified);
    EXPECT_EQ(scene.m_pCurrentViewport->getObjectID(), 2000000002u);
    // Layer options are found by the layer's id in the file, not by its position there: Sky is
    // listed first but has id 2.
    EXPECT_EQ(scene.m_LayerOptions->at(2).name, "Sky");
    // The name comes from the child Tell, whose entity_name is "Store". It shows that the parent
    // link from the file works when the entity runs.
    EXPECT_EQ(run(*scene.findObject("Store")), "Store");
}

TEST_F(Scene, BadFilesAreRefusedWithTheirCode)
{
    // The content of upper.IPE is the text that loads elsewhere, so only the spelling of the
    // extension can be the reason for refusing it.
    const std::tuple<const char*, QByteArray, ESceneResult> cases[] = {
        {"upper.IPE", kPipeline, SceneUnreadable},
        {"empty.ipe", "", SceneUnreadable},
        {"root.ipe", "<Other/>", SceneWrongRoot},
        {"old.ipe", "<IPE_PROJECT version='0'/>", SceneWrongVersion},
    };
    for (const auto& [name, content, result] : cases)
        EXPECT_EQ(scene.loadScene(fixtures::writeFile(name, content)), result) << name;
    // The text is cut at 1, 38, 75 and so on, always short of its end, so the root element is
    // never closed. Objects that were complete before the cut must not stay in the scene either.
    for (qsizetype length = 1; length < kPipeline.size(); length += 37)
        EXPECT_EQ(scene.loadScene(fixtures::writeFile("cut.ipe", kPipeline.left(length))), SceneUnreadable);
    EXPECT_EQ(scene.loadScene({}), SceneNotChosen);
    EXPECT_TRUE(scene.getAllObjects().isEmpty());
}

TEST_F(Scene, NonsenseIsSkippedWithoutAMessage)
{
    ASSERT_EQ(scene.loadScene(fixtures::writeFile("odd.ipe", R"(<IPE_PROJECT>
      <Object typename="Node"/> <Object name="X" typename="Unknown"/>
      <Object name="Twin" typename="Node" object_id="2222222222" parentnode="Twin"/>
      <Object name="Below" typename="Viewport" parentnode="Twin"><Property id="parent" type="5" value="1"/></Object>
      <Object name="Twin" typename="ImageEntity"><Property id="width" type="77"/><Property id="colour" type="2"/>
        <CustomProperties><Property id="m" type="15"/></CustomProperties></Object>
    </IPE_PROJECT>)")),
              SceneLoaded);
    // The width entry carries a type number that is not accepted, so the entity keeps the width it
    // was made with.
    EXPECT_EQ(scene.find<CImageEntity>("Twin")->getWidth(), 128);
    // The one line left is the value of the wrong type, which the object itself reports.
    EXPECT_EQ(std::ranges::count(engine.lines, ELogMessageLevel::Warning, &TestEngine::Line::level), 1);
    EXPECT_TRUE(engine.logged().last().contains("mismatched type"));
    // Closing belongs to the check: Twin names itself as its parent and Below hangs under Twin,
    // which must not trip the teardown.
    EXPECT_TRUE(scene.terminateScene());
}

TEST_F(Scene, WrittenSceneReadsBackEqual)
{
    load();
    CCustomPropertySet& custom = scene.findObject("Tell")->getCustomProperties();
    // Each value is stored under the name of its type, so no two clash. The text holds markup
    // characters, quotes, a line break and a semicolon, which come back intact only if the writer
    // escapes them.
    for (const CAny& value : {CAny(0.25f), CAny("<a & \"b\">\n;"), CAny(QVector3D(1, 2.5, 1e6)), CAny(true),
                              CAny(QVector4D(1, 2, 3, 4)), CAny(QPointF(0.5, -2))})
        custom.addProperty(CPropertyDef::getTypeName(value.propertyType()), value);
    CPropertyDef* offset = custom.addProperty("offset", SPropertyValue(QVector2D(1, 2)));
    offset->setFieldNames("U", "V", "Z", "W");
    // The option near has the same value as the property, so near is the name expected after
    // reading.
    offset->m_pOptions = std::make_shared<PropertyOptions>(PropertyOptions{{"near", QVector2D(1, 2)}});
    // This is a copy taken before the save, so the comparison below does not rely on custom or
    // offset afterwards.
    const PropertyValueMap written = custom.getValueMap();

    host.savePath = fixtures::scratchPath("moved/other.ipe");
    ASSERT_TRUE(scene.saveScene(true));

    CBaseObject& tell = *scene.findObject("Tell");
    const CCustomPropertySet& read = tell.getCustomProperties();
    for (const QString& name : written.keys())
        EXPECT_TRUE(read.getProperty(name)->getValue().storage() == written[name].value.storage()) << qPrintable(name);
    EXPECT_EQ(read.getProperty("offset")->getDefinition()->m_sFieldNames[1], "V");
    EXPECT_EQ(read.getProperty("offset")->getOptionName(), "near");
    EXPECT_EQ(read.getProperty("size")->getOptionName(), "small");
    EXPECT_EQ(tell.getParent()->value<int>("layer"), 3);
    EXPECT_FALSE(scene.m_ProjectOptions.m_bLayerVisible[2]);
    EXPECT_EQ(scene.getRecentFiles().first(), host.savePath);
}

TEST_F(Scene, ASaveThatTheDiskFailsKeepsTheOldFileAndTheSceneModified)
{
    load();
    host.savePath = fixtures::scratchPath("faults/scene.ipe");
    fixtures::expectEachFailureKeepsTheOldFile(
        "a scene", host.savePath,
        [&](QString*) {
            // A change before each attempt makes sure the scene is modified when saving starts.
            // Success must clear the flag and failure must leave it set, so saved and m_bModified
            // always differ.
            notifier("Changed");
            const bool saved = scene.saveScene(true);
            EXPECT_NE(saved, scene.m_bModified);
            return saved;
        },
        fixtures::Reason::Unsaid);
}

TEST_F(Scene, ModifiedSceneIsNeverLostUnasked)
{
    const QString path = load();
    notifier("New");
    // The path goes through a regular file as if it were a folder, so writing fails whatever
    // rights the user has.
    host.savePath = path + "/impossible.ipe";
    EXPECT_FALSE(scene.saveScene(true));
    EXPECT_TRUE(scene.m_bModified);

    host.answer = EDialogAnswer::Cancel;
    EXPECT_FALSE(scene.terminateScene());
    host.answer = EDialogAnswer::Yes;
    // Answering Yes saves into the project directory, so pointing that below a file makes the save
    // fail. The old folder is kept to be put back.
    const QString folder = std::exchange(scene.m_ProjectOptions.m_sProjectDirectory, path + "/impossible");
    EXPECT_FALSE(scene.terminateScene()) << "a save that fails keeps the scene";
    EXPECT_TRUE(scene.findObject("New"));
    scene.m_ProjectOptions.m_sProjectDirectory = folder;
    EXPECT_TRUE(scene.terminateScene());
    EXPECT_TRUE(scene.getAllObjects().isEmpty());
    // The failed attempt to save elsewhere did not stick: Yes wrote to the file that was loaded.
    EXPECT_TRUE(fixtures::readFile(path).contains("name=\"New\""));
}

TEST_F(Scene, NewSceneHoldsOnlyItsViewport)
{
    SProjectOptions options;
    options.m_sProjectDirectory = QDir::homePath();
    options.m_sProjectName = "fresh";
    scene.newScene(&options);
    EXPECT_EQ(scene.getAllObjects().keys(), QStringList{"Viewport"});
    // The project file is written by newScene itself, with no save in between.
    EXPECT_TRUE(QFile::exists(options.pipelinePath()));
}

TEST_F(Scene, SelectionIsShownAndDeletedAfterAsking)
{
    EXPECT_FALSE(scene.getSelection());
    load();
    CMultiSel& selection = *scene.getSelection();
    auto& viewport = *scene.find<CViewport>("Viewport");
    // Four names go in and two objects can be modified. "unknown" belongs to no object, and it
    // must not upset the others.
    selection.add(QStringList{"Store", "Tell", "Viewport", "unknown"});
    EXPECT_EQ(host.shown, &selection);
    EXPECT_EQ(selection.getModifyList().size(), 2);

    // The host still answers No, so false, which asks first, deletes nothing. True deletes without
    // asking.
    viewport.deleteSelectedObject(false);
    EXPECT_TRUE(scene.findObject("Tell"));
    viewport.deleteSelectedObject(true);
    EXPECT_FALSE(scene.findObject("Tell"));
    EXPECT_EQ(scene.findObject("Viewport"), &viewport) << "the only viewport stays";
    EXPECT_FALSE(scene.getSelected());

    // One selected object leaves the selection, which the host is shown, and is destroyed alone.
    CBaseObject& single = notifier("Single");
    notifier("Other");
    selection.setSelection(&single);
    EXPECT_EQ(host.shown, &single);
    viewport.deleteSelectedObject(true);
    EXPECT_FALSE(scene.findObject("Single"));
    EXPECT_TRUE(scene.findObject("Other"));
    // The host held a pointer to the object that is now destroyed, so it has to be told to show
    // nothing.
    EXPECT_EQ(host.shown, nullptr);
    EXPECT_TRUE(selection.isEmpty());
}

TEST_F(Scene, ViewportUnloadsItsChildrenOnlyWhileLoaded)
{
    load();
    auto& viewport = *scene.find<CViewport>("Viewport");
    CBaseObject& child = notifier("Child", kNoObject, "Viewport");
    ASSERT_EQ(child.getParent(), &viewport);
    ASSERT_TRUE(child.isLoaded());

    // While the property says not loaded, unload still returns true but leaves the children alone.
    // The return value therefore does not tell whether something was unloaded.
    viewport.property<bool>("loaded").init(false);
    EXPECT_TRUE(viewport.unload());
    EXPECT_TRUE(child.isLoaded());
    viewport.property<bool>("loaded").init(true);
    EXPECT_TRUE(viewport.unload());
    EXPECT_FALSE(child.isLoaded());
    EXPECT_FALSE(viewport.isLoaded());
}

TEST_F(Scene, ViewportRefusesANameThatAnotherObjectHas)
{
    load();
    auto& viewport = *scene.find<CViewport>("Viewport");
    for (const auto& [name, kept] : {std::pair("Store", "Viewport"), {"Second view", "Second view"}}) {
        host.treeTexts.clear();
        viewport.property<QString>("name").set(name);
        EXPECT_EQ(viewport.getName(), kept) << name;
        // An accepted name reaches the tree exactly once. A refused one must not reach it at all,
        // or the tree would show a name the viewport does not have.
        EXPECT_EQ(host.treeTexts, name == QString(kept) ? QStringList{name} : QStringList{}) << name;
    }
    EXPECT_EQ(scene.findObject("Store")->getObjectType(), object_type::kImageEntity);
}

TEST_F(Scene, LockSpreadsToDescendants)
{
    load();
    // Entry 0 of the menu locks Store. Tell is its child, so it counts as locked and offers no
    // menu of its own.
    scene.findObject("Store")->onObjectContextMenu(0);
    QStringList menu;
    EXPECT_TRUE(scene.findObject("Tell")->isLocked());
    EXPECT_FALSE(scene.findObject("Tell")->getObjectContextMenu(menu));
}

} // namespace
} // namespace IPE
