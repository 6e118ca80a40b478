#pragma once

#include <QString>

class QWidget;

namespace ui {

/// A control's tooltip: its caption, followed by two blanks and the key that triggers it where it has one.
QString captionWithKey(const QString& caption, const QString& key = {});

/// Shows the caption that a control is read out by, its accessible name, as its tooltip, with its key if it has one.
void showCaptionAsTip(QWidget* control, const QString& key = {});

} // namespace ui
