/*
 * Builds the side panel of the text page and keeps its controls and the items of the scene in
 * step, in both directions. A pressed item comes in through showItem, which opens the matching
 * section and fills the controls; a change of a control goes out through editSelected, which
 * writes it to the selected plain item and marks the document edited. New items come from doApply
 * for plain text and from onPressReturnInfo for graphic text. Graphic items are edited in
 * m_popEditor instead of the controls here. The section builders create the widgets that the other
 * methods use unchecked, so they have to run first.
 */
#include "ui/tools/text/text_panel.h"

#include "platform/fonts.h"
#include "ui/kit/colour_picker.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/kit/tool_tips.h"
#include "ui/tools/text/material_browser.h"
#include "ui/tools/text/pop_editor.h"
#include "ui/tools/text/style_controls.h"
#include "ui/tools/text/text_canvas.h"
#include "ui/tools/text/text_item.h"
#include "ui/tools/text/text_scene.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace ui::text;

namespace {

// The size list holds one entry for each whole size from 5 to 72, so an entry's index is its size
// less kSmallestSize. showStyle relies on this, and a list with gaps would make it select the
// wrong entry.
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 72;

/// A row of widgets; a null entry takes up the spare room.
QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets, int spacing)
{
    // The row is created without a parent; the addLayout call that receives it takes ownership.
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        if (widget)
            row->addWidget(widget);
        else
            row->addStretch();
    }
    return row;
}

} // namespace

// The hub, the canvas and its scene are held by reference, so they must exist before the panel and
// stay alive for as long as it can react to signals.
CFontViewWidget::CFontViewWidget(IEditorHub& hub, CFontWidget& canvas, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_canvas(canvas), m_scene(*canvas.getFontGraphicsScene()),
      m_popEditor(new CFontPopDialog(this))
{
    setObjectName("FontViewWidget");
    setFixedWidth(ui::kPanelWidth);

    auto* content = new QWidget;
    content->setObjectName("textColumn");
    QVBoxLayout* column = ui::plainColumn(content);
    // The section is an argument and is therefore built before addSection runs, so m_text exists
    // by the time the header's click handler can use it.
    m_plainHeader = addSection(column, "sTextBtn", "Font/static", tr("Plain Text"), makePlainSection());
    m_graphicHeader = addSection(column, "gTextBtn", "Font/gText", tr("Graphic Text"), makeGraphicSection());
    column->addStretch();
    ui::addScrollingColumn(this, content);

    // Both sections have to exist by now: initFontParam writes to the plain controls, and opening
    // the plain section unchecks m_graphicHeader.
    connectScene();
    initFontParam();
    initFontViewWidget();
    connect(CSignalPool::getSingleton(), &CSignalPool::signalClearFocus, this, [this] { m_opacity->clearEditFocus(); });
}

QPushButton* CFontViewWidget::makeCheckable(const char* objectName, const QString& picture, const QString& caption)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    // Tab can reach the button, but a click leaves the keyboard focus where it is, for example in
    // the text box.
    button->setFocusPolicy(Qt::TabFocus);
    ui::setFaces(button, {.normal = picture + "_default", .hover = picture + "_hover", .checked = picture + "_checked"},
                 caption);
    return button;
}

// Makes one half of a pair of folding sections. The header's checked state alone decides whether
// the body shows, and opening one section unchecks the other header, whose own handler then hides
// its body. Closing does not open the other, so both may be closed at once.
QPushButton* CFontViewWidget::addSection(QVBoxLayout* column, const char* objectName, const QString& picture,
                                         const QString& caption, QWidget* body)
{
    QPushButton* header = makeCheckable(objectName, picture, caption);
    column->addWidget(header);
    column->addWidget(body);
    body->hide();

    connect(header, &QPushButton::toggled, this, [this, header, body](bool open) {
        body->setVisible(open);
        if (open)
            (header == m_plainHeader ? m_graphicHeader : m_plainHeader)->setChecked(false);
    });
    // Unlike toggled, clicked comes only from the user, so a section that showItem opens does not
    // lose the selection. The selection is cleared before the prompt appears, so that a text
    // change caused by the prompt finds no item to edit.
    connect(header, &QPushButton::clicked, this, [this] {
        m_scene.clearSelection();
        m_text->showPrompt();
    });
    return header;
}

QPushButton* CFontViewWidget::makeToggle(const char* objectName, const QString& picture, const QString& caption)
{
    QPushButton* button = makeCheckable(objectName, picture, caption);
    ui::showCaptionAsTip(button);
    // Listening to clicked rather than toggled keeps showStyle, which calls setChecked, from
    // writing the half-filled controls back to the item.
    connect(button, &QPushButton::clicked, this, &CFontViewWidget::applyStyle);
    return button;
}

