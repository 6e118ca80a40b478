#pragma once

#include "ui/canvas/merge_picker.h"

#include <QTimer>

#include <optional>

class CMergeHdrImageLabelWidget;
class CTipWidget;
class QCheckBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace ui {
class MergeHost;

/// Where the tip bubble of the size `tip` goes in a picker of the size `picker`: at its bottom-left corner, or, where
/// it would lie there on the merge panel `panel`, just above the panel, or at the picker's top where only the blank
/// part below the tip's first `inked` rows would lie on the panel; none where the picker is too low for that.
std::optional<QPoint> tipPlace(QSize picker, QSize tip, QRect panel, int inked);
} // namespace ui

/// Collects the exposures of an HDR merge as tiles, checks that they go together, starts the merge and shows its
/// progress.
class CMergeHDRWidget : public ui::MergePicker
{
    Q_OBJECT

public:
    explicit CMergeHDRWidget(ui::MergeHost& host, QWidget* parent = nullptr);

    QStringList sources() const;

    /// Adds nothing when any of the paths is listed already.
    void addDropPhoto(const QStringList& paths) override;
    void deleteAImageLabel(const QString& path) override;
    void onclearAllImages() override;
    void initSomeValues() override;
    bool isFileListEmpty() const override { return m_tiles.isEmpty(); }
    bool isLoadingImage() const override { return firstWaiting() >= 0; }
    bool switchHDRInfo() override;

    void startMergeToHDR() override;
    void setMsgAndProcessValue(const QString& message, int channel) override;
    void merHdrEnd() override { setMerging(false); }

    void setTipWidgetShow(bool show) override;
    /// Collapses the empty tile area. Sources still listed keep their tiles in view.
    void hidecrollArea() override;
    /// The tiles draw their own thumbnails, and a resize moves none of them.
    void updateLayoutAndImageLabelSize() override {}
    void switchTheme() override { update(); }

    void onIPClientUpdateHDRIcon(int commandId, const QImage& thumbnail, int error, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Tile = CMergeHdrImageLabelWidget;

    QWidget* makeStartPanel();
    QWidget* makeProgressPanel();

    qsizetype firstWaiting() const;
    void onWaitLoadImagesIcon();
    void remove(Tile* tile);
    bool isSameTypeImage() const;
    void setMerging(bool merging);
    /// Puts every tile in its cell again, as after a removal.
    void arrangeTiles();
    /// Where the view goes once new tiles are placed: the top of the lowest row that a scroll up to maximum reaches.
    int newTilesView(int maximum) const;
    void placeTile(Tile* tile);
    /// At the bottom left corner.
    void placeTip();
    void showState();

    ui::MergeHost& m_host;
    QList<Tile*> m_tiles;
    Tile* m_requested = nullptr; ///< whose thumbnail is on its way
    QTimer m_iconTimer;
    bool m_merging = false;
    int m_decodingProgress = 0;
    int m_gridRow = 0;
    int m_gridColumn = 0;

    QScrollArea* m_scrollArea;
    QGridLayout* m_grid;
    CTipWidget* m_tip;
    bool m_tipWanted = false; ///< the tip is asked for: shown wherever the picker has room for it
    QWidget* m_startPanel = nullptr;
    QPushButton* m_start = nullptr;
    QCheckBox* m_removeGhosts = nullptr;
    QWidget* m_progressPanel = nullptr;
    QLabel* m_stage = nullptr;
    QProgressBar* m_progress = nullptr;
};
