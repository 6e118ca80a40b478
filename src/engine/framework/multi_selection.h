#pragma once

#include "engine/framework/object_manager.h"

namespace IPE {

/// The scene's selected objects. It tells the host what to show whenever they change.
class CMultiSel : public CBaseObject
{
public:
    CMultiSel(CBaseObjectFactory& factory, const QString& requestedName);

    bool isSerializable() const override { return false; }
    bool canBeAddedToTreeItem() const override { return false; }

    bool isEmpty() const { return m_selection.isEmpty(); }
    bool isSingle() const { return m_selection.size() == 1; }
    /// The one selected object, or else this selection.
    CBaseObject* getAsSingle() { return isSingle() ? m_selection.first() : this; }
    CBaseObject* getFirstObject() const { return m_selection.value(0); }
    bool contains(const CBaseObject* object) const { return m_selection.contains(object); }
    bool containsOrEqual(const CBaseObject* object) const { return object == this || contains(object); }
    /// The selected objects whose parent is not selected.
    QList<CBaseObject*> getModifyList() const;

    void add(CBaseObject* object);
    void add(const QStringList& names) { change(objectsNamed(names), true); }
    void add(const NameTable& objects) { change(objects.values(), true); }
    void remove(CBaseObject* object);
    void remove(const QStringList& names) { change(objectsNamed(names), false); }
    void remove(const NameTable& objects) { change(objects.values(), false); }
    /// Null selects nothing.
    void setSelection(CBaseObject* object) { replace({object}); }
    void setSelection(const NameTable& objects) { replace(objects.values()); }

    /// Drops an object without telling the host, as when it is being destroyed.
    void forget(CBaseObject* object) { mark(object, false); }
    /// Destroys the selected objects that the user may delete, and selects nothing.
    void deleteObjects();

private:
    QList<CBaseObject*> objectsNamed(const QStringList& names) const;
    bool mark(CBaseObject* object, bool selected);
    void change(const QList<CBaseObject*>& objects, bool selected);
    void replace(const QList<CBaseObject*>& objects);
    void present();

    QList<CBaseObject*> m_selection;
    bool m_changing = false; ///< requests that clearing or deleting provokes are ignored
};

class CMultiSelFactory : public TTwinnedFactory<CMultiSelFactory>
{
public:
    explicit CMultiSelFactory(CBase& base);

    std::unique_ptr<CBaseObject> createObject(CBaseObject*& parent, PropertyValueMap values) override;
};

} // namespace IPE
