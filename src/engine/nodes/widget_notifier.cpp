/*
 * Passes the entity's name and the update flag to the shell, then lets the chain go on. The name
 * is handed over as text, without looking the entity up here.
 */
#include "engine/nodes/widget_notifier.h"

namespace IPE {

NodeClass CWidgetNotifier::describe()
{
    return {.create = makeNode<CWidgetNotifier>,
            .baseName = "Widget Notifier",
            .icon = "images/particle.svg",
            .properties = {
                {"entity_name", "Entity Name", "notify updated image entity name", "", PropertyRow::Role::EntityName},
                {"update_flag", "Update Flag", "notify update flag", 0},
            }};
}

bool CWidgetNotifier::step()
{
    shell().updateWidget(value<QString>("entity_name"), value<int>("update_flag"));
    return true;
}

} // namespace IPE
