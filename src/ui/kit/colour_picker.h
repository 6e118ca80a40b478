#pragma once

#include "ui/kit/skinned_dialog.h"

/// A pop-up colour board. It reports the colour under the pointer, and on closing whether that colour was clicked. Like
/// every drop-down it closes once it loses the focus, so the click that takes the focus away still acts.
class CColorPickerWidget : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CColorPickerWidget(QWidget* parent);

    /// Opens under a control whose top-left corner is at this global position, or closes when open.
    void setIsShowWidget(const QPointF& position);
    /// Opens with its top-left corner at this global position and takes the focus.
    void open(const QPoint& position);

    void setRepaint() { repaint(); }

signals:
    void colorChange(const QColor& colour);

    /// True asks for the earlier colour back, false keeps the previewed one.
    void signalSrcColor(bool restore);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setPointerInside(bool inside);

    QImage m_board;
    QCursor m_boardCursor;
    bool m_pointerInside = false;
    bool m_clicked = false;
};

/// A swatch that opens the colour board, previews the colour under the pointer and keeps the one that is clicked.
class CColorPaletteTwo : public QWidget
{
    Q_OBJECT

public:
    /// Which edge of the pop-up lines up with the swatch's.
    enum class Placement { Left = 0, Right = 1 };

    CColorPaletteTwo(QWidget* parent, Placement placement);
    ~CColorPaletteTwo() override;

    /// Emits nothing.
    void initColor(const QColor& colour);

    QColor color() const { return m_colour; }
    CColorPickerWidget* getColorPicker() const { return m_picker; }

public slots:
    void onSwitchThemeSignal();

signals:
    /// Never emitted: the swatch opens and closes the pop-up by itself.
    void signalPressed();

    /// A preview, or the return to the earlier colour.
    void colorChange(const QColor& colour);

    /// True when the colour went back to the earlier one, false when the previewed one was kept.
    void resetColor(bool restored);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onColorChange(const QColor& colour);
    void onSrcColor(bool restore);
    void showFrame(const char* picture);

    Placement m_placement;
    const char* m_frame = nullptr; ///< none until the first hover, press, release or skin change
    QColor m_colour = Qt::white;
    QColor m_savedColour = Qt::white;
    CColorPickerWidget* m_picker;
};
