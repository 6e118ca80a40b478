// The scene's life: loading, saving and ending it, its project options and the serializers of plug-ins.
#include "engine/framework/base.h"
#include "engine/framework/object_manager.h"
#include "engine/framework/scene_serializer.h"
#include "platform/paths.h"

#include <QDir>

namespace IPE {
namespace {

constexpr unsigned kViewportID = 2000000002;
constexpr float kNoProgress = -1;
constexpr char kObjectCount[] = "object_count";

} // namespace

ESceneResult CObjectManager::loadScene(const QString& path)
{
    setLoadState(ELoadState::Loading);
    clearProjectOptions();
    m_postSceneUpdates.clear();
    shell().updateLoadProgress(kNoProgress, "Loading……");

    const ESceneResult result =
        CSceneSerializer(m_base).importData(path.isEmpty() ? path : platform::programPath(path));
    if (result != SceneLoaded) {
        shell().updateLoadProgress(kNoProgress, "Please load a project file……");
        setLoadState(ELoadState::NoScene);
    }
    return result;
}

void CObjectManager::afterLoadScene()
{
    addToRecentFiles(platform::programPath(m_ProjectOptions.pipelinePath()));
    if (!m_pCurrentViewport)
        createObject(nullptr, "Viewport", {{"name", {"Viewport"}}, {"object_id", {kViewportID}}});

    shell().updateLoadProgress(70, "Loading Objects...");
    m_root->load(true);
    m_root->loadAllChildren(false);

    shell().updateLoadProgress(80, "Apply postscene update...");
    while (!m_postSceneUpdates.isEmpty())
        m_postSceneUpdates.takeFirst()->onPostSceneUpdate();
    fillTreeView();

    shell().updateLoadProgress(100, "Load project successfully!");
    rebuildLayerOptions();
    setLoadState(ELoadState::Loaded);
    m_bModified = false;
}

bool CObjectManager::saveScene(bool askForPath)
{
    m_ProjectOptions.m_Parameters.insert(kObjectCount, {int(m_names.size())});
    return CSceneSerializer(m_base).exportData(askForPath);
}

bool CObjectManager::terminateScene()
{
    if (loadState() == ELoadState::NoScene)
        return true;
    if (m_bModified) {
        const EDialogAnswer answer = shell().displayMessageDialog("Save current project?", EDialogType::YesNoCancel);
        if (answer == EDialogAnswer::Cancel)
            return false;
        // Work that the user chose to save is not thrown away when it could not be.
        if (answer == EDialogAnswer::Yes && !saveScene(false))
            return false;
    }

    setLoadState(ELoadState::NoScene);
    shell().presentPropertiesView(nullptr);
    clearObjects();
    shell().clearTreeItems();
    createRoot();
    return true;
}

void CObjectManager::newScene(const SProjectOptions* options)
{
    if (!terminateScene())
        return;
    clearProjectOptions();
    m_ProjectOptions.m_bNewScene = true;
    m_ProjectOptions.m_sProjectDirectory = shell().getProjectsDirectory();
    if (options) {
        m_ProjectOptions = *options;
    } else if (shell().displayNewSceneDialog("New Scene", m_ProjectOptions) != 0) {
        clearProjectOptions();
        return;
    }
    bindParametersFromOptions();

    const QString path = platform::programPath(m_ProjectOptions.pipelinePath());
    if (CSceneSerializer(m_base).exportProjectOptions(path))
        loadScene(path);
}

void CObjectManager::clearProjectOptions()
{
    const auto objectDirectories = m_ProjectOptions.m_ObjectDirectories;
    m_ProjectOptions = {};
    m_ProjectOptions.m_ObjectDirectories = objectDirectories;
}

int CObjectManager::bindParametersFromOptions()
{
    SPropertyValue& count = m_ProjectOptions.m_Parameters[kObjectCount];
    count = SPropertyValue::createFromString(EPropertyType::Int, count.toString());
    return any_cast<int>(count.value);
}

void CObjectManager::adjustUserResourceDirectories(const QString& oldProjectDirectory)
{
    constexpr int kPrefixLength = 3;
    for (QString& entry : m_ProjectOptions.m_ResourceDirectories) {
        QString path = entry.mid(kPrefixLength);
        if (path.startsWith(".."))
            path.prepend(oldProjectDirectory + '/');
        else if (path.startsWith('.'))
            continue;
        entry = entry.left(kPrefixLength) + QDir(path).relativeFilePath(m_ProjectOptions.m_sProjectDirectory);
    }
}

void CObjectManager::rebuildLayerOptions()
{
    m_LayerOptions->clear();
    for (const QString& name : m_ProjectOptions.m_sLayerNames)
        m_LayerOptions->push_back({name, int(m_LayerOptions->size())});
}

void CObjectManager::addToRecentFiles(const QString& path)
{
    if (path.isEmpty())
        return;
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
}

void CObjectManager::registerSerializer(IPlugin* plugin, CBaseSerializer* serializer)
{
    if (!serializer || m_serializers.contains(serializer->name()) || !m_base.hasPlugin(plugin))
        return;
    serializer->m_iIndex = int(m_serializers.size());
    m_serializers.insert(serializer->name(), serializer);
}

QStringList CObjectManager::serializersWith(unsigned flag) const
{
    QStringList names = getSerializerList();
    names.removeIf([&](const QString& name) { return !(m_serializers[name]->flags() & flag); });
    return names;
}

QStringList CObjectManager::getExportSerializerList() const
{
    return serializersWith(CBaseSerializer::CanExport);
}

QStringList CObjectManager::getImportSerializerList() const
{
    return serializersWith(CBaseSerializer::CanImport);
}

bool CObjectManager::triggerImportSerializer(const QString& name)
{
    if (!getImportSerializerList().contains(name))
        return false;
    CBaseSerializer* serializer = m_serializers[name];
    if (serializer->requiresTerminateScene() && !terminateScene())
        return false;
    setLoadState(ELoadState::Loading);
    if (serializer->importData({}) == SceneLoaded)
        return true;
    setLoadState(ELoadState::NoScene);
    return false;
}

bool CObjectManager::triggerExportSerializer(const QString& name)
{
    return getExportSerializerList().contains(name) && m_serializers[name]->exportData(false);
}

} // namespace IPE
