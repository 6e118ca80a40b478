#pragma once

#include <cstdint>

namespace imaging {

/// One pixel of a CV_8UC3 picture.
struct Bgr {
    std::uint8_t b, g, r;
};

/// One pixel of a CV_8UC4 picture; alpha is not premultiplied.
struct Bgra {
    std::uint8_t b, g, r, a;
};

} // namespace imaging
