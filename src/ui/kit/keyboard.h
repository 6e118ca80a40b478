#pragma once

class QKeyEvent;
class QWidget;

namespace ui {

/// Whether a key presses the control that has the focus as a click does: Space, Return or Enter, pressed anew. A
/// tile that the keyboard reaches takes these.
bool isPressKey(const QKeyEvent& event);

/// Presses the button of `window` that has the focus when `event` is Return or Enter, which a button outside a dialog
/// leaves alone, so that it does what Space does; answers whether it did.
bool pressFocusedButton(const QWidget& window, const QKeyEvent& event);

} // namespace ui
