#pragma once

#include <QtGlobal>

namespace imaging::detail {

/// Walks the runs of a BMP file coded in runs of 8-bit or 4-bit indices, from `at` to `end` of `bytes`, bottom row
/// first, until the end of the picture, the end of the file or the top row. Each run of one byte repeated is handed to
/// `repeated(x, y, count, value)` and each packet of indices as they stand to `literal(x, y, count, from)`, where `x`
/// and `y` are where it starts and `from` is the offset of its first byte; neither is cut to the picture, which is
/// theirs to do. Moves and ends of rows only move on. Not-cancelled is asked every so many steps; the walk stops once
/// it answers false, and the answer is whether it went on to the end.
template <typename Repeated, typename Literal, typename GoesOn>
bool walkBmpRuns(const uchar* bytes, qint64 at, qint64 end, qint64 height, bool isFour, Repeated&& repeated,
                 Literal&& literal, GoesOn&& goesOn)
{
    constexpr qint64 kStepsBetweenChecks = 4096;
    qint64 x = 0, y = 0;
    for (qint64 step = 1; at + 1 < end && y < height; ++step) {
        if (step % kStepsBetweenChecks == 0 && !goesOn())
            return false;
        const uchar count = bytes[at], value = bytes[at + 1];
        at += 2;
        if (count > 0) {
            repeated(x, y, qint64(count), value);
            x += count;
        } else if (value == 0) { // the end of a row
            x = 0;
            ++y;
        } else if (value == 1) { // the end of the picture
            break;
        } else if (value == 2) { // a move right and up
            if (at + 1 >= end)
                break;
            x += bytes[at];
            y += bytes[at + 1];
            at += 2;
        } else { // so many indices as they stand, padded to a whole number of 16-bit words
            const qint64 length = isFour ? (value + 1) / 2 : value;
            literal(x, y, qint64(value), at);
            x += value;
            at += (length + 1) / 2 * 2;
        }
    }
    return true;
}

} // namespace imaging::detail
