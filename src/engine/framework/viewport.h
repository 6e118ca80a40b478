#pragma once

#include "engine/framework/object_factory.h"

namespace IPE {

/// The scene's view, through which an interactive host focuses and deletes the selected objects.
class CViewport : public CBaseObject
{
public:
    using CBaseObject::CBaseObject;

    bool load(bool flag) override { return loadBelowParent(flag); }
    bool unload() override { return !isLoaded() || CBaseObject::unload(); }
    bool getPropertyContextMenu(const QString& name, QStringList& menu) override;

    /// Whether the selection can be focused.
    virtual bool focusSelectedObject();
    virtual void deleteSelectedObject(bool skipQuestion);
    /// Told of every object that the scene destroys; a viewport keeps nothing that could dangle.
    void onObjectDestroyed(CBaseObject*) {}

protected:
    bool setNameImpl(const QString& name) override;
};

class CViewportFactory : public TTwinnedFactory<CViewportFactory>
{
public:
    explicit CViewportFactory(CBase& base);

    /// The new viewport is loaded, lies below the root and becomes the current one.
    std::unique_ptr<CBaseObject> createObject(CBaseObject*& parent, PropertyValueMap values) override;
    void destroyObject(CBaseObject* object) override;
};

} // namespace IPE
