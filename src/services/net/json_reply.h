#pragma once

#include <QJsonDocument>
#include <QJsonObject>

namespace services {

/// The object that a reply holds; an empty one for anything else.
inline QJsonObject objectOf(const QByteArray& reply)
{
    return QJsonDocument::fromJson(reply).object();
}

/// A string as it is, or a number in decimal; ids of 17 digits keep them all.
inline QString textOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return value.toString();
    const qint64 whole = value.toInteger();
    return double(whole) == value.toDouble() ? QString::number(whole) : value.toVariant().toString();
}

} // namespace services
