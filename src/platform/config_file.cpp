#include "platform/config_file.h"

#include <QFile>

namespace platform {

QString configValue(const QString& path, const QString& section, const QString& key, const QString& fallback)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallback;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('['))
            inSection = line.trimmed() == '[' + section + ']';
        else if (inSection && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return fallback;
}

} // namespace platform
