#pragma once

#include "engine/framework/property.h"

#include <QStringList>

#include <functional>
#include <list>

namespace IPE {

class CPropertySet;

class IPropertySetListener
{
public:
    virtual ~IPropertySetListener() = default;

    virtual void onPropertyRemoved(CPropertySet* set, IPropertyBase* property) = 0;
    virtual void onPropertyAdded(CPropertySet* set, IPropertyBase* property) = 0;
    virtual void onPropertyNameChanged(CPropertySet* set, const QString& oldName, IPropertyBase* property) = 0;
    virtual void onPropertyTypeChanged(CPropertySet* set, IPropertyBase* property) = 0;
    virtual void onPropertyChanged(CPropertySet* set, const IPropertyBase* property) = 0;
    virtual void onPropertySetRebuilt(CPropertySet* set) = 0;
};

/// Owns properties in their order of addition and tells listeners of changes.
class CPropertySet
{
public:
    CPropertySet() = default;
    virtual ~CPropertySet() = default;
    Q_DISABLE_COPY_MOVE(CPropertySet)

    /// Replaces a property of the same name.
    IPropertyBase* addProperty(std::unique_ptr<IPropertyBase> property);
    virtual void removeProperty(const QString& name);
    void removeProperty(const IPropertyBase* property) { removeProperty(QString(property->getName())); }

    /// The property of that name, which must exist.
    IPropertyBase* getProperty(const QString& name) const;
    bool hasProperty(const QString& name) const { return findProperty(name); }
    std::vector<IPropertyBase*> getPropertyVector() const;

    /// The property of that name, which must exist and be of type T.
    template <typename T>
    TProperty<T>& typedProperty(const QString& name) const
    {
        auto* property = dynamic_cast<TProperty<T>*>(getProperty(name));
        if (!property)
            qFatal("There is no property '%s' of type '%s'", qPrintable(name), typeid(T).name());
        return *property;
    }

    /// Sets the property of that name, which must exist and be of the expected type.
    template <typename T>
    void setPropertyImpl(const QString& name, const T& value, EPropertyType typeCheck)
    {
        const IPropertyBase* baseProp = getProperty(name);
        IPE_ASSERT(baseProp->getType() == typeCheck);
        typedProperty<T>(name).set(value);
    }

    PropertyValueMap getValueMap() const;

    /// Apply values without and with setters and signals. Unknown names are passed over; so are entries of the wrong
    /// type, for each of which a message is answered.
    QStringList initValueMap(const PropertyValueMap& values);
    QStringList setValueMap(const PropertyValueMap& values);

    void addListener(IPropertySetListener* listener);
    void removeListener(IPropertySetListener* listener) { m_listeners.removeOne(listener); }

protected:
    using Properties = std::vector<std::unique_ptr<IPropertyBase>>;

    Properties::iterator find(const QString& name);
    IPropertyBase* findProperty(const QString& name) const;
    void track(IPropertyBase& property);

    template <typename Notice, typename... Arguments>
    void notify(Notice notice, const Arguments&... arguments)
    {
        for (IPropertySetListener* listener : QList(m_listeners))
            (listener->*notice)(this, arguments...);
    }

    Properties m_properties;

private:
    QStringList apply(const PropertyValueMap& values, void (IPropertyBase::*assign)(const CAny&),
                      const std::function<QString(const QString&, EPropertyType, EPropertyType)>& mismatch);

    QList<IPropertySetListener*> m_listeners;
};

/// User-defined properties, together with their definitions.
class CCustomPropertySet : public CPropertySet
{
public:
    /// Answer the new definition, or null when the name is taken or the type cannot be a custom property's.
    CPropertyDef* addProperty(const QString& name, EPropertyType type);
    CPropertyDef* addProperty(const QString& name, const SPropertyValue& value);

    using CPropertySet::removeProperty;
    void removeProperty(const QString& name) override;

    /// Keeps the value. A name that is taken is refused.
    void changePropertyName(QString oldName, const QString& newName);
    /// Starts again from the new type's default.
    void changePropertyType(QString name, EPropertyType type);

    /// Copies those properties of `source` whose names this set lacks.
    void addFromSet(const CCustomPropertySet& source);
    /// Becomes a copy of `source`.
    void initFromSet(const CCustomPropertySet& source);
    /// Copies this set's values and option lists into `target`.
    void cloneSet(CCustomPropertySet& target) const;

private:
    CPropertyDef& definitionOf(const QString& name);
    CPropertyDef* addCopyOf(const IPropertyBase& property);

    std::list<CPropertyDef> m_definitions;
};

} // namespace IPE
