#pragma once

#include "pattern.h"

#include <QImage>

#include <optional>
#include <vector>

namespace art {

/// One coat of paint, as thick as its pattern times `amount`.
struct Layer {
    Pattern pattern;
    float amount;
    QRgb colour;                  ///< where the pattern is positive
    std::optional<QRgb> opposite; ///< where it is negative
    bool erases = false;
};

/// Layers from the bottom up. A list may name other lists, so that materials can be shared.
class Layers
{
public:
    Layers(Layer layer) : m_layers{std::move(layer)} {}
    Layers(std::initializer_list<Layers> groups);

    auto begin() const { return m_layers.begin(); }
    auto end() const { return m_layers.end(); }

private:
    std::vector<Layer> m_layers;
};

/// Lays a colour on.
Layers ink(const Pattern& coverage, QRgb colour, float amount = 1);
/// Lightens where the pattern is positive and darkens where it is negative.
Layers tone(const Pattern& pattern, float amount);
/// Lets what lies under the picture show through.
Layers erase(const Pattern& coverage);

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kWhite = 0xffffff;

/// The layers over an opaque `ground` (Format_RGB32), or over nothing (Format_ARGB32).
QImage paint(const Sheet& sheet, std::optional<QRgb> ground, const Layers& layers);

/// A seed that depends on nothing but the name, so that no picture changes when others do.
std::uint64_t seedOf(const QString& name);

} // namespace art
