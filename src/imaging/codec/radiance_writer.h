#pragma once

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

#include <cstdint>
#include <span>

namespace imaging {

/// Writes merged radiance, the three planes of `planar` each multiplied by `luminance`, as a Radiance RGBE file. The
/// file is replaced whole, or left untouched with the reason in `error`.
[[nodiscard]] bool saveHdr(const cv::Mat& planar, const QString& path, const cv::Mat& luminance,
                           QString* error = nullptr);

/// Appends one component of one scanline in the format's run-length code.
void RGBE_WriteBytes_RLE(QByteArray& out, std::span<const std::uint8_t> bytes);

} // namespace imaging
