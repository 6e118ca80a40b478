#pragma once

#include <QString>

namespace platform {

/// The rest of the line after "key=" in a section of a configuration file, untrimmed; `fallback` when the file or the
/// key is missing.
QString configValue(const QString& path, const QString& section, const QString& key, const QString& fallback);

} // namespace platform
