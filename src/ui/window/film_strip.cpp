#include "ui/window/film_strip.h"

#include "client/ip_client.h"
#include "ui/canvas/action_label.h"
#include "ui/canvas/big_thumbnail_widget.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/window/formats.h"
#include "ui/window/popups.h"
#include "ui/window/widgets/scroll_area.h"
#include "ui/window/widgets/window_form.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <malloc.h>
#include <ranges>

namespace ui {
namespace {

constexpr int kTileHeight = 62;
/// Beyond the last tile, once the tiles and one more do not fit in the view.
constexpr int kRoomBeyondTiles = 4 * StripModel::kDefaultWidth;
constexpr int kThumbnailLimit = 1000;
constexpr std::chrono::milliseconds kRequestInterval(50);
constexpr std::chrono::milliseconds kTrimDelay(500);

} // namespace

FilmStrip::FilmStrip(const Ground& ground)
    : m_ground(ground), m_content(new QWidget), m_preview(new CBigThumbnailWidget(&ground.window))
{
    const WindowForm& form = ground.form;
    m_content->setObjectName("m_pDirScrollAreaWidget");
    form.strip->setWidget(m_content);
    form.strip->viewport()->installEventFilter(this);
    m_preview->hide();

    // A tile that took a new picture tells its new width; the strip makes room for it.
    connect(CSignalPool::getSingleton(), &CSignalPool::signalItemWidthChange, this, &FilmStrip::onItemWidthChange);

    QScrollBar* bar = form.strip->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        updateArrows();
        keepThumbnailsNearView();
    });
    connect(bar, &QScrollBar::valueChanged, this, [this](int offset) {
        m_model.serveFrom(m_model.indexAt(offset));
        onShowBig(false, nullptr);
        updateArrows();
        keepThumbnailsNearView();
    });
    const auto connectArrow = [&](QPushButton* arrow, const QString& name, int step) {
        arrow->setAccessibleName(name);
        connect(arrow, &QPushButton::clicked, this, [bar, step] { bar->setValue(bar->value() + step); });
    };
    connectArrow(form.moveLeftbtn, tr("Scroll left"), -StripModel::kDefaultWidth);
    connectArrow(form.moveRightBtn, tr("Scroll right"), StripModel::kDefaultWidth);
    connect(form.actShowOrHideIcon, &QPushButton::clicked, this, &FilmStrip::toggleRequested);

    const CSignalPool* pool = CSignalPool::getSingleton();
    connect(pool, &CSignalPool::signalShowBig, this, &FilmStrip::onShowBig);
    connect(pool, &CSignalPool::signalOncloseThumnail, this,
            [this](ActionLabel* tile) { emit closeRequested(tile->path()); });
    connect(&ground.client, &IPE::CIPClient::updateIcon, this, &FilmStrip::onIPClientUpdateIcon);
    connect(&ground.state, &DocumentState::pageChanged, this, [this] {
        for (ActionLabel* tile : m_tiles)
            tile->setOffersDrag(offersDrag());
    });

    // One thread, whose memory stays bounded: thumbnails come a few at a time.
    m_scaling.setMaxThreadCount(1);
    m_making.setSingleShot(true);
    connect(&m_making, &QTimer::timeout, this, &FilmStrip::makeWaitingTiles);
    // The allocator keeps what the thumbnails that went leave among those that stay, until it is told to give it back.
    m_trimming.setSingleShot(true);
    m_trimming.setInterval(kTrimDelay);
    connect(&m_trimming, &QTimer::timeout, this, [] { malloc_trim(0); });
    m_pace.setInterval(kRequestInterval);
    connect(&m_pace, &QTimer::timeout, this, &FilmStrip::iconTimerLoop);
    placeTiles();
    updateArrows();
    showBottomWidget(false);
    setPaused(false);
}

ActionLabel* FilmStrip::tile(const QString& path)
{
    const int index = m_model.indexOf(path);
    return index < 0 ? nullptr : tileAt(index);
}

