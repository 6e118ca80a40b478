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
    const CBaseObject* selected = scene().getSelected();
    return !selected || selected->supports(capability::kFocus);
}

void CViewport::deleteSelectedObject(bool skipQuestion)
{
    CBaseObject* selected = scene().getSelected();
    if (!selected || !selected->supports(capability::kDelete))
        return;

    CMultiSel* selection = scene().getSelection();
    const QString question = QString("Are you sure you want to delete %1?")
                                 .arg(selected == selection ? "all selected objects" : selected->getName());
    if (!skipQuestion && shell().displayMessageDialog(question, EDialogType::YesNo) != EDialogAnswer::Yes)
        return;
    selection->deleteObjects();
}

bool CViewport::setNameImpl(const QString& name)
{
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
    if (values.remove("init"))
        values.insert("name", {createUniqueID("Viewport", 0)});
    auto viewport = std::make_unique<CViewport>(*this);
    scene().m_pCurrentViewport = viewport.get();
    parent = scene().getRootObject();
    viewport->createProperties(values);
    viewport->initParent(parent);
    viewport->load(true);
    viewport->registerForPostSceneUpdates();
    ++m_iObjectCount;
    return viewport;
}

} // namespace IPE