QWidget* CFontViewWidget::makePlainSection()
{
    auto* section = new QWidget(this);
    m_text = new PromptBox(tr("Please input plain text..."), section);
    m_text->setObjectName("inputTextEdit");
    m_text->setFixedHeight(113);
    // A text box asks for any height that there is, which a tall window would give to the rows below it.
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_text->setTabChangesFocus(true);
    m_text->keepPromptWhile([this] { return m_scene.selectedItem() != nullptr; });
    auto* apply = new QPushButton(section);
    apply->setObjectName("applyButton");
    ui::setFaces(apply,
                 {.normal = "Font/apply_default",
                  .hover = "Font/apply_hover",
                  .pressed = "Font/apply_pressed",
                  .disabled = "Font/apply_disabled"},
                 tr("Apply"));

    m_family = new FamilyBox(section);
    m_family->setObjectName("fontComboBox");
    m_family->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_size = new QComboBox(section);
    m_size->setObjectName("sizeComboBox");
    m_size->setAccessibleName(tr("Size"));
    m_size->setMaxVisibleItems(15);
    m_size->setFixedWidth(56);
    for (int size = kSmallestSize; size <= kLargestSize; ++size)
        m_size->addItem(QString::number(size));

    m_bold = makeToggle("boldButton", "Font/Font Mode/bold", tr("Bold"));
    m_italic = makeToggle("italicButton", "Font/Font Mode/italic", tr("Italic"));
    m_underline = makeToggle("underlineButton", "Font/Font Mode/underline", tr("Underline"));
    m_horizontal = makeToggle("hButton", "Font/hv", tr("Horizontal writing"));
    m_vertical = makeToggle("vButton", "Font/vBtn", tr("Vertical writing"));
    // A button group is exclusive by default: checking one direction unchecks the other. The
    // toggled signal of m_horizontal alone therefore reports both changes.
    auto* directions = new QButtonGroup(this);
    directions->addButton(m_horizontal);
    directions->addButton(m_vertical);
    // Only the other direction can be chosen.
    connect(m_horizontal, &QPushButton::toggled, this, [this](bool horizontal) {
        m_horizontal->setEnabled(!horizontal);
        m_vertical->setEnabled(horizontal);
    });
    dressToggles();

    m_swatch = new CColorPaletteTwo(section, CColorPaletteTwo::Placement::Right);
    m_opacity = new OpacityField(section);
    m_shadow = new QCheckBox(tr("shadow"), section);
    m_shadow->setObjectName("checkBox");

    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(15, 10, 15, 14);
    column->setSpacing(8);
    column->addWidget(m_text);
    column->addWidget(apply, 0, Qt::AlignRight);
    column->addSpacing(8);
    column->addLayout(rowOf({m_family, m_size}, 6));
    column->addLayout(rowOf({m_bold, m_italic, m_underline, nullptr, m_horizontal, m_vertical}, 2));
    column->addLayout(rowOf({new QLabel(tr("Colour"), section), nullptr, m_swatch}, 0));
    column->addWidget(new QLabel(tr("Opacity"), section));
    column->addWidget(m_opacity);
    column->addWidget(m_shadow);

    connect(apply, &QPushButton::clicked, this, &CFontViewWidget::doApply);
    // With a plain item selected, its text follows the box at each change. Otherwise the text
    // waits in the box until doApply reads it.
    connect(m_text, &QTextEdit::textChanged, this,
            [this] { editSelected([this](CTextItem& item) { item.setText(m_text->toPlainText()); }); });
    // QComboBox emits activated only for a choice by the user, so showing an item's size through
    // setCurrentIndex does not rescale that item.
    connect(m_size, &QComboBox::activated, this,
            [this] { editSelected([this](CTextItem& item) { item.setScaleValue(chosenScale()); }); });
    connect(m_family, &QComboBox::activated, this, &CFontViewWidget::applyStyle);
    connect(m_swatch, &CColorPaletteTwo::colorChange, this, [this](const QColor& colour) {
        // Stored even when no plain item is selected, since doApply gives this colour to the next
        // new item.
        m_colour = colour;
        applyStyle();
    });
    connect(m_opacity, &OpacityField::changed, this, &CFontViewWidget::applyStyle);
    connect(m_shadow, &QCheckBox::clicked, this, &CFontViewWidget::applyStyle);
    return section;
}

QWidget* CFontViewWidget::makeGraphicSection()
{
    auto* section = new QWidget(this);
    auto* browser = new CMaterialBroswer(section, UpdateModelType::Font);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(browser, 0, Qt::AlignHCenter);
    connect(browser, &CMaterialBroswer::signalpressReturnInfo, this, &CFontViewWidget::onPressReturnInfo);
    return section;
}

