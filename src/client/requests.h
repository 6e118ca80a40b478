#pragma once

#include "client/command_id.h"
#include "platform/tool_page.h"

#include <QRectF>
#include <QSize>
#include <QString>

namespace IPE {

struct ImportRequest {
    E_TOOL_PAGE page = E_TOOL_PAGE::Browse;
    QString paths = {};     ///< one file, or the exposures of a merge joined by ";"
    bool align = false;     ///< of a merge
    bool antiGhost = false; ///< of a merge
    QSize screen = {0, 0};  ///< the longer side is reduced to its width, unless `keepFullSize`
    int commandId = CommandId::Import;
    bool keepFullSize = false;
    bool useRawPreview = false; ///< take a RAW file's embedded preview instead of developing it
};

/// The part of the picture that a view shows.
struct PreviewRegion {
    QSizeF output;    ///< the size to render at, before the rotation
    QRectF region;    ///< in pixels of the unturned picture
    double zoom = 1;  ///< carried along for the caller's sake
    int rotation = 0; ///< 0, 90, 180 or 270 degrees; applying and saving keep that of the last preview
};

struct SaveRequest {
    E_TOOL_PAGE page = E_TOOL_PAGE::Browse;
    E_TOOL_PAGE nextPage = E_TOOL_PAGE::Browse; ///< handed back in `saveOK`
    QString path = {};                          ///< its ending chooses the format
    int colourSpace = 0;                        ///< 0 sRGB, 1 Adobe RGB, 2 ProPhoto RGB
    int quality = 0;                            ///< 0 high, 1 middle, 2 low
    bool sixteenBit = false;
    int commandId = CommandId::Save;
};

} // namespace IPE
