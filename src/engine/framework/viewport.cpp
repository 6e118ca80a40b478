/*
 * Answers focus and delete requests from the scene's current selection, and builds and tears down
 * the viewport itself. The selection is read afresh on each request, so no selected object is
 * remembered between calls. The factory's two methods mirror each other: what creation loads and
 * counts, destruction unloads, releases and uncounts.
 */
#include "engine/framework/viewport.h"

#include "engine/framework/multi_selection.h"

namespace IPE {

bool CViewport::getPropertyContextMenu(const QString&, QStringList& menu)
{
    menu.clear();
    return true;
}

bool CViewport::focusSelectedObject()
{
    // With nothing selected the answer is true; only a selected object without the focus
    // capability makes it false.
    const CBaseObject* selected = scene().getSelected();
    return !selected || selected->supports(capability::kFocus);
}

void CViewport::deleteSelectedObject(bool skipQuestion)
{
    CMultiSel* selection = scene().getSelection();
    if (!selection || selection->isEmpty())
        return;
    // Yields the one selected object, or an object of the multi-selection type that stands for
    // several, so one capability check covers both cases.
    CBaseObject* selected = selection->getAsSingle();
    if (!selected->supports(capability::kDelete))
        return;

    const bool several = selected->getObjectType() == object_type::kMultiSelection;
    const QString question =
        QString("Are you sure you want to delete %1?").arg(several ? "all selected objects" : selected->getName());
    // The default shell answers No, so under the headless host nothing is deleted unless
    // skipQuestion is set.
    if (!skipQuestion && shell().displayMessageDialog(question, EDialogType::YesNo) != EDialogAnswer::Yes)
        return;
    if (several) {
        selection->deleteObjects();
    } else {
        // The object leaves the selection before it is destroyed, so the selection is not left
        // pointing at it.
        selection->remove(selected);
        scene().destroyObject(selected, true);
    }
}

bool CViewport::setNameImpl(const QString& name)
{
    // A name that an object in the scene already bears is refused before the tree's text changes.
    if (scene().findObject(name))
        return false;
    shell().setTreeItemText(this, name);
    return true;
}

CViewportFactory::CViewportFactory(CBase& base)
    : TTwinnedFactory(base,
                      {"Viewport", "View port", object_type::kViewport, "images/viewport.svg", capability::kDelete})
{
    hideLayerProperty();
}

std::unique_ptr<CBaseObject> CViewportFactory::createObject(CBaseObject*& parent, PropertyValueMap values)
{
    auto viewport = std::make_unique<CViewport>(*this);
    scene().m_pCurrentViewport = viewport.get();
    // The caller's parent is overwritten whatever it was, and the reference hands the root back.
    parent = scene().getRootObject();
    viewport->createProperties(values);
    viewport->initParent(parent);
    viewport->load(true);
    viewport->registerForPostSceneUpdates();
    ++m_iObjectCount;
    return viewport;
}

void CViewportFactory::destroyObject(CBaseObject* object)
{
    // The children go before the viewport unloads.
    object->destroyAllChildren();
    object->unload();
    scene().release(object);
    --m_iObjectCount;
}

} // namespace IPE
