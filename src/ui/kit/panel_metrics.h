#pragma once

#include <QSize>

class QScrollArea;
class QVBoxLayout;
class QWidget;

/// The measures that every tool panel on the right of the window shares, and the column that they scroll.
namespace ui {

/// The width of the panel column, which each tool's panel fills.
inline constexpr int kPanelWidth = 235;
/// A group's title bar across the panel.
inline constexpr QSize kPanelTitleSize{kPanelWidth, 29};

/// A layout that stacks the parts of `content` without margins or spacing.
QVBoxLayout* plainColumn(QWidget* content);

/// A scroll area that shows `content` across its whole width and scrolls it up and down only.
QScrollArea* verticalScrollArea(QWidget* content, QWidget* parent = nullptr);

/// Fills `panel` with a vertical scroll area of `content`.
QScrollArea* addScrollingColumn(QWidget* panel, QWidget* content);

} // namespace ui