QImage FilmStrip::thumbnail(const QString& path) const
{
    const int index = m_model.indexOf(path);
    return index >= 0 && index < int(m_tiles.size()) ? m_tiles[index]->getIconimg() : QImage();
}

void FilmStrip::append(const QStringList& paths)
{
    m_model.append(paths);
    makeWaitingTiles();
    emit modelChanged();
}

void FilmStrip::remove(const QString& path)
{
    const int index = m_model.indexOf(path);
    if (index < 0)
        return;
    onShowBig(false, nullptr);
    // The request comes from the tile's own button.
    if (index < int(m_tiles.size())) {
        m_tiles[index]->hide();
        m_tiles[index]->deleteLater();
        m_tiles.erase(m_tiles.begin() + index);
    }
    m_askedAgain.remove(path);
    m_model.remove(index);
    placeTiles();
    emit modelChanged();
}

void FilmStrip::clear()
{
    onShowBig(false, nullptr);
    m_ground.canvas.setCurrentLableNull();
    qDeleteAll(std::exchange(m_tiles, {}));
    m_askedAgain.clear();
    m_model.clear();
    placeTiles();
    emit modelChanged();
}

void FilmStrip::setCurrent(const QString& path)
{
    const bool showsOther = m_model.rawOnly() && path != m_model.current();
    m_model.setCurrent(path);
    if (showsOther)
        placeTiles();
    keepThumbnailsNearView();
    showChosen(path);
}

void FilmStrip::showChosen(const QString& path)
{
    ActionLabel* current = tile(path);
    for (ActionLabel* other : m_tiles) {
        if (other->isCurrent() && other != current)
            other->updateBackground(true, false);
    }
    if (current) {
        current->updateBackground(false, false);
        m_ground.form.strip->ensureWidgetVisible(current, 0, 0);
    }
    emit modelChanged();
}

void FilmStrip::showAsMerged(const QStringList& paths)
{
    setCurrent({});
    for (const QString& path : paths)
        tile(path)->updateBackground(false, true);
}

void FilmStrip::setRawOnly(bool rawOnly)
{
    const bool changes =
        rawOnly != m_model.rawOnly() && std::ranges::any_of(std::views::iota(0, m_model.size()), [this](int index) {
            return formatKind(m_model.path(index)) == FormatKind::Ordinary;
        });
    m_model.setRawOnly(rawOnly);
    placeTiles();
    if (changes) {
        // The strip goes to the end of the tiles left, with room for five more beyond them, unless they all fit.
        constexpr int kRoomForFive = 5 * StripModel::kDefaultWidth;
        QScrollBar* bar = m_ground.form.strip->horizontalScrollBar();
        const int view = m_ground.form.strip->viewport()->width();
        if (rawOnly && m_tilesWidth <= view) {
            bar->setValue(0);
        } else {
            m_content->resize(std::max(m_content->width(), m_tilesWidth + kRoomForFive), kTileHeight);
            bar->setValue(m_tilesWidth);
        }
    }
    emit modelChanged();
}

void FilmStrip::setPaused(bool paused)
{
    if (paused)
        m_pace.stop();
    else
        m_pace.start();
}

void FilmStrip::showBottomWidget(bool shown)
{
    m_ground.form.stripRow->setVisible(shown);
    setFaces(m_ground.form.actShowOrHideIcon, {.normal = shown ? "ToolBar/HideIcon" : "ToolBar/ShowIcon"},
             shown ? tr("Hide the film strip") : tr("Show the film strip"));
}

