#pragma once

#include <QStringList>

/// Writes the usage record: one object of texts and lists of texts. It looks like JSON but is not: nothing is escaped
/// and it ends with "};", which is what the statistics service reads.
class CJsonWriter
{
public:
    void AddMemString(const QString& name, const QString& value);
    void AddMemVector(const QString& name);

    /// Appends to the list that was added last, if there is one.
    void AddElemString(const QString& text);

    QByteArray print() const;

private:
    struct Member {
        QString name;
        bool isList;
        QStringList values;
    };

    QList<Member> m_members;
};
