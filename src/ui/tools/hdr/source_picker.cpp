#include "ui/tools/hdr/source_picker.h"

#include "ui/kit/information_dialog.h"
#include "ui/kit/skin.h"
#include "ui/tools/hdr/merge_host.h"
#include "ui/tools/hdr/source_tile.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kFirstThumbnailId = 1000;
constexpr int kRetryMs = 100;
constexpr int kColumnPitch = 199;
constexpr int kFirstColumnWidth = 214;
constexpr int kRowPitch = 181;
constexpr int kFirstRowHeight = 261;
constexpr int kSideMargins = 80;
constexpr int kRowSpacing = 20;

/// The share of the progress bar that one channel of the engine's log fills.
struct Stage {
    int channel;
    const char* text;
    int start;
    int length;
};

constexpr int kDoneChannel = 10;
constexpr Stage kDecoding{1, QT_TRANSLATE_NOOP("CMergeHDRWidget", "Decodeing image ..."), 0, 30};
constexpr Stage kStages[] = {
    kDecoding,
    {9, QT_TRANSLATE_NOOP("CMergeHDRWidget", "Align image ..."), 30, 10},
    {2, QT_TRANSLATE_NOOP("CMergeHDRWidget", "Merging image ..."), 40, 20},
    {3, QT_TRANSLATE_NOOP("CMergeHDRWidget", "Merging image ..."), 60, 40},
};

QString suffixOf(const CMergeHdrImageLabelWidget* tile)
{
    return QFileInfo(tile->path()).suffix().toUpper();
}

QWidget* makePanel(const char* objectName, QSize size, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    panel->setFixedSize(size);
    return panel;
}

} // namespace

std::optional<QPoint> ui::tipPlace(QSize picker, QSize tip, QRect panel, int inked)
{
    const QRect corner(QPoint(0, picker.height() - tip.height()), tip);
    if (!corner.intersects(panel))
        return corner.topLeft();
    if (panel.top() >= std::min(tip.height(), inked))
        return QPoint(0, std::max(panel.top() - tip.height(), 0));
    return std::nullopt;
}

CMergeHDRWidget::CMergeHDRWidget(ui::MergeHost& host, QWidget* parent)
    : MergePicker(parent), m_host(host), m_scrollArea(new QScrollArea(this)), m_grid(new QGridLayout),
      m_tip(new CTipWidget(this))
{
    setObjectName("MergeHdrWidget");
    auto* tileArea = new QWidget;
    tileArea->setObjectName("hdrWidget");
    tileArea->setLayout(m_grid);
    // The rows keep the height of their tiles and stand at the top of the area, its spare height below them, so that
    // where a row starts follows from the tiles alone.
    m_grid->setAlignment(Qt::AlignTop);
    // The tile area takes its size from its tiles (see placeTile()) and stands under a spacer that takes the free
    // height, so that the tiles gather at the bottom of the view, above the merge button.
    auto* contents = new QWidget;
    contents->setObjectName("scrollAreaWidgetContents");
    auto* contentsLayout = new QGridLayout(contents);
    contentsLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    contentsLayout->addWidget(tileArea, 1, 0);
    m_scrollArea->setObjectName("mergeScrollArea");
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setWidget(contents);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QWidget(this);
    body->setObjectName("widget");
    outer->addWidget(body);
    auto* layout = new QGridLayout(body);
    layout->addWidget(m_scrollArea, 0, 0);
    auto* panels = new QWidget(body);
    panels->setObjectName("widget_2");
    panels->setFixedHeight(160);
    auto* panelRow = new QHBoxLayout(panels);
    panelRow->setSpacing(15);
    panelRow->addWidget(m_progressPanel = makeProgressPanel());
    panelRow->addWidget(m_startPanel = makeStartPanel());
    layout->addWidget(panels, 1, 0);

    m_iconTimer.setInterval(kRetryMs);
    connect(&m_iconTimer, &QTimer::timeout, this, &CMergeHDRWidget::onWaitLoadImagesIcon);
    // New tiles come last, and should be seen: the view goes as far down as its range lets it, but to the top of a
    // row, so that no row is cut at its top; a view lower than a row shows the top of the last row.
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (isLoadingImage())
            bar->setValue(newTilesView(maximum));
    });
    // The start panel moves with the width of the picker, and its row with the height.
    m_startPanel->installEventFilter(this);
    panels->installEventFilter(this);
    m_progressPanel->hide();
    m_start->setEnabled(false);
    m_removeGhosts->setEnabled(false);
}

