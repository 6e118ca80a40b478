#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace imaging::detail {

/// The bytes of a file, every read checked against the end: outside it, numbers are 0 and texts are missing.
class CheckedBytes
{
public:
    explicit CheckedBytes(const QByteArray& file)
        : m_data(reinterpret_cast<const uchar*>(file.constData())), m_size(file.size())
    {
    }

    /// The part of `file` of `length` bytes from `at`, which must lie within it.
    CheckedBytes(const CheckedBytes& file, qint64 at, qint64 length) : m_data(file.m_data + at), m_size(length) {}

    qint64 size() const { return m_size; }
    const uchar* data() const { return m_data; }
    bool has(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at <= m_size && length <= m_size - at; }
    uchar at(qint64 at) const { return has(at, 1) ? m_data[at] : 0; }
    bool startsWith(qint64 at, const char* text) const
    {
        const auto length = qint64(std::strlen(text));
        return has(at, length) && std::memcmp(m_data + at, text, std::size_t(length)) == 0;
    }

    quint32 big(qint64 at, int width) const
    {
        quint32 value = 0;
        for (int index = 0; index < width && has(at, width); ++index)
            value = value << 8 | m_data[at + index];
        return value;
    }
    quint32 little(qint64 at, int width) const
    {
        quint32 value = 0;
        for (int index = width - 1; index >= 0 && has(at, width); --index)
            value = value << 8 | m_data[at + index];
        return value;
    }

    /// The length of the text ending in a zero byte at `at`, which may be no longer than `longest`; -1 without one.
    qint64 textLength(qint64 at, qint64 longest) const
    {
        if (!has(at, 1))
            return -1;
        const auto* end = static_cast<const uchar*>(std::memchr(m_data + at, 0, std::min(longest + 1, m_size - at)));
        return end ? end - (m_data + at) : -1;
    }

private:
    const uchar* m_data;
    qint64 m_size;
};

} // namespace imaging::detail
