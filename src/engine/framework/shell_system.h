#pragma once

#include "engine/framework/console.h"

#include <QVector2D>

namespace IPE {

class CBase;
class CBaseObject;
struct SProjectOptions;

enum class EDialogType { Notice = 0, YesNo = 1, YesNoCancel = 2 };
enum class EDialogAnswer { Yes = 0, No = 1, Cancel = 2 };

/// The host's own handle of a row in its object tree.
using TreeItem = void*;

/// Everything the engine may want from its host. By default questions are answered "no", file dialogs are cancelled and
/// views go nowhere. The host keeps its shell alive until the instance is released.
class CShellSystem : public ICmdTarget, public CIPEElement
{
public:
    explicit CShellSystem(CBase* base) : m_pBase(base) {}

    QVariant onCommand(const QString&, std::span<const SCommandParam>, bool&, const QVariant&) override { return {}; }
    virtual bool isDummySystem() const { return false; }
    virtual void updateWidget(const QString& /*entityName*/, int /*flag*/) {}

    // Files
    virtual bool fileExists(const QString& /*path*/) { return false; }
    virtual bool copyFileV1(const QString& /*source*/, const QString& /*destination*/) { return false; }
    virtual bool copyFilesEx(const QString& /*source*/, const QString& /*destination*/) { return false; }
    virtual bool makeDirectory(const QString& /*path*/) { return false; }
    virtual QString getProjectsDirectory() { return "./"; }
    virtual void delFile(const QString& /*path*/) {}
    virtual void renameFile(const QString& /*oldPath*/, const QString& /*newPath*/) {}
    virtual void getFileList(const QString& /*folder*/, QStringList& /*files*/) {}

    // Dialogs. An empty path means cancelled, 0 accepted.
    virtual QString displayDirectorySelector(const QString& /*title*/) { return {}; }
    virtual QString displayOpenDialog(const QString& /*title*/, const QStringList& /*filters*/) { return {}; }
    virtual QString displaySaveDialog(const QString& /*title*/, const QStringList& /*filters*/) { return {}; }
    virtual QString displaySelectResDialog(const QString& /*title*/) { return {}; }
    virtual int displayNewSceneDialog(const QString& /*title*/, SProjectOptions&) { return 0; }
    virtual int displayCustomDialog(QMap<QString, QString>& /*fields*/) { return 0; }
    virtual EDialogAnswer displayMessageDialog(const QString& /*text*/, EDialogType) { return EDialogAnswer::No; }

    // Progress
    virtual void updateLoadProgress(float /*percentage*/, const QString& /*text*/) {}
    virtual bool displayProgressDialog(const QString& /*title*/, const QString& /*text*/, int /*minimum*/,
                                       int /*maximum*/)
    {
        return false;
    }
    virtual bool isProgressDialogCanceled() { return false; }
    virtual bool setProgressDialogValue(int) { return false; }
    virtual bool closeProgressDialog() { return false; }

    // Property and context views
    virtual bool hasPropertiesView() { return false; }
    virtual void presentPropertiesView(CBaseObject*) {}
    virtual void presentContextObjectView(CBaseObject*) {}
    virtual CBaseObject* getContextParentObject() { return nullptr; }
    virtual void setContextObjectItem(CBaseObject*) {}

    // Object tree
    virtual bool hasTreeView() { return false; }
    virtual TreeItem createTreeRoot(const QString& /*text*/) { return nullptr; }
    virtual void insertTreeItem(CBaseObject* /*parent*/, CBaseObject*, int /*typeID*/, unsigned /*colour*/) {}
    virtual bool moveTreeItem(TreeItem /*newParent*/, TreeItem) { return false; }
    virtual void moveLayerTreeItem(int /*layer*/, CBaseObject*) {}
    virtual void selectTreeItem(CBaseObject*) {}
    virtual void setTreeItemText(CBaseObject*, const QString&) {}
    virtual void setTreeItemColour(CBaseObject*, unsigned) {}
    virtual void deleteTreeItem(CBaseObject*) {}
    virtual void clearTreeItems() {}

    // Pointer
    virtual void setMouseCursor(unsigned /*kind*/) {}
    virtual void setMousePosition(QVector2D) {}
    virtual void showMouseCursor(bool) {}

protected:
    CBase* m_pBase;
};

/// The headless host, under which every instance of the editor runs.
class CDummyShellSystem : public CShellSystem
{
public:
    using CShellSystem::CShellSystem;

    bool isDummySystem() const override { return true; }
};

} // namespace IPE
