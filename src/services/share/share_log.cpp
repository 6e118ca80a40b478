#include "services/share/share_log.h"

#include "platform/atomic_write.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QDir>

CShareLog::CShareLog() : m_path(platform::settingsDir() + "/sharelog.txt")
{
    // The folder may not be there yet before the first run has written its settings.
    QDir().mkpath(platform::settingsDir());
    m_opened = platform::appendToFile(m_path, {});
}

bool CShareLog::logMessage(const QString& title, const QString& value)
{
    if (!m_opened)
        return false;
    const QString hour = QDateTime::currentDateTime().toString("yyyyMMddhh");
    const QByteArray entry = QString("\nTitle:%1\nDate:%2\nValue:%3\n").arg(title, hour, value).toLocal8Bit();
    QString reason;
    if (platform::appendToFile(m_path, entry, &reason))
        return true;
    // Sharing goes on without it.
    qWarning("The share log %s could not be written: %s", qPrintable(m_path), qPrintable(reason));
    return false;
}