QWidget* CMergeHDRWidget::makeStartPanel()
{
    // The words of the panel and of its button are drawn in their pictures.
    QWidget* panel = makePanel("startMergeBack", {367, 138}, this);
    m_start = new QPushButton(panel);
    m_start->setObjectName("startMergeHDRPushButton");
    ui::setFaces(m_start,
                 {.normal = "mergeHdr/startMergeNormal",
                  .hover = "mergeHdr/startMergeHover",
                  .pressed = "mergeHdr/startMergePressed",
                  .disabled = "mergeHdr/startMergeDisabled"},
                 tr("Merge"));
    m_start->move(240, 40);
    connect(m_start, &QPushButton::clicked, this, &CMergeHDRWidget::startMergeToHDR);

    // The exposures are always aligned.
    auto* align = new QCheckBox(panel);
    align->setObjectName("alignCheckBox");
    align->setGeometry(230, 120, 15, 15);
    align->setChecked(true);
    align->hide();
    m_removeGhosts = new QCheckBox(panel);
    m_removeGhosts->setObjectName("removGhostCheckBox");
    m_removeGhosts->setAccessibleName(tr("Remove ghosts"));
    m_removeGhosts->setGeometry(80, 40, 15, 15);
    m_removeGhosts->setFixedSize(15, 15);
    return panel;
}

QWidget* CMergeHDRWidget::makeProgressPanel()
{
    QWidget* panel = makePanel("mergingWidget", {352, 140}, this);
    m_stage = new QLabel(panel);
    m_stage->setObjectName("mergingLabel");
    m_stage->setFixedSize(150, 20);
    auto* bar = new QWidget(panel);
    bar->setObjectName("processwidget");
    bar->setFixedSize(273, 17);
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName("loadPhotoProgressBar");
    m_progress->setFixedSize(273, 17);
    m_progress->setTextVisible(false);
    m_progress->setFormat({});

    auto* stageLine = new QHBoxLayout;
    stageLine->setContentsMargins(75, 0, 0, 0);
    stageLine->addStretch();
    stageLine->addWidget(m_stage);
    stageLine->addStretch();
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(38);
    column->addLayout(stageLine);
    column->addSpacing(20);
    column->addWidget(bar);
    column->addSpacing(40);
    return panel;
}

QStringList CMergeHDRWidget::sources() const
{
    QStringList paths;
    for (const Tile* tile : m_tiles)
        paths << tile->path();
    return paths;
}

void CMergeHDRWidget::addDropPhoto(const QStringList& paths)
{
    const QStringList listed = sources();
    if (paths.isEmpty() || std::ranges::any_of(paths, [&](const QString& path) { return listed.contains(path); }))
        return;
    for (const QString& path : paths) {
        auto* tile = new Tile(path, m_scrollArea->widget());
        m_tiles << tile;
        // A tile answers its buttons once its thumbnail is there.
        connect(tile, &Tile::signalFullImage, this, [this, tile](const QString& shown) {
            if (tile->isLoaded())
                m_host.showFullView(shown);
        });
        connect(tile, &Tile::removeRequested, this, [this, tile] {
            if (isLoadingImage())
                return;
            remove(tile);
            m_host.sourceRemoved(tile->path());
        });
        placeTile(tile);
    }
    showState();
    onWaitLoadImagesIcon();
}

qsizetype CMergeHDRWidget::firstWaiting() const
{
    const auto waiting = std::ranges::find(m_tiles, false, &Tile::isLoaded);
    return waiting == m_tiles.end() ? -1 : waiting - m_tiles.begin();
}