void CFontViewWidget::connectScene()
{
    connect(&m_scene, &CFontGraphicsScene::itemPressed, this, &CFontViewWidget::showItem);
    // Scaling an item by hand changes its size, so the plain controls are filled again. They do
    // not describe graphic items, for which only the edited mark is set.
    connect(&m_scene, &CFontGraphicsScene::itemTransformed, this, [this](const CTextItem* item) {
        if (!item->isGraphic())
            showStyle(item->style(), item->shownSize());
        markChanged();
    });
    connect(&m_scene, &CFontGraphicsScene::itemDeleted, this, [this] {
        hidePopDlg();
        markChanged();
    });
    connect(&m_scene, &CFontGraphicsScene::resetInterface, this, [this] {
        hidePopDlg();
        initFontParam();
        // A plain item whose text has been deleted stays in the scene while it is being edited, so
        // that the user can type into it again. It is dropped here, once the interface resets.
        m_scene.removeEmptyItems();
    });
    connect(m_popEditor, &CFontPopDialog::edited, this, &CFontViewWidget::markChanged);
    connect(&m_canvas, &CFontWidget::touched, this, &CFontViewWidget::clearOpacityFocus);
}

void CFontViewWidget::initFontViewWidget()
{
    // If the graphic section is open, this closes it through the toggled handler. If the plain
    // section is already open, setChecked changes nothing and emits no toggled signal.
    m_plainHeader->setChecked(true);
}

void CFontViewWidget::initFontParam()
{
    // A default style at size 30 selects index 30 - 5 = 25, from which chosenScale gives 30 / 30 =
    // 1.
    showStyle({}, kBaseSize);
    m_colour = ui::text::TextStyle().colour;
    // Has to follow showStyle, which has just shown the family of a default QFont.
    m_family->showDefault();
    m_text->showPrompt();
}

void CFontViewWidget::resetKeepingChoices()
{
    // Both choices are read first because initFontParam overwrites them. The colour comes from
    // m_colour and not from the swatch, which may be showing the colour of a pressed item.
    const QColor colour = m_colour;
    const bool horizontal = m_horizontal->isChecked();
    initFontParam();
    m_colour = colour;
    m_swatch->initColor(colour);
    (horizontal ? m_horizontal : m_vertical)->setChecked(true);
}

// Collects the complete style from the controls. The colour is the swatch's, which suits an edit
// of the selected item because showStyle has put that item's colour there.
TextStyle CFontViewWidget::chosenStyle() const
{
    QFont font(m_family->currentText());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    return {.font = font,
            .colour = m_swatch->color(),
            .opacity = m_opacity->opacity(),
            .underline = m_underline->isChecked(),
            .shadow = m_shadow->isChecked(),
            .horizontal = m_horizontal->isChecked()};
}

double CFontViewWidget::chosenScale() const
{
    // Text is laid out at kBaseSize, so the chosen size becomes a scale: 60 gives 60 / 30 = 2, and
    // 15 gives 0.5.
    return m_size->currentText().toDouble() / kBaseSize;
}

void CFontViewWidget::showStyle(const TextStyle& style, int size)
{
    m_family->showFamily(style.font.family(), Qt::CaseSensitive);
    // Clamping keeps the index within 0 to 67 when an item has been scaled beyond the list. An
    // item shown at size 100 selects 72, index 67, but keeps its own scale until the user picks a
    // size.
    m_size->setCurrentIndex(std::clamp(size, kSmallestSize, kLargestSize) - kSmallestSize);
    m_bold->setChecked(style.font.bold());
    m_italic->setChecked(style.font.italic());
    m_underline->setChecked(style.underline);
    (style.horizontal ? m_horizontal : m_vertical)->setChecked(true);
    m_swatch->initColor(style.colour);
    m_opacity->showOpacity(style.opacity);
    m_shadow->setChecked(style.shadow);
}

void CFontViewWidget::showItem(CTextItem* item)
{
    QPushButton* header = item->isGraphic() ? m_graphicHeader : m_plainHeader;
    // Must be read before the header is checked on the next line, or it would always be false.
    const bool opening = !header->isChecked();
    header->setChecked(true);
    if (item->isGraphic()) {
        // The editor is given its item before it is shown, so that it does not open on the
        // previous one.
        m_popEditor->setCurrentItem(item);
        m_popEditor->showPopDialog(m_canvas.getGraphicViewLocation());
    } else {
        hidePopDlg();
        // A section that opens shows its prompt, until the item's text is typed over.
        if (opening)
            m_text->showPrompt();
        else
            m_text->showText(item->getDocString());
        showStyle(item->style(), item->shownSize());
    }
}

