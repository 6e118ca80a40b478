#pragma once

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

namespace imaging {

/// The numbers are those of the settings and of an image entity's "colorspace".
enum class ColourSpace { Srgb = 0, AdobeRgb = 1, ProPhoto = 2 };

/// The ICC rendering intents, by their standard numbers.
enum class Intent { Perceptual = 0, RelativeColorimetric = 1, Saturation = 2, AbsoluteColorimetric = 3 };

/// Where the ICC profile of a colour space is installed. An unknown space counts as sRGB.
QString profilePath(ColourSpace space);

/// The bytes of that profile; empty when the file is missing.
QByteArray readProfile(ColourSpace space);

/// The most bytes that a profile of a picture takes: the largest that profiling tools make for RGB hold a few
/// megabytes.
inline constexpr qsizetype kLargestProfile = 8 << 20;

/// Whether an ICC profile is whole and of a size that profiles are: it holds every tag that its table lists, and every
/// table and curve that those declare. No other is ever opened: the colour library makes room for what they declare.
bool isSoundProfile(const QByteArray& profile);

/// Whether converting an 8-bit picture from the profile `from` to `to` would move no sample by more than one level:
/// both describe RGB by primaries and curves, and they have the same primaries, white point and curves within rounding.
/// A picture in such a profile needs no conversion. Damaged profiles give false.
bool holdsSameColours(const QByteArray& from, const QByteArray& to, Intent intent = Intent::Perceptual);

/// A copy of an 8-bit or 16-bit BGR picture converted from one ICC profile to another, with samples of `depth` (CV_8U
/// or CV_16U). Empty when a profile is missing, damaged or not one for RGB.
cv::Mat convertColours(const cv::Mat& image, const QByteArray& from, const QByteArray& to, int depth,
                       Intent intent = Intent::Perceptual);

/// The same conversion, with the same samples as convertColours() gives, written over the picture itself, which the
/// caller must hold alone. False, and the picture untouched, where convertColours() would give nothing.
bool convertColoursInPlace(cv::Mat& image, const QByteArray& from, const QByteArray& to,
                           Intent intent = Intent::Perceptual);

} // namespace imaging
