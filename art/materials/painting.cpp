/*
 * Lays the layers one after another on a canvas of floats and turns the result into an image.
 * ink(), tone() and erase() merely describe a layer; its pattern is computed in paint(), and lay()
 * blends it in. Colours stay multiplied by alpha until the end, so one formula serves for painting
 * and erasing.
 */
#include "painting.h"

#include <algorithm>

namespace art {

namespace {

/// Blue, green, red and alpha from 0 to 255, premultiplied.
using Paint = cv::Vec4f;

Paint paintOf(QRgb colour)
{
    // The alpha of the colour is ignored, so plain 0xRRGGBB values are opaque.
    return {float(qBlue(colour)), float(qGreen(colour)), float(qRed(colour)), 255};
}

void lay(const Layer& layer, const Field& field, cv::Mat_<Paint>& canvas)
{
    // A trace of paint survives erasing: scaling blends in the colour of clear pixels, and black would show as a
    // fringe.
    const float thickest = layer.erases ? 0.999f : 1;
    // Erasing blends towards all zeros, which fades colour and alpha alike.
    const Paint positive = layer.erases ? Paint() : paintOf(layer.colour);
    const Paint negative = paintOf(layer.opposite.value_or(kBlack));
    // Without an opposite colour, negative values count as 0 and leave the canvas as it is.
    const float lowest = layer.opposite ? -1 : 0;
    const float* values = field[0];
    Paint* pixels = canvas[0];
    for (std::size_t i = 0, count = canvas.total(); i < count; ++i) {
        // The amount applies before the limit, so one above 1 widens the fully covered area. A
        // tone of -0.3 blends in 30 percent black.
        const float value = std::min(std::max(values[i] * layer.amount, lowest), thickest);
        const Paint& paint = value < 0 ? negative : positive;
        const float cover = std::abs(value);
        for (int c = 0; c < 4; ++c)
            pixels[i][c] += (paint[c] - pixels[i][c]) * cover;
    }
}

} // namespace

Layers::Layers(std::initializer_list<Layers> groups)
{
    // Nested lists are flattened in the order written, which is the order of painting.
    for (const Layers& group : groups)
        m_layers.insert(m_layers.end(), group.begin(), group.end());
}

Layers ink(const Pattern& coverage, QRgb colour, float amount)
{
    return Layer{.pattern = coverage, .amount = amount, .colour = colour, .opposite = {}};
}

Layers tone(const Pattern& pattern, float amount)
{
    return Layer{.pattern = pattern, .amount = amount, .colour = kWhite, .opposite = kBlack};
}

Layers erase(const Pattern& coverage)
{
    return Layer{.pattern = coverage, .amount = 1, .colour = kBlack, .opposite = {}, .erases = true};
}

QImage paint(const Sheet& sheet, std::optional<QRgb> ground, const Layers& layers)
{
    constexpr float kTrace = 1e-4f;
    // Without a ground there must be at least one layer: its colour, at a ten-thousandth, tints
    // the pixels that stay clear.
    cv::Mat_<Paint> canvas(sheet.size, ground ? paintOf(*ground) : paintOf(layers.begin()->colour) * kTrace);
    for (const Layer& layer : layers)
        lay(layer, layer.pattern(sheet), canvas);

    QImage image(sheet.size.width, sheet.size.height, ground ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    std::transform(
        canvas[0], canvas[0] + canvas.total(), reinterpret_cast<QRgb*>(image.bits()), [](const Paint& pixel) {
            // Format_ARGB32 wants colours not multiplied by alpha: a red of 40 at alpha 51 becomes
            // 200. The lower bound prevents division by 0.
            const Paint straight = pixel * (255 / std::max(pixel[3], 1e-20f));
            return qRgba(cvRound(straight[2]), cvRound(straight[1]), cvRound(straight[0]), cvRound(pixel[3]));
        });
    return image;
}

std::uint64_t seedOf(const QString& name)
{
    std::uint64_t seed = 0xcbf29ce484222325;
    // Each step depends on the one before, so the order of letters counts. The product wraps at 64
    // bits. Renaming a picture changes its random details.
    for (const QChar letter : name)
        seed = (seed ^ letter.unicode()) * 0x100000001b3;
    return seed;
}

} // namespace art