// Adds the text in the box as a new plain item, which addGraphItem selects. Further typing
// therefore edits that item, and a second click on the button adds nothing until the selection is
// cleared.
void CFontViewWidget::doApply()
{
    // A selected item follows the text box already.
    if (m_scene.selectedItem() || m_text->toPlainText().isEmpty() || m_canvas.getOrgImage().isNull())
        return;
    ui::text::TextStyle style = chosenStyle();
    // The swatch may still show the colour of an item pressed earlier, so a new item takes the
    // colour that the user last chose.
    style.colour = m_colour;
    // The scene takes ownership of the item and has already centred it when the returned pointer
    // is used to scale it.
    m_scene.addGraphItem(std::make_unique<CTextItem>(m_text->toPlainText(), style))->setScaleValue(chosenScale());
    markChanged();
}

// Needs at least two entries in the list: the first is loaded as the picture, the second goes to
// xmlFileResolution. A picture that cannot be loaded, or a canvas with no image, adds nothing.
void CFontViewWidget::onPressReturnInfo(const QStringList& material)
{
    const QImage picture(material[0]);
    if (picture.isNull() || m_canvas.getOrgImage().isNull())
        return;
    // QFontInfo reports the font that the system actually matched, so the style carries a family
    // that is present even where the requested one is not.
    const TextStyle style{.font = QFont(QFontInfo(platform::mappedFont("Times New Roman", kBaseSize)).family())};
    m_scene.addGraphItem(std::make_unique<CTextItem>(CFontPopDialog::prompt(), style, picture,
                                                     CMaterialBroswer::xmlFileResolution(material[1])));
    markChanged();
}

void CFontViewWidget::editSelected(const std::function<void(CTextItem&)>& edit)
{
    // Graphic items are skipped because m_popEditor edits them and reports through its own signal.
    // Changing a control with no plain item selected only sets up the next text and does not mark
    // the document edited.
    if (CTextItem* item = m_scene.selectedItem(); item && !item->isGraphic()) {
        edit(*item);
        markChanged();
    }
}

void CFontViewWidget::applyStyle()
{
    // The whole style is replaced, not just the setting that changed. The controls must therefore
    // already show the item's style, or toggling bold would also overwrite its font and colour.
    editSelected([this](CTextItem& item) { item.setStyle(chosenStyle()); });
}

void CFontViewWidget::markChanged()
{
    m_hub.markEdited();
}

void CFontViewWidget::hidePopDlg()
{
    m_popEditor->hide();
    m_family->hidePopup();
    m_size->hidePopup();
}

bool CFontViewWidget::legalArea(QPoint globalPosition) const
{
    // A press on an open list is the start of a choice, which the list makes on the release.
    for (const QComboBox* list : {static_cast<const QComboBox*>(m_family), static_cast<const QComboBox*>(m_size)}) {
        // The window of the list's view is its pop-up. The geometry of a top-level window is in
        // screen coordinates, as globalPosition is, so no mapping is needed.
        if (const QWidget* shown = list->view()->window();
            shown->isVisible() && shown->geometry().contains(globalPosition))
            return true;
    }
    return m_popEditor->covers(globalPosition);
}

void CFontViewWidget::clearOpacityFocus()
{
    m_opacity->clearEditFocus();
}

void CFontViewWidget::changeEvent(QEvent* event)
{
    // Qt also sends this event when a parent widget is enabled or disabled, so the faces follow
    // the whole page.
    if (event->type() == QEvent::EnabledChange)
        dressToggles();
    QWidget::changeEvent(event);
}

void CFontViewWidget::dressToggles()
{
    // m_vertical is the last of the five buttons to be made, so once it is set the others exist
    // too. An event that arrives earlier is ignored.
    if (!m_vertical)
        return;
    // The chosen direction is itself disabled, so that only the other can be chosen, and keeps its checked face
    // while the panel works.
    const bool off = !isEnabled();
    // The picture names repeat those passed to makeToggle and have to be changed in both places.
    // While the panel works the disabled picture is left empty; once it is off, m_horizontal for
    // example gets "Font/hv_disabled".
    const std::pair<QPushButton*, QString> toggles[] = {{m_bold, "Font/Font Mode/bold"},
                                                        {m_italic, "Font/Font Mode/italic"},
                                                        {m_underline, "Font/Font Mode/underline"},
                                                        {m_horizontal, "Font/hv"},
                                                        {m_vertical, "Font/vBtn"}};
    for (const auto& [button, picture] : toggles)
        ui::setFaces(button,
                     {.normal = picture + "_default",
                      .hover = picture + "_hover",
                      .checked = picture + "_checked",
                      .disabled = off ? picture + "_disabled" : QString()},
                     button->accessibleName());
}

// Receives presses that the child widgets leave unhandled. The base handler is not called, so the
// event is not passed on to the parent.
void CFontViewWidget::mousePressEvent(QMouseEvent*)
{
    m_hub.hideImageInfo();
}
