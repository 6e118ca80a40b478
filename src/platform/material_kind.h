#pragma once

/// The kinds of material that are built in or can be downloaded.
enum class UpdateModelType {
    Effect = 1,
    TemplateCollage = 2,
    FreeCollage = 3,
    Frame = 4,
    Font = 5, ///< also graphic text
    Vignette = 6,
};
