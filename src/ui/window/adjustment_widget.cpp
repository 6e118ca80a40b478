/*
 * Keeps the tool pages by key and shows the panel of the one that the document state names as
 * current, under a mask that covers the column while it is disabled. The state holds the current
 * page, so current() follows setPage(). A page must have been added before it is made current,
 * because current() dereferences what it finds.
 */
#include "ui/window/adjustment_widget.h"

#include "ui/kit/panel_metrics.h"
#include "ui/kit/skin.h"

#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>

CAdjustmentWidget::CAdjustmentWidget(QWidget* parent, ui::DocumentState& state)
    : QWidget(parent), m_state(state), m_panels(new QWidget(this)), m_stack(new QStackedLayout(m_panels)),
      m_mask(new QPushButton(this))
{
    setObjectName("m_pAdjustmentWidget");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(ui::kPanelWidth);
    setCursor(Qt::ArrowCursor);

    m_mask->setObjectName("adjustMask");
    m_mask->setFocusPolicy(Qt::NoFocus);
    connect(m_mask, &QPushButton::clicked, this, &CAdjustmentWidget::maskClicked);
}

void CAdjustmentWidget::addPage(ui::Page page, std::unique_ptr<ui::ToolPage> tool)
{
    m_stack->addWidget(tool->panel());
    m_pages[page] = std::move(tool);
}

void CAdjustmentWidget::forEachPage(const std::function<void(ui::ToolPage&)>& tell)
{
    m_state.keepingMarks([&] {
        for (const auto& [page, tool] : m_pages)
            tell(*tool);
    });
}

void CAdjustmentWidget::showFirstPage(ui::Page page)
{
    // Must come first: current() on the next line looks up the page that the state names.
    m_state.setPage(page);
    m_stack->setCurrentWidget(current().panel());
}

void CAdjustmentWidget::setCurrentPage(ui::Page page)
{
    m_state.keepingMarks([&] {
        const ui::Page left = m_state.page();
        // leave() and the emptying of the view run while the state still names the old page; after
        // showFirstPage(), current() is the new one.
        current().leave(page);
        if (auto* withView = currentAs<ui::ViewPage>())
            withView->setPicture({});
        showFirstPage(page);
        current().enter(left);
    });
    m_state.forgetHistory();
}

void CAdjustmentWidget::initAdjustment()
{
    forEachPage(&ui::ToolPage::reset);
    m_state.forgetHistory();
}

void CAdjustmentWidget::setAdjustmentEnabled(bool enabled)
{
    // A busy spell, such as the rendering of a look chosen from the keyboard, takes the focus from the panel.
    if (QWidget* focused = window()->focusWidget();
        !enabled && m_panels->isEnabled() && m_panels->isAncestorOf(focused))
        m_refocus = focused;
    // The focus is recorded above because disabling the panels takes it away; a second disabling
    // call finds them disabled and keeps the first record.
    m_panels->setEnabled(enabled);
    m_mask->setVisible(!enabled);
    if (!enabled || !m_refocus)
        return;
    // Handed back if nothing else has taken the focus meanwhile; the record is dropped either way.
    if (QWidget* focused = window()->focusWidget(); (!focused || focused == window()) && m_refocus->isVisible())
        m_refocus->setFocus(Qt::OtherFocusReason);
    m_refocus.clear();
}

void CAdjustmentWidget::fitMask()
{
    m_mask->setGeometry(rect());
}

void CAdjustmentWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(rect(), ui::skinPixmap("ToolBar/leftBackMid"));
}

void CAdjustmentWidget::resizeEvent(QResizeEvent*)
{
    // Placed by hand, so that a tall panel cannot force the window's height.
    m_panels->setGeometry(rect());
    fitMask();
}
