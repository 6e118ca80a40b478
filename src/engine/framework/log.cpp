/*
 * Filters messages by level, then passes those left to the listeners, to standard output and, one
 * line at a time, to a file whose path is fixed at construction and stays empty when there is
 * none.
 */
#include "engine/framework/log.h"

#include "platform/atomic_write.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cstdio>

namespace IPE {

CLog::CLog(const QString& name, bool debugOutput, bool suppressFile) : m_name(name), m_debugOutput(debugOutput)
{
    // The file starts empty; each line is then added to it on its own, so that a failing disk cuts none.
    if (QFile file(name); !suppressFile && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_file = QFileInfo(file).absoluteFilePath();
}

void CLog::logMessage(const QString& text, ELogMessageLevel level, int channel)
{
    constexpr int kThreshold = 4;
    // At Normal (2) a Warning gives 2 + 2 = 4 and passes, while a Routine line gives 1 + 2 = 3 and
    // is dropped before even the listeners see it.
    if (int(level) + int(m_detail) < kThreshold)
        return;

    announce(text, level, channel);
    if (!m_outputEnabled || m_file.isEmpty())
        return;
    const QString stamp = m_timeStamp ? QTime::currentTime().toString("HH:mm:ss: ") : QString();
    // The warning goes through announce(), because logMessage() would try the same file again and
    // could recurse for as long as it fails.
    if (QString reason; !platform::appendToFile(m_file, (stamp + text + "\r\n").toUtf8(), &reason))
        announce(QString("The log could not write its file %1: %2").arg(m_file, reason), ELogMessageLevel::Warning,
                 channel::kOrdinary);
}

void CLog::announce(const QString& text, ELogMessageLevel level, int channel) const
{
    for (ILogListener* listener : std::as_const(m_listeners))
        listener->messageLogged(text, level, channel, m_name);
    if (m_outputEnabled && (m_debugOutput || channel == channel::kOrdinary)) {
        std::puts(qPrintable(text));
        std::fflush(stdout);
    }
}

} // namespace IPE
