#include "engine/framework/base_object.h"

#include "engine/framework/base.h"
#include "engine/framework/object_factory.h"
#include "engine/framework/object_manager.h"

namespace IPE {
namespace {

/// The objects whose work is under way, outermost first. It belongs to the thread rather than the scene, because a
/// linked image entity runs objects of another thread's scene.
thread_local std::vector<CBaseObject*> t_running;

} // namespace

CBaseObject::Run::Run(CBaseObject& object)
{
    t_running.push_back(&object);
    object.setLastError(0, {});
}

CBaseObject::Run::~Run()
{
    t_running.pop_back();
}

template <typename T>
void CBaseObject::addStandard(const QString& name, const char* member, const T& initial,
                              TPropertySetterFunction<T> setter)
{
    // A factory without a standard definition is a broken invariant, named by the member that holds the property.
    const CPropertyDef* definition = m_factory.findDefinition(name);
    if (!definition && member)
        failAssertion(Q_FUNC_INFO, QByteArray(member).append(" != 0").constData());
    if (definition)
        m_properties.addProperty(std::make_unique<TProperty<T>>(definition, initial, std::move(setter)));
}

CBaseObject::CBaseObject(CBaseObjectFactory& factory) : m_factory(factory)
{
    auto parent = std::make_unique<CParentObjectProperty>(&factory.definition("parent"), 0,
                                                          [this](unsigned long) { return _setParent(); });
    m_parent = parent.get();
    m_properties.addProperty(std::move(parent));

    addStandard<unsigned>("object_id", "m_piObjectID", 0);
    addStandard<QString>("name", "m_psName", {}, [this](const QString& name) { return _setName(name); });
    addStandard<int>("layer", "m_piLayer", 0, [this](int layer) { return _setLayer(layer); });
    addStandard<QString>("typename", nullptr, getTypeName());
    addStandard<bool>("destroyed", nullptr, false);
    addStandard<QPointF>("pipelinepos", "m_pPipelinePos", {});
    addStandard<bool>("loaded", "m_pbLoaded", false, [this](bool) { return _setLoaded(); });
    addStandard<bool>("selected", "m_pbSelected", false, [this](bool selected) {
        setSelectedImpl(selected);
        return true;
    });
    addStandard<bool>("highlighted", "m_pbHighlighted", false,
                      [this](bool on) { return isLoaded() && setHighlightedImpl(on); });
    addStandard<bool>("locked", "m_pbLocked", false, [this](bool locked) { return _setLocked(locked); });
    addStandard<bool>("modified", "m_pbModified", false, [this](bool modified) {
        if (modified)
            scene().m_bModified = true;
        return true;
    });
    addStandard<bool>("enable_work", "m_pbEnableWork", true);
    addStandard<QString>("pre_script", "m_psPreScript", {});
    addStandard<QString>("post_script", "m_psPostScript", {});
    // The setter runs whatever object bears the new name, "NONE" included; only the work chain reads "NONE" as none.
    addStandard<QString>("post_work_object", "m_psPostWorkObjectName", kNoObject, [this](const QString& name) {
        runObject(scene().findObject(name));
        return true;
    });
    addStandard<int>("last_error_code", "m_piLastError", 0);
    addStandard<QString>("last_error_msg", "m_psLastError", {});
}

CBaseObject::~CBaseObject()
{
    m_properties.setPropertyImpl<bool>("destroyed", true, EPropertyType::Bool);
}

unsigned CBaseObject::getObjectType() const
{
    return m_factory.identity().objectType;
}

unsigned CBaseObject::getBasicObjectType() const
{
    for (const unsigned group : {object_type::kLimit, 100u, 10u}) {
        if (getObjectType() >= group)
            return group;
    }
    return 0;
}

unsigned CBaseObject::getTypeID() const
{
    return m_factory.m_uiTypeID;
}

QString CBaseObject::getTypeName() const
{
    return m_factory.identity().typeName;
}

QString CBaseObject::getTypeDisplayName() const
{
    return m_factory.identity().displayName;
}

bool CBaseObject::supports(unsigned capabilities) const
{
    return m_factory.identity().capabilities & capabilities;
}

bool CBaseObject::deleteCustomProperty(const QString& name)
{
    if (!m_customProperties.hasProperty(name))
        return false;
    m_customProperties.removeProperty(name);
    return true;
}

bool CBaseObject::addCustomProperty(const QString& name, const QString& type)
{
    const std::optional<EPropertyType> known = propertyTypeNamed(type);
    return known && m_customProperties.addProperty(name, *known);
}

bool CBaseObject::addCustomProperty(const QString& name, const QString& type, const QString& value)
{
    const std::optional<EPropertyType> known = propertyTypeNamed(type);
    return known && m_customProperties.addProperty(name, SPropertyValue::createFromString(*known, value));
}

void CBaseObject::createProperties(const PropertyValueMap& values)
{
    for (const QString& mismatch : m_properties.initValueMap(values))
        log().logMessage(mismatch, ELogMessageLevel::Warning);
}

PropertyValueMap CBaseObject::getPropertyMap() const
{
    PropertyValueMap values = m_properties.getValueMap();
    for (const char* name : {"parent", "selected", "modified", "loaded", "destroyed", "highlighted"})
        values.remove(name);
    values.removeIf([](PropertyValueMap::iterator entry) { return entry.key().startsWith(FLAG_PROPERTY_PREFIX); });
    return values;
}

void CBaseObject::work(bool flag)
{
    const Run run(*this);
    passOn(flag);
}

void CBaseObject::passOn(bool flag)
{
    if (canWork()) {
        for (CBaseObject* child : getChildren())
            child->work(flag);
    }
    if (const QString script = value<QString>("post_script").trimmed(); !script.isEmpty())
        m_factory.base().getConsole()->exec(script);
    runPostWorkObject();
}

void CBaseObject::runPostWorkObject()
{
    const auto name = value<QString>("post_work_object");
    runObject(name == kNoObject ? nullptr : scene().findObject(name));
}

void CBaseObject::runObject(CBaseObject* next)
{
    if (!next)
        return;
    if (std::ranges::count(t_running, next) > 0)
        log().logMessage(QString("The work chain leads back to '%1' and stops.").arg(next->getName()),
                         ELogMessageLevel::Warning);
    else
        next->work(true);
}

int CBaseObject::getLastError(QString* message) const
{
    if (message)
        *message = value<QString>("last_error_msg");
    return value<int>("last_error_code");
}

void CBaseObject::setLastError(int code, const QString& message)
{
    property<int>("last_error_code").set(code);
    property<QString>("last_error_msg").set(message);
}

bool CBaseObject::fail(const QString& message, int code, ELogMessageLevel level)
{
    setLastError(code, message);
    for (CBaseObject* caller : t_running) {
        if (caller->getLastError() == 0)
            caller->setLastError(code, message);
    }
    log().logMessage(message, level);
    return false;
}

bool CBaseObject::load(bool)
{
    m_properties.setPropertyImpl<bool>("loaded", true, EPropertyType::Bool);
    return true;
}

bool CBaseObject::loadBelowParent(bool flag)
{
    return isLoaded() || ((!getParent() || getParent()->load(flag)) && CBaseObject::load(flag));
}

bool CBaseObject::unload()
{
    unloadAllChildren();
    m_properties.setPropertyImpl<bool>("loaded", false, EPropertyType::Bool);
    return true;
}

void CBaseObject::loadAllChildren(bool flag)
{
    for (CBaseObject* child : getChildren()) {
        child->load(true);
        child->loadAllChildren(flag);
    }
}

void CBaseObject::unloadAllChildren()
{
    for (CBaseObject* child : getChildren())
        child->unload();
}

void CBaseObject::addChild(CBaseObject* child)
{
    removeChild(child->getName());
    m_children.append(child);
}

void CBaseObject::removeChild(const QString& name)
{
    m_children.removeOne(findChild(name, false));
}

CBaseObject* CBaseObject::findChild(const QString& name, bool recursive) const
{
    if (const auto child = std::ranges::find(m_children, name, &CBaseObject::getName); child != m_children.end())
        return *child;
    if (recursive) {
        for (const CBaseObject* child : m_children) {
            if (CBaseObject* found = child->findChild(name, true))
                return found;
        }
    }
    return nullptr;
}

void CBaseObject::getNameList(QStringList& names, unsigned objectType) const
{
    if (objectType == object_type::kAny || objectType == getObjectType())
        names << getName();
    for (const CBaseObject* child : m_children)
        child->getNameList(names, objectType);
}

void CBaseObject::destroy(bool detach)
{
    if (detach && getParent())
        getParent()->m_children.removeOne(this);
    m_factory.destroyObject(this);
}

void CBaseObject::destroyAllChildren()
{
    for (CBaseObject* child : std::exchange(m_children, {}))
        child->destroy(false);
}

void CBaseObject::registerObjectName()
{
    scene().registerObjectName(getName(), this);
}

void CBaseObject::unregisterObjectName()
{
    scene().unregisterObjectName(getName(), this);
}

void CBaseObject::registerForUpdates()
{
    scene().registerForUpdates(this);
}

void CBaseObject::unregisterForUpdates()
{
    scene().unregisterForUpdates(this);
}

void CBaseObject::registerForPostSceneUpdates()
{
    scene().registerForPostSceneUpdates(this);
}

unsigned CBaseObject::treeColour() const
{
    if (isLoaded())
        return isLocked() ? 0x0000FF : 0x000000;
    return isLocked() ? 0x8080FF : 0x808080;
}

bool CBaseObject::getPropertyContextMenu(const QString&, QStringList& menu)
{
    menu.clear();
    return false;
}

bool CBaseObject::getObjectContextMenu(QStringList& menu)
{
    menu.clear();
    return false;
}

CObjectManager& CBaseObject::scene() const
{
    return m_factory.scene();
}

CShellSystem& CBaseObject::shell() const
{
    return scene().shell();
}

CLog& CBaseObject::log() const
{
    return *m_factory.base().getLog();
}

bool CBaseObject::setNameImpl(const QString& name)
{
    shell().setTreeItemText(this, name);
    if (isLoaded()) {
        TProperty<QString>& stored = property<QString>("name");
        stored.init(stored.getOld());
        unload();
        stored.init(name);
        load(true);
        loadAllChildren(true);
    }
    return true;
}

bool CBaseObject::_setParent()
{
    CBaseObject* oldParent = m_parent->oldObject();
    CBaseObject* newParent = getParent();
    if (oldParent)
        oldParent->m_children.removeOne(this);
    setParentImpl(oldParent, newParent);
    if (newParent)
        newParent->addChild(this);
    shell().moveTreeItem(newParent ? newParent->m_pTreeItem : nullptr, m_pTreeItem);
    return true;
}

bool CBaseObject::_setName(const QString& requested)
{
    TProperty<QString>& stored = property<QString>("name");
    const QString oldName = stored.getOld();
    const QString name = requested.trimmed();
    if (name.isEmpty() || name == oldName || scene().findObject(name) || !setNameImpl(name))
        return false;
    stored.init(name);
    scene().unregisterObjectName(oldName, this);
    registerObjectName();
    return true;
}

bool CBaseObject::_setLayer(int layer)
{
    if (!setLayerImpl(layer))
        return false;
    shell().moveLayerTreeItem(layer, this);
    return true;
}

bool CBaseObject::_setLoaded()
{
    shell().setTreeItemColour(this, treeColour());
    return true;
}

bool CBaseObject::_setLocked(bool locked)
{
    shell().setTreeItemColour(this, treeColour());
    for (CBaseObject* child : getChildren())
        child->property<bool>("locked").set(locked);
    for (const SContextObject& context : getContextObjectList())
        context.object->property<bool>("locked").set(locked);
    return true;
}

} // namespace IPE
