#include "engine/framework/property_set.h"

namespace IPE {
namespace {

/// Empty for a type that no custom property can have.
CAny customDefault(EPropertyType type)
{
    using enum EPropertyType;
    if (type == Colour)
        return QColor(0, 0, 0);
    constexpr EPropertyType kAllowed[] = {Int, Real, String, Vector2D, Vector3D, Vector4D, Bool, Quaternion, Point};
    return std::ranges::count(kAllowed, type) > 0 ? SPropertyValue::createFromString(type, {}).value : CAny();
}

CPropertyDef customDefinition(const QString& name, EPropertyType type)
{
    return {.m_sName = name, .m_sDisplayName = name, .m_sDescription = name, .m_eType = type};
}

std::shared_ptr<PropertyOptions> copyOfOptions(const CPropertyDef& definition)
{
    return definition.m_pOptions ? std::make_shared<PropertyOptions>(*definition.m_pOptions) : nullptr;
}

} // namespace

IPropertyBase* CPropertySet::addProperty(std::unique_ptr<IPropertyBase> property)
{
    if (const auto displaced = find(property->getName()); displaced != m_properties.end())
        m_properties.erase(displaced);
    IPropertyBase* added = m_properties.emplace_back(std::move(property)).get();
    track(*added);
    notify(&IPropertySetListener::onPropertyAdded, added);
    return added;
}

void CPropertySet::removeProperty(const QString& name)
{
    const auto position = find(name);
    if (position == m_properties.end())
        return;
    const std::unique_ptr<IPropertyBase> removed = std::move(*position);
    m_properties.erase(position);
    notify(&IPropertySetListener::onPropertyRemoved, removed.get());
}

IPropertyBase* CPropertySet::getProperty(const QString& name) const
{
    IPropertyBase* property = findProperty(name);
    if (!property)
        failAssertion(Q_FUNC_INFO, "i != m_PropertyMap.end()");
    return property;
}

IPropertyBase* CPropertySet::findProperty(const QString& name) const
{
    const auto position = std::ranges::find(m_properties, name, &IPropertyBase::getName);
    return position == m_properties.end() ? nullptr : position->get();
}

std::vector<IPropertyBase*> CPropertySet::getPropertyVector() const
{
    std::vector<IPropertyBase*> properties;
    for (const auto& property : m_properties)
        properties.push_back(property.get());
    return properties;
}

PropertyValueMap CPropertySet::getValueMap() const
{
    PropertyValueMap values;
    for (const auto& property : m_properties)
        values.insert(property->getName(), property->getValue());
    return values;
}

void CPropertySet::addListener(IPropertySetListener* listener)
{
    if (!m_listeners.contains(listener))
        m_listeners.append(listener);
}

CPropertySet::Properties::iterator CPropertySet::find(const QString& name)
{
    return std::ranges::find(m_properties, name, &IPropertyBase::getName);
}

void CPropertySet::track(IPropertyBase& property)
{
    // The set owns the property, so the connection cannot outlive it.
    if (property.getDefinition()->m_bTracked) {
        property.m_ChangeSignal.connect([this](const IPropertyBase* changed, const CAny&) {
            notify(&IPropertySetListener::onPropertyChanged, changed);
        });
    }
}

QStringList CPropertySet::initValueMap(const PropertyValueMap& values)
{
    return apply(values, &IPropertyBase::initValue, [](const QString& name, EPropertyType, EPropertyType) {
        return QString("PropertySet::initValueMap: Property %1 mismatched type; failed condition "
                       "(j.value()->getType() == i.value().eType)")
            .arg(name);
    });
}

QStringList CPropertySet::setValueMap(const PropertyValueMap& values)
{
    return apply(values, &IPropertyBase::setValue, [](const QString& name, EPropertyType given, EPropertyType own) {
        return QString("PropertySet::setValueMap: Property %1 mismatched type; incoming type: '%2', "
                       "property type: '%3'")
            .arg(name, CPropertyDef::getTypeName(given), CPropertyDef::getTypeName(own));
    });
}

QStringList CPropertySet::apply(const PropertyValueMap& values, void (IPropertyBase::*assign)(const CAny&),
                                const std::function<QString(const QString&, EPropertyType, EPropertyType)>& mismatch)
{
    QStringList mismatches;
    for (const auto& [name, entry] : values.asKeyValueRange()) {
        IPropertyBase* property = findProperty(name);
        if (!property)
            continue;
        if (entry.eType == property->getType())
            (property->*assign)(entry.value);
        else
            mismatches << mismatch(name, entry.eType, property->getType());
    }
    return mismatches;
}

CPropertyDef* CCustomPropertySet::addProperty(const QString& name, EPropertyType type)
{
    return addProperty(name, SPropertyValue(type, customDefault(type)));
}

CPropertyDef* CCustomPropertySet::addProperty(const QString& name, const SPropertyValue& value)
{
    if (hasProperty(name) || customDefault(value.eType).getType() == typeid(void))
        return nullptr;
    CPropertyDef* definition = &m_definitions.emplace_back(customDefinition(name, value.eType));
    CPropertySet::addProperty(makeProperty(definition, value.value));
    return definition;
}

void CCustomPropertySet::removeProperty(const QString& name)
{
    definitionOf(name);
    CPropertySet::removeProperty(name);
    m_definitions.remove_if([&name](const CPropertyDef& definition) { return definition.m_sName == name; });
}

void CCustomPropertySet::changePropertyName(QString oldName, const QString& newName)
{
    getProperty(oldName);
    CPropertyDef& definition = definitionOf(oldName);
    if (hasProperty(newName))
        return;
    definition.m_sName = definition.m_sDisplayName = definition.m_sDescription = newName;
    notify(&IPropertySetListener::onPropertyNameChanged, oldName, getProperty(newName));
}

void CCustomPropertySet::changePropertyType(QString name, EPropertyType type)
{
    if (!hasProperty(name))
        failAssertion(Q_FUNC_INFO, "it != m_PropertyMap.end()");
    CPropertyDef& definition = definitionOf(name);
    std::unique_ptr<IPropertyBase> replacement = makeProperty(&definition, customDefault(type));
    if (!replacement)
        return;
    definition = customDefinition(name, type);
    IPropertyBase* property = (*find(name) = std::move(replacement)).get();
    track(*property);
    notify(&IPropertySetListener::onPropertyTypeChanged, property);
}

void CCustomPropertySet::addFromSet(const CCustomPropertySet& source)
{
    for (const auto& property : source.m_properties) {
        if (CPropertyDef* definition = addCopyOf(*property)) {
            *definition = *property->getDefinition();
            definition->m_pOptions = copyOfOptions(*definition);
        }
    }
    notify(&IPropertySetListener::onPropertySetRebuilt);
}

void CCustomPropertySet::initFromSet(const CCustomPropertySet& source)
{
    m_properties.clear();
    m_definitions.clear();
    addFromSet(source);
}

void CCustomPropertySet::cloneSet(CCustomPropertySet& target) const
{
    for (const auto& property : m_properties) {
        const CPropertyDef& own = *property->getDefinition();
        if (CPropertyDef* definition = target.addCopyOf(*property); definition && own.m_pOptions) {
            definition->m_pOptions = copyOfOptions(own);
            definition->m_sFieldNames = own.m_sFieldNames;
        }
    }
}

CPropertyDef& CCustomPropertySet::definitionOf(const QString& name)
{
    const auto definition = std::ranges::find(m_definitions, name, &CPropertyDef::m_sName);
    if (definition == m_definitions.end())
        failAssertion(Q_FUNC_INFO, "defi != m_Definitions.end()");
    return *definition;
}

CPropertyDef* CCustomPropertySet::addCopyOf(const IPropertyBase& property)
{
    CPropertyDef* definition = addProperty(property.getName(), property.getType());
    if (definition)
        getProperty(property.getName())->setValue(property.getValue());
    return definition;
}

} // namespace IPE
