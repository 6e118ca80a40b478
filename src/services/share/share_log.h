#pragma once

#include <QString>

/// The append-only "sharelog.txt" in the settings folder. The file is made by its first entry.
class CShareLog
{
public:
    /// False when the entry cannot be written.
    static bool logMessage(const QString& title, const QString& value);
};
