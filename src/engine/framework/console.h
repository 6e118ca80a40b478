#pragma once

#include "engine/framework/element.h"

#include <QHash>
#include <QMap>
#include <QVariant>

#include <optional>
#include <span>

namespace IPE {

class CLog;

/// One "-name value words" of a command line.
struct SCommandParam {
    QString name;
    QString value;

    bool operator==(const SCommandParam&) const = default;
};

/// A receiver of console commands.
class ICmdTarget
{
public:
    virtual ~ICmdTarget() = default;

    /// Answers an invalid value for "no result". Clearing `proceed` keeps the command from later receivers.
    virtual QVariant onCommand(const QString& name, std::span<const SCommandParam> params, bool& proceed,
                               const QVariant& value) = 0;
};

/// Describes a parameter to a host; the console does not interpret it.
struct SCommandParamDesc {
    QString name;
    int kind = 0;
    int flags = 0;
};

struct SCommandDesc {
    QList<SCommandParamDesc> params;
    ICmdTarget* target = nullptr;
};

/// Splits a line at delimiter characters. A token that opens with a double quote runs to the next one.
/// A zero character ends the line, as it ends the buffer the line is split in.
class CTokenizer
{
public:
    CTokenizer(const QString& line, const QString& delimiters)
        : m_line(line.left(line.indexOf(QChar(u'\0')))), m_delimiters(delimiters)
    {
    }

    std::optional<QString> GetNextToken();

private:
    QString m_line;
    QString m_delimiters;
    qsizetype m_position = 0;
};

/// The command interpreter of one engine instance. It runs post scripts and lines from standard input.
class CConsole : public ICmdTarget, public CIPEElement
{
public:
    explicit CConsole(CLog& log);
    ~CConsole() override;

    bool registerCommand(const QString& name, const SCommandDesc& registration);
    bool unregisterCommand(const QString& name, ICmdTarget* target);

    /// Runs `line` on `target`, or on all receivers of the command, and collects their valid answers.
    QHash<ICmdTarget*, QVariant> exec(const QString& line, ICmdTarget* target = nullptr, const QVariant& value = {});

    /// Completion: the registered names that begin with `prefix`, ascending.
    QStringList intelligentCommand(const QString& prefix) const;

    QVariant onCommand(const QString& name, std::span<const SCommandParam>, bool&, const QVariant&) override;

private:
    bool isKnown(const QString& name);

    CLog& m_log;
    QMap<QString, QList<SCommandDesc>> m_commands;
    int m_execDepth = 0;
};

} // namespace IPE
