#pragma once

#include "ui/tools/adjust/controls.h"

#include <QPolygonF>
#include <QRgb>
#include <QSize>

#include <set>

namespace ui::adjust {

enum class ToneKind { None = 0, Balancer = 1, Enhancer = 2, Compressor = 3 };

/// The kind, the five tone-mapping sliders, and the eight values of an operator that no panel offers.
using ToneVector = std::array<int, 14>;

/// Everything that a panel has set, and so one stop of its history.
struct Settings {
    Settings();

    /// Moves a control. Temperature and tint, and the three channels, are two views of one white balance: either
    /// follows the other.
    void set(Control control, int position);

    /// Takes a white balance in slider positions, even beyond the sliders' ends.
    void setWhiteBalance(int temperature, int tint);
    /// Takes a picked colour for that of the light.
    void setLight(QRgb colour);

    void setCurve(const QPolygonF& points);
    void resetCurve();
    void reset(Group group);

    ToneVector toneVector() const;

    /// Control points followed by the size of their box.
    static QPolygonF straightCurve();

    bool operator==(const Settings&) const = default;

    std::array<int, kControlCount> values;
    QPolygonF curve = straightCurve();
    bool curveTouched = false;
    std::set<Group> touched; ///< whose reset buttons are on
    /// The controls that have a step of their own since their group was last reset.
    std::set<Control> stepped;

    ToneKind kind = ToneKind::None;

    int enhancement = 0; ///< the level; 0 for none
    QSize size;          ///< invalid until resized
    bool sizeLocked = false;
    int resizes = 0; ///< each resize is a step, also one to the size there is
    int crops = 0;   ///< the canvas keeps the crops themselves
};

} // namespace ui::adjust
