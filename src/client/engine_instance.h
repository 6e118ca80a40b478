#pragma once

#include "engine/framework/base.h"
#include "engine/framework/image_entity.h"
#include "engine/framework/object_manager.h"

#include <functional>

namespace IPE {

/// An engine instance with a headless host and the scene that its configuration names.
class EngineInstance
{
public:
    /// Loads "../Resources/<name>.cfg". With a listener, the log speaks to that alone.
    explicit EngineInstance(const QString& name, ILogListener* listener = nullptr);
    ~EngineInstance();
    Q_DISABLE_COPY_MOVE(EngineInstance)

    CBase& base() const { return *m_base; }

    /// An object of the scene. Without it the installation is broken, and the program stops.
    template <typename T = CBaseObject>
    T& object(const QString& name) const
    {
        T* found = m_base->getObjectManager()->find<T>(name);
        if (!found)
            qFatal("The pipeline '%s' has no object '%s'", qPrintable(m_name), qPrintable(name));
        return *found;
    }

    CImageEntity& entity(const QString& name) const { return object<CImageEntity>(name); }

    /// Links an entity of this scene to one of another, which must outlive this instance.
    void link(const QString& name, CImageEntity& shared);

private:
    QString m_name;
    ILogListener* m_listener;
    std::unique_ptr<CBase, void (*)(CBase*)> m_base;
    CDummyShellSystem m_shell;
    std::vector<CImageEntity*> m_linked;
};

/// Changes an object with its work switched off, so that the change runs nothing, and leaves it switched on.
void changeQuietly(CBaseObject& object, const std::function<void()>& change);

/// Sets properties in that way.
void setQuietly(CBaseObject& object, std::initializer_list<std::pair<const char*, CAny>> values);

/// Sets the size at which the next picture is made for an entity. A picture of another size is dropped.
void setBox(CImageEntity& entity, QSize size);

/// The size of an entity's first picture; 0 x 0 without one.
QSize pictureSize(const CImageEntity& entity);

} // namespace IPE
