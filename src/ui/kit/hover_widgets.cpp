#include "ui/kit/hover_widgets.h"

namespace {

void setSheet(QWidget* widget, const QString& sheet)
{
    if (widget)
        widget->setStyleSheet(sheet);
}

} // namespace

void ui::HoverSheets::applyTo(QWidget* widget, bool entered) const
{
    setSheet(widget, entered ? enter : leave);
}

void CCustomButton::changeBackgroundImage(QWidget* widget, const QString& widgetSheet, const QString& ownSheet)
{
    setSheet(widget, widgetSheet);
    setStyleSheet(ownSheet);
}

void CCustomButton::enterEvent(QEnterEvent*)
{
    restyle(true);
}

void CCustomButton::leaveEvent(QEvent*)
{
    if (m_restoreOnLeave)
        restyle(false);
}

void CCustomButton::restyle(bool entered)
{
    if (!isEnabled())
        return;
    m_companionSheets.applyTo(m_companion, entered);
    m_ownSheets.applyTo(this, entered);
}

void CCustomLabel::changeBackgroundImage(QWidget* widget, const QString& widgetSheet, const QString& ownSheet)
{
    setSheet(widget, widgetSheet);
    setStyleSheet(ownSheet);
}

void CCustomLabel::restyle(bool entered)
{
    if (!isEnabled())
        return;
    m_companionSheets.applyTo(m_companion, entered);
    (m_success ? m_successSheets : m_ownSheets).applyTo(this, entered);
    m_cancelSheets.applyTo(m_cancel, entered);
}
