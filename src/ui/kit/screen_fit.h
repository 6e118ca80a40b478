#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

/// How a top-level window, with the frame that the desktop draws around it, is kept wholly on its screen.
namespace ui {

/// `wanted`, cut to what the screen's available area holds beside the desktop's frame around the window.
QSize windowSizeOnScreen(QSize wanted, QSize available, QMargins frame = {});
/// The rectangle `outer` of a window with its frame, cut to the screen's available area and moved inside it.
QRect frameOnScreen(QRect outer, QRect available);

/// Gives the top-level `window` the fixed size `wanted`, or what its screen holds of it, centred on the screen with
/// its frame; again once the desktop's frame around it is known, so that its title bar never lies off the screen.
void centreFixedOnScreen(QWidget& window, QSize wanted);

} // namespace ui