void FilmStrip::scrollToEnd()
{
    m_ground.form.strip->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

ActionLabel* FilmStrip::tileAt(int index)
{
    while (int(m_tiles.size()) <= index)
        m_tiles.push_back(makeTile(m_model.path(int(m_tiles.size()))));
    return m_tiles[index];
}

// Each new widget takes the style sheet's rules, which is slow enough that a folder of photos at once would stall the
// window: each turn of the event loop makes what a part of a frame has room for, in the strip's order. A tile that is
// asked for sooner is made at once, with those before it.
void FilmStrip::makeWaitingTiles()
{
    constexpr qint64 kBudgetNanoseconds = 3'000'000;
    QElapsedTimer elapsed;
    elapsed.start();
    while (int(m_tiles.size()) < m_model.size() && elapsed.nsecsElapsed() < kBudgetNanoseconds)
        tileAt(int(m_tiles.size()))->ensurePolished();
    placeTiles();
    if (int(m_tiles.size()) < m_model.size())
        m_making.start();
}

ActionLabel* FilmStrip::makeTile(const QString& path)
{
    auto* tile = new ActionLabel(m_content, &m_ground.hub, QFileInfo(path).suffix().toUpper());
    tile->setProperty("src_path", path);
    tile->setOffersDrag(offersDrag());
    connect(tile, &ActionLabel::pressClicked, this, [this, path] { emit tileClicked(path); });
    connect(tile, &ActionLabel::allPress, this, [this, tile] { prepareDrag(tile); });
    connect(tile, &ActionLabel::dragImage, this, [this](QDrag* drag) {
        const DocumentState& state = m_ground.state;
        if (state.page() == Page::Collage && state.collage().layout == CollageLayout::Template)
            drag->exec(Qt::MoveAction);
    });
    return tile;
}

// Placed by hand: a layout is slow with thousands of items, and cannot grow wide enough for them.
void FilmStrip::placeTiles()
{
    int right = 0;
    for (int index = 0; index < m_model.size(); ++index) {
        const bool shown = m_model.isShown(index);
        if (index >= int(m_tiles.size())) {
            right += shown ? StripModel::kDefaultWidth : 0;
            continue;
        }
        ActionLabel* tile = m_tiles[index];
        tile->setProperty("src_positionNumbers", index + 1);
        tile->move(right, 0);
        tile->setVisible(shown);
        right += shown ? tile->width() : 0;
    }
    m_tilesWidth = right;
    fitContent();
    m_ground.form.label_thumbnail->setText(
        QString(6, ' ') + QCoreApplication::translate("CMainWindow", "     Number of Thumber : ") +
        QString::number(m_model.shownCount()) + QCoreApplication::translate("CMainWindow", " P"));
}

// While the tiles fit, the content fills the view.
void FilmStrip::fitContent()
{
    const int view = m_ground.form.strip->viewport()->width();
    const bool overflows = m_tilesWidth + StripModel::kDefaultWidth > view;
    m_content->resize(overflows ? m_tilesWidth + kRoomBeyondTiles : view, kTileHeight);
}

bool FilmStrip::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fitContent();
    return false;
}

void FilmStrip::updateArrows()
{
    const QScrollBar* bar = m_ground.form.strip->horizontalScrollBar();
    m_ground.form.moveLeftbtn->setEnabled(bar->value() != bar->minimum());
    m_ground.form.moveRightBtn->setEnabled(bar->value() != bar->maximum());
}

// A thumbnail at the size it came in takes megabytes, which thousands of tiles would not leave. Those within a view's
// width of the part shown keep it, for the large preview, the canvas and the collage, and so do the photos next to the
// current one, which show it on the canvas while they open. The strip, hidden or not, spans the window.
std::function<bool(int index)> FilmStrip::keepsThumbnail() const
{
    const CScrollArea& strip = *m_ground.form.strip;
    const int offset = strip.horizontalScrollBar()->value();
    const int view = std::max(strip.viewport()->width(), m_ground.window.width());
    const int first = m_model.indexAt(std::max(0, offset - view)), last = m_model.indexAt(offset + 2 * view);
    const int previous = m_model.indexOf(m_model.neighbour(-1)), next = m_model.indexOf(m_model.neighbour(1));
    return [=](int index) { return (index >= first && index <= last) || index == previous || index == next; };
}

