#include "services/share/share_log.h"

#include "platform/paths.h"

#include <QDateTime>
#include <QFile>

bool CShareLog::logMessage(const QString& title, const QString& value)
{
    const QString hour = QDateTime::currentDateTime().toString("yyyyMMddhh");
    const QByteArray entry = QString("\nTitle:%1\nDate:%2\nValue:%3\n").arg(title, hour, value).toLocal8Bit();
    QFile log(platform::settingsDir() + "/sharelog.txt");
    return log.open(QIODevice::Append | QIODevice::Text) && log.write(entry) >= 0 && log.flush();
}
