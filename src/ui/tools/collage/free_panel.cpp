/*
 * Builds the side panel of the free layout, with one page for the background of the canvas and one
 * for the frames of the photos. Choices go straight to the CSpliceFreeView. What the panel shows
 * of a frame comes back from the view: its signalFramAndRoundValue runs onFramAndRoundValue(),
 * which sets tiles, sliders and colour from the selected photo. The chosen background, by
 * contrast, is remembered here in m_backgroundId. The constructor registers the packed pictures,
 * builds both pages and connects the view before initUi() sets the first state.
 */
#include "ui/tools/collage/free_panel.h"

#include "ui/kit/colour_picker.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"
#include "ui/tools/collage/free_view.h"
#include "ui/tools/collage/panel_parts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResource>
#include <QScrollArea>
#include <QStackedLayout>

#include <algorithm>
#include <functional>

/// The backgrounds and the tile pictures, packed by art/collage.
extern "C" const uchar velmoraCollageData[];

namespace {

// Ids run from 1 to these counts and are part of the picture names, so a higher count needs
// pictures to match: a background has GS1 for its tile and GB1 for the canvas.
constexpr int kBackgrounds = 16;
constexpr int kFrames = 6;
/// A number from 0 to 99 without a leading zero.
constexpr char kTwoDigits[] = "(^([1-9][0-9]|[0-9]))";
constexpr char kBackgroundFolder[] = "/GrayTheme/Splice/Freesplice/backFrame/";
constexpr QSize kSliderSize(114, 15);
constexpr QSize kEditSize(58, 19);

// Relies on the tile with id 1 being at index 0. An id of 0 matches no tile and so clears all
// marks. The tiles choose on pressed(), which setChecked() does not emit, so marking starts no new
// choice.
void markOnly(const QList<CSpliceFreeFramAndBack*>& tiles, int id)
{
    for (int index = 0; index < tiles.size(); ++index)
        tiles[index]->setChecked(index + 1 == id);
}

// The margins and spacing of the form's pages; the sides and the bottom keep the style's margin of a page. The caption
// of the colour stands where the pages began with an empty row of 24 pixels, and fills it with the gap below it, so
// that the rows under it stay where they were.
constexpr int kPageMargin = 9;
constexpr int kPageTop = 0;
constexpr int kPageSpacing = 6;
constexpr int kEmptyRow = 24;

/// A slider of the frame page, with its edit of two digits that may be left empty while typing.
ui::FrameSlider* makeSlider(const char* sliderName, const char* editName, const char* captionPicture,
                            const QString& caption, int minimum, int maximum)
{
    // In the order of the form: the digits, kept while emptied, and the sizes of the slider, the edit and the caption.
    return new ui::FrameSlider({sliderName, editName, captionPicture, caption, minimum, maximum, kTwoDigits, true,
                                kSliderSize, kEditSize, QSize(235, 20), kPageSpacing});
}

/// Where the tiles of one kind are laid out, `columns` to a row.
struct TileGrid {
    const char* areaName;
    QSize size;
    QMargins margins;
    CSpliceFreeFramAndBack::Kind kind;
    int count;
    int columns;
};

/// A scrolling area of tiles. A press on a tile other than the one that `chosen` answers chooses it.
QScrollArea* makeTiles(const TileGrid& layout, QList<CSpliceFreeFramAndBack*>& tiles,
                       const std::function<int()>& chosen, const std::function<void(int)>& choose)
{
    QScrollArea* area = ui::tileArea(layout.areaName);
    area->setFixedSize(layout.size);
    auto* grid = new QGridLayout(area->widget());
    grid->setContentsMargins(layout.margins);
    for (int id = 1; id <= layout.count; ++id) {
        auto* tile = new CSpliceFreeFramAndBack(layout.kind, id);
        // Fills row by row: with 3 columns, id 5 lands in row 1, column 1, both counted from 0.
        grid->addWidget(tile, (id - 1) / layout.columns, (id - 1) % layout.columns);
        // Copies both functions, since the references end with makeTiles(). `chosen` is asked at
        // the time of the press, so it answers the current id and not the one at construction.
        QObject::connect(tile, &QAbstractButton::pressed, tile, [id, chosen, choose] {
            if (id != chosen())
                choose(id);
        });
        // Appended in the order of the ids, as markOnly() expects.
        tiles << tile;
    }
    return area;
}

} // namespace

