/*
 * Stacks a title bar and its controls for each of three collage layouts and switches the canvases
 * between them. A click reaches onSwithButton1(), which folds or opens the current group or starts
 * another layout; startLayout() then sets the bars, and their toggled signal shows or hides the
 * controls. The photos are carried over by their paths, which photosWanted sends out once the new
 * layout has been started.
 */
#include "ui/tools/collage/side_panel.h"

#include "platform/paths.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/placement.h"
#include "ui/tools/collage/free_panel.h"
#include "ui/tools/collage/joint_panel.h"
#include "ui/tools/collage/panel_parts.h"
#include "ui/tools/collage/template_panel.h"
#include "ui/tools/collage/view_widget.h"

#include <QBoxLayout>

CSpliceAdjustWidget::CSpliceAdjustWidget(CSpliceViewWidget& canvases, QWidget* parent)
    : QWidget(parent), m_canvases(canvases),
      m_templatePanel(new ui::TemplatePanel(*canvases.templateView(), platform::resourcePath({}))),
      m_jointPanel(new ui::JointPanel(*canvases.jointView())),
      m_freePanel(new CSpliceAdjustFreeWidget(*canvases.freeView()))
{
    setObjectName("SpliceAdjustWidget");
    setFixedWidth(ui::kPanelWidth);
    QVBoxLayout* column = ui::plainColumn(this);
    // The order matters: addGroup() takes the mode from the number of bars so far, so the calls
    // must follow the values of ui::SpliceMode.
    addGroup("templateBtn", tr("Template collage"), m_templatePanel);
    addGroup("imageJointBtn", tr("Photo strip"), m_jointPanel);
    addGroup("pbtFreeSplice", tr("Free collage"), m_freePanel);
    column->setStretchFactor(m_templatePanel, 1);
    column->setStretchFactor(m_freePanel, 1);
    addThemeGroup();
    column->addStretch();
    connect(m_templatePanel, &ui::TemplatePanel::templateRead, this, &CSpliceAdjustWidget::templateRead);
}

void CSpliceAdjustWidget::addGroup(const char* barName, const QString& title, QWidget* controls)
{
    const auto mode = ui::SpliceMode(m_bars.size());
    auto* bar = ui::place<QPushButton>(this, barName, {}, title);
    bar->setFixedSize(ui::kPanelTitleSize);
    bar->setCheckable(true);
    bar->setChecked(mode == m_canvases.mode());
    layout()->addWidget(bar);
    layout()->addWidget(controls);
    // The bar was checked before toggled is connected, so the first visibility is set by hand.
    controls->setVisible(bar->isChecked());
    connect(bar, &QPushButton::toggled, controls, &QWidget::setVisible);
    // setChecked() emits toggled but not clicked, so startLayout() can set the bars without
    // starting a layout again.
    connect(bar, &QPushButton::clicked, this, [this, mode] { onSwithButton1(mode); });
    m_bars << bar;
}

void CSpliceAdjustWidget::addThemeGroup()
{
    // No templates of themes come with the program, so their group stays out of sight.
    auto* group = new QWidget(this);
    group->setObjectName("templateTypeWidget");
    auto* row = new QHBoxLayout(group);
    row->setObjectName("templateTypeLayout");
    row->setContentsMargins(0, 0, 0, 0);
    m_themeTag = new CTemplateTypeBtn(group);
    row->addWidget(m_themeTag);
    layout()->addWidget(group);
    group->hide();

    m_themeList = new CTemplateTypeScrollArea(this);
    // The list is in no layout, so it is placed by hand.
    m_themeList->move(19, 145);
    m_themeList->hide();
}

void CSpliceAdjustWidget::hideThemeList()
{
    m_themeList->hide();
    m_themeTag->setChecked(false);
}

void CSpliceAdjustWidget::leaveEvent(QEvent* event)
{
    hideThemeList();
    QWidget::leaveEvent(event);
}

void CSpliceAdjustWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    hideThemeList();
}

void CSpliceAdjustWidget::onSwithButton1(ui::SpliceMode mode)
{
    m_canvases.hideToolDialogs();
    // The bar of the current layout only folds its controls or opens them again, by the count of its clicks; a return
    // to the template layout by its bar counts as one click.
    if (mode == m_canvases.mode()) {
        // This overrides the toggle that the click itself made. With the count at 0 the first
        // click folds the controls and the second opens them; with 1, after a return to the
        // template layout, the first leaves them open and the second folds them.
        m_bars[int(mode)]->setChecked(m_clickCount % 2 == 1);
        ++m_clickCount;
        return;
    }
    // Read first, since startLayout() clears the canvases.
    const QStringList paths = m_canvases.current().getImagePaths();
    startLayout(mode);
    // Has to follow startLayout(), which sets the count to 0.
    if (mode == ui::SpliceMode::Template)
        m_clickCount = 1;
    emit photosWanted(paths);
}

void CSpliceAdjustWidget::startLayout(ui::SpliceMode mode)
{
    hideThemeList();
    m_clickCount = 0;
    m_canvases.setMode(mode);
    m_canvases.clearData();
    m_canvases.current().setIsSave(false);
    for (QPushButton* bar : std::as_const(m_bars))
        bar->setChecked(bar == m_bars[int(mode)]);
    if (mode == ui::SpliceMode::Template)
        m_templatePanel->showTemplate();
    else if (mode == ui::SpliceMode::Free)
        m_freePanel->initUi();
    emit layoutStarted(mode);
}

void CSpliceAdjustWidget::onResetSize()
{
    m_jointPanel->onResetSize();
}
