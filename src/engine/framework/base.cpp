#include "engine/framework/base.h"

#include "engine/framework/object_manager.h"
#include "engine/framework/platform_information.h"
#include "engine/framework/plugin.h"
#include "imaging/codec/library_messages.h"
#include "platform/paths.h"

namespace IPE {
namespace {

const QString kVersion = "v0.8.0 unstable (winter)";

/// The instance whose log receives the image library's messages: the first one initialised, until it is released.
std::atomic<const CBase*> g_imageLibraryHolder = nullptr;

} // namespace

CBase::CBase(const QString& configPath, const QMap<QString, QString>& overrides,
             std::span<const FactoryMaker> factories)
    : m_config(platform::programPath(configPath), QSettings::IniFormat), m_overrides(overrides),
      m_nodeFactories(factories), m_log("IPE.log", true, true)
{
    m_log.setLogDetail(ELoggingLevel::Everything);
    loadPlugins();
    m_log.logMessage("*-*-* IPE Initialising");
    m_log.logMessage("*-*-* Version " + kVersion);
}

CBase::~CBase()
{
    shutdown();
    unloadPlugins();
}

bool CBase::initialise(CShellSystem* shell)
{
    m_shell = shell;
    CPlatformInformation::log(m_log);
    holdImageLibrary();
    for (IPlugin* plugin : QList(m_plugins))
        plugin->initialise();
    if (!m_objectManager)
        m_ownObjectManager = std::make_unique<CObjectManager>(*this);
    m_shell = m_objectManager->getShellSystem();
    m_initialised = true;
    return true;
}

void CBase::shutdown()
{
    m_ownObjectManager.reset();
    for (IPlugin* plugin : QList(m_plugins))
        plugin->shutdown();
    if (g_imageLibraryHolder == this) {
        imaging::setLibraryMessageHandler({});
        g_imageLibraryHolder = nullptr;
    }
    m_initialised = false;
    m_log.logMessage("*-*-* IPE shutdown");
}

void CBase::holdImageLibrary()
{
    if (const CBase* nobody = nullptr; !g_imageLibraryHolder.compare_exchange_strong(nobody, this))
        return;
    imaging::setLibraryMessageHandler([this](const QString& format, const QString& message) {
        m_log.logMessage("\n*********************** FreeImage Error ***********************");
        if (!format.isEmpty())
            m_log.logMessage(QString("\t%1 Format").arg(format));
        m_log.logMessage(message);
        m_log.logMessage("***************************************************************\n");
    });
}

QVariant CBase::getConfigValue(const QString& group, const QString& key, const QVariant& fallback) const
{
    return m_config.value(group + '/' + key, fallback);
}

void CBase::setConfigValue(const QString& group, const QString& key, const QVariant&)
{
    m_log.logMessage(QString("The configuration is read-only: %1/%2").arg(group, key), ELogMessageLevel::Warning);
}

void CBase::loadPlugins()
{
    for (const QString& key : m_config.allKeys()) {
        if (const QString path = m_config.value(key).toString(); key.startsWith("Plugins/Slot") && !path.isEmpty())
            startPlugin(path);
    }
}

void CBase::startPlugin(const QString& configuredPath)
{
    CDynLib* library = m_libraries.load(platform::programPath(configuredPath));
    if (m_pluginLibraries.contains(library))
        return;
    const auto refuse = [&](const QString& reason) {
        m_log.logMessage(reason, ELogMessageLevel::Warning);
        m_libraries.unload(library);
    };

    auto* version = library->getSymbol<int()>("IPEGetVersion");
    if (!version || version() != kPluginVersion)
        return refuse("Not a plugin or incompatible version: expected " + kVersion);
    auto* start = library->getSymbol<void(CBase*)>("IPEStartPlugin");
    if (!start)
        return refuse("Cannot find symbol IPEStartPlugin in library " + configuredPath + "CBase::loadPlugin");
    start(this);
    m_pluginLibraries.append(library);
}

void CBase::stopPlugin(CDynLib* library)
{
    if (auto* stop = library->getSymbol<void()>("IPEStopPlugin"))
        stop();
    m_pluginLibraries.removeOne(library);
    m_libraries.unload(library);
}

void CBase::unloadPlugin(const QString& path)
{
    if (const auto found = std::ranges::find(m_pluginLibraries, path, &CDynLib::name); found != m_pluginLibraries.end())
        stopPlugin(*found);
}

void CBase::unloadPlugins()
{
    while (!m_pluginLibraries.isEmpty())
        stopPlugin(m_pluginLibraries.first());
    for (IPlugin* plugin : std::exchange(m_plugins, {}))
        plugin->uninstall();
}

void CBase::installPlugin(IPlugin* plugin)
{
    m_log.logMessage("Installing plugin: " + plugin->getName());
    if (!hasPlugin(plugin))
        m_plugins.append(plugin);
    if (plugin->install() && (!m_initialised || plugin->initialise()))
        m_log.logMessage("Plugin successfully installed");
    else
        m_log.logMessage("Plugin installation failed", ELogMessageLevel::Error);
}

void CBase::uninstallPlugin(IPlugin* plugin)
{
    m_log.logMessage("Uninstalling plugin: " + plugin->getName());
    if (hasPlugin(plugin)) {
        if (m_initialised)
            plugin->shutdown();
        plugin->uninstall();
        m_plugins.removeOne(plugin);
    }
    m_log.logMessage("Plugin successfully uninstalled");
}

} // namespace IPE
