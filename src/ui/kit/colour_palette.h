#pragma once

#include <QWidget>

class QLabel;

/// One cell of the preset palette.
class ColorWidget : public QWidget
{
    Q_OBJECT

public:
    ColorWidget(QWidget* parent, QSize size, const QColor& colour);

    /// The mark is drawn over the picture while the cell is selected.
    void setImage(const QImage& picture, const QImage& mark);

    void setdrawColor(const QColor& colour);
    QColor getColor() const { return m_colour; }

    void setIsSelect(bool selected);
    bool isSelected() const { return m_selected; }

    /// A finished cell shows its colour under its picture, and no mark.
    void setIsFinishedColor(bool finished);

signals:
    void signalPressed(ColorWidget* cell, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    QImage m_mark;
    QColor m_colour;
    bool m_selected = false;
    bool m_finished = false;
};

/// A small panel with the current colour, fourteen presets and a colour board. The owner places and shows it.
class CColorpalette : public QWidget
{
    Q_OBJECT

public:
    explicit CColorpalette(QWidget* parent);

    /// Sets the current-colour cell only.
    void initColor(const QColor& colour);
    void setLabelTitle(const QString& title);

signals:
    void colorChange(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ColorWidget* makeCell(QWidget* parent, const QString& picture, const QString& mark, const QColor& colour);
    void onSelcetColor(ColorWidget* cell, const QColor& colour);
    void choose(const QColor& colour);

    QLabel* m_title;
    QLabel* m_board;
    ColorWidget* m_current;
    QList<ColorWidget*> m_cells;
};
