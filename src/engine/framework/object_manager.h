#pragma once

#include "engine/framework/object_factory.h"
#include "engine/framework/project_options.h"

#include <QPoint>

#include <atomic>

namespace imaging {
struct ColorMap;
}

namespace IPE {

class CBaseSerializer;
class CImageEntity;
class CMultiSel;
class IPlugin;

using NameTable = QHash<QString, CBaseObject*>;

/// The values of the scene's "loadstate".
enum class ELoadState { NoScene = 0, Loading = 1, Loaded = 2 };

/// What loading a pipeline file answers.
enum ESceneResult : int {
    SceneLoaded = 1,
    SceneNotChosen = 0,
    SceneUnreadable = -2,
    SceneWrongRoot = -3,
    SceneWrongVersion = -5,
};

/// A part of the host that receives the drags of one source.
class IDragDropHandler
{
public:
    virtual ~IDragDropHandler() = default;

    virtual bool onDragEnter() = 0;
    virtual void onDragLeave() = 0;
    virtual bool onDragMove(unsigned modifiers, const QPoint& position) = 0;
    virtual void onDragDropped(const QPoint& position) = 0;
};

/// Marks the scene modified whatever a property set reports.
class CRootPropertySetListener : public IPropertySetListener
{
public:
    explicit CRootPropertySetListener(std::atomic<bool>& modified) : m_modified(modified) {}

    void onPropertyRemoved(CPropertySet*, IPropertyBase*) override { m_modified = true; }
    void onPropertyAdded(CPropertySet*, IPropertyBase*) override { m_modified = true; }
    void onPropertyNameChanged(CPropertySet*, const QString&, IPropertyBase*) override { m_modified = true; }
    void onPropertyTypeChanged(CPropertySet*, IPropertyBase*) override { m_modified = true; }
    void onPropertyChanged(CPropertySet*, const IPropertyBase*) override { m_modified = true; }
    void onPropertySetRebuilt(CPropertySet*) override { m_modified = true; }

private:
    std::atomic<bool>& m_modified;
};

/// The scene of one engine instance. It owns the objects and their factories, and is used by one thread at a time.
class CObjectManager : public ICmdTarget, public CIPEElement
{
public:
    explicit CObjectManager(CBase& base);
    ~CObjectManager() override;

    CBase& base() const { return m_base; }
    CShellSystem* getShellSystem() const { return m_shell; }
    void setShellSystem(CShellSystem* shell) { m_shell = shell; }
    /// The host, or a headless one when there is none.
    CShellSystem& shell() const;
    QVariant onCommand(const QString&, std::span<const SCommandParam>, bool&, const QVariant&) override { return true; }

    // Factories. Type IDs follow the order of registration and are never used again.
    bool registerObjectFactory(std::unique_ptr<CBaseObjectFactory> factory);
    bool registerObjectFactory(IPlugin* plugin, std::unique_ptr<CBaseObjectFactory> factory);
    /// Hands the factory back; it must outlive the objects it has made. Null when it is not registered.
    std::unique_ptr<CBaseObjectFactory> unRegisterObjectFactory(const QString& typeName);
    std::unique_ptr<CBaseObjectFactory> unRegisterObjectFactory(IPlugin* plugin, const QString& typeName);
    CBaseObjectFactory* getObjectFactory(const QString& typeName) const;
    unsigned getTypeID(const QString& typeName) const;
    bool canInstantiateObject(const QString& typeName) const;
    void initObjectFactories();
    void prepareProjectResources();

    // Objects
    /// Without a parent, the object goes below the one that the value "parentnode" names, or below the root.
    CBaseObject* createObject(CBaseObject* parent, const QString& typeName, const PropertyValueMap& values,
                              bool addToTree = false, bool load = false);
    CBaseObject* cloneObject(CBaseObject* source, bool addToTree = false, bool load = false);
    CBaseObject* instanceCloneObject(CBaseObject* source, bool addToTree = false, bool load = false);
    void destroyObject(CBaseObject* object, bool removeFromTree = false);
    /// Forgets and deletes one object: the last step of its factory's destroyObject.
    void release(CBaseObject* object);
    void clearObjects();
    CBaseObject* getRootObject() const { return m_root; }

    // Lookups
    CBaseObject* findObject(const QString& name, unsigned objectType = object_type::kAny) const;

    /// The object of that name, when it is a T.
    template <typename T>
    T* find(const QString& name) const
    {
        return dynamic_cast<T*>(findObject(name));
    }

    const NameTable& getAllObjects() const { return m_names; }
    NameTable getObjectsByType(unsigned objectType) const;
    NameTable getObjectsByTypeName(const QString& typeName) const;
    QList<CBaseObject*> getObjectList(unsigned objectType) const;
    QList<CBaseObject*> getObjectList(const QString& typeName) const { return getObjectsByTypeName(typeName).values(); }

    // Names and ids
    void registerObjectName(const QString& name, CBaseObject* object);
    /// Takes the name out of every table where it stands for `object`; another object of that name keeps it.
    void unregisterObjectName(const QString& name, const CBaseObject* object);
    /// "#" and the first number from `start` that gives a free name behind both prefixes.
    QString createUniqueID(const QString& prefix, const QString& secondPrefix, int start) const;
    /// The text form of a value in pipeline files.
    static QString getValueString(const SPropertyValue& value) { return value.toString(); }
    /// Enters the object under `id`, or under the next free one.
    void addObjectID(unsigned id, CBaseObject* object);
    unsigned getUniqueObjectID(CBaseObject* object);
    void removeObjectID(unsigned id) { m_ids.remove(id); }

