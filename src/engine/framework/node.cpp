/*
 * Turns the property rows that describe a node type into working nodes. A factory makes one
 * property definition from each row, and the node's constructor binds a property with a setter to
 * each definition. Setting a property then leads to propertyChanged(), which by default runs the
 * node. For a step node, work() performs the step and, if that succeeds, passes control on along
 * the chain.
 */
#include "engine/framework/node.h"

#include "engine/framework/image_entity.h"
#include "engine/framework/object_manager.h"

namespace IPE {
namespace {

using Role = PropertyRow::Role;

constexpr unsigned kPlainNodeCapabilities = 0x1BBF;
constexpr unsigned kNodeCapabilities = 0xFFF;

// These values are positions in the menu that getObjectContextMenu() builds, where an empty string
// holds the place of the entry that does not apply. Unlock thus stays at 1 although it is then the
// only visible entry.
enum MenuEntry { Lock, Unlock };

bool namesEntity(const PropertyRow& row)
{
    return row.role != Role::Value && row.role != Role::ReadOnly;
}

std::shared_ptr<PropertyOptions> ownOptions(const PropertyRow& row)
{
    return row.options.empty() ? nullptr : std::make_shared<PropertyOptions>(row.options);
}

} // namespace

CNodeFactory::CNodeFactory(CBase& base)
    : CNodeFactory(base, {"Node", "Node", object_type::kNode, "images/node.svg", kPlainNodeCapabilities},
                   {.create = makeNode<CNode>, .baseName = "Node"})
{
}

CNodeFactory::CNodeFactory(CBase& base, const NodeType& type)
    : CNodeFactory(base, {type.typeName, type.displayName, type.objectType, type.describe().icon, kNodeCapabilities},
                   type.describe())
{
}

CNodeFactory::CNodeFactory(CBase& base, SFactoryIdentity identity, NodeClass nodeClass)
    : CBaseObjectFactory(base, std::move(identity)), m_class(std::move(nodeClass))
{
    // The parameter hides the member function of the same name and has been moved from, hence the
    // explicit this.
    if (this->identity().objectType == object_type::kNode)
        hideLayerProperty();
    for (const PropertyRow& row : rows()) {
        // Properties that name an entity all point to the scene's one list of entity names,
        // whereas an enumerated property gets a copy of its row's options.
        addPropertyDefinition({.m_sName = row.name,
                               .m_sDisplayName = row.label,
                               .m_sDescription = row.description,
                               .m_eType = row.initial.propertyType(),
                               .m_bEditable = row.role != Role::ReadOnly,
                               .m_pOptions = namesEntity(row) ? scene().m_ImageEntityNameOptions : ownOptions(row)});
    }
}

std::unique_ptr<CBaseObject> CNodeFactory::createObject(CBaseObject*& parent, PropertyValueMap values)
{
    // The "init" mark asks for a fresh node and is taken out so that it does not reach
    // createProperties(). Without it the values, name included, are used as they were given.
    if (values.remove("init")) {
        values.insert("name", {createUniqueID(m_class.baseName, 0)});
        const PropertyOptions& entities = *scene().m_ImageEntityNameOptions;
        for (const PropertyRow& row : rows()) {
            // With entities A and B in the list, source and target names both start as A. With an
            // empty list, nothing is filled in.
            if (!entities.empty() && namesEntity(row) && row.role != Role::OptionalEntity && row.isFilledAtCreation)
                values.insert(row.name, entities.front().value);
        }
    }

    std::unique_ptr<CNode> node = m_class.create(*this);
    node->createProperties(values);
    node->initParent(parent);
    if (identity().objectType == object_type::kNode)
        node->registerForPostSceneUpdates();
    ++m_iObjectCount;
    return node;
}

std::unique_ptr<CBaseObjectFactory> CNodeFactory::makeTwin() const
{
    // The constructor used here is private, so std::make_unique could not call it.
    return std::unique_ptr<CNodeFactory>(new CNodeFactory(base(), identity(), m_class));
}

// The node refers to the factory's rows and its setters capture them by reference, so the factory
// must outlive the node and its rows must not change meanwhile.
CNode::CNode(CNodeFactory& factory) : CBaseObject(factory), m_rows(factory.rows())
{
    const bool announces = factory.announcesValues();
    for (const PropertyRow& row : m_rows) {
        getProperties().addProperty(makeProperty(&factory.definition(row.name), row.initial, [this, &row, announces] {
            if (announces && row.role == Role::Value) {
                IPropertyBase* property = getProperties().getProperty(row.name);
                property->initAndSignalValue(property->getValue());
            }
            propertyChanged(row.name);
            return true;
        }));
    }
}

bool CNode::getObjectContextMenu(QStringList& menu)
{
    menu.clear();
    if (getParent() && getParent()->isLocked())
        return false;
    menu = isLocked() ? QStringList{"", "Unlock;:/images/unlock.svg"} : QStringList{"Lock;:/images/lock.svg", ""};
    return true;
}

void CNode::onObjectContextMenu(int entry)
{
    if (entry == Lock || entry == Unlock)
        property<bool>("locked").set(entry == Lock);
}

QList<SContextObject> CNode::getContextObjectList() const
{
    // The entities written come first, then those read.
    QList<SContextObject> objects;
    // Rows with the roles EntityName and OptionalEntity are not listed, nor are names for which no
    // entity is found.
    for (const Role role : {Role::OutputEntity, Role::InputEntity}) {
        for (const PropertyRow& row : m_rows) {
            CImageEntity* entity = row.role == role ? entityNamedBy(row.name) : nullptr;
            if (!entity)
                continue;
            const bool written = role == Role::OutputEntity;
            const char* usual = written ? "output image entity" : "input image entity";
            objects.append({.kind = written ? SContextObject::Output : SContextObject::Input,
                            .object = entity,
                            .description = row.contextDescription ? row.contextDescription : usual});
        }
    }
    return objects;
}

CImageEntity* CNode::entityNamedBy(const QString& propertyName) const
{
    return scene().find<CImageEntity>(value<QString>(propertyName));
}

void CStepNode::work(bool flag)
{
    if (!canWork())
        return;
    // Lives until the function returns, by whichever path, and so also spans passOn().
    const Run run(*this);
    try {
        if (!step())
            return;
    } catch (const std::exception& error) {
        fail(QString("%1 failed: %2").arg(getName(), error.what()), -1, ELogMessageLevel::Error);
        return;
    }
    // Outside the try block, so that an exception from further along the chain is not reported as
    // a failure of this node.
    passOn(flag);
}

} // namespace IPE
