#pragma once

#include <functional>

class QButtonGroup;
class QKeyEvent;
class QWidget;

namespace ui {

/// Whether a key presses the control that has the focus as a click does: Space, Return or Enter, pressed anew. A
/// tile that the keyboard reaches takes these.
bool isPressKey(const QKeyEvent& event);

/// Makes `tile` a stop of the Tab order that those keys press, as the left button does, doing `press`. The button
/// presses it while no modifier key is held, or whatever is held with `anyModifiers`; no press of a button goes on to
/// what lies under the tile.
void takePresses(QWidget& tile, std::function<void()> press, bool anyModifiers = false);

/// Presses the button of `window` that has the focus when `event` is Return or Enter, which a button outside a dialog
/// leaves alone, so that it does what Space does; answers whether it did.
bool pressFocusedButton(const QWidget& window, const QKeyEvent& event);

/// Keeps every button of `group` in the Tab order, where a grouped button that takes the focus would take the others
/// out of it, and leave them out of the arrows' reach too. In an exclusive group an arrow from the checked button
/// presses the next one.
void keepInTabOrder(QButtonGroup& group);

} // namespace ui
