/*
 * Builds a row of icon, title and close label, and lets the user drag and close the window through
 * it. A left press stores the grip point, moves shift the parent widget by it, and a release ends
 * the drag.
 */
#include "ui/info/title_bar.h"

#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr QPoint kInset(5, 5);
constexpr int kHeight = 30;

} // namespace

CTitleBar::CTitleBar(QWidget* window, const QString& title) : QWidget(window)
{
    createTitleBar(title);
    setObjectName("CTitleBar");
}

void CTitleBar::createTitleBar(const QString& title)
{
    auto* icon = new QLabel(this);
    icon->setObjectName("m_pTitleIcon");
    icon->setPixmap(ui::skinIcon("Other/windowIcon").pixmap(16, 16));

    m_pTitleLabel = new QLabel(title, this);
    m_pTitleLabel->setObjectName("m_pTitleLabel");
    m_pTitleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pTitleLabel->setContentsMargins(5, 0, 0, 0);

    m_pCloseButton = new QLabel(this);
    m_pCloseButton->setObjectName("m_pCloseButton");
    m_pCloseButton->setMinimumSize(kHeight, kHeight);
    m_pCloseButton->setAlignment(Qt::AlignCenter);
    ui::setPicture(m_pCloseButton, "Other/titleClose", tr("Close"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 0, 0);
    row->setSpacing(0);
    for (QLabel* label : {icon, m_pTitleLabel, m_pCloseButton})
        row->addWidget(label);
}

void CTitleBar::setTitleBarName(const QString& title)
{
    m_pTitleLabel->setText(title);
}

void CTitleBar::setCloseBtVisible(bool visible)
{
    m_pCloseButton->setVisible(visible);
    // A hidden close label no longer holds the row at 30 pixels, so the title label takes over
    // that height.
    m_pTitleLabel->setFixedHeight(kHeight);
}

void CTitleBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // The offset is counted from the window's corner, not the bar's. A press at (40, 10) stores
    // (45, 15), so a pointer at global (500, 300) puts the window at (455, 285). A right press
    // ends a drag.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        m_dragOffset = position + kInset;
    else if (event->button() == Qt::RightButton)
        m_dragOffset.reset();
    // The button isn't checked here, so a press with another one closes the window too.
    if (childAt(position) == m_pCloseButton)
        parentWidget()->close();
}

void CTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset)
        parentWidget()->move(event->globalPosition().toPoint() - *m_dragOffset);
}

void CTitleBar::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}
