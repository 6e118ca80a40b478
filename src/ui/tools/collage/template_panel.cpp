/*
 * Lists the template folders as thumbnails and hands the records of the chosen one to the canvas.
 * A press travels from the thumbnail through updateTemplate() to onUpdateTemplate(), which
 * installs the template and then sends the background colour. The flag IsSpliceModelCal in the
 * singleton locks the thumbnails meanwhile; the canvas clears it when the picture for the colour
 * arrives. The theme buttons only show tags and have no action connected here.
 */
#include "ui/tools/collage/template_panel.h"

#include "ui/kit/colour_picker.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"
#include "ui/tools/collage/descriptions.h"
#include "ui/tools/collage/panel_parts.h"
#include "ui/tools/collage/template_themes.h"
#include "ui/tools/collage/template_view.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

CSpliceTemplate::CSpliceTemplate(const QIcon& picture) : m_picture(picture)
{
    setFixedSize(63, 58);
    ui::takePresses(*this, [this] { press(); });
}

void CSpliceTemplate::updateBackground(bool selected)
{
    m_selected = selected;
    update();
}

void CSpliceTemplate::press()
{
    if (!CSingleton::getSingleton()->IsSpliceModelCal())
        emit updateTemplate();
}

void CSpliceTemplate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_selected)
        ui::drawPicture(painter, {}, "/GrayTheme/SpliceTemplateIcon/TChecked");
    m_picture.paint(&painter, rect());
}

CTemplateTypeBtn::CTemplateTypeBtn(QWidget* parent) : QPushButton(parent), m_tag(new QLabel(this))
{
    setObjectName("m_pTemplateTypeBtn");
    setFixedSize(159, 26);
    setCheckable(true);
    m_tag->setFixedSize(161, 27);
    setIcon(1);
}

void CTemplateTypeBtn::setIcon(int theme)
{
    // Numbers start at 1 and the array at 0, so theme 3 shows the tag of "wedding".
    if (theme < 1 || theme > std::ssize(ui::kTemplateThemes))
        return m_tag->clear();
    m_tag->setPixmap(ui::skinPixmap(ui::themeTagPicture(ui::kTemplateThemes[theme - 1])));
}

CTemplateTypeScrollArea::CTemplateTypeScrollArea(QWidget* parent) : QScrollArea(parent)
{
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    for (int theme = 1; theme <= std::ssize(ui::kTemplateThemes); ++theme) {
        auto* button = new CTemplateTypeBtn(list);
        button->setIcon(theme);
        column->addWidget(button);
    }
    setWidget(list);
}

namespace ui {

TemplatePanel::TemplatePanel(CSpliceView& view, const QString& resources)
    : m_view(view), m_resources(resources), m_list(tileArea("templateScrollArea"))
{
    constexpr int kColumns = 3;
    setObjectName("bigWidget");

    auto* swatch = new CColorPaletteTwo(this, CColorPaletteTwo::Placement::Right);
    swatch->setObjectName("standardModelWidget");
    connect(swatch, &CColorPaletteTwo::colorChange, this, [this](const QColor& colour) {
        m_colour = colour;
        m_view.setBackgroundTexture(colour);
    });

    auto* grid = new QGridLayout(m_list->widget());
    grid->setContentsMargins(3, 4, 3, 4);
    grid->setSpacing(2);
    const int count = countTemplates(resources);
    // The position serves as folder number, as index into m_thumbnails and as argument of
    // install(), so the thumbnails must be appended in this order. Position 7 lands in row 2,
    // column 1.
    for (int position = 0; position < count; ++position) {
        auto* thumbnail = new CSpliceTemplate(QIcon(QDir(resources).filePath(templateName(position) + "/icon.png")));
        thumbnail->setObjectName(templateName(position));
        thumbnail->setAccessibleName(tr("Template %1").arg(position + 1));
        connect(thumbnail, &CSpliceTemplate::updateTemplate, this, [this, position] { onUpdateTemplate(position); });
        grid->addWidget(thumbnail, position / kColumns, position % kColumns);
        m_thumbnails << thumbnail;
    }
    // The row after the last one takes the spare height and keeps the thumbnails together at the
    // top.
    grid->setRowStretch(grid->rowCount(), 1);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(pictureLabel("sTipLabel", "Splice/frameColor", tr("Background colour")));
    colourRow->addStretch();
    colourRow->addWidget(swatch);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kCollagePanelMargin, 10, kCollagePanelMargin, 12);
    column->setSpacing(9);
    column->addLayout(colourRow);
    column->addWidget(m_list, 1);
}

// Unlocks the list at the end, so that a lock left by an earlier choice does not outlast the new
// start. Without templates it only scrolls up and unlocks.
void TemplatePanel::showTemplate()
{
    if (!m_thumbnails.isEmpty())
        install(0);
    m_list->verticalScrollBar()->setValue(0);
    CSingleton::getSingleton()->setIsSpliceModelCal(false);
}

bool TemplatePanel::install(int position)
{
    // Reading comes first: on failure the marks, the canvas and the statistics are still
    // untouched.
    const QList<IPE::spliceParam> records = readXML(m_resources, templateName(position));
    if (records.isEmpty())
        return false;
    emit templateRead(templateStatisticsId(templateName(position)));
    for (CSpliceTemplate* thumbnail : std::as_const(m_thumbnails))
        thumbnail->updateBackground(thumbnail == m_thumbnails[position]);
    m_view.setTemplateMap(records);
    return true;
}

void TemplatePanel::onUpdateTemplate(int position)
{
    // The current template is not installed again, and after a failed read the list is not locked,
    // as no rendering would follow to unlock it. The lock must come after install(), whose
    // rendering request clears the flag, and before the colour is sent, whose answer clears it
    // again.
    if (m_thumbnails[position]->isSelected() || !install(position))
        return;
    // The canvas unlocks the list when the rendering with the colour arrives.
    CSingleton::getSingleton()->setIsSpliceModelCal(true);
    m_view.setBackgroundTexture(m_colour);
}

} // namespace ui