void CMergeHDRWidget::onWaitLoadImagesIcon()
{
    m_iconTimer.stop();
    const qsizetype position = firstWaiting();
    if (position < 0 || m_requested)
        return;
    if (m_host.requestThumbnail(m_tiles[position]->path(), kFirstThumbnailId + int(position)))
        m_requested = m_tiles[position];
    else
        m_iconTimer.start();
}

void CMergeHDRWidget::onIPClientUpdateHDRIcon(int commandId, const QImage& thumbnail, int, int width, int height)
{
    // A reply to a request from before the list was cleared belongs to nobody.
    if (!m_requested || commandId != kFirstThumbnailId + m_tiles.indexOf(m_requested))
        return;
    std::exchange(m_requested, nullptr)->setThumbnail(thumbnail, {width, height});
    showState();
    onWaitLoadImagesIcon();
}

void CMergeHDRWidget::deleteAImageLabel(const QString& path)
{
    if (const qsizetype position = sources().indexOf(path); position >= 0 && !isLoadingImage())
        remove(m_tiles[position]);
}

void CMergeHDRWidget::remove(Tile* tile)
{
    m_tiles.removeOne(tile);
    tile->hide();
    tile->deleteLater();
    arrangeTiles();
    showState();
}

void CMergeHDRWidget::onclearAllImages()
{
    m_requested = nullptr;
    while (!m_tiles.isEmpty()) {
        const QString path = m_tiles.last()->path();
        remove(m_tiles.last());
        m_host.sourceRemoved(path);
    }
    m_grid->parentWidget()->setFixedHeight(0);
    m_removeGhosts->setChecked(false);
}

void CMergeHDRWidget::hidecrollArea()
{
    if (m_tiles.isEmpty())
        m_grid->parentWidget()->setFixedHeight(0);
    showState();
}

void CMergeHDRWidget::initSomeValues()
{
    onclearAllImages();
    setMerging(false);
}

bool CMergeHDRWidget::switchHDRInfo()
{
    if (!isFileListEmpty() && !CInformationDlg::ask(window(), Note::LeaveHdr,
                                                    tr("Do you want to leave HDR module and delete selected photos?")))
        return false;
    onclearAllImages();
    return true;
}

bool CMergeHDRWidget::isSameTypeImage() const
{
    const Tile* first = m_tiles.first();
    return !first->sourceSize().isEmpty() && suffixOf(first) != "EXR" && suffixOf(first) != "HDR" &&
           std::ranges::all_of(m_tiles, [first](const Tile* tile) {
               return tile->sourceSize() == first->sourceSize() && suffixOf(tile) == suffixOf(first);
           });
}

void CMergeHDRWidget::startMergeToHDR()
{
    if (!m_start->isEnabled())
        return;
    if (!isSameTypeImage()) {
        CInformationDlg::ask(window(), Note::SizesDiffer,
                             tr("Please make sure the image sizes and image formats are the same!"));
        return;
    }
    setMerging(true);
    m_host.merge(sources(), m_removeGhosts->isChecked());
}

void CMergeHDRWidget::setMerging(bool merging)
{
    m_merging = merging;
    m_decodingProgress = 0;
    m_progress->setValue(0);
    m_stage->setText(merging ? tr(kDecoding.text) : QString());
    for (Tile* tile : std::as_const(m_tiles))
        tile->isMerging(merging);
    showState();
}

void CMergeHDRWidget::setMsgAndProcessValue(const QString& message, int channel)
{
    const auto* stage = std::ranges::find(kStages, channel, &Stage::channel);
    const bool known = stage != std::end(kStages);
    m_stage->setText(known ? tr(stage->text) : QString());

    const int percent = message.toInt();
    int value = channel == kDoneChannel ? 100 : 0;
    if (known && percent > 0)
        value = int(float(percent) / 100 * float(stage->length) + float(stage->start));
    if (channel == kDecoding.channel) {
        // -1 announces one more file.
        if (percent == -1 && !m_tiles.isEmpty())
            value = m_decodingProgress + kDecoding.length / int(m_tiles.size());
        m_decodingProgress = value;
    }
    m_progress->setValue(std::max(value, m_progress->value()));
}