CSpliceFreeFramAndBack::CSpliceFreeFramAndBack(Kind kind, int id)
{
    const bool isFrame = kind == Kind::Frame;
    const QString folder = kBackgroundFolder;
    m_thumbnail = (isFrame ? "/Splice/Freesplice/fram/F" : folder + "GS") + QString::number(id);
    // The marks of both kinds lie in the folder of the backgrounds, although the frame pictures do
    // not.
    m_mark = folder + (isFrame ? "select_fram" : "selectBack");
    setObjectName((isFrame ? "frame" : "background") + QString::number(id));
    setAccessibleName((isFrame ? tr("Frame %1") : tr("Background %1")).arg(id));
    setFixedSize(isFrame ? QSize(37, 37) : QSize(88, 63));
    // The two columns of backgrounds draw their pictures a little apart.
    if (!isFrame)
        m_shift = id % 2 == 1 ? 2 : -2;
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
}

void CSpliceFreeFramAndBack::paintEvent(QPaintEvent*)
{
    // Measures in logical pixels, so that a picture for a dense screen is centred as well. A
    // picture of 80 by 55 in a background tile of 88 by 63 leaves 8 by 8, which puts the corner at
    // (6, 4) for an odd id and (2, 4) for an even one. The mark starts at the same corner as the
    // picture.
    const QSize spare = size() - ui::skinPixmap(m_thumbnail).deviceIndependentSize().toSize();
    const QPoint corner(spare.width() / 2 + m_shift, spare.height() / 2);
    QPainter painter(this);
    ui::drawPicture(painter, corner, m_thumbnail);
    if (isChecked())
        ui::drawPicture(painter, corner, m_mark);
}

CSpliceAdjustFreeWidget::CSpliceAdjustFreeWidget(CSpliceFreeView& view)
    : m_view(view), m_pageButtons{ui::place<QPushButton>(this, "pbtBackGround", {}, tr("Background")),
                                  ui::place<QPushButton>(this, "pbtFram", {}, tr("Frame"))},
      m_pages(new QStackedLayout), m_backgroundColour(new CColorPaletteTwo(this, CColorPaletteTwo::Placement::Left)),
      m_frameColour(new CColorPaletteTwo(this, CColorPaletteTwo::Placement::Left)),
      m_frameWidth(makeSlider("frameWidthSlider", "frameWidget", "Splice/imageConjunction/frameWidth",
                              tr("Frame width"), 7, 15)),
      m_corners(makeSlider("roundAngSlider", "roundAngWidget", "Splice/imageConjunction/framecircle",
                           tr("Rounded corners"), 0, 25))
{
    // The static makes this happen once, however many panels are built. It has to precede
    // initUi(), which loads the first background.
    [[maybe_unused]] static const bool registered = QResource::registerResource(velmoraCollageData);
    setObjectName("SpliceAdjustFreeWidget");
    m_backgroundColour->setObjectName("backColorWidget");
    m_frameColour->setObjectName("framColorWidget");

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(7);
    buttons->addStretch();
    for (int index = 0; QPushButton * button : std::as_const(m_pageButtons)) {
        button->setFixedSize(89, 24);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        buttons->addWidget(button);
        // Captures the index by value before it is raised. It listens to clicked(), which
        // setChecked() does not emit, so showPage() can check the button without calling itself
        // again.
        connect(button, &QPushButton::clicked, this, [this, index] { showPage(index); });
        ++index;
    }
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 6, 1, 0);
    // The pages begin four pixels below the style's spacing, where the pane of the form's pages puts them.
    column->setSpacing(10);
    column->addLayout(buttons);
    column->addLayout(m_pages);
    // The pages must be added in the order of m_pageButtons, as one index serves both.
    m_pages->addWidget(makeBackgroundPage());
    m_pages->addWidget(makeFramePage());

    connect(&view, &CSpliceFreeView::signalFramAndRoundValue, this, &CSpliceAdjustFreeWidget::onFramAndRoundValue);
    connect(m_frameWidth, &ui::FrameSlider::changed, &view, &CSpliceFreeView::setFramWidth);
    connect(m_corners, &ui::FrameSlider::changed, &view, &CSpliceFreeView::setRoundAngValue);
    connect(m_frameColour, &CColorPaletteTwo::colorChange, &view, &CSpliceFreeView::setRoundAngColor);
    connect(m_frameColour, &CColorPaletteTwo::resetColor, &view, &CSpliceFreeView::settleFrameColour);
    connect(m_backgroundColour, &CColorPaletteTwo::colorChange, &view, &CSpliceFreeView::setBackGroundColor);
    // When `restored`, the picture of the marked tile is set again. Otherwise id 0 takes the mark
    // away and leaves the view with the colour it was given.
    connect(m_backgroundColour, &CColorPaletteTwo::resetColor, this,
            [this](bool restored) { chooseBackground(restored ? m_backgroundId : 0); });
    initUi();
}

