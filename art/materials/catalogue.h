#pragma once

#include "painting.h"

namespace art {

/// A picture that is painted in one piece: a texture, or a frame that is stretched over the photo.
struct Picture {
    QString file;
    cv::Size size;
    std::optional<QRgb> ground; ///< none for a picture with transparency
    Layers layers;
};

// What the effects tab offers has to hold on a large photo; soft pictures lose nothing by being small.
inline const cv::Size kLargeSquare(2304, 2304);
inline const cv::Size kLarge(2400, 1800);
inline const cv::Size kSquare(1024, 1024);
inline const cv::Size kMedium(1200, 900);
inline const cv::Size kSmall(800, 600);
constexpr std::nullopt_t kClear = std::nullopt;

/// A frame of eight pieces. Its layers paint a strip with the outer edge at the top, which is laid along all four
/// sides.
struct Moulding {
    enum class Joint { Mitre, Overlap };

    QString name;
    Layers layers;
    Joint joint = Joint::Mitre;
    std::optional<Layers> ornament = {}; ///< painted over the top-left corner piece, and mirrored for the others
};

std::vector<Picture> textures();
std::vector<Picture> filmLayers();
std::vector<Picture> wholeFrames();
std::vector<Moulding> photoMouldings();
std::vector<Moulding> collageMouldings();

/// The border of a cell in a template collage. It is stamped pixel by pixel, so it must not vary along its length.
Moulding cellMoulding();

} // namespace art
