/*
 * Makes, clones and destroys the objects of one type and keeps that type's own table of property
 * definitions. A new factory copies the standard definitions, ties two of them to option lists of
 * the scene and listens to the scene's load state, so the engine must already have its object
 * manager. Creation leaves the object with the caller, which enters it in the scene; destruction
 * ends in the scene's release, which deletes it. By default cloning goes through createObject, so
 * a type that overrides creation shapes its clones as well.
 */
#include "engine/framework/object_factory.h"

#include "engine/framework/base.h"
#include "engine/framework/object_manager.h"

namespace IPE {
namespace {

std::map<QString, CPropertyDef> standardDefinitions()
{
    using enum EPropertyType;
    const CPropertyDef definitions[] = {
        // name, display name, description, type, visible, editable, tracked
        {"object_id", "", "The Unique ID of Object.", UnsignedInt, false, false, false},
        {"name", "Name", "Object name", String, true, true, true},
        {"layer", "Layer", "Layer object belong to", Int, true, true, true},
        {"typename", "Type", "Object type name", String, true, false, true},
        {"parent", "", "The pointer to parent object.", UnsignedLong, false, false, true},
        {"selected", "", "Is the object selected?.", Bool, false, false, false},
        {"highlighted", "", "Is the object higlighted?.", Bool, false, false, false},
        {"loaded", "", "Is the object loaded?.", Bool, false, false, false},
        {"locked", "", "Is the object locked?.", Bool, false, false, true},
        {"modified", "", "Is the object modified?.", Bool, false, false, true},
        {"destroyed", "", "Is the object destroyed?.", Bool, false, false, true},
        {"pipelinepos", "", "pipeline view position", Point, false, false, true},
        {"enable_work", "Enable Work", "Is the object can work?", Bool, true, true, true},
        {"post_script", "PostScript", "Post script to run", String, true, true, true},
        {"pre_script", "PreScript", "Pre script to run", String, true, true, true},
        {"post_work_object", "PostWorkObject", "Post work object name", String, true, true, true},
        {"last_error_code", "Last Error Code", "last error code", Int, true, false, true},
        {"last_error_msg", "Last Error Msg", "last error msg", String, true, false, true},
    };
    std::map<QString, CPropertyDef> byName;
    for (const CPropertyDef& definition : definitions)
        byName.emplace(definition.m_sName, definition);
    return byName;
}

} // namespace

CBaseObjectFactory::CBaseObjectFactory(CBase& base, SFactoryIdentity identity)
    : m_base(base), m_scene(*base.getObjectManager()), m_identity(std::move(identity))
{
    static const std::map<QString, CPropertyDef> standard = standardDefinitions();
    // The static table is built once, with the first factory, and copied here, so a change to one
    // factory's definitions does not reach the others. As these come in first, a later
    // addPropertyDefinition of "layer" answers the standard one unchanged.
    m_definitions = standard;
    // The definition holds the scene's list itself, not a copy, so later changes to the list show
    // here without another call.
    definition("layer").m_pOptions = m_scene.m_LayerOptions;
    definition("post_work_object").m_pOptions = m_scene.m_ObjectNameOptions;
    // The callback captures this, so the connection is held in a member and must not outlive the
    // factory.
    m_loadStateConnection = m_scene.loadStateProperty().m_ChangeSignal.connect(
        [this](const IPropertyBase*, const CAny& state) { onSceneLoadStateChange(any_cast<int>(state)); });
}

CPropertyDef* CBaseObjectFactory::addPropertyDefinition(const CPropertyDef& definition)
{
    // Map nodes do not move when others are added, which keeps the pointer valid. For a name
    // already present it points at the earlier definition, and writing through it changes that
    // one.
    return &m_definitions.emplace(definition.m_sName, definition).first->second;
}

CPropertyDef& CBaseObjectFactory::definition(const QString& name)
{
    const auto found = m_definitions.find(name);
    IPE_ASSERT(found != m_definitions.end());
    return found->second;
}

const CPropertyDef* CBaseObjectFactory::findDefinition(const QString& name) const
{
    const auto found = m_definitions.find(name);
    return found == m_definitions.end() ? nullptr : &found->second;
}

QString CBaseObjectFactory::createUniqueID(const QString& base, int start) const
{
    // The scene answers only the suffix: with "blur#1" taken, base "blur" and start 1 get "#2",
    // which makes "blur#2".
    return base + m_scene.createUniqueID(base, {}, start);
}

void CBaseObjectFactory::setObjectDirectory(const QString& directory)
{
    // Kept in the scene's project options under the type name, so a twin in the same scene shares
    // the directory.
    m_scene.m_ProjectOptions.m_ObjectDirectories.insert(m_identity.typeName, directory);
}

QString CBaseObjectFactory::getObjectDirectory() const
{
    return m_scene.m_ProjectOptions.m_ObjectDirectories.value(m_identity.typeName);
}

std::unique_ptr<CBaseObjectFactory> CBaseObjectFactory::duplicate() const
{
    // The twin comes from a constructor, so definitions added to this factory after its own
    // construction and its object count do not carry over. The type ID would be 0 without the copy
    // below.
    std::unique_ptr<CBaseObjectFactory> twin = makeTwin();
    twin->m_uiTypeID = m_uiTypeID;
    return twin;
}

std::unique_ptr<CBaseObjectFactory> CBaseObjectFactory::makeTwin() const
{
    // A derived class that does not override this gets a plain factory without its own behaviour
    // as its twin; TTwinnedFactory supplies the override.
    return std::make_unique<CBaseObjectFactory>(m_base, m_identity);
}

std::unique_ptr<CBaseObject> CBaseObjectFactory::createObject(CBaseObject*& /*parent*/, PropertyValueMap values)
{
    // A plain object names no parent of its own, which is what the scene root needs; "init" names no property.
    ++m_iObjectCount;
    auto object = std::make_unique<CBaseObject>(*this);
    object->createProperties(values);
    object->initParent(nullptr);
    return object;
}

std::unique_ptr<CBaseObject> CBaseObjectFactory::cloneObject(CBaseObject*& parent, const CBaseObject& source)
{
    PropertyValueMap values = source.getPropertyMap();
    values.insert("init", EMPTY_PROPERTY_VALUE);
    return createObject(parent, values);
}

void CBaseObjectFactory::destroyObject(CBaseObject* object)
{
    // Unloading and the children come first, while the object is still in the scene's tables.
    // After release the pointer is dangling, and only the factory's own count may be touched.
    object->unload();
    object->destroyAllChildren();
    m_scene.release(object);
    --m_iObjectCount;
}

void CBaseObjectFactory::hideLayerProperty()
{
    // Changes this factory's copy only; the layer stays visible for other types.
    CPropertyDef& layer = definition("layer");
    layer.m_bVisible = layer.m_bEditable = false;
}

} // namespace IPE
