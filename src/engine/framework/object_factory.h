#pragma once

#include "engine/framework/base_object.h"

#include <map>

namespace IPE {

/// What tells one object type from another.
struct SFactoryIdentity {
    QString typeName;
    QString displayName = {};
    unsigned objectType = object_type::kAny;
    QString iconPath = {};
    unsigned capabilities = 0;
};

/// Makes and destroys the objects of one type in one scene, and holds the definitions of their properties.
class CBaseObjectFactory : public CIPEElement
{
public:
    explicit CBaseObjectFactory(CBase& base, SFactoryIdentity identity = {.typeName = "Base"});

    const SFactoryIdentity& identity() const { return m_identity; }
    CBase& base() const { return m_base; }
    CObjectManager& scene() const { return m_scene; }

    /// The first definition of a name wins. The answer stays valid as long as the factory.
    CPropertyDef* addPropertyDefinition(const CPropertyDef& definition);
    /// The definition of that name, which must exist.
    CPropertyDef& definition(const QString& name);
    /// The definition of that name, or null.
    const CPropertyDef* findDefinition(const QString& name) const;

    /// `base`, "#" and the first number from `start` that gives a name no object has.
    QString createUniqueID(const QString& base, int start) const;

    void setObjectDirectory(const QString& directory);
    QString getObjectDirectory() const;

    /// A factory of the same type, with the same type ID.
    std::unique_ptr<CBaseObjectFactory> duplicate() const;

    /// A new object from its creation values. The key "init" asks a node's factory for a fresh name. The factory may
    /// replace `parent`.
    virtual std::unique_ptr<CBaseObject> createObject(CBaseObject*& parent, PropertyValueMap values);
    virtual std::unique_ptr<CBaseObject> cloneObject(CBaseObject*& parent, const CBaseObject& source);
    virtual void destroyObject(CBaseObject* object);

    virtual void init() {}
    virtual bool canInstantiate() const { return true; }
    virtual QString getPlaceHolderName() const { return {}; }
    virtual void prepareProjectResources() {}
    virtual void onObjectCreated(CBaseObject*) {}
    /// Told after the scene has rebuilt its option lists of object names.
    virtual void onUpdateObjectNames() {}
    virtual void onSceneLoadStateChange(int /*state*/) {}

    unsigned m_uiTypeID = 0; ///< the factory's place in the order of registration
    int m_iObjectCount = 0;  ///< objects made and not yet destroyed

protected:
    virtual std::unique_ptr<CBaseObjectFactory> makeTwin() const;
    void hideLayerProperty();

private:
    CBase& m_base;
    CObjectManager& m_scene;
    SFactoryIdentity m_identity;
    std::map<QString, CPropertyDef> m_definitions;
    CSignalScopedConnection m_loadStateConnection;
};

/// A factory that is made from the engine alone, so that its twin is simply a new one of the same class.
template <typename Self, typename Base = CBaseObjectFactory>
class TTwinnedFactory : public Base
{
public:
    using Base::Base;

protected:
    std::unique_ptr<CBaseObjectFactory> makeTwin() const override { return std::make_unique<Self>(this->base()); }
};

} // namespace IPE
