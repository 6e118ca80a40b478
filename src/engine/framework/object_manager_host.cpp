// The scene's services for an interactive host: selection, layers, object tree and drags.
#include "engine/framework/multi_selection.h"
#include "engine/framework/object_manager.h"

namespace IPE {

CMultiSel* CObjectManager::getSelection()
{
    if (!m_selection && loadState() != ELoadState::NoScene) {
        // Making the selection is no change to the scene, and must not hide an earlier one.
        const bool modified = m_bModified;
        m_selection = dynamic_cast<CMultiSel*>(createObject(nullptr, "Multi Selection", {}));
        m_bModified = modified;
    }
    return m_selection;
}

CBaseObject* CObjectManager::getSelected() const
{
    return m_selection && !m_selection->isEmpty() ? m_selection->getAsSingle() : nullptr;
}

void CObjectManager::setSelected(CBaseObject* object)
{
    if (m_selection && object)
        m_selection->add(object);
    else if (m_selection)
        m_selection->setSelection(nullptr);
}

void CObjectManager::toggleLayerVisibility(int layer)
{
    if (layer >= 0 && layer < SProjectOptions::kLayers)
        m_ProjectOptions.m_bLayerVisible[layer] = !m_ProjectOptions.m_bLayerVisible[layer];
}

void CObjectManager::fillTreeView()
{
    shell().clearTreeItems();
    m_root->m_pTreeItem = shell().createTreeRoot(m_ProjectOptions.m_sProjectName);
    recurseFillTreeView(m_root);
}

void CObjectManager::recurseFillTreeView(CBaseObject* parent)
{
    for (CBaseObject* child : parent->getChildren()) {
        if (child->getObjectType() < object_type::kLimit && child->canBeAddedToTreeItem()) {
            shell().insertTreeItem(parent, child, int(child->getTypeID()), child->treeColour());
            recurseFillTreeView(child);
        }
    }
}

bool CObjectManager::onDragEnter(void* source)
{
    IDragDropHandler* handler = m_dragHandlers.value(source);
    if (!isSceneLoaded() || !handler)
        return false;
    m_dragSource = source;
    return handler->onDragEnter();
}

bool CObjectManager::onDragMove(void* source, unsigned modifiers, const QPoint& position)
{
    IDragDropHandler* handler = m_dragHandlers.value(source);
    return !handler || handler->onDragMove(modifiers, position);
}

void CObjectManager::onDragLeave()
{
    if (IDragDropHandler* handler = m_dragHandlers.value(std::exchange(m_dragSource, nullptr)))
        handler->onDragLeave();
}

void CObjectManager::onDragDropped(void* source, const QPoint& position)
{
    if (IDragDropHandler* handler = m_dragHandlers.value(source))
        handler->onDragDropped(position);
    m_dragSource = nullptr;
}

} // namespace IPE
