#pragma once

#include "client/requests.h"
#include "platform/settings.h"

namespace ui {

/// An import at the working size that the preferences ask for.
inline IPE::ImportRequest importAtPrecision(IPE::E_TOOL_PAGE page, const QString& paths)
{
    enum Precision { High = 0, Middle = 1, Low = 2 };
    const int precision = settings::precision.get();
    return {.page = page,
            .paths = paths,
            .screen = {precision == Low ? 2000 : 3000, 900},
            .keepFullSize = precision == High};
}

} // namespace ui
