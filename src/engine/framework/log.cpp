#include "engine/framework/log.h"

#include <QTime>

#include <cstdio>

namespace IPE {

CLog::CLog(const QString& name, bool debugOutput, bool suppressFile)
    : m_name(name), m_file(name), m_debugOutput(debugOutput)
{
    if (!suppressFile)
        m_file.open(QIODevice::WriteOnly);
}

void CLog::logMessage(const QString& text, ELogMessageLevel level, int channel)
{
    constexpr int kThreshold = 4;
    if (int(level) + int(m_detail) < kThreshold)
        return;

    for (ILogListener* listener : std::as_const(m_listeners))
        listener->messageLogged(text, level, channel, m_name);
    if (!m_outputEnabled)
        return;

    if (m_debugOutput || channel == channel::kOrdinary) {
        std::puts(qPrintable(text));
        std::fflush(stdout);
    }
    if (m_file.isOpen()) {
        const QString stamp = m_timeStamp ? QTime::currentTime().toString("HH:mm:ss: ") : QString();
        m_file.write((stamp + text + "\r\n").toUtf8());
        m_file.flush();
    }
}

} // namespace IPE
