#include "ui/window/widgets/left_toolbar_widget.h"

#include "ui/kit/skin.h"
#include "ui/window/widgets/picture_button.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPainter>

CLeftToolbarWidget::CLeftToolbarWidget(QWidget* parent) : QWidget(parent)
{
    const std::vector<const char*> groups[] = {
        {"actOpenFile", "actOpenDir", "actAddFiles"},
        {"actSaveAs", "actMergeToHDR", "actClearHDR", "actNewSplice", "actShare"},
        {"actInfo", "actHelp"},
    };

    setObjectName("leftToolbarWidget");
    setFixedWidth(76);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 0, 3, 0);
    column->setSpacing(0);

    // The gaps give way in a low window, where the buttons alone just fit.
    const auto addGap = [column] {
        column->addSpacerItem(new QSpacerItem(0, 11, QSizePolicy::Minimum, QSizePolicy::Maximum));
    };
    for (const auto& group : groups) {
        if (column->count() > 0) {
            auto* line = new QFrame(this);
            line->setFixedSize(65, 2);
            addGap();
            column->addWidget(line, 0, Qt::AlignHCenter);
            addGap();
        }
        for (const char* name : group)
            column->addWidget(ui::makePictureButton(this, name, {70, 61}));
    }
    column->addStretch();
}

void CLeftToolbarWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(rect(), ui::skinPixmap("ToolBar/leftMenuMid"));
}
