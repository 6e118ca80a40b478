#pragma once

#include "imaging/effects/aperture_shift.h"
#include "imaging/effects/position.h"
#include "imaging/effects/script.h"
#include "imaging/effects/tilt_shift.h"

/// The front door of the effects. Photos are 8-bit BGR; a target is given the source's size and may be the source.
namespace imaging::effects {

/// Runs script `index` of the catalogue, then lays on the vignette picture of that name, then the frame. A negative
/// index or an empty text leaves that stage out; with all three left out the target is not touched. A stage that cannot
/// be carried out passes its input on and tells `report` why.
///
/// `frameSpec` is "type,width,name". Type 1 is the whole frame `name`; 2 and 3 are the pieces `name`_0.png to _7.png,
/// stretched or tiled over a border of `width` times the shorter side.
void fx(const cv::Mat& source, cv::Mat& target, int index, std::string_view vignette, std::string_view frameSpec,
        const PictureLoader& loader, const _Position* position = nullptr, const ProblemReport& report = {});

enum class EffectKind { Numbered = 1, Vignette, Frame };

/// Applies one effect, with `picture` as the texture, vignette or frame it needs. The numbers are not those of the
/// catalogue, and one without an effect does nothing. False when there is neither a source nor a target.
bool AppplyEffect(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, EffectKind kind, int number,
                  const _Position* position);

/// `texture2` with the texture covering the picture, centred.
bool AppplyTexture2(const cv::Mat& source, cv::Mat& target, const cv::Mat& texture, int percent, std::string_view mode,
                    const _Position* position);

inline constexpr auto& doShiftStart = shift_start;
inline constexpr auto& doShiftEnd = shift_end;
inline constexpr auto& AppplyShiftBlur = shift_blur;
inline constexpr auto& AppplyShiftLine = shift_line;
inline constexpr auto& AppplyShiftRound = shift_round;
inline constexpr auto& doShiftApStart = shift_ap_start;
inline constexpr auto& doShiftApEnd = shift_ap_end;
inline constexpr auto& ApplyShiftApBlur = shift_ap_blur;
inline constexpr auto& ApplyShiftApLine = shift_ap_line;
inline constexpr auto& ApplyShiftApRound = shift_ap_round;

} // namespace imaging::effects
