// The scene's factories, objects, names and ids.
#include "engine/framework/object_manager.h"

#include "engine/framework/base.h"
#include "engine/framework/image_entity.h"
#include "engine/framework/multi_selection.h"
#include "engine/framework/viewport.h"
#include "imaging/pixeltrans/colour_map.h"

namespace IPE {
namespace {

// getUniqueObjectID counts up from the number of entries, so a value this high stays out of its
// way.
constexpr unsigned kRootID = 2222222222;
// Type IDs run from 0 to 127. Unregistering does not lower the count, so the limit is on
// registrations over the scene's life.
constexpr unsigned kTypeIDLimit = 128;

const CPropertyDef kLoadStateDefinition{"loadstate", {}, {}, EPropertyType::Int, false, false, false};
const CPropertyDef kUpdateDefinition{"update", {}, {}, EPropertyType::Real, false, false, false};

PropertyOptions nameOptions(const NameTable& objects)
{
    // The entry for no object is added before sorting and takes its alphabetical place. Sorting is
    // needed because a hash gives its keys in no fixed order.
    QStringList names = objects.keys() << kNoObject;
    names.sort();
    PropertyOptions options;
    options.reserve(names.size());
    for (const QString& name : names)
        options.push_back({name, name});
    return options;
}

} // namespace

CObjectManager::CObjectManager(CBase& base)
    : m_base(base), m_shell(base.getShellSystem()), m_loadState(&kLoadStateDefinition, int(ELoadState::NoScene)),
      m_update(&kUpdateDefinition, -1.0f)
{
    // Must come before the factories are made: their constructor dereferences the engine's object
    // manager.
    base.setObjectManager(this);
    rebuildLayerOptions();
    registerAllFactories();
    prepareAlgColorMap();
    // Needs the "Base" factory, which registerAllFactories has entered by now.
    createRoot();
}

CObjectManager::~CObjectManager()
{
    // The user can cancel terminateScene, so clearObjects follows whatever it answered. Both run
    // here in the body, while the factories that destroy the objects still exist.
    terminateScene();
    clearObjects();
    if (m_base.getObjectManager() == this)
        m_base.setObjectManager(nullptr);
}

CShellSystem& CObjectManager::shell() const
{
    // Built on the first call without a host and shared by all scenes that have none, so callers
    // need no null check.
    static CDummyShellSystem headless(nullptr);
    return m_shell ? *m_shell : headless;
}

void CObjectManager::registerAllFactories()
{
    // The order fixes the type IDs: "Base" gets 0, and the engine's node factories follow the four
    // built-in ones.
    registerObjectFactory(std::make_unique<CBaseObjectFactory>(m_base));
    registerObjectFactory(std::make_unique<CMultiSelFactory>(m_base));
    registerObjectFactory(std::make_unique<CViewportFactory>(m_base));
    registerObjectFactory(std::make_unique<CNodeFactory>(m_base));
    for (const FactoryMaker make : m_base.nodeFactories())
        registerObjectFactory(make(m_base));
}

bool CObjectManager::registerObjectFactory(std::unique_ptr<CBaseObjectFactory> factory)
{
    // A refused factory is deleted with the parameter, and no type ID is used up. The first
    // factory of a type name stays until it is unregistered.
    if (!factory || m_factoryCount >= kTypeIDLimit || getObjectFactory(factory->identity().typeName))
        return false;
    factory->m_uiTypeID = m_factoryCount++;
    const QString typeName = factory->identity().typeName;
    m_factories.emplace(typeName, std::move(factory));
    return true;
}

bool CObjectManager::registerObjectFactory(IPlugin* plugin, std::unique_ptr<CBaseObjectFactory> factory)
{
    // When the plug-in is unknown, the factory is deleted on return just as if it had been
    // refused.
    return m_base.hasPlugin(plugin) && registerObjectFactory(std::move(factory));
}

std::unique_ptr<CBaseObjectFactory> CObjectManager::unRegisterObjectFactory(const QString& typeName)
{
    // extract takes the entry out without destroying the factory, whose ownership then passes to
    // the caller.
    auto entry = m_factories.extract(typeName);
    return entry ? std::move(entry.mapped()) : nullptr;
}

std::unique_ptr<CBaseObjectFactory> CObjectManager::unRegisterObjectFactory(IPlugin* plugin, const QString& typeName)
{
    return m_base.hasPlugin(plugin) ? unRegisterObjectFactory(typeName) : nullptr;
}

CBaseObjectFactory* CObjectManager::getObjectFactory(const QString& typeName) const
{
    const auto entry = m_factories.find(typeName);
    return entry == m_factories.end() ? nullptr : entry->second.get();
}

unsigned CObjectManager::getTypeID(const QString& typeName) const
{
    const CBaseObjectFactory* factory = getObjectFactory(typeName);
    return factory ? factory->m_uiTypeID : 0;
}

bool CObjectManager::canInstantiateObject(const QString& typeName) const
{
    const CBaseObjectFactory* factory = getObjectFactory(typeName);
    return factory && factory->canInstantiate();
}

void CObjectManager::initObjectFactories()
{
    // The map is sorted by type name, so init runs in that order and not in the order of
    // registration.
    for (const auto& [name, factory] : m_factories)
        factory->init();
}

void CObjectManager::prepareProjectResources()
{
    for (const auto& [name, factory] : m_factories)
        factory->prepareProjectResources();
}

void CObjectManager::createRoot()
{
    CBaseObject* noParent = nullptr;
    // The root bypasses adopt and announce: it has no parent to be added to and gets its fixed ID
    // below.
    m_root = m_objects.emplace_back(getObjectFactory("Base")->createObject(noParent, {})).get();
    addObjectID(kRootID, m_root);
}

CBaseObject* CObjectManager::createObject(CBaseObject* parent, const QString& typeName, const PropertyValueMap& values,
                                          bool addToTree, bool load)
{
    // An explicit parent wins over "parentnode". A name that finds nothing leaves the parent null,
    // and the root steps in.
    if (!parent && values.contains("parentnode"))
        parent = findObject(values["parentnode"].toString());
    if (!parent)
        parent = m_root;
    CBaseObjectFactory* factory = getObjectFactory(typeName);
    // The parent goes in by reference and the factory may replace it, so the steps below must use
    // the value it leaves.
    std::unique_ptr<CBaseObject> made = factory ? factory->createObject(parent, values) : nullptr;
    if (!made)
        return nullptr;

    CBaseObject* object = adopt(std::move(made), parent, addToTree);
    // A child made below a locked parent starts locked too.
    if (parent->isLocked())
        object->property<bool>("locked").set(true);
    if (load)
        object->load(true);
    announce(object, object, load);
    return object;
}

CBaseObject* CObjectManager::cloneObject(CBaseObject* source, bool addToTree, bool load)
{
    // An object without a parent, such as the root, cannot be cloned and gives null.
    CBaseObject* parent = source->getParent();
    std::unique_ptr<CBaseObject> made = parent ? source->getFactory().cloneObject(parent, *source) : nullptr;
    if (!made)
        return nullptr;

    // Zero makes adopt draw a fresh ID. Any other value would be entered as it is and logged as a
    // collision when taken.
    made->setObjectID(0);
    CBaseObject* clone = adopt(std::move(made), parent, addToTree, source);
    // Copied before loading, so that the clone already has its custom properties when load runs.
    source->getCustomProperties().cloneSet(clone->getCustomProperties());
    if (load) {
        clone->load(true);
        clone->loadAllChildren(false);
    }
    announce(clone, source, load);
    return clone;
}

CBaseObject* CObjectManager::instanceCloneObject(CBaseObject* source, bool addToTree, bool load)
{
    return cloneObject(source, addToTree, load);
}

CBaseObject* CObjectManager::adopt(std::unique_ptr<CBaseObject> made, CBaseObject* parent, bool addToTree,
                                   const CBaseObject* colouredAs)
{
    // Ownership passes to the scene first; the raw pointer stays valid because the vector moves
    // only the owning pointers when it grows.
    CBaseObject* object = m_objects.emplace_back(std::move(made)).get();
    // An ID brought along from the creation values is kept if free; addObjectID moves it on
    // otherwise.
    if (object->getObjectID() == 0)
        object->setObjectID(getUniqueObjectID(object));
    else
        addObjectID(object->getObjectID(), object);
    object->registerObjectName();
    parent->addChild(object);
    if (addToTree && object->canBeAddedToTreeItem())
        shell().insertTreeItem(parent, object, int(object->getTypeID()),
                               (colouredAs ? colouredAs : object)->treeColour());
    return object;
}

// The two objects differ for a clone: listeners and selection go to the clone, while the factories
// are told of its source.
void CObjectManager::announce(CBaseObject* object, CBaseObject* reported, bool select)
{
    object->getProperties().addListener(&m_rootListener);
    object->getCustomProperties().addListener(&m_rootListener);
    if (select && m_selection)
        m_selection->setSelection(object);
    for (const auto& [name, factory] : m_factories)
        factory->onObjectCreated(reported);
    m_bModified = true;
}

void CObjectManager::destroyObject(CBaseObject* object, bool removeFromTree)
{
    // The current viewport goes only when another can replace it. The refusal comes before any
    // change, so the scene is left as it was.
    if (object == m_pCurrentViewport) {
        QList<CBaseObject*> others = getObjectList(object_type::kViewport);
        others.removeOne(object);
        if (others.isEmpty()) {
            shell().displayMessageDialog("不能删除主视图！！", EDialogType::Notice);
            return;
        }
        m_pCurrentViewport = others.first();
    }
    for (CBaseObject* viewport : getObjectList(object_type::kViewport)) {
        if (auto* view = dynamic_cast<CViewport*>(viewport))
            view->onObjectDestroyed(object);
    }

    if (removeFromTree)
        shell().deleteTreeItem(object);
    object->unload();
    // The host turns to the root and empties its views before the object is destroyed, so they do
    // not go on showing it.
    shell().selectTreeItem(m_root);
    shell().presentPropertiesView(nullptr);
    shell().presentContextObjectView(nullptr);
    object->destroy(true);
    m_bModified = true;
}

void CObjectManager::release(CBaseObject* object)
{
    // The selection is itself an object of the scene. Either it is the one going, or it must drop
    // its reference to the one going.
    if (object == m_selection)
        m_selection = nullptr;
    else if (m_selection)
        m_selection->forget(object);
    if (object == m_pCurrentViewport)
        m_pCurrentViewport = nullptr;

    // By identity: another object may have taken over the name.
    const auto isObject = [object](NameTable::iterator entry) { return entry.value() == object; };
    m_names.removeIf(isObject);
    for (NameTable& names : m_namesByType)
        names.removeIf(isObject);
    for (NameTable& names : m_namesByTypeID)
        names.removeIf(isObject);
    // Zero means the object was not entered. Any other ID must be in the table, so code that
    // changes an object's ID has to keep the table in step.
    if (const unsigned id = object->getObjectID(); id != 0) {
        const auto entry = m_ids.constFind(id);
        IPE_ASSERT(entry != m_ids.cend());
        m_ids.erase(entry);
    }
    m_updateObjects.removeAll(object);
    m_postSceneUpdates.removeAll(object);
    // Deletes the object, so it has to be last: the steps above still read its ID and compare its
    // address.
    std::erase_if(m_objects, [object](const auto& owned) { return owned.get() == object; });
}

// Leaves the scene without a root. Each destroy must end in release, which shrinks m_objects, or
// the loop at the end would not finish.
void CObjectManager::clearObjects()
{
    m_dragSource = nullptr;
    if (m_selection)
        m_selection->destroy(true);
    // The member is cleared first, so getRootObject answers null while the hierarchy comes down.
    if (m_root)
        std::exchange(m_root, nullptr)->destroy(false);
    // What is left lost its place in the hierarchy to a later object of the same name.
    while (!m_objects.empty())
        m_objects.front()->destroy(false);
    // Reset last, because property changes during the teardown can set the flag through the
    // listeners.
    m_bModified = false;
}

CBaseObject* CObjectManager::findObject(const QString& name, unsigned objectType) const
{
    // Here kAny searches all names; a missing table or name gives null.
    return objectType == object_type::kAny ? m_names.value(name) : m_namesByType.value(objectType).value(name);
}

NameTable CObjectManager::getObjectsByType(unsigned objectType) const
{
    // Types from kLimit up are looked up as kAny, which here is the table of objects whose own
    // type is kAny and not the table of all names.
    return m_namesByType.value(objectType < object_type::kLimit ? objectType : object_type::kAny);
}

NameTable CObjectManager::getObjectsByTypeName(const QString& typeName) const
{
    return m_namesByTypeID.value(getTypeID(typeName));
}

QList<CBaseObject*> CObjectManager::getObjectList(unsigned objectType) const
{
    return objectType == object_type::kMultiSelection ? QList<CBaseObject*>() : getObjectsByType(objectType).values();
}

// A second object of the same name replaces the first in the tables. The option lists are
// rewritten in place, since the property definitions share them, and the factories are told only
// once the lists are current.
void CObjectManager::registerObjectName(const QString& name, CBaseObject* object)
{
    m_names.insert(name, object);
    m_namesByType[object->getObjectType()].insert(name, object);
    m_namesByTypeID[object->getTypeID()].insert(name, object);
    *m_ObjectNameOptions = nameOptions(m_names);
    *m_ImageEntityNameOptions = nameOptions(getObjectsByType(object_type::kImageEntity));
    for (const auto& [typeName, factory] : m_factories)
        factory->onUpdateObjectNames();
}

void CObjectManager::unregisterObjectName(const QString& name, const CBaseObject* object)
{
    const auto drop = [&name, object](NameTable& names) {
        if (names.value(name) == object)
            names.remove(name);
    };
    drop(m_names);
    for (NameTable& names : m_namesByType)
        drop(names);
    for (NameTable& names : m_namesByTypeID)
        drop(names);
}

QString CObjectManager::createUniqueID(const QString& prefix, const QString& secondPrefix, int start) const
{
    // A negative start counts from 0. With "a#1" and "b#2" taken, the prefixes "a" and "b" from 1
    // give "#3", the first number free behind both.
    for (int number = std::max(start, 0);; ++number) {
        const QString suffix = '#' + QString::number(number);
        if (!findObject(prefix + suffix) && (secondPrefix.isEmpty() || !findObject(secondPrefix + suffix)))
            return suffix;
    }
}

void CObjectManager::addObjectID(unsigned id, CBaseObject* object)
{
    // With 5 and 6 taken, a request for 5 logs twice and enters 7. Zero stands for no ID and is
    // skipped, also when the unsigned number wraps round.
    for (; id == 0 || m_ids.contains(id); ++id)
        m_base.getLog()->logMessage(QString("Warnning! object id collided in addObjectID(): %1").arg(id));
    object->setObjectID(id);
    m_ids.insert(id, object);
}

unsigned CObjectManager::getUniqueObjectID(CBaseObject* object)
{
    // With the root and one object entered, the search starts at 3. The ID is only reserved here;
    // adopt sets it on the object.
    auto id = unsigned(m_ids.size()) + 1;
    while (m_ids.contains(id))
        ++id;
    m_ids.insert(id, object);
    return id;
}

void CObjectManager::registerForUpdates(CBaseObject* object)
{
    // Kept free of duplicates, so an object is updated once per step and a single
    // unregisterForUpdates is enough.
    if (!m_updateObjects.contains(object))
        m_updateObjects.append(object);
}

bool CObjectManager::updateObject(float timeStep)
{
    m_update.set(timeStep);
    bool changed = false;
    // Runs over a copy, because an update may change the list: an object taken out meanwhile is
    // skipped, and one added waits for the next step. The |= still updates the remaining objects
    // after one has reported a change.
    for (CBaseObject* object : QList(m_updateObjects))
        changed |= m_updateObjects.contains(object) && object->update(timeStep);
    if (changed)
        m_bModified = true;
    return changed;
}

void CObjectManager::registerForPostSceneUpdates(CBaseObject* object)
{
    // In a loaded scene the call is made at once; otherwise the object is queued, and release
    // takes it out if it goes first.
    if (isSceneLoaded())
        object->onPostSceneUpdate();
    else
        m_postSceneUpdates.append(object);
}

CImageEntity* CObjectManager::entityToUpdate(const QString& name) const
{
    auto* entity = find<CImageEntity>(name);
    if (!entity)
        m_base.getLog()->logMessage(QString("Can not find image entity:%1").arg(name), ELogMessageLevel::Warning);
    return entity;
}

CImageEntity* CObjectManager::updateEntity(int width, int height, const QString& entityName, const CImageEntity* source)
{
    CImageEntity* entity = entityToUpdate(entityName);
    // The tiny placeholder is made only when the copy fails and the entity holds no picture at
    // all; an existing picture stays. The source is not touched when the entity is missing.
    if (entity && !entity->cloneImage(source->resizeImage(width, height)) && entity->getImageCount() == 0)
        entity->createImage(1, 1, 8, 3);
    return entity;
}

CImageEntity* CObjectManager::updateEntity(int width, int height, int depth, const QString& entityName,
                                           QByteArrayView pixels)
{
    CImageEntity* entity = entityToUpdate(entityName);
    if (entity) {
        // Held over both steps, so that code taking the same lock does not meet the new picture
        // before its pixels are in. The buffer is left alone if the picture cannot be made.
        const auto guard = entity->lock();
        if (entity->createImage(width, height, depth, 3))
            entity->setBuffer(pixels);
    }
    return entity;
}

void CObjectManager::prepareAlgColorMap()
{
    // The previous map is deleted, so a pointer to it must not be kept across this call.
    m_pColorMap = std::make_unique<imaging::ColorMap>(imaging::ptNewColorMap());
}

} // namespace IPE