// The others keep only the picture they show, and ask for the thumbnail again when they come near.
void FilmStrip::keepThumbnailsNearView()
{
    const std::function<bool(int)> keeps = keepsThumbnail();
    bool wentAny = false;
    for (int index = 0; index < int(m_tiles.size()); ++index) {
        ActionLabel* tile = m_tiles[index];
        if (!keeps(index)) {
            wentAny = tile->letThumbnailGo() || wentAny;
        } else if (tile->hasLetThumbnailGo() && !m_askedAgain.contains(tile->path())) {
            m_askedAgain.insert(tile->path());
            m_model.refresh(tile->path());
        }
    }
    if (wentAny)
        m_trimming.start();
}

void FilmStrip::iconTimerLoop()
{
    if (m_ground.client.isAllLoadingIcon())
        return;
    if (const auto request = m_model.takeRequest())
        m_ground.client.importIcon(request->path, {kThumbnailLimit, kThumbnailLimit}, request->id);
}

// Scaling a thumbnail down smoothly takes milliseconds, which the window's thread does not wait for.
void FilmStrip::onIPClientUpdateIcon(int id, const QImage& thumbnail, int error, int sourceWidth, int sourceHeight)
{
    if (!m_model.indexOfRequest(id))
        return;
    const QImage arrived = error < 0 ? QImage() : thumbnail;
    const qreal pixelRatio = m_content->devicePixelRatioF();
    m_scaling.start([strip = QPointer(this), id, arrived, pixelRatio, sourceWidth, sourceHeight] {
        const QImage shown = ActionLabel::fitted(arrived, pixelRatio);
        QMetaObject::invokeMethod(qApp, [=] {
            if (strip)
                strip->showThumbnail(id, arrived, shown, {sourceWidth, sourceHeight});
        });
    });
}

void FilmStrip::showThumbnail(int id, const QImage& thumbnail, const QImage& shown, QSize sourceSize)
{
    const std::optional<int> index = m_model.indexOfRequest(id);
    if (!index)
        return;
    ActionLabel* tile = tileAt(*index);
    m_arriving = index;
    tile->updateImg(thumbnail, shown);
    m_arriving.reset();
    tile->setProperty("src_width", sourceSize.width());
    tile->setProperty("src_height", sourceSize.height());
    m_askedAgain.remove(tile->path());
    emit thumbnailArrived(tile->path());
    if (!keepsThumbnail()(*index) && tile->letThumbnailGo())
        m_trimming.start();
}

void FilmStrip::onItemWidthChange(int width)
{
    if (!m_arriving)
        return;
    m_model.setWidth(*m_arriving, width);
    placeTiles();
}

void FilmStrip::onShowBig(bool show, ActionLabel* tile)
{
    ActionLabel* hovered = show ? tile : nullptr;
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    if (hovered)
        m_preview->setShowBig(true, tile->getIconimg(), tile->mapToGlobal(QPoint(tile->width() / 2, 0)),
                              tile->getFileName());
    else
        hidePreview();
}

void FilmStrip::hidePreview()
{
    m_preview->setShowBig(false, {}, {}, {});
    // The preview took the window's place as the active one.
    m_ground.window.activateWindow();
    m_ground.window.setFocus();
}

void FilmStrip::prepareDrag(ActionLabel* tile)
{
    QSet<ActionLabel*> current;
    for (ActionLabel* other : m_tiles) {
        if (other->isCurrent())
            current << other;
    }
    if (!tile->isCurrent())
        return tile->setm_set(tile, current, 1, 0, 0);
    tile->setScrollBarValue(m_ground.form.strip->horizontalScrollBar()->value());
    tile->setm_set(tile, current, int(current.size()), m_ground.canvas.width(), m_ground.canvas.height());
}

} // namespace ui
