/*
 * Builds the marginless columns and vertical scroll areas of the panels; addScrollingColumn()
 * joins the two, so that the area fills its panel.
 */
#include "ui/kit/panel_metrics.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace ui {

QVBoxLayout* plainColumn(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QScrollArea* verticalScrollArea(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setWidget(content);
    // Lets the content follow the viewport's width; otherwise it would keep its own size.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

QScrollArea* addScrollingColumn(QWidget* panel, QWidget* content)
{
    QScrollArea* area = verticalScrollArea(content, panel);
    plainColumn(panel)->addWidget(area);
    return area;
}

} // namespace ui
