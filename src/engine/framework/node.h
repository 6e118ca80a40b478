#pragma once

#include "engine/framework/object_factory.h"

namespace IPE {

class CImageEntity;
class CNode;
class CNodeFactory;

/// One of a node type's own properties. Its type is that of `initial`.
struct PropertyRow {
    enum class Role {
        Value,
        ReadOnly,       ///< kept up by the node itself
        EntityName,     ///< names an image entity
        OptionalEntity, ///< names an image entity, and none in a new node
        InputEntity,    ///< names an image entity that the node reads
        OutputEntity,   ///< names an image entity that the node writes
    };

    const char* name;
    const char* label;
    const char* description;
    CAny initial = 0;
    Role role = Role::Value;
    const char* contextDescription = nullptr; ///< in place of "input image entity" or "output image entity"
    PropertyOptions options = {};             ///< the named values of an enumerated property
    bool isFilledAtCreation = true;           ///< an entity name that a fresh node takes from the scene's first entity
};

inline const PropertyRow kTargetNameRow{"target_name", "Target Name", "target image entity name", "",
                                        PropertyRow::Role::OutputEntity};
inline const PropertyRow kSourceNameRow{"source_name", "Source Name", "source image entity name", "",
                                        PropertyRow::Role::InputEntity};

/// What a node class tells its factory. Every node class answers one from a static `describe()`.
struct NodeClass {
    std::unique_ptr<CNode> (*create)(CNodeFactory& factory);
    const char* baseName; ///< of fresh object names
    const char* icon = "images/scenelogic.svg";
    std::vector<PropertyRow> properties = {};
    /// Whether the setter of a plain value announces the stored value once more before the node runs.
    bool announcesValues = false;
};

template <typename Node>
std::unique_ptr<CNode> makeNode(CNodeFactory& factory)
{
    return std::make_unique<Node>(factory);
}

/// One row of the table of built-in node types.
struct NodeType {
    const char* typeName;
    const char* displayName;
    unsigned objectType;
    NodeClass (*describe)();
};

/// The factory of every node type, driven by the type's table rows.
class CNodeFactory : public CBaseObjectFactory
{
public:
    /// The factory of plain nodes, which only group others.
    explicit CNodeFactory(CBase& base);
    CNodeFactory(CBase& base, const NodeType& type);

    const std::vector<PropertyRow>& rows() const { return m_class.properties; }
    bool announcesValues() const { return m_class.announcesValues; }

    std::unique_ptr<CBaseObject> createObject(CBaseObject*& parent, PropertyValueMap values) override;
    QString getPlaceHolderName() const override { return "scbLight_Omni.mesh"; }

protected:
    std::unique_ptr<CBaseObjectFactory> makeTwin() const override;

private:
    CNodeFactory(CBase& base, SFactoryIdentity identity, NodeClass nodeClass);

    NodeClass m_class;
};

/// Makes one factory for an engine instance, which registers it.
using FactoryMaker = std::unique_ptr<CBaseObjectFactory> (*)(CBase& base);

template <typename Factory>
std::unique_ptr<CBaseObjectFactory> makeFactory(CBase& base)
{
    return std::make_unique<Factory>(base);
}

/// An object of a pipeline. It has the properties that its class describes and loads only below a loaded parent.
class CNode : public CBaseObject
{
public:
    explicit CNode(CNodeFactory& factory);

    bool load(bool flag) override { return loadBelowParent(flag); }
    bool unload() override { return !isLoaded() || CBaseObject::unload(); }

    bool getObjectContextMenu(QStringList& menu) override;
    void onObjectContextMenu(int entry) override;
    QList<SContextObject> getContextObjectList() const override;

protected:
    /// The setter of all the node's own properties; the new value is already stored.
    /// By default it runs the node, so a host that sets several values switches work off meanwhile.
    virtual void propertyChanged(const QString& /*name*/) { work(true); }

    /// The image entity that a property names, or null.
    CImageEntity* entityNamedBy(const QString& propertyName) const;

private:
    const std::vector<PropertyRow>& m_rows;
};

/// A node with a step of its own. Switched off, it does nothing at all and the chain ends there.
class CStepNode : public CNode
{
public:
    using CNode::CNode;

    void work(bool flag) override;

protected:
    /// Answers whether the chain goes on; `return fail(...)` ends it. An exception counts as a failure.
    virtual bool step() = 0;

    CImageEntity* sourceEntity() const { return entityNamedBy(kSourceNameRow.name); }
    CImageEntity* targetEntity() const { return entityNamedBy(kTargetNameRow.name); }

    void reportProgress(int channel, const QString& text = {}) const
    {
        log().logMessage(text, ELogMessageLevel::Routine, channel);
    }
};

} // namespace IPE
