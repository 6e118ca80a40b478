/*
 * Maps command names to lists of receivers and runs text lines against that table. exec() cuts a
 * line with CTokenizer, lets readParams() group the words after the command into parameters, then
 * calls the receivers of that name in the order they registered. The console registers itself for
 * its built-in commands, so they take the same path as the others. Receivers are held as plain
 * pointers, so each must stay alive while it is registered.
 */
#include "engine/framework/console.h"

#include "engine/framework/log.h"

namespace IPE {
namespace {

constexpr const char* kBuiltInCommands[] = {"help", "loglevel"};

// Groups words under the parameter before them: "-size 10 -5 -name a b" gives size = "10 -5" and
// name = "a b". Words ahead of the first parameter are dropped.
std::vector<SCommandParam> readParams(CTokenizer& tokens)
{
    std::vector<SCommandParam> params;
    // An empty quoted token still counts as a token; the loop ends at nullopt.
    while (const std::optional<QString> token = tokens.GetNextToken()) {
        // "-5" is a value, unless there is no parameter yet for it to belong to.
        const bool isNumber = token->size() > 1 && token->at(1) >= '0' && token->at(1) <= '9';
        if (token->startsWith('-') && (params.empty() || !isNumber))
            params.push_back({token->mid(1), {}});
        else if (!params.empty())
            params.back().value += params.back().value.isEmpty() ? *token : ' ' + *token;
    }
    return params;
}

} // namespace

std::optional<QString> CTokenizer::GetNextToken()
{
    while (m_position < m_line.size() && m_delimiters.contains(m_line[m_position]))
        ++m_position;
    // The position can be one past the size, because the step after a token also skips the
    // delimiter that may not be there.
    if (m_position >= m_line.size())
        return std::nullopt;

    // A quote counts only at the start of a token, so a"b stays one plain word. An unclosed quote
    // runs to the end of the line.
    const bool quoted = m_line[m_position] == '"';
    const qsizetype start = m_position + (quoted ? 1 : 0);
    const QString stops = quoted ? QString('"') : m_delimiters;
    qsizetype end = start;
    while (end < m_line.size() && !stops.contains(m_line[end]))
        ++end;
    m_position = end + 1;
    return m_line.mid(start, end - start);
}

CConsole::CConsole(CLog& log) : m_log(log)
{
    for (const char* name : kBuiltInCommands)
        registerCommand(name, {.params = {}, .target = this});
}

CConsole::~CConsole()
{
    // The console's own entries go first, so whatever is left in the table was left behind by
    // other receivers.
    for (const char* name : kBuiltInCommands)
        unregisterCommand(name, this);
    if (!m_commands.isEmpty())
        m_log.logMessage("Not Unregisted command(s):");
    for (const QString& name : m_commands.keys())
        m_log.logMessage(name);
}

// Several targets may share one name: a second one is logged yet accepted. The same target twice
// is refused.
bool CConsole::registerCommand(const QString& name, const SCommandDesc& registration)
{
    if (!registration.target) {
        m_log.logMessage("Null command target!");
        return false;
    }
    // Indexing creates the list for a new name. An empty list holds no duplicate, so the append
    // below is reached and no name is left without a receiver.
    QList<SCommandDesc>& registrations = m_commands[name];
    if (!registrations.isEmpty())
        m_log.logMessage(QString("Command '%1' does already exist!").arg(name));
    if (std::ranges::count(registrations, registration.target, &SCommandDesc::target) > 0) {
        m_log.logMessage(QString("Command '%1' with same target does already exist!").arg(name),
                         ELogMessageLevel::Error);
        return false;
    }
    registrations.append(registration);
    return true;
}

bool CConsole::unregisterCommand(const QString& name, ICmdTarget* target)
{
    if (!target) {
        m_log.logMessage("Null command target!");
        return false;
    }
    // Checked before indexing, which would otherwise add an empty entry for an unknown name.
    if (!isKnown(name))
        return false;
    if (m_commands[name].removeIf([target](const SCommandDesc& entry) { return entry.target == target; }) == 0) {
        m_log.logMessage(QString("Command '%1' has no such target!").arg(name), ELogMessageLevel::Error);
        return false;
    }
    // A name goes with its last receiver, so that isKnown(), "help" and completion stop finding
    // it.
    if (m_commands[name].isEmpty())
        m_commands.remove(name);
    return true;
}

// A blank line gives an empty result silently, an unknown command gives one with a log entry.
QHash<ICmdTarget*, QVariant> CConsole::exec(const QString& line, ICmdTarget* target, const QVariant& value)
{
    CTokenizer tokens(line, " \t\n\r");
    const std::optional<QString> name = tokens.GetNextToken();
    if (!name || !isKnown(*name))
        return {};
    const std::vector<SCommandParam> params = readParams(tokens);

    // The depth shows nesting: a command run from inside a receiver logs 1 where the outer one
    // logged 0.
    m_log.logMessage(QString("Executing(%1) '%2'...").arg(m_execDepth).arg(line));
    ++m_execDepth;
    QHash<ICmdTarget*, QVariant> results;
    bool proceed = true;
    // A copy, because a receiver may register or unregister commands.
    for (const SCommandDesc& registration : m_commands.value(*name)) {
        if (target && registration.target != target)
            continue;
        // The answer is stored before `proceed` is tested, so a receiver that stops the command
        // still has its answer returned. A false is a valid answer and is kept.
        if (const QVariant result = registration.target->onCommand(*name, params, proceed, value); result.isValid())
            results.insert(registration.target, result);
        if (!proceed)
            break;
    }
    --m_execDepth;
    return results;
}

QStringList CConsole::intelligentCommand(const QString& prefix) const
{
    QStringList names = m_commands.keys();
    names.removeIf([&prefix](const QString& name) { return !name.startsWith(prefix); });
    return names;
}

/// What "loglevel" answers, word for word, so that whoever reads the log sees that the level stays as it was.
constexpr const char* kLogLevelReply = " loglevel has not implemented!";

QVariant CConsole::onCommand(const QString& name, std::span<const SCommandParam>, bool&, const QVariant&)
{
    if (name == "help") {
        QString text = "\r\n====== Command List =======\r\n\r\n";
        for (const QString& command : m_commands.keys())
            text += QString("  %1\r\n").arg(command);
        // The "exit" line is fixed text and does not come from the table.
        m_log.logMessage(text + "  exit\r\n\r\n===========================\r\n");
    } else if (name == "loglevel") {
        // The whole of this command: the log's detail is the program's to set at start, so the console changes
        // nothing, gives its fixed reply, leading space included, and answers false as nothing was done.
        m_log.logMessage(kLogLevelReply);
        return false;
    }
    return true;
}

bool CConsole::isKnown(const QString& name)
{
    if (m_commands.contains(name))
        return true;
    m_log.logMessage(QString("Command '%1' not found!").arg(name));
    return false;
}

} // namespace IPE
