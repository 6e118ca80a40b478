#pragma once

#include "imaging/pixeltrans/pass/sampler.h"

#include <vector>

namespace imaging::pass {

/// Brightens or darkens away from the frame's centre. At full strength the factor is (1 + distance² / radius²)², or
/// its inverse.
class Vignette
{
public:
    Vignette(const ColorMapBase& map, const ResempleData& geometry);

    void apply(int y, WideRow row) const;
    bool active() const { return !m_factors.empty(); }

private:
    /// `reach` is 1 + distance² / radius² in units of 1/4096; the factor is in units of 1/32768.
    int factorAt(std::int64_t reach) const;

    ResempleData m_geometry;
    int m_amount;
    double m_squaredRadius = 0;
    double m_reachNumerator = 0; ///< with the denominator, 4096 / radius²
    double m_reachDenominator = 1;
    std::vector<int> m_factors; ///< by reach; empty when there is no vignette
};

} // namespace imaging::pass