QWidget* CSpliceAdjustFreeWidget::makePage(CColorPaletteTwo* colour, const QString& caption, const TopRow& row,
                                           const QList<QWidget*>& middle, QScrollArea* tiles)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kPageMargin, kPageTop, kPageMargin, kPageMargin);
    column->setSpacing(kPageSpacing);
    QLabel* label = ui::pictureLabel(row.captionName, row.captionPicture, caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* rows = new QVBoxLayout;
    // Caption and gap together fill the 24 pixels of the empty row: a caption 18 high gets a gap
    // of 6, and one of 24 or more gets none.
    rows->setSpacing(std::max(0, kEmptyRow - label->height()));
    rows->addWidget(label);
    rows->addWidget(makeTopRow(colour, row.randomName, row.rowName, row.rowSize));
    column->addLayout(rows);
    for (QWidget* widget : middle)
        column->addWidget(widget);
    column->addWidget(tiles);
    column->addStretch();
    return page;
}

// Each page has its own random button, and both do the same. The row must be at least 180 pixels
// wide, 77 for the colour button and 103 for the random one; both callers pass just that. Both
// buttons become children of the holder when its layout takes them.
QWidget* CSpliceAdjustFreeWidget::makeTopRow(CColorPaletteTwo* colour, const char* randomName, const char* rowName,
                                             QSize rowSize)
{
    auto* random = ui::place<QPushButton>(this, randomName, {}, tr("Arrange at random"));
    random->setFixedSize(103, 24);
    connect(random, &QPushButton::clicked, &m_view, &CSpliceFreeView::setRandomArrange);
    // The random button right beside the colour button, 77 pixels wide.
    colour->setFixedSize(77, 24);
    auto* holder = new QWidget;
    holder->setObjectName(rowName);
    holder->setFixedSize(rowSize);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(colour, 0, Qt::AlignTop);
    row->addWidget(random, 0, Qt::AlignTop);
    row->addStretch();
    return holder;
}

QWidget* CSpliceAdjustFreeWidget::makeBackgroundPage()
{
    QScrollArea* area = makeTiles(
        {"scrollArea_back", {212, 327}, {}, CSpliceFreeFramAndBack::Kind::Background, kBackgrounds, 2},
        m_backgroundTiles, [this] { return m_backgroundId; }, [this](int id) { chooseBackground(id); });
    area->widget()->layout()->setSpacing(0);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets eventFilter() hold the viewport at its place within the box.
    area->viewport()->installEventFilter(this);
    m_backgroundArea = area;
    QLabel* style = ui::pictureLabel("label_2", "Splice/Freesplice/styleback", tr("Background style"));
    style->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    style->setFixedSize(220, 20);
    return makePage(m_backgroundColour, tr("Background colour"),
                    {"backColorLabel", "Splice/frameColor", "pbtRandom_1", "widget", {180, 25}}, {style}, area);
}

