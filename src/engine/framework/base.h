#pragma once

#include "engine/framework/console.h"
#include "engine/framework/dyn_lib.h"
#include "engine/framework/log.h"
#include "engine/framework/node.h"

#include <QSettings>

namespace IPE {

class IPlugin;

/// One engine instance: configuration, log, console, plug-ins and, once initialised, a scene. It starts no threads and
/// is used by one thread at a time.
class CBase
{
public:
    /// A relative path starts at the executable's folder. `factories` makes the factories of the node types in the
    /// order of their type IDs, and must outlive the instance.
    CBase(const QString& configPath, const QMap<QString, QString>& overrides, std::span<const FactoryMaker> factories);
    virtual ~CBase();
    Q_DISABLE_COPY_MOVE(CBase)

    /// Binds the host, which must outlive the instance, and makes the scene. Called once.
    bool initialise(CShellSystem* shell);

    QVariant getConfigValue(const QString& group, const QString& key, const QVariant& fallback = {}) const;
    /// The configuration is read-only: this only logs the refusal.
    void setConfigValue(const QString& group, const QString& key, const QVariant&);

    const QMap<QString, QString>& overrides() const { return m_overrides; }
    std::span<const FactoryMaker> nodeFactories() const { return m_nodeFactories; }
    CLog* getLog() { return &m_log; }
    CConsole* getConsole() { return &m_console; }
    CShellSystem* getShellSystem() const { return m_shell; }
    CObjectManager* getObjectManager() const { return m_objectManager; }
    /// A manager registers itself here. One registered before `initialise` is used but not owned.
    void setObjectManager(CObjectManager* manager) { m_objectManager = manager; }

    // Virtual, so that a plug-in library can call them without linking to the engine.
    virtual void installPlugin(IPlugin* plugin);
    virtual void uninstallPlugin(IPlugin* plugin);
    bool hasPlugin(IPlugin* plugin) const { return m_plugins.contains(plugin); }
    /// Stops the library that was requested under this full path.
    void unloadPlugin(const QString& path);

private:
    void holdImageLibrary();
    void loadPlugins();
    void startPlugin(const QString& configuredPath);
    void stopPlugin(CDynLib* library);
    void unloadPlugins();
    void shutdown();

    QSettings m_config;
    QMap<QString, QString> m_overrides;
    std::span<const FactoryMaker> m_nodeFactories;
    CLog m_log;
    CConsole m_console{m_log};
    CDynLibManager m_libraries{m_log};
    QList<CDynLib*> m_pluginLibraries;
    QList<IPlugin*> m_plugins;
    CShellSystem* m_shell = nullptr;
    CObjectManager* m_objectManager = nullptr;
    std::unique_ptr<CObjectManager> m_ownObjectManager;
    bool m_initialised = false;
};

} // namespace IPE
