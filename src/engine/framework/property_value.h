#pragma once

#include <QColor>
#include <QMap>
#include <QMatrix4x4>
#include <QPointF>
#include <QQuaternion>
#include <QString>
#include <QVector2D>

#include <typeinfo>
#include <variant>

namespace IPE {

/// The numbers are stored in pipeline files.
enum class EPropertyType : int {
    Short = 0,
    UnsignedShort,
    Int,
    UnsignedInt,
    Long,
    UnsignedLong,
    Real,
    String,
    Vector2D,
    Vector3D,
    Vector4D,
    Colour,
    Bool,
    Quaternion,
    Matrix3x3,
    Matrix4x4,
    Point,
};

using Matrix3x3 = QGenericMatrix<3, 3, double>;

template <typename T, typename Variant>
inline constexpr bool kIsAlternative = false;

template <typename T, typename... Alternatives>
inline constexpr bool kIsAlternative<T, std::variant<Alternatives...>> = (std::is_same_v<T, Alternatives> || ...);

/// Holds one value of any property type, or nothing. Nothing is ever converted: an int is not a long.
class CAny
{
public:
    /// In the order of EPropertyType.
    using Storage =
        std::variant<short, unsigned short, int, unsigned, long, unsigned long, float, QString, QVector2D, QVector3D,
                     QVector4D, QColor, bool, QQuaternion, Matrix3x3, QMatrix4x4, QPointF, std::monostate>;

    CAny() : m_value(std::monostate()) {}

    template <typename T, typename = std::enable_if_t<kIsAlternative<T, Storage>>>
    CAny(T value) : m_value(std::in_place_type<T>, std::move(value))
    {
    }

    CAny(const char* text) : m_value(QString(text)) {}

    /// The type of void when empty.
    const std::type_info& getType() const;
    EPropertyType propertyType() const { return EPropertyType(m_value.index()); }
    const Storage& storage() const { return m_value; }

    template <typename T>
    friend T* any_cast(CAny* any);

private:
    Storage m_value;
};

[[noreturn]] void reportBadCast(const std::type_info& held, const std::type_info& wanted);

/// The held value when it is exactly a T, else null.
template <typename T>
T* any_cast(CAny* any)
{
    return any ? std::get_if<T>(&any->m_value) : nullptr;
}

/// The held value, which must be exactly a T.
template <typename T>
T any_cast(const CAny& any)
{
    if (const T* value = std::get_if<T>(&any.storage()))
        return *value;
    reportBadCast(any.getType(), typeid(T));
}

/// A value with its type number. A number outside the known ones goes with an empty value.
struct SPropertyValue {
    SPropertyValue() : SPropertyValue(CAny()) {}
    SPropertyValue(const CAny& any) : eType(any.propertyType()), value(any) {}
    SPropertyValue(EPropertyType type, const CAny& any) : eType(type), value(any) {}

    /// Reads the text form of pipeline files. What is no number, or is missing, reads as 0. Colours, quaternions and
    /// matrices have no text form and read as invalid or as the identity.
    static SPropertyValue createFromString(EPropertyType type, const QString& text);

    /// The text form of pipeline files.
    QString toString() const;

    EPropertyType eType;
    CAny value;
};

using PropertyValueMap = QMap<QString, SPropertyValue>;

inline const SPropertyValue EMPTY_PROPERTY_VALUE{QString()};

/// Properties whose names begin with this are not saved.
inline constexpr char FLAG_PROPERTY_PREFIX[] = "__flag_";

} // namespace IPE
