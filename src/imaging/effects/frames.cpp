/*
 * Lays frame artwork over a photo by its alpha, either one picture stretched over everything or
 * eight pieces around the border. Both work in coordinates of the whole photo, and the position
 * tells which part of it the source holds. FramePhase supplies the border's zones and the mapping
 * from photo pixels to piece samples; the merge itself runs through PRExecuter.
 */
#include "imaging/effects/frames.h"

#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/sampler.h"

namespace imaging::effects {

using namespace pr;

namespace {

constexpr std::size_t kPieces = 8;

/// Where the eight pieces lie on the whole picture.
class FramePhase
{
public:
    // Four cuts in each direction bound three columns and three rows. The border must not exceed
    // half the shorter side, or the cuts would cross.
    FramePhase(const PRROI& whole, int border, bool tiled)
        : m_columns{0, border, whole.width - border, whole.width}, m_rows{0, border, whole.height - border,
                                                                          whole.height},
          m_tiled(tiled)
    {
    }

    cv::Rect zone(std::size_t piece) const
    {
        // Column and row of each piece, clockwise from the top left, with the centre cell left
        // out. Odd numbers are therefore edges, which mapping() relies on.
        constexpr PRPoint kCells[kPieces] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
        const auto [column, row] = kCells[piece];
        return {cv::Point(m_columns[column], m_rows[row]), cv::Point(m_columns[column + 1], m_rows[row + 1])};
    }

    /// The zone must not be empty.
    PRVector4 mapping(std::size_t piece, cv::Size size) const
    {
        const cv::Rect area = zone(piece);
        // A step is how far the sampler moves within the piece for one photo pixel.
        std::int64_t stepX = spanOf(size.width) / area.width;
        std::int64_t stepY = spanOf(size.height) / area.height;
        if (const bool isEdge = piece % 2 == 1; isEdge && m_tiled) {
            // The smaller step belongs to the direction in which the piece is stretched more.
            // Raising it to about the other step restores the artwork's proportions and makes it
            // repeat.
            if (stepX > stepY)
                stepY = repeatingStep(size.height, area.height, stepX);
            else
                stepX = repeatingStep(size.width, area.width, stepY);
        }
        // Half a step aims at the pixel's middle; subtracting the zone's origin makes its first
        // pixel read the start of the piece.
        return {stepX / 2 - area.x * stepX, stepY / 2 - area.y * stepY, stepX, stepY};
    }

private:
    /// The step nearest to `wanted` at which `samples` fit into `extent` a whole number of times.
    static std::int64_t repeatingStep(int samples, int extent, std::int64_t wanted)
    {
        const float repeats =
            static_cast<float>(extent) * static_cast<float>(wanted) / static_cast<float>(samples) / kOne;
        // With 100 samples, an extent of 430 and a wanted step of one sample, 4.3 repeats round to
        // 4 and the step becomes 400/430 of a sample. The pattern thus ends exactly at the corner.
        return static_cast<std::int64_t>(repeats + 0.5f) * samples * kOne / extent;
    }

    std::array<int, 4> m_columns;
    std::array<int, 4> m_rows;
    bool m_tiled;
};

cv::Mat centredOnBlack(const cv::Mat& photo, cv::Size size)
{
    // Negative where the canvas is larger. A photo 300 wide on a canvas of 500 has offset -100 and
    // lands at columns 100 to 399; a larger photo is cropped evenly instead.
    const cv::Point offset((photo.cols - size.width) / 2, (photo.rows - size.height) / 2);
    const cv::Rect shown = cv::Rect(offset, size) & cv::Rect({}, photo.size());
    cv::Mat result = cv::Mat::zeros(size, CV_8UC3);
    photo(shown).copyTo(result(shown - offset));
    return result;
}

} // namespace

bool frame(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, const _Position* position)
{
    if (picture.empty())
        return false;
    const PRROI whole = regionOf(source, position);
    const cv::Mat photo =
        target.empty() || target.size() == source.size() ? source : centredOnBlack(source, target.size());
    PRExecuter::run(ColorMerge(stretched(picture, whole, Sampled::ColourAndAlpha), BlendMode::Opacity), photo, target,
                    whole);
    return true;
}

bool frame2(const cv::Mat& source, cv::Mat& target, std::span<const cv::Mat> pieces, bool tiled,
            const _Position* position, float fraction)
{
    if (pieces.size() != kPieces || !holdsPictures(pieces, kPieces))
        return false;
    const PRROI whole = regionOf(source, position);
    const float shorterSide = static_cast<float>(std::min(whole.width, whole.height));
    // A fraction of 0 or less gives a border of 0: the zones are all empty and the target is a
    // plain copy.
    const FramePhase layout(whole, fraction > 0 ? static_cast<int>(shorterSide * std::min(fraction, 0.5f)) : 0, tiled);

    source.copyTo(target);
    const cv::Rect window({whole.x, whole.y}, source.size());
    for (std::size_t piece = 0; piece < kPieces; ++piece) {
        const cv::Rect visible = layout.zone(piece) & window;
        // Skipping empty zones also protects mapping(), which divides by the zone's width and
        // height.
        if (visible.empty())
            continue;
        // Mapped from the full zone, not its visible part, so that a border rendered in parts
        // joins up.
        const Pipe layer = BilinearSampler(pieces[piece], layout.mapping(piece, pieces[piece].size()),
                                           Sampled::ColourAndAlpha, Wrap::Tile);
        // Shares the target's pixels, so the merge below writes straight into it.
        cv::Mat part = target(visible - window.tl());
        PRExecuter::run(ColorMerge(layer, BlendMode::Opacity), part, part,
                        {visible.x, visible.y, whole.width, whole.height});
    }
    return true;
}

} // namespace imaging::effects
