#pragma once

#include <QString>

/// The append-only "sharelog.txt" in the settings folder. Each log opens the file, and makes it when missing, as it
/// is made; several logs append to it side by side. Each entry is added whole or, where the disk fails it, not at all.
class CShareLog
{
public:
    CShareLog();
    Q_DISABLE_COPY_MOVE(CShareLog)

    /// False when the file did not open or the entry cannot be written.
    bool logMessage(const QString& title, const QString& value);

private:
    QString m_path;
    bool m_opened = false;
};
