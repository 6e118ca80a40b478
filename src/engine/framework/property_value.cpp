#include "engine/framework/property_value.h"

#include "engine/framework/element.h"

#include <QStringList>

#include <type_traits>

namespace IPE {
namespace {

template <typename Vector, int Size>
QString componentsText(const Vector& vector)
{
    QStringList pieces;
    for (int i = 0; i < Size; ++i)
        pieces << QString::number(vector[i]);
    return pieces.join(',');
}

struct TextWriter {
    template <typename T>
    QString operator()(const T& value) const
    {
        if constexpr (std::is_arithmetic_v<T>)
            return QString::number(value);
        else
            return {};
    }
    QString operator()(const QString& text) const { return text; }
    QString operator()(const QVector2D& vector) const { return componentsText<QVector2D, 2>(vector); }
    QString operator()(const QVector3D& vector) const { return componentsText<QVector3D, 3>(vector); }
    QString operator()(const QVector4D& vector) const { return componentsText<QVector4D, 4>(vector); }
    QString operator()(const QPointF& point) const
    {
        return QString::number(point.x()) + ',' + QString::number(point.y());
    }
};

} // namespace

const std::type_info& CAny::getType() const
{
    if (std::holds_alternative<std::monostate>(m_value))
        return typeid(void);
    return std::visit([](const auto& value) -> const std::type_info& { return typeid(value); }, m_value);
}

void reportBadCast(const std::type_info& held, const std::type_info& wanted)
{
    qCritical("IPE::any_cast:Bad cast from type '%s' to '%s'", held.name(), wanted.name());
    failAssertion("IPE::any_cast", "0");
}

SPropertyValue SPropertyValue::createFromString(EPropertyType type, const QString& text)
{
    // QString's conversions never use the user's locale.
    const auto component = [&text](int index) {
        bool valid = false;
        const float value = text.section(',', index, index).toFloat(&valid);
        return valid ? value : 0.0f;
    };

    switch (type) {
    case EPropertyType::Short: return {text.toShort()};
    case EPropertyType::UnsignedShort: return {text.toUShort()};
    case EPropertyType::Int: return {text.toInt()};
    case EPropertyType::UnsignedInt: return {text.toUInt()};
    case EPropertyType::Long: return {text.toLong()};
    case EPropertyType::UnsignedLong: return {text.toULong()};
    case EPropertyType::Real: return {text.contains(',') ? 0.0f : component(0)};
    case EPropertyType::String: return {text};
    case EPropertyType::Vector2D: return {QVector2D(component(0), component(1))};
    case EPropertyType::Vector3D: return {QVector3D(component(0), component(1), component(2))};
    case EPropertyType::Vector4D: return {QVector4D(component(0), component(1), component(2), component(3))};
    case EPropertyType::Colour: return {QColor()};
    case EPropertyType::Bool: return {text.toInt() != 0};
    case EPropertyType::Quaternion: return {QQuaternion()};
    case EPropertyType::Matrix3x3: return {Matrix3x3()};
    case EPropertyType::Matrix4x4: return {QMatrix4x4()};
    case EPropertyType::Point: return {QPointF(component(0), component(1))};
    }
    return {type, CAny()};
}

QString SPropertyValue::toString() const
{
    return std::visit(TextWriter(), value.storage());
}

} // namespace IPE
