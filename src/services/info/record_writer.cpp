#include "services/info/record_writer.h"

void CJsonWriter::AddMemString(const QString& name, const QString& value)
{
    m_members.append({name, false, {'"' + value + '"'}});
}

void CJsonWriter::AddMemVector(const QString& name)
{
    m_members.append({name, true, {}});
}

void CJsonWriter::AddElemString(const QString& text)
{
    const auto list =
        std::find_if(m_members.rbegin(), m_members.rend(), [](const Member& member) { return member.isList; });
    if (list != m_members.rend())
        list->values.append("\r\n\t\t\"" + text + '"');
}

QByteArray CJsonWriter::print() const
{
    QStringList members;
    for (const Member& member : m_members) {
        const QString values = member.values.join(',');
        members.append("\r\n\t\"" + member.name + "\":" + (member.isList ? "\r\n\t[" + values + "\r\n\t]" : values));
    }
    return ("\r\n{" + members.join(',') + "\r\n};").toUtf8();
}
