#pragma once

#include "imaging/effects/position.h"

#include <functional>
#include <string>
#include <string_view>

namespace imaging::effects {

enum class _EffectType { Texture, Vignette, Frame };

/// Answers the 8-bit grey, BGR or BGRA picture of that name, or an empty one. It is called on the caller's thread.
using PictureLoader = std::function<cv::Mat(_EffectType kind, const std::string& name)>;

/// Is told why a step was left out.
using ProblemReport = std::function<void(const std::string& text)>;

/// Takes an 8-bit BGR picture through the steps of a script: "@ color2 12 @ texture2 paper.png overlay 30".
/// A step that is unknown or lacks a picture passes its input on, so the target is always written.
void runScript(std::string_view script, const cv::Mat& source, cv::Mat& target, const PictureLoader& loader,
               const _Position* position = nullptr, const ProblemReport& report = {});

/// `ColorEffect` for 8-bit BGR.
void applyPreset(const cv::Mat& source, cv::Mat& target, int preset, const _Position* position);

} // namespace imaging::effects
