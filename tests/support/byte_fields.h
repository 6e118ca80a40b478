/*
 * Turns numbers into the raw bytes of a file header, with the low byte first or the high byte
 * first, and strings loose byte values together. Each result is a separate array, so a header is
 * built by joining them.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// The fields of binary headers, for tests that build picture files byte by byte.
namespace fixtures {

inline QByteArray little16(int value)
{
    QByteArray bytes(2, '\0');
    // The cast keeps the low 16 bits, so 65537 gives 01 00.
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}

inline QByteArray little32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(quint32(value), bytes.data());
    return bytes;
}

inline QByteArray big16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}

inline QByteArray big32(qint64 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(value), bytes.data());
    return bytes;
}

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes += char(value);
    return bytes;
}

} // namespace fixtures
