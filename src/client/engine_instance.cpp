#include "client/engine_instance.h"

#include "engine/nodes/engine.h"

#include <QCoreApplication>

namespace IPE {

EngineInstance::EngineInstance(const QString& name, ILogListener* listener)
    : m_name(name), m_listener(listener),
      m_base(IPE_CreateBase(QString("../Resources/%1.cfg").arg(name), {}), IPE_ReleaseBase), m_shell(m_base.get())
{
    CLog& log = *m_base->getLog();
    m_base->initialise(&m_shell);
    // The start of every instance, the processor's features with it, reaches standard output; then a worker's engine
    // speaks to its listener alone.
    if (listener) {
        log.addListener(listener);
        log.setOutputEnabled(false);
    }

    const QString pipeline = m_base->getConfigValue("Project", "PipelineFile").toString();
    if (!listener) {
        log.logMessage(pipeline);
        // The client's store is the scene of this instance alone.
        if (m_base->getObjectManager()->isSceneLoaded())
            failAssertion(Q_FUNC_INFO, "!m_pObjMgr->isSceneLoaded()");
    }
    if (m_base->getObjectManager()->loadScene(pipeline) != SceneLoaded)
        log.logMessage(QCoreApplication::translate("IPE::CIPClient", "Error in loading project file!"),
                       ELogMessageLevel::Error);
}

EngineInstance::~EngineInstance()
{
    m_base->getLog()->removeListener(m_listener);
    // The shared entities belong to another scene: let go of them before this one ends.
    for (CImageEntity* entity : m_linked)
        entity->setShareImageEntity(nullptr);
    m_base->getObjectManager()->m_bModified = false;
    m_base->getObjectManager()->terminateScene();
    m_base.reset();
}

void EngineInstance::link(const QString& name, CImageEntity& shared)
{
    m_linked.push_back(&entity(name));
    m_linked.back()->setShareImageEntity(&shared);
}

void changeQuietly(CBaseObject& object, const std::function<void()>& change)
{
    object.enableWork(false);
    change();
    object.enableWork(true);
}

void setQuietly(CBaseObject& object, std::initializer_list<std::pair<const char*, CAny>> values)
{
    changeQuietly(object, [&] {
        for (const auto& [name, value] : values)
            object.getProperty(name)->setValue(value);
    });
}

void setBox(CImageEntity& entity, QSize size)
{
    if (size == QSize(entity.getWidth(), entity.getHeight()))
        return;
    entity.clearImages();
    setQuietly(entity, {{"width", size.width()}, {"height", size.height()}});
}

QSize pictureSize(const CImageEntity& entity)
{
    const cv::Size size = entity.getImageSize();
    return {size.width, size.height};
}

} // namespace IPE
