#include "engine/framework/scene_serializer.h"

#include "engine/framework/base.h"
#include "engine/framework/pipeline_xml.h"
#include "platform/atomic_write.h"

#include <QDomDocument>
#include <QFileInfo>

namespace IPE {
namespace {

constexpr char kCreatingObjects[] = "正在创建场景物体";

/// Written files join lists with semicolons, hand-written ones with commas.
QStringList splitList(const QString& text)
{
    return text.split(text.contains(';') ? ';' : ',');
}

QList<CBaseObject*> childrenInFileOrder(const CBaseObject& parent)
{
    QList<CBaseObject*> children = parent.getChildren();
    children.removeIf([](const CBaseObject* child) { return child->getObjectType() >= object_type::kLimit; });
    std::stable_sort(children.begin(), children.end(), [](const CBaseObject* first, const CBaseObject* second) {
        return first->getObjectType() < second->getObjectType();
    });
    return children;
}

} // namespace

CSceneSerializer::CSceneSerializer(CBase& base)
    : CBaseSerializer(base, "IPE Scene Serializer", CanExport | CanImport), m_scene(*base.getObjectManager())
{
}

ESceneResult CSceneSerializer::importData(const QString& path)
{
    const QString chosen = !path.isEmpty()
                               ? path
                               : m_scene.shell().displayOpenDialog(
                                     "Open", {"IPE project file", "*.ipe", "IPE project binary file", "*.ipb"});
    if (chosen.isEmpty())
        return SceneNotChosen;

    const QFileInfo file(chosen);
    SProjectOptions& options = m_scene.m_ProjectOptions;
    options.m_sHostText.clear();
    options.m_sProjectDirectory = file.absolutePath();
    options.m_sProjectName = file.completeBaseName();
    return file.suffix() == "ipe" ? importIPE(chosen) : SceneUnreadable;
}

ESceneResult CSceneSerializer::importIPE(const QString& path)
{
    CShellSystem& shell = m_scene.shell();
    shell.displayProgressDialog("加载工程文件", "取消", 0, 100);
    shell.setProgressDialogValue(0);
    const auto refuse = [&shell](ESceneResult result) {
        shell.closeProgressDialog();
        return result;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(SceneUnreadable);
    QDomDocument document;
    QString message;
    if (int line = 0, column = 0; !document.setContent(file.readAll(), false, &message, &line, &column)) {
        m_base.getLog()->logMessage(
            QString("Error: Parse project file error at line %1 column %2:%3").arg(line).arg(column).arg(message));
        return refuse(SceneUnreadable);
    }
    const QDomElement root = document.firstChildElement("IPE_PROJECT");
    if (root.isNull())
        return refuse(SceneWrongRoot);
    if (root.attribute("version", "1").toInt() <= 0)
        return refuse(importIPEOldVersion(root));

    if (const QDomElement project = root.firstChildElement("Project"); !project.isNull()) {
        reportProgress(5, "读取项目配置");
        pipeline_xml::loadProjectOptions(project, m_scene.m_ProjectOptions);
        m_scene.prepareProjectResources();
    }

    reportProgress(10, kCreatingObjects);
    const int count = m_scene.bindParametersFromOptions();
    int number = 0;
    for (auto object = root.firstChildElement("Object"); !object.isNull();
         object = object.nextSiblingElement("Object")) {
        if (count != 0)
            reportProgress(10 + float(++number) * 60 / float(count), kCreatingObjects);
        readObject(object);
    }
    m_scene.afterLoadScene();
    return SceneLoaded;
}

void CSceneSerializer::reportProgress(float percentage, const QString& text)
{
    m_scene.shell().setProgressDialogValue(int(percentage));
    m_scene.shell().updateLoadProgress(percentage, text);
}

void CSceneSerializer::readObject(const QDomElement& element)
{
    const QString name = element.attribute("name");
    // A bad entry is skipped without a message, and the rest of the file is read.
    if (name.isEmpty() || element.attribute("typename").isEmpty())
        return;

    PropertyValueMap values{{"name", {name}},
                            {"typename", {element.attribute("typename")}},
                            {"parentnode", {element.attribute("parentnode")}},
                            {"object_id", {element.attribute("object_id").toUInt()}}};
    for (auto child = element.firstChildElement("Property"); !child.isNull();
         child = child.nextSiblingElement("Property"))
        values.insert(child.attribute("id"), pipeline_xml::readValue(child));

    const QString parent = values["parentnode"].toString();
    if (parent.isEmpty())
        values.remove("parentnode");

    const QString typeName = values["typename"].toString();
    CBaseObject* object = m_scene.createObject(nullptr, typeName, values);
    if (!object)
        return;
    readCustomPropertySet(element.firstChildElement("CustomProperties"), object->getCustomProperties());
}

void CSceneSerializer::readCustomPropertySet(const QDomElement& element, CCustomPropertySet& set)
{
    for (auto child = element.firstChildElement("Property"); !child.isNull();
         child = child.nextSiblingElement("Property")) {
        const QString name = child.attribute("id");
        CPropertyDef* definition = set.addProperty(name, pipeline_xml::readValue(child));
        if (!definition)
            continue;

        // The writer leaves the usual names out, so an absent attribute must keep them.
        const QStringList fields = child.hasAttribute("fields") ? splitList(child.attribute("fields")) : QStringList();
        for (int i = 0; i < std::min<qsizetype>(fields.size(), std::ssize(definition->m_sFieldNames)); ++i)
            definition->setFieldName(i, fields[i]);

        const QStringList options = splitList(child.attribute("options"));
        if (options.size() >= 2)
            definition->m_pOptions = std::make_shared<PropertyOptions>();
        for (int i = 0; i + 1 < options.size(); i += 2) {
            definition->m_pOptions->push_back(
                {options[i], SPropertyValue::createFromString(definition->m_eType, options[i + 1]).value});
        }
    }
}

bool CSceneSerializer::exportData(bool askForPath)
{
    QString path = m_scene.m_ProjectOptions.pipelinePath();
    const SProjectOptions before = m_scene.m_ProjectOptions;
    if (askForPath) {
        path = m_scene.shell().displaySaveDialog("Save as", {"IPE Projcet file", "*.ipe"});
        if (path.isEmpty())
            return false;
        moveProject(path);
    }
    if (!exportData(path, askForPath)) {
        m_scene.m_ProjectOptions = before;
        return false;
    }

    m_scene.m_bModified = false;
    if (askForPath) {
        m_scene.terminateScene();
        m_scene.loadScene(path);
    }
    return true;
}

/// The project's folder becomes that of `path`, and the host copies the project's other files there.
void CSceneSerializer::moveProject(const QString& path)
{
    SProjectOptions& options = m_scene.m_ProjectOptions;
    const QString oldName = std::exchange(options.m_sProjectName, QFileInfo(path).completeBaseName());
    const QString oldFolder = std::exchange(options.m_sProjectDirectory, QFileInfo(path).absolutePath());
    const QString& folder = options.m_sProjectDirectory;
    if (folder == oldFolder)
        return;

    m_scene.adjustUserResourceDirectories(oldFolder);
    CShellSystem& shell = m_scene.shell();
    shell.makeDirectory(folder);
    if (shell.copyFilesEx(oldFolder + "/*", folder))
        shell.delFile(folder + '/' + oldName + ".ipe");
}

bool CSceneSerializer::exportData(const QString& path, bool newPath)
{
    return write(path, saveObject(*m_scene.getRootObject(), newPath));
}

bool CSceneSerializer::exportProjectOptions(const QString& path)
{
    return write(path, {});
}

/// An object, then its children, then the same for each grandchild: every object stands after its parent.
QString CSceneSerializer::saveObject(CBaseObject& object, bool newPath)
{
    const auto textOf = [newPath](CBaseObject& saved) {
        saved.onSave(newPath);
        return saved.isSerializable() ? pipeline_xml::getObjectSaveString(saved, 2, true, true) + '\n' : QString();
    };

    QString text = object.getParent() ? textOf(object) : QString();
    const QList<CBaseObject*> children = childrenInFileOrder(object);
    for (CBaseObject* child : children)
        text += textOf(*child);
    for (const CBaseObject* child : children) {
        for (CBaseObject* grandchild : childrenInFileOrder(*child))
            text += saveObject(*grandchild, newPath);
    }
    return text;
}

bool CSceneSerializer::write(const QString& path, const QString& objects)
{
    const QString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<IPE_PROJECT version=\"1\">\n" +
                         pipeline_xml::writeProjectOptions(m_scene.m_ProjectOptions) + objects + "</IPE_PROJECT>\n";
    if (platform::writeFileAtomically(path, text.toUtf8()))
        return true;
    m_base.getLog()->logMessage(QString("can not craete project file: %1").arg(path));
    return false;
}

} // namespace IPE
