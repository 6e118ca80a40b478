#pragma once

#include "catalogue.h"

#include <array>

namespace art {

/// In pixels.
struct PieceSizes {
    int strip;  ///< how far the moulding reaches in from the edge
    int corner; ///< the side of a corner piece, at least `strip`
    int period; ///< the length of an edge piece
};

/// The pieces clockwise from the top-left corner, all lit from the top left. Edges join themselves and the corners.
std::array<QImage, 8> cutPieces(const Moulding& moulding, const PieceSizes& sizes);

} // namespace art
