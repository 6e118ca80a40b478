#pragma once

#include "imaging/codec/detail/band_reducer.h"
#include "imaging/codec/detail/banded_readers.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/header.h"

#include <QByteArray>

#include <optional>

namespace fuzz {

/// The largest pictures read whole and reduced: larger ones, which a small file claims as easily, only make each input
/// slower. A reduced reading holds a few bands, however large its picture.
constexpr qint64 kLargestWhole = 1 << 18, kLargestReduced = 1 << 24;

inline bool isLarger(cv::Size size, qint64 largest)
{
    return qint64(size.width) * size.height > largest;
}

/// Reads a file that the editor would hand to the decoder as the decoder reads it in bands: reduced on the way, and
/// whole into a copy of the picture's size, by `read(sinkFor, longSide)`.
template <typename Read>
void readInBands(const QByteArray& file, FREE_IMAGE_FORMAT format, const Read& read)
{
    using namespace imaging::detail;
    const std::optional<cv::Size> claimed = claimedSize(file, format);
    if ((claimed && (!isPlausible(*claimed) || isLarger(*claimed, kLargestReduced))) ||
        !holdsClaimedPicture(file, format, claimed))
        return;
    for (const int longSide : {3, 0}) {
        std::optional<BandReducer> reducer;
        // The picture that the library finds may be another than the one that our reading of the header found.
        const SinkFor sinkFor = [&](cv::Size size, int type) {
            if (isLarger(size, longSide == 0 ? kLargestWhole : kLargestReduced))
                return BandSink();
            reducer = BandReducer::of(size, type, reducedFor(size, longSide));
            return reducer ? reducer->sink() : BandSink();
        };
        if (read(sinkFor, longSide) == BandedRead::Read && reducer && reducer->isComplete())
            reducer->result();
    }
}

} // namespace fuzz
