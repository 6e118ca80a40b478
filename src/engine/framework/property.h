#pragma once

#include "engine/framework/element.h"
#include "engine/framework/signal.h"

#include <array>
#include <optional>

namespace IPE {

/// One named value of an enumerated property.
struct SPropertyOption {
    QString name;
    CAny value;
};

using PropertyOptions = std::vector<SPropertyOption>;

/// Names and describes a property. Copies share one option list.
struct CPropertyDef {
    static const QString& getTypeName(EPropertyType type);

    void setFieldName(int index, const QString& name)
    {
        IPE_ASSERT((index > -1) && (index < 4));
        m_sFieldNames[std::size_t(index)] = name;
    }
    void setFieldNames(const QString& x, const QString& y, const QString& z, const QString& w)
    {
        m_sFieldNames = {x, y, z, w};
    }

    QString m_sName;
    QString m_sDisplayName;
    QString m_sDescription;
    EPropertyType m_eType = EPropertyType::Int;
    bool m_bVisible = true;
    bool m_bEditable = true;
    bool m_bTracked = true; ///< changes reach the listeners of the property's set
    std::shared_ptr<PropertyOptions> m_pOptions = {};
    std::array<QString, 4> m_sFieldNames = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                                            QStringLiteral("W")};
};

/// The type of that number or name, as `CPropertyDef::getTypeName` gives it.
std::optional<EPropertyType> propertyTypeNamed(const QString& text);

/// A property of any type. Values passed as CAny must be of exactly that type.
class IPropertyBase
{
public:
    explicit IPropertyBase(const CPropertyDef* definition) : m_definition(definition) {}
    virtual ~IPropertyBase() = default;

    EPropertyType getType() const { return m_definition->m_eType; }
    const CPropertyDef* getDefinition() const { return m_definition; }
    const QString& getName() const { return m_definition->m_sName; }

    virtual CAny getValue() const = 0;
    virtual CAny getOldValue() const = 0;
    virtual void setValue(const CAny& value) = 0;
    /// Stores the value without setter or signal.
    virtual void initValue(const CAny& value) = 0;
    /// Stores and announces the value, equal or not, without the setter.
    virtual void initAndSignalValue(const CAny& value) = 0;

    /// The name of the first option that equals the current value, or nothing.
    virtual QString getOptionName() const = 0;
    virtual void setByOptionValue(const QString& name) = 0;

    /// Takes the value of `target` and follows it until given a value of its own. Null ends the link.
    virtual void connectTo(IPropertyBase* target) = 0;

    CSignal m_ChangeSignal;

protected:
    const PropertyOptions& options() const;
    const CAny& optionValue(const QString& name) const;

    CSignalScopedConnection m_TargetConnection;

private:
    const CPropertyDef* m_definition;
};

/// Sees a new value, which the property already holds, and accepts or refuses it.
template <typename T>
using TPropertySetterFunction = std::function<bool(const T& value)>;

template <typename T>
class TProperty : public IPropertyBase
{
public:
    TProperty(const CPropertyDef* definition, const T& initial, TPropertySetterFunction<T> setter = {})
        : IPropertyBase(definition), m_value(initial), m_oldValue(initial), m_setter(std::move(setter))
    {
    }

    T get() const { return m_value; }
    T getOld() const { return m_oldValue; }

    /// Does nothing for the current value. A refusal by the setter restores it silently.
    void set(const T& value)
    {
        if (same(value, m_value))
            return;
        const T previous = m_oldValue = std::exchange(m_value, value);
        if (m_setter && !m_setter(value)) {
            m_value = previous;
            return;
        }
        m_TargetConnection.disconnect();
        m_ChangeSignal.invoke(this, m_value);
    }

    /// Stores the value without setter or signal.
    void init(const T& value) { m_value = value; }

    /// Stores and announces the value, equal or not, without the setter.
    void initAndSignal(const T& value)
    {
        m_oldValue = std::exchange(m_value, value);
        m_ChangeSignal.invoke(this, m_value);
    }

    CAny getValue() const override { return m_value; }
    CAny getOldValue() const override { return m_oldValue; }
    void setValue(const CAny& value) override { set(any_cast<T>(value)); }
    void initValue(const CAny& value) override { init(any_cast<T>(value)); }
    void initAndSignalValue(const CAny& value) override { initAndSignal(any_cast<T>(value)); }

    QString getOptionName() const override
    {
        for (const SPropertyOption& option : options()) {
            if (same(any_cast<T>(option.value), m_value))
                return option.name;
        }
        return {};
    }

    void setByOptionValue(const QString& name) override { setValue(optionValue(name)); }

    void connectTo(IPropertyBase* property) override
    {
        if (property)
            IPE_ASSERT(getType() == property->getType());
        m_TargetConnection.disconnect();
        if (!property)
            return;
        m_TargetConnection = property->m_ChangeSignal.connect(
            [this](const IPropertyBase*, const CAny& value) { slotTargetChange(any_cast<T>(value)); });
        initAndSignal(any_cast<T>(property->getValue()));
    }

private:
    static bool same(const T& first, const T& second)
    {
        if constexpr (std::is_same_v<T, QPointF>) {
            constexpr double kTolerance = 1e-12;
            return std::abs(first.x() - second.x()) <= kTolerance && std::abs(first.y() - second.y()) <= kTolerance;
        } else {
            return first == second;
        }
    }

    void slotTargetChange(const T& value)
    {
        if (!m_setter || m_setter(value))
            initAndSignal(value);
    }

    T m_value;
    T m_oldValue;
    TPropertySetterFunction<T> m_setter;
};

/// A property of the type that `initial` holds; null when it holds nothing.
std::unique_ptr<IPropertyBase> makeProperty(const CPropertyDef* definition, const CAny& initial,
                                            const std::function<bool()>& setter = {});

} // namespace IPE
