#pragma once

#include <QAbstractButton>

class CColorPaletteTwo;
class QVBoxLayout;
class CSpliceFreeView;
class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace ui {
class FrameSlider;
}

/// A tile that stands for a picture frame or a background of the free collage. It is marked while checked, which only
/// the panel decides.
class CSpliceFreeFramAndBack : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { Frame = 1, Background = 2 };

    /// `id` counts from 1.
    CSpliceFreeFramAndBack(Kind kind, int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QString m_thumbnail;
    QString m_mark;
    int m_shift = 0; ///< to the right of the middle
};

/// The side panel of the free collage: a page for the background, and one for the frames of the selected photos.
class CSpliceAdjustFreeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSpliceAdjustFreeWidget(CSpliceFreeView& view);

    /// Back to the background page and the first background.
    void initUi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBackgroundPage();
    QWidget* makeFramePage();
    /// The names and the look of the rows that begin a page.
    struct TopRow {
        const char* captionName;
        const char* captionPicture;
        const char* randomName;
        const char* rowName;
        QSize rowSize;
    };
    /// A page that begins with the caption of its colour, and below it the colour and the random button, goes on with
    /// `middle` and ends with the tiles.
    QWidget* makePage(CColorPaletteTwo* colour, const QString& caption, const TopRow& row,
                      const QList<QWidget*>& middle, QScrollArea* tiles);
    QWidget* makeTopRow(CColorPaletteTwo* colour, const char* randomName, const char* rowName, QSize rowSize);
    void showPage(int index);

    void chooseBackground(int id);
    void onFramAndRoundValue();

    CSpliceFreeView& m_view;
    QList<QPushButton*> m_pageButtons;
    QStackedLayout* m_pages;
    CColorPaletteTwo* m_backgroundColour;
    CColorPaletteTwo* m_frameColour;
    ui::FrameSlider* m_frameWidth;
    ui::FrameSlider* m_corners;
    QList<CSpliceFreeFramAndBack*> m_backgroundTiles;
    QList<CSpliceFreeFramAndBack*> m_frameTiles;
    int m_backgroundId = 0; ///< 0 while a colour is the background
    int m_frameId = 0;      ///< the picture frame of the selected photo; 0 for none
    QScrollArea* m_backgroundArea = nullptr;
};