    // Updates
    void registerForUpdates(CBaseObject* object);
    void unregisterForUpdates(CBaseObject* object) { m_updateObjects.removeOne(object); }
    bool updateObject(float timeStep);
    void registerForPostSceneUpdates(CBaseObject* object);

    // Pictures
    /// Fills the named entity with a resized copy of the source's first picture.
    CImageEntity* updateEntity(int width, int height, const QString& entityName, const CImageEntity* source);
    /// Fills the named entity from three-channel rows padded to four bytes.
    CImageEntity* updateEntity(int width, int height, int depth, const QString& entityName, QByteArrayView pixels);
    /// Makes `m_pColorMap` the identity again.
    void prepareAlgColorMap();

    // Life of the scene
    /// Adds the objects of a pipeline file. No node runs. A relative path starts at the executable's folder.
    ESceneResult loadScene(const QString& path);
    void afterLoadScene();
    bool saveScene(bool askForPath);
    /// Empties the scene, after offering to save it; false when the user cancelled.
    bool terminateScene();
    void newScene(const SProjectOptions* options);
    bool isSceneLoaded() const { return loadState() == ELoadState::Loaded; }
    ELoadState loadState() const { return ELoadState(m_loadState.get()); }
    TProperty<int>& loadStateProperty() { return m_loadState; }

    void clearProjectOptions();
    /// Makes sure of the parameter "object_count", and answers it.
    int bindParametersFromOptions();
    void adjustUserResourceDirectories(const QString& oldProjectDirectory);

    void initRecentFiles(const QStringList& paths) { m_recentFiles = paths; }
    void addToRecentFiles(const QString& path);
    QStringList getRecentFiles() const { return m_recentFiles; }

    // Serializers of plug-ins, which own them
    void registerSerializer(IPlugin* plugin, CBaseSerializer* serializer);
    QStringList getSerializerList() const { return m_serializers.keys(); }
    QStringList getExportSerializerList() const;
    QStringList getImportSerializerList() const;
    bool triggerImportSerializer(const QString& name);
    bool triggerExportSerializer(const QString& name);

    // For a host that edits scenes
    /// Made on first use, once there is a scene.
    CMultiSel* getSelection();
    CBaseObject* getSelected() const;
    void setSelected(CBaseObject* object);
    void toggleLayerVisibility(int layer);
    void fillTreeView();
    void recurseFillTreeView(CBaseObject* parent);

    void registerDragDropHandler(void* source, IDragDropHandler* handler) { m_dragHandlers.insert(source, handler); }
    void unregisterDragDropHandler(void* source) { m_dragHandlers.remove(source); }
    bool onDragEnter(void* source);
    bool onDragMove(void* source, unsigned modifiers, const QPoint& position);
    void onDragLeave();
    void onDragDropped(void* source, const QPoint& position);

    /// Atomic because other threads change image entities through their links.
    std::atomic<bool> m_bModified = false;
    SProjectOptions m_ProjectOptions;
    CBaseObject* m_pCurrentViewport = nullptr;
    /// What the adjustment nodes compose and the end of their chain applies.
    std::unique_ptr<imaging::ColorMap> m_pColorMap;

    // Option lists that the property definitions of all factories share
    const std::shared_ptr<PropertyOptions> m_LayerOptions = std::make_shared<PropertyOptions>();
    const std::shared_ptr<PropertyOptions> m_ObjectNameOptions = std::make_shared<PropertyOptions>();
    const std::shared_ptr<PropertyOptions> m_ImageEntityNameOptions = std::make_shared<PropertyOptions>();

private:
    void registerAllFactories();
    void createRoot();
    /// A clone is shown in the tree in the colour of its source, `colouredAs`.
    CBaseObject* adopt(std::unique_ptr<CBaseObject> made, CBaseObject* parent, bool addToTree,
                       const CBaseObject* colouredAs = nullptr);
    void announce(CBaseObject* object, CBaseObject* reported, bool select);
    void rebuildLayerOptions();
    CImageEntity* entityToUpdate(const QString& name) const;
    void setLoadState(ELoadState state) { m_loadState.set(int(state)); }
    QStringList serializersWith(unsigned flag) const;

    CBase& m_base;
    CShellSystem* m_shell;
    TProperty<int> m_loadState;
    TProperty<float> m_update;
    CRootPropertySetListener m_rootListener{m_bModified};

    std::map<QString, std::unique_ptr<CBaseObjectFactory>> m_factories;
    unsigned m_factoryCount = 0;

    std::vector<std::unique_ptr<CBaseObject>> m_objects;
    CBaseObject* m_root = nullptr;
    CMultiSel* m_selection = nullptr;
    NameTable m_names;
    // The newest object of a name in each object type, and in each factory's type ID.
    QHash<unsigned, NameTable> m_namesByType;
    QHash<unsigned, NameTable> m_namesByTypeID;
    QHash<unsigned, CBaseObject*> m_ids;
    QList<CBaseObject*> m_updateObjects;
    QList<CBaseObject*> m_postSceneUpdates;

    QMap<QString, CBaseSerializer*> m_serializers;
    QStringList m_recentFiles;
    QHash<void*, IDragDropHandler*> m_dragHandlers;
    void* m_dragSource = nullptr;
};

} // namespace IPE
