/*
 * Keeps a list of selected objects in step with the "selected" property of each, and has the shell
 * show the outcome. Every change to the list goes through mark(), which tells the host nothing;
 * the public requests call present() afterwards, once for a whole batch. While m_changing is set,
 * those requests return at once, but forget() still works because it calls mark() directly.
 */
#include "engine/framework/multi_selection.h"

#include <QScopedValueRollback>

namespace IPE {

CMultiSel::CMultiSel(CBaseObjectFactory& factory, const QString& requestedName) : CBaseObject(factory)
{
    const bool usable = !requestedName.isEmpty() && !scene().findObject(requestedName);
    property<QString>("name").init(usable ? requestedName : factory.createUniqueID("MultiSelection", 0));
}

QList<CBaseObject*> CMultiSel::getModifyList() const
{
    QList<CBaseObject*> objects = m_selection;
    // The test reads m_selection, not the copy being thinned, so the order of removal does not
    // matter. Only the direct parent counts: a selected grandchild stays if the object between is
    // not selected.
    objects.removeIf([this](const CBaseObject* object) { return contains(object->getParent()); });
    return objects;
}

void CMultiSel::add(CBaseObject* object)
{
    if (!m_changing && mark(object, true))
        present();
}

void CMultiSel::remove(CBaseObject* object)
{
    if (!m_changing && mark(object, false))
        present();
}

void CMultiSel::deleteObjects()
{
    const QScopedValueRollback changing(m_changing, true);
    // Destroying a parent also takes its selected descendants off the list.
    while (CBaseObject* object = getFirstObject()) {
        // Forgetting comes before the capability test, so that an object which may not be deleted
        // also leaves the list and the loop ends.
        forget(object);
        if (object->supports(capability::kDelete))
            scene().destroyObject(object, true);
    }
}

QList<CBaseObject*> CMultiSel::objectsNamed(const QStringList& names) const
{
    QList<CBaseObject*> objects;
    for (const QString& name : names)
        objects << scene().findObject(name);
    return objects;
}

bool CMultiSel::mark(CBaseObject* object, bool selected)
{
    // Null is skipped here, which lets objectsNamed() pass on names that match no object.
    if (!object || object == this || contains(object) == selected)
        return false;
    if (selected)
        m_selection.append(object);
    else
        m_selection.removeOne(object);
    // The list is already up to date here, so a repeated request that this setter provokes finds
    // nothing to change.
    object->property<bool>("selected").set(selected);
    return true;
}

void CMultiSel::change(const QList<CBaseObject*>& objects, bool selected)
{
    if (m_changing)
        return;
    for (CBaseObject* object : objects)
        mark(object, selected);
    present();
}

void CMultiSel::replace(const QList<CBaseObject*>& objects)
{
    if (m_changing)
        return;
    m_changing = true;
    while (!isEmpty())
        forget(getFirstObject());
    // change() returns at once while the flag is set, so it must be cleared first.
    m_changing = false;
    change(objects, true);
}

void CMultiSel::present()
{
    CBaseObject* shown = isEmpty() ? nullptr : getAsSingle();
    shell().selectTreeItem(shown ? shown : scene().getRootObject());
    shell().presentPropertiesView(shown);
    shell().presentContextObjectView(shown);
}

CMultiSelFactory::CMultiSelFactory(CBase& base)
    : TTwinnedFactory(base,
                      {"Multi Selection", "Multi Objects", object_type::kMultiSelection, "icons/multisel.svg", 0xBF})
{
    hideLayerProperty();
    definition("name").m_bEditable = false;
}

std::unique_ptr<CBaseObject> CMultiSelFactory::createObject(CBaseObject*& parent, PropertyValueMap values)
{
    auto selection = std::make_unique<CMultiSel>(*this, values.value("name").toString());
    selection->initParent(parent);
    ++m_iObjectCount;
    return selection;
}

} // namespace IPE
