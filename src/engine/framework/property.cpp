#include "engine/framework/property.h"

namespace IPE {

const QString& CPropertyDef::getTypeName(EPropertyType type)
{
    static const QString names[] = {"short",         "unsigned short", "int",    "unsigned int", "long",
                                    "unsigned long", "Real",           "String", "QVector2D",    "QVector3D",
                                    "QVector4D",     "QColor",         "bool",   "QQuaternion",  "QMatrix3x3",
                                    "QMatrix4x4",    "QPointF"};
    static const QString unknown = "unknown";
    return std::size_t(type) < std::size(names) ? names[int(type)] : unknown;
}

std::optional<EPropertyType> propertyTypeNamed(const QString& text)
{
    constexpr int kTypeCount = int(EPropertyType::Point) + 1;
    bool isNumber = false;
    if (const int number = text.trimmed().toInt(&isNumber); isNumber)
        return number >= 0 && number < kTypeCount ? std::optional(EPropertyType(number)) : std::nullopt;
    for (int type = 0; type < kTypeCount; ++type) {
        if (CPropertyDef::getTypeName(EPropertyType(type)) == text)
            return EPropertyType(type);
    }
    return std::nullopt;
}

const PropertyOptions& IPropertyBase::options() const
{
    const PropertyOptions* options = m_definition->m_pOptions.get();
    IPE_ASSERT(options != 0);
    return *options;
}

const CAny& IPropertyBase::optionValue(const QString& name) const
{
    const auto option = std::ranges::find(options(), name, &SPropertyOption::name);
    IPE_ASSERT(option != options().end() && "Could not find the option in the options vector");
    return option->value;
}

std::unique_ptr<IPropertyBase> makeProperty(const CPropertyDef* definition, const CAny& initial,
                                            const std::function<bool()>& setter)
{
    return std::visit(
        [&]<typename T>(const T& value) -> std::unique_ptr<IPropertyBase> {
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if (setter)
                return std::make_unique<TProperty<T>>(definition, value, [setter](const T&) { return setter(); });
            else
                return std::make_unique<TProperty<T>>(definition, value);
        },
        initial.storage());
}

} // namespace IPE
