#pragma once

#include "client/command_id.h"
#include "platform/tool_page.h"
#include "ui/canvas/eyedropper.h"
#include "ui/kit/skin.h"
#include "ui/tools/adjust/panel_engine.h"

#include <QMargins>
#include <QSize>

#include <array>

namespace ui::adjust {

/// The title pictures of one group: `stem` and an ending for each state.
struct TitlePictures {
    const char* stem;
    const char* normal = "_unchecked";
    const char* checked = "_checked";

    Faces faces() const
    {
        const QString start(stem);
        return {.normal = start + normal, .hover = start + "_hover", .checked = start + checked};
    }
};

/// The pictures of a title on the quick-edit, RAW and HDR panels.
constexpr TitlePictures quickTitle(const char* stem)
{
    return {stem, "_default", "_pressed"};
}

/// How the rows of a group's body stand.
struct BodyLayout {
    QMargins margins{15, 6, 12, 12};
    int spacing = 4;
    int titleGap = 0; ///< between the title and the body
};

/// Everything in which the common part of the four panels differs.
struct PageTraits {
    IPE::E_TOOL_PAGE page;
    const char* objectName;
    int colourCommand = IPE::CommandId::Slider;
    /// The canvas signals by which the panel hears of its eyedropper.
    Eyedropper::Signals eyedropper;

    std::array<TitlePictures, std::size(kCommonGroups)> titles;
    bool plain = false; ///< written captions and bare fields, which take text when it is confirmed
    int exposureDecimals = 2;
    int radiusDecimals = 1;
    bool histogramFolds = false;
    int scrollMargin = 10; ///< left below a group that has been opened
    /// A control's first release or confirmed number is a step even when it changes nothing, until its group is reset.
    bool firstReleaseIsAStep = true;
    /// The eyedropper's pen is the Gray skin's, pointing with its lower left corner, until the first skin switch
    /// makes it the current skin's, pointing near its top left; otherwise it is always the Gray one, pointing so.
    bool penFollowsSkin = true;
    /// Around the rows of each group's body and between them, and the room between its title and its body, in the
    /// order of kCommonGroups.
    std::array<BodyLayout, std::size(kCommonGroups)> bodies{};
    /// Around the histogram, which stands at the left of its row unless centred.
    QMargins histogramMargins{15, 6, 12, 12};
    bool histogramCentred = true;
    /// The width of a pictured caption outside the tone group, and the room before a pictured slider.
    int captionWidth = 235;
    int sliderIndent = 0;
    /// Undoing a group reset renders with the last value put back, not 0, and with this command id for every group
    /// but the basic one, which renders as a slider does.
    bool restoreRendersLastValue = true;
    int restoredRenderCommand = IPE::CommandId::Render;
    /// The values put back by undoing a group reset go as a moved slider's do, and may give way to newer ones.
    bool restoredValuesDroppable = false;
    /// The sharpening threshold is put back with its group's values when a reset is undone.
    bool restoresThreshold = false;
    /// A reset of the colour group is a step of its group, replayed as the other groups' resets are.
    bool colourResetIsGroupStep = false;
    /// A replayed white balance is sent as a new one is, and may give way to a newer one; a replayed step of the
    /// temperature or the tint alone is sent as that slider's value.
    bool replayedBalanceDroppable = false;
    /// An undone step of a basic slider is sent as the slider's own move, and may give way to a newer one.
    bool undoneBasicDroppable = false;
    /// The vignette midpoint's step buttons stay on while its slider and field are off.
    bool midpointStepsStay = false;
    /// The panel's size when it is made and the narrowest it may become; none for the column's own width.
    QSize startSize{};
    int narrowest = 0;
};

const PageTraits& traitsOf(IPE::E_TOOL_PAGE page);

} // namespace ui::adjust
