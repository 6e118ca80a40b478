#pragma once

#include <QByteArray>
#include <cstdio> // jpeglib.h needs it first
#include <jpeglib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace imaging::detail {

/// The most rows and columns that JPEG decoders read, fewer than the fields of the format hold.
inline constexpr int kLargestJpegSide = 65'500;

/// Whole rows of blocks of a picture as a file of their own.
struct JpegBand {
    QByteArray file;
    int firstRow = 0; ///< of the whole picture, in its own pixels, that the band stands for
    int rows = 0;
    /// Rows of the file before and after those, decoded only so that the colours of the band's edges are
    /// interpolated from their true neighbours.
    int rowsAbove = 0;
    int rowsBelow = 0;
};

/// Cuts a picture coded in one interleaved baseline scan into `count` files of whole rows of blocks, which the
/// decoder turns into exactly the rows that it gives for the whole file. Each file holds `contextRows` rows of blocks
/// of its neighbours too, where it has them, which an interpolated upsampling of the colours reads. The coded data has
/// no marks where a row of blocks begins: each part of it is read from a guess at once, and a reading from a wrong
/// guess falls into step with the true one within a few blocks, which the reading before it then finds.
///
/// `info` has read the header of `file`. None when the picture is not of that kind, its data is damaged or ends
/// early, or the readings never fall into step: the decoder, reading the whole file, then judges it.
/// `afterReading`, when given, is called once `file` is no longer read.
std::optional<std::vector<JpegBand>> cutIntoBands(const jpeg_decompress_struct& info, const QByteArray& file, int count,
                                                  int contextRows, const std::atomic<bool>* abort,
                                                  const std::function<void()>& afterReading = {});

/// The coded data of a file that holds a band of whole rows of blocks of a picture, read through to where its blocks
/// lie, for joinBandCodes().
class JpegBandCode
{
public:
    /// None when the file is not a baseline file of one interleaved scan, or it is damaged.
    static std::optional<JpegBandCode> read(const QByteArray& file);

    JpegBandCode(JpegBandCode&&) noexcept;
    JpegBandCode& operator=(JpegBandCode&&) noexcept;
    ~JpegBandCode();

    struct Parts;

private:
    explicit JpegBandCode(std::unique_ptr<Parts> parts);
    friend class JpegBandJoiner;

    std::unique_ptr<Parts> m_parts;
};

/// Joins the codes of a picture's bands, from the top down, each encoded as a file of its own with the same settings,
/// into the file of the whole picture: byte for byte what the encoder makes of it at once, with the header, profile
/// included, of the first band. Each band's code is let go once it is copied.
class JpegBandJoiner
{
public:
    /// Of a picture that many rows tall.
    explicit JpegBandJoiner(int height);
    ~JpegBandJoiner();
    JpegBandJoiner(const JpegBandJoiner&) = delete;
    JpegBandJoiner& operator=(const JpegBandJoiner&) = delete;

    /// False, and the joining failed, when the band does not join those before it.
    bool add(JpegBandCode band);
    /// The file; empty when a band did not join, or none came.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace imaging::detail
