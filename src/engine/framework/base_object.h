#pragma once

#include "engine/framework/log.h"
#include "engine/framework/property_set.h"
#include "engine/framework/shell_system.h"

namespace IPE {

class CBase;
class CBaseObject;
class CBaseObjectFactory;
class CObjectManager;

/// The object type numbers that the engine itself asks for. Several node types share one number.
namespace object_type {
inline constexpr unsigned kAny = 0;
inline constexpr unsigned kMultiSelection = 1;
inline constexpr unsigned kViewport = 12;
inline constexpr unsigned kNode = 13;
inline constexpr unsigned kImageEntity = 14;
inline constexpr unsigned kLimit = 128;
} // namespace object_type

namespace capability {
inline constexpr unsigned kDelete = 0x20;
inline constexpr unsigned kFocus = 0x80;
} // namespace capability

/// The value of a property that names no object.
inline constexpr char kNoObject[] = "NONE";

/// An object that a node works on.
struct SContextObject {
    enum Kind { None = 0, Input = 1, Output = 2 };

    Kind kind = None;
    CBaseObject* object = nullptr;
    QString description;
};

/// The "parent" property, which shows the parent's address as a number. It has no options and follows nothing.
class CParentObjectProperty : public TProperty<unsigned long>
{
public:
    using TProperty::TProperty;

    static unsigned long addressOf(const CBaseObject* object) { return reinterpret_cast<unsigned long>(object); }
    CBaseObject* object() const { return reinterpret_cast<CBaseObject*>(get()); }
    CBaseObject* oldObject() const { return reinterpret_cast<CBaseObject*>(getOld()); }

    QString getOptionName() const override { return {}; }
    void setByOptionValue(const QString&) override {}
    void connectTo(IPropertyBase*) override {}
};

/// Anything in a scene: it has a name, a place in the hierarchy, typed properties and a part in the work chain.
/// Factories make objects; the object manager owns them.
class CBaseObject : public CIPEElement
{
public:
    explicit CBaseObject(CBaseObjectFactory& factory);
    ~CBaseObject() override;

    // Identity
    QString getName() const { return value<QString>("name"); }
    unsigned getObjectID() const { return value<unsigned>("object_id"); }
    void setObjectID(unsigned id) { property<unsigned>("object_id").init(id); }
    CBaseObjectFactory& getFactory() const { return m_factory; }
    unsigned getObjectType() const;
    unsigned getBasicObjectType() const;
    unsigned getTypeID() const;
    QString getTypeName() const;
    QString getTypeDisplayName() const;
    bool supports(unsigned capabilities) const;
    virtual void* getHandle() { return nullptr; }

    // Properties
    bool hasProperty(const QString& name) const { return m_properties.hasProperty(name); }
    /// Null when there is none of that name.
    IPropertyBase* getProperty(const QString& name) const
    {
        return m_properties.hasProperty(name) ? m_properties.getProperty(name) : nullptr;
    }
    CPropertySet& getProperties() { return m_properties; }
    CCustomPropertySet& getCustomProperties() { return m_customProperties; }
    bool deleteCustomProperty(const QString& name);
    /// Adds a user-defined property of `type`, given by its number as pipeline files give it or by its name, holding
    /// the type's default or `value` in the text form of pipeline files. False when the name is taken or the type
    /// cannot be a custom property's.
    bool addCustomProperty(const QString& name, const QString& type);
    bool addCustomProperty(const QString& name, const QString& type, const QString& value);

    /// The property of that name, which must exist and be of type T.
    template <typename T>
    TProperty<T>& property(const QString& name) const
    {
        return m_properties.typedProperty<T>(name);
    }

    template <typename T>
    T value(const QString& name) const
    {
        return property<T>(name).get();
    }

    /// Applies the creation values. No setter runs.
    virtual void createProperties(const PropertyValueMap& values);
    /// The values worth saving: everything but the run-time state.
    virtual PropertyValueMap getPropertyMap() const;

    // Work
    /// Runs the children (when work is enabled), then the post script, then the "post_work_object".
    virtual void work(bool flag);
    virtual void enableWork(bool enable) { property<bool>("enable_work").set(enable); }
    virtual bool canWork() const { return value<bool>("enable_work"); }

