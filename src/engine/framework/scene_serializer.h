#pragma once

#include "engine/framework/object_manager.h"

class QDomElement;

namespace IPE {

/// Reads or writes scenes in some format. Plug-ins may register their own with the object manager.
class CBaseSerializer : public CIPEElement
{
public:
    enum Flags : unsigned { CanExport = 1, CanImport = 2 };

    CBaseSerializer(CBase& base, const QString& name, unsigned flags) : m_base(base), m_name(name), m_flags(flags) {}

    const QString& name() const { return m_name; }
    unsigned flags() const { return m_flags; }

    virtual bool requiresTerminateScene() const { return false; }
    virtual bool exportData(bool /*askForPath*/) { return false; }
    virtual ESceneResult importData(const QString& /*path*/) { return SceneNotChosen; }

    int m_iIndex = 0; ///< place in the order of registration

protected:
    CBase& m_base;

private:
    QString m_name;
    unsigned m_flags;
};

/// Reads and writes pipeline files (".ipe"). Whatever it has to skip while reading, it logs.
class CSceneSerializer : public CBaseSerializer
{
public:
    explicit CSceneSerializer(CBase& base);

    bool requiresTerminateScene() const override { return true; }

    /// An empty path asks the host for one.
    ESceneResult importData(const QString& path) override;
    ESceneResult importIPE(const QString& path);
    /// Files of version 0 or below are of a format that this reader does not know.
    ESceneResult importIPEOldVersion(const QDomElement&) { return SceneWrongVersion; }

    /// Writes the scene to its own file, or moves it to one that the host names.
    bool exportData(bool askForPath) override;
    /// `newPath` is passed on to every object's onSave.
    bool exportData(const QString& path, bool newPath);
    /// Writes a file without objects.
    bool exportProjectOptions(const QString& path);

private:
    void reportProgress(float percentage, const QString& text);
    void readObject(const QDomElement& element);
    void readCustomPropertySet(const QDomElement& element, CCustomPropertySet& set);

    void moveProject(const QString& path);
    QString saveObject(CBaseObject& object, bool newPath);
    bool write(const QString& path, const QString& objects);

    CObjectManager& m_scene;
};

} // namespace IPE
