#include "engine/framework/pipeline_xml.h"

#include <QDomElement>

namespace IPE::pipeline_xml {
namespace {

using Attributes = QList<std::pair<const char*, QString>>;

struct DirectoryKind {
    const char* type;
    const char* prefix;
};
constexpr DirectoryKind kDirectoryKinds[] = {{"FileSystem", "FS:"}, {"Zip", "ZP:"}};

QString startTag(int indent, const QString& name, const Attributes& attributes)
{
    QString tag = QString(indent, ' ') + '<' + name;
    for (const auto& [key, value] : attributes) {
        // A reader turns bare line breaks and tabs in an attribute into blanks.
        const QString escaped =
            value.toHtmlEscaped().replace('\n', "&#10;").replace('\r', "&#13;").replace('\t', "&#9;");
        tag += QString(" %1=\"%2\"").arg(key, escaped);
    }
    return tag + '>';
}

QString leaf(int indent, const QString& name, const Attributes& attributes)
{
    return startTag(indent, name, attributes) + "</" + name + ">\n";
}

QString branch(int indent, const QString& name, const Attributes& attributes, const QString& content)
{
    return startTag(indent, name, attributes) + '\n' + content + QString(indent, ' ') + "</" + name + ">\n";
}

QString typeNumber(EPropertyType type)
{
    return QString::number(int(type));
}

Attributes valueAttributes(const char* key, const QString& name, const SPropertyValue& value)
{
    return {{key, name}, {"type", typeNumber(value.eType)}, {"value", value.toString()}};
}

/// The names of a vector's components, when they are not the usual ones.
QString unusualFieldNames(const CPropertyDef& definition)
{
    const int count = int(definition.m_eType) - int(EPropertyType::Vector2D) + 2;
    const auto names = definition.m_sFieldNames.begin();
    if (count < 2 || count > 4 || std::equal(names, names + count, CPropertyDef().m_sFieldNames.begin()))
        return {};
    return QStringList(names, names + count).join(';');
}

void optionsReadDirectories(const QDomElement& element, SProjectOptions& options)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const auto* kind = std::ranges::find_if(
            kDirectoryKinds, [&](const DirectoryKind& known) { return child.attribute("type") == known.type; });
        if (kind == std::end(kDirectoryKinds))
            return;
        options.m_ResourceDirectories << kind->prefix + child.attribute("value").replace('\\', '/');
    }
}

void optionsReadObjectDirectories(const QDomElement& element, SProjectOptions& options)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        options.m_ObjectDirectories.insert(child.tagName(), child.attribute("value"));
}

void optionsReadLayers(const QDomElement& element, SProjectOptions& options)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (const int layer = child.attribute("id").toInt(); layer >= 0 && layer < SProjectOptions::kLayers) {
            options.m_sLayerNames[layer] = child.attribute("name");
            options.m_bLayerVisible[layer] = child.attribute("visible").toInt() != 0;
        }
    }
}

} // namespace

SPropertyValue readValue(const QDomElement& element)
{
    return SPropertyValue::createFromString(EPropertyType(element.attribute("type").toInt()),
                                            element.attribute("value"));
}

void loadProjectOptions(const QDomElement& project, SProjectOptions& options)
{
    for (QDomElement child = project.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == "ResourceDirectories")
            optionsReadDirectories(child, options);
        else if (tag == "ObjectDirectories")
            optionsReadObjectDirectories(child, options);
        else if (tag == "Layers")
            optionsReadLayers(child, options);
        else if (tag == "LayerCount")
            options.m_iLayerCount = child.attribute("value", "1").toInt();
        else if (tag == "Parameter" && !child.attribute("name").isEmpty())
            options.m_Parameters.insert(child.attribute("name"), readValue(child));
    }
}

QString writeProjectOptions(const SProjectOptions& options)
{
    QString resources;
    for (const QString& entry : options.m_ResourceDirectories) {
        const auto* kind = std::ranges::find_if(
            kDirectoryKinds, [&](const DirectoryKind& known) { return entry.startsWith(known.prefix); });
        resources +=
            leaf(6, "Directory",
                 {{"type", kind == std::end(kDirectoryKinds) ? "Unknown" : kind->type}, {"value", entry.mid(3)}});
    }

    QString objects;
    for (const auto& [typeName, folder] : options.m_ObjectDirectories.asKeyValueRange())
        objects += leaf(6, typeName, {{"value", folder}});

    QString layers;
    for (int layer = 0; layer < SProjectOptions::kLayers; ++layer) {
        layers += leaf(6, "Layer",
                       {{"id", QString::number(layer)},
                        {"name", options.m_sLayerNames[layer]},
                        {"visible", options.m_bLayerVisible[layer] ? "1" : "0"}});
    }

    QString content = branch(4, "ResourceDirectories", {}, resources) + branch(4, "ObjectDirectories", {}, objects) +
                      branch(4, "Layers", {}, layers) +
                      leaf(4, "LayerCount", {{"value", QString::number(options.m_iLayerCount)}});
    for (const auto& [name, value] : options.m_Parameters.asKeyValueRange())
        content += leaf(4, "Parameter", valueAttributes("name", name, value));
    return branch(2, "Project", {}, content);
}

QString getObjectSaveString(CBaseObject& object, int indent, bool withID, bool withParent)
{
    Attributes attributes{{"name", object.getName()}, {"typename", object.getTypeName()}};
    if (withID)
        attributes.prepend({"object_id", QString::number(object.getObjectID())});
    if (withParent && object.getParent() && !object.getParent()->getName().isEmpty())
        attributes.append({"parentnode", object.getParent()->getName()});

    PropertyValueMap values = object.getPropertyMap();
    for (const char* name : {"name", "typename", "object_id"})
        values.remove(name);
    QString content;
    for (const auto& [name, value] : values.asKeyValueRange())
        content += leaf(indent + 2, "Property", valueAttributes("id", name, value));
    content += getCustomPropertySaveString(object.getCustomProperties(), indent + 2);
    return branch(indent, "Object", attributes, content);
}

QString getCustomPropertySaveString(const CCustomPropertySet& set, int indent)
{
    QString content;
    for (const IPropertyBase* property : set.getPropertyVector()) {
        const CPropertyDef& definition = *property->getDefinition();
        Attributes attributes = valueAttributes("id", property->getName(), property->getValue());
        if (const QString fields = unusualFieldNames(definition); !fields.isEmpty())
            attributes.append({"fields", fields});
        if (definition.m_pOptions) {
            QString options;
            for (const SPropertyOption& option : *definition.m_pOptions)
                options += option.name + ';' + SPropertyValue(option.value).toString() + ';';
            attributes.append({"options", options});
        }
        content += leaf(indent + 2, "Property", attributes);
    }
    return branch(indent, "CustomProperties", {}, content);
}

QString getUserDataSaveString(const CCustomPropertySet& set, int indent)
{
    QString content;
    for (const IPropertyBase* property : set.getPropertyVector()) {
        content += leaf(indent + 2, "Property",
                        {{"type", typeNumber(property->getType())},
                         {"name", property->getName()},
                         {"data", SPropertyValue(property->getValue()).toString()}});
    }
    return content.isEmpty() ? content : branch(indent, "UserData", {}, content);
}

} // namespace IPE::pipeline_xml