    /// The outcome of the last run of this object and of the chain behind it: 0, or the negative code of the first
    /// failure.
    int getLastError(QString* message = nullptr) const;

    // Loading
    bool isLoaded() const { return value<bool>("loaded"); }
    bool isLocked() const { return value<bool>("locked"); }
    virtual bool load(bool flag);
    virtual bool unload();
    void loadAllChildren(bool flag);
    void unloadAllChildren();

    // Hierarchy. Children are kept, and run, in the order they were added.
    CBaseObject* getParent() const { return m_parent->object(); }
    void setParent(CBaseObject* parent) { m_parent->set(CParentObjectProperty::addressOf(parent)); }
    void initParent(CBaseObject* parent) { m_parent->init(CParentObjectProperty::addressOf(parent)); }
    QList<CBaseObject*> getChildren() const { return m_children; }
    void addChild(CBaseObject* child);
    void removeChild(const QString& name);
    CBaseObject* findChild(const QString& name, bool recursive) const;
    void getNameList(QStringList& names, unsigned objectType) const;

    /// Deletes the object and its descendants; with `detach` its parent forgets it first.
    void destroy(bool detach);
    void destroyAllChildren();

    // Registration with the scene
    void registerObjectName();
    void unregisterObjectName();
    void registerForUpdates();
    void unregisterForUpdates();
    void registerForPostSceneUpdates();
    virtual bool update(float /*timeStep*/) { return false; }
    virtual int onPostSceneUpdate() { return 0; }

    // Saving
    virtual bool isSerializable() const { return true; }
    virtual void onSave(bool /*newPath*/) {}

    // For a host that edits scenes. A menu entry is "caption;icon"; an empty one is not shown.
    unsigned treeColour() const;
    virtual bool canBeAddedToTreeItem() const { return true; }
    virtual void prepareBeforePresentProperties() {}
    virtual void onPropertySelected(const QString& /*name*/) {}
    virtual bool getPropertyContextMenu(const QString& name, QStringList& menu);
    virtual void onPropertyContextMenu(const QString& /*name*/, int /*entry*/) {}
    virtual bool getObjectContextMenu(QStringList& menu);
    virtual bool isIgnoreDefaultObjectContextMenu() const { return false; }
    virtual void onObjectContextMenu(int /*entry*/) {}
    virtual QList<SContextObject> getContextObjectList() const { return {}; }
    virtual void onContextObjectList(const QList<CBaseObject*>&) {}

    TreeItem m_pTreeItem = nullptr;

protected:
    /// Marks the object as running on this thread and clears its last error.
    class Run
    {
    public:
        explicit Run(CBaseObject& object);
        ~Run();
        Q_DISABLE_COPY_MOVE(Run)
    };

    CObjectManager& scene() const;
    CShellSystem& shell() const;
    CLog& log() const;

    /// Carries the chain on: children, post script, post-work object.
    void passOn(bool flag);

    /// Records and logs a failure of this object, and of every object whose run led here. Answers false.
    bool fail(const QString& message, int code = -1, ELogMessageLevel level = ELogMessageLevel::Routine);

    /// Loads the parent first, as nodes and viewports must.
    bool loadBelowParent(bool flag);

    // Hooks of the standard properties' setters; false refuses the change.
    virtual void setParentImpl(CBaseObject* /*oldParent*/, CBaseObject* /*newParent*/) {}
    virtual bool setNameImpl(const QString& name);
    virtual bool setLayerImpl(int /*layer*/) { return false; }
    virtual bool setHighlightedImpl(bool) { return true; }
    virtual void setSelectedImpl(bool) {}

private:
    template <typename T>
    void addStandard(const QString& name, const char* member, const T& initial, TPropertySetterFunction<T> setter = {});

    bool _setParent();
    bool _setName(const QString& requested);
    bool _setLayer(int layer);
    bool _setLoaded();
    bool _setLocked(bool locked);
    void runPostWorkObject();
    /// Runs `next` unless it is already running on this thread, which would recurse without end.
    void runObject(CBaseObject* next);
    void setLastError(int code, const QString& message);

    CBaseObjectFactory& m_factory;
    CPropertySet m_properties;
    CCustomPropertySet m_customProperties;
    CParentObjectProperty* m_parent = nullptr;
    QList<CBaseObject*> m_children;
};

} // namespace IPE
