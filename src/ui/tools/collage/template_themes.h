#pragma once

#include <QString>

namespace ui {

/// The themes of templates, in the order of their numbers.
inline constexpr const char* kTemplateThemes[] = {"journey", "journey2", "wedding", "wedding2", "family",
                                                  "family2", "new year", "x'mas",   "x'mas2"};

inline QString themeTagPicture(const QString& theme)
{
    return QString("/Splice/TemplateType/Type/%1/%1_tag").arg(theme);
}

} // namespace ui