QWidget* CSpliceAdjustFreeWidget::makeFramePage()
{
    // A press here only tells the view. The mark and m_frameId are set in onFramAndRoundValue(),
    // so they wait for the signal of the view.
    QScrollArea* area = makeTiles(
        {"scrollArea_2", {212, 187}, {5, 28, 5, 5}, CSpliceFreeFramAndBack::Kind::Frame, kFrames, 3}, m_frameTiles,
        [this] { return m_frameId; }, [this](int id) { m_view.setFramId(id); });
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is exactly as large as the area, so there is nothing to scroll.
    area->widget()->setFixedSize(212, 187);
    QLabel* line = ui::pictureLabel("line", "Splice/line");
    line->setFixedSize(215, 1);
    return makePage(m_frameColour, tr("Frame colour"),
                    {"framColorLabel", "Splice/imageConjunction/stripColor", "pbtRandom", "widget_2", {180, 24}},
                    {m_frameWidth, m_corners, line}, area);
}

// Needs both pages, as it marks tiles and sets sliders. It puts background 1 on the canvas, so a
// new panel changes the view as well.
void CSpliceAdjustFreeWidget::initUi()
{
    showPage(0);
    m_backgroundColour->initColor(Qt::white);
    chooseBackground(1);
    onFramAndRoundValue();
}

void CSpliceAdjustFreeWidget::showPage(int index)
{
    // Closes both pickers, since an open one would otherwise stay beside a page that no longer
    // shows its button.
    m_backgroundColour->getColorPicker()->hide();
    m_frameColour->getColorPicker()->hide();
    m_pageButtons[index]->setChecked(true);
    m_pages->setCurrentIndex(index);
}

// An id of 0 clears the mark and tells the view nothing. Another id loads the large picture that
// goes with the tile: tile 3 shows GS3, and the canvas gets GB3.
void CSpliceAdjustFreeWidget::chooseBackground(int id)
{
    m_backgroundId = id;
    markOnly(m_backgroundTiles, id);
    if (id != 0)
        m_view.setBackGroundImage(ui::skinImage(QString("%1GB%2").arg(kBackgroundFolder).arg(id)));
}

void CSpliceAdjustFreeWidget::onFramAndRoundValue()
{
    const std::optional<ui::PhotoFrame> selected = m_view.selectedFrame();
    // Without a selected photo the panel shows the values of a default frame, and the sliders
    // below are disabled.
    const ui::PhotoFrame frame = selected.value_or(ui::PhotoFrame());
    // Stays 0 for a plain frame, so that a press on any frame tile counts as a new choice.
    m_frameId = selected && !frame.isPlain() ? frame.pictureId : 0;
    markOnly(m_frameTiles, frame.pictureId);
    // The colour belongs to a plain frame only; for a frame with a picture the button shows white.
    m_frameColour->initColor(frame.isPlain() ? frame.colour : Qt::white);
    m_frameWidth->setValue(frame.width);
    m_corners->setValue(frame.cornerPercent);
    // Width and corners can be changed only while a photo with a plain frame is selected.
    m_frameWidth->setEnabled(selected && frame.isPlain());
    m_corners->setEnabled(selected && frame.isPlain());
}

// The viewport of the background tiles keeps a rim of two pixels inside the box, and room for its scroll bar.
bool CSpliceAdjustFreeWidget::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* viewport = m_backgroundArea ? m_backgroundArea->viewport() : nullptr;
    // While the area is null, so is `viewport`, and the first test returns before it is used. Once
    // the viewport stands at x = 2, events pass on; this also ends the nested calls that the move
    // below sets off.
    if (watched != viewport || viewport->pos().x() == 2 || !m_backgroundArea)
        return QWidget::eventFilter(watched, event);
    // An area of 212 by 327 gives a viewport of 194 by 323: two pixels of rim on each side and 14
    // more at the right for the scroll bar. The event that led here is used up.
    viewport->setFixedSize(m_backgroundArea->width() - 18, m_backgroundArea->height() - 4);
    viewport->move(2, 2);
    return true;
}
