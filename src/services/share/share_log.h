#pragma once

#include <QFile>
#include <QString>

/// The append-only "sharelog.txt" in the settings folder. Each log opens the file, and makes it when missing, as it
/// is made, and holds it open for its life; several logs append to it side by side.
class CShareLog
{
public:
    CShareLog();
    Q_DISABLE_COPY_MOVE(CShareLog)

    /// False when the file did not open or the entry cannot be written.
    bool logMessage(const QString& title, const QString& value);

private:
    QFile m_file;
};
