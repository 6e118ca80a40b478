#include "services/share/share_log.h"

#include "platform/paths.h"

#include <QDateTime>
#include <QDir>

CShareLog::CShareLog() : m_file(platform::settingsDir() + "/sharelog.txt")
{
    // The folder may not be there yet before the first run has written its settings.
    QDir().mkpath(platform::settingsDir());
    m_file.open(QIODevice::Append | QIODevice::Text);
}

bool CShareLog::logMessage(const QString& title, const QString& value)
{
    if (!m_file.isOpen())
        return false;
    const QString hour = QDateTime::currentDateTime().toString("yyyyMMddhh");
    const QByteArray entry = QString("\nTitle:%1\nDate:%2\nValue:%3\n").arg(title, hour, value).toLocal8Bit();
    return m_file.write(entry) == entry.size() && m_file.flush();
}