void CMergeHDRWidget::setTipWidgetShow(bool show)
{
    m_tipWanted = show && isFileListEmpty();
    placeTip();
}

void CMergeHDRWidget::placeTip()
{
    // The tip shows only while no source is listed, when the start panel shows; a picker too low for what is drawn
    // of the tip above the panel leaves the tip out rather than lay it over the panel.
    const std::optional<QPoint> place = ui::tipPlace(
        size(), m_tip->size(), QRect(m_startPanel->mapTo(this, QPoint()), m_startPanel->size()), m_tip->inkedHeight());
    if (place)
        m_tip->move(*place);
    m_tip->setVisible(m_tipWanted && place);
}

void CMergeHDRWidget::placeTile(Tile* tile)
{
    m_grid->setVerticalSpacing(kRowSpacing);
    m_grid->setContentsMargins(0, 10, 0, 0);
    // The row is full for the width that the tile area has now; tiles placed before keep their cells.
    m_grid->addWidget(tile, m_gridRow, m_gridColumn, Qt::AlignHCenter | Qt::AlignTop);
    QWidget* area = m_grid->parentWidget();
    // The rows stand a tile and a spacing apart, more than the area's pitch, so many rows need more height than it.
    const int rowsHeight =
        m_grid->contentsMargins().top() + (m_gridRow + 1) * (tile->height() + kRowSpacing) - kRowSpacing;
    area->setFixedHeight(std::max(m_gridRow * kRowPitch + kFirstRowHeight, rowsHeight));
    if (m_gridRow == 0)
        area->setFixedWidth(m_gridColumn * kColumnPitch + kFirstColumnWidth);
    if (++m_gridColumn >= (m_scrollArea->width() - kSideMargins) / kColumnPitch) {
        m_gridColumn = 0;
        ++m_gridRow;
    }
}

int CMergeHDRWidget::newTilesView(int maximum) const
{
    if (m_tiles.isEmpty())
        return maximum;
    const QWidget* contents = m_scrollArea->widget();
    const QWidget* area = m_grid->parentWidget();
    // The spacer above the tile area takes the free height, so the area stands at the foot of the contents.
    const int areaTop = contents->height() - contents->layout()->contentsMargins().bottom() - area->maximumHeight();
    const int pitch = m_tiles.first()->height() + m_grid->verticalSpacing();
    const int lastRow = m_gridColumn == 0 ? std::max(m_gridRow - 1, 0) : m_gridRow;
    // A row is seen from the margin or spacing above its tiles.
    if (maximum < areaTop)
        return maximum;
    return areaTop + std::min(lastRow, (maximum - areaTop) / pitch) * pitch;
}

void CMergeHDRWidget::arrangeTiles()
{
    while (QLayoutItem* item = m_grid->takeAt(0))
        delete item;
    m_gridRow = m_gridColumn = 0;
    for (Tile* tile : std::as_const(m_tiles))
        placeTile(tile);
}

void CMergeHDRWidget::showState()
{
    const bool idle = !isLoadingImage() && !m_merging;
    m_start->setEnabled(idle && m_tiles.size() >= 2);
    m_removeGhosts->setEnabled(m_start->isEnabled());
    m_startPanel->setVisible(!m_merging);
    m_progressPanel->setVisible(m_merging);
    m_tipWanted = isFileListEmpty();
    placeTip();
    m_host.setLoadingSources(isLoadingImage());
    m_host.setSourcesClearable(idle && !isFileListEmpty());
}

void CMergeHDRWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ui::colours().backdrop);
}

void CMergeHDRWidget::resizeEvent(QResizeEvent*)
{
    placeTip();
}

bool CMergeHDRWidget::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        placeTip();
    return false;
}
