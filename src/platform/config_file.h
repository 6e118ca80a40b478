#pragma once

#include <QString>

namespace platform {

/// Which lines of a configuration file begin a section.
enum class SectionHeaders {
    /// Any line that holds a "[" and after it a "]", named by the text between them. Only the first section of a
    /// name is read, and the next header of any name ends it, even one inside a value.
    BracketPair,
    /// A line that begins with "[", named by the whole line, trimmed. Every section of the name is read, and a value
    /// may hold brackets, as an address does.
    LineStart,
};

/// The rest of the line after "key=" in a section of a configuration file, untrimmed; `fallback` when the file or the
/// key is missing.
QString configValue(const QString& path, const QString& section, const QString& key, const QString& fallback,
                    SectionHeaders headers = SectionHeaders::BracketPair);

} // namespace platform
