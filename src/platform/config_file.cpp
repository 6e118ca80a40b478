/*
 * Each call reads the whole file anew and walks its lines once, with a flag telling whether the
 * walk is inside the wanted section; nothing is kept between calls.
 */
#include "platform/config_file.h"

#include <QFile>

namespace platform {

QString configValue(const QString& path, const QString& section, const QString& key, const QString& fallback,
                    SectionHeaders headers)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fallback;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (headers == SectionHeaders::LineStart) {
            if (line.startsWith('['))
                inSection = line.trimmed() == '[' + section + ']';
            else if (inSection && line.startsWith(key + '='))
                return line.mid(key.size() + 1);
            continue;
        }
        const qsizetype open = line.indexOf('[');
        const qsizetype close = open < 0 ? -1 : line.indexOf(']', open + 1);
        if (close >= 0 && inSection)
            return fallback;
        // For "x[ab]", `open` is 1 and `close` is 4, so the name is the 2 characters from position
        // 2 on: "ab".
        if (close >= 0)
            inSection = line.sliced(open + 1, close - open - 1) == section;
        else if (inSection && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return fallback;
}

} // namespace platform
