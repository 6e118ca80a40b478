#include "ui/window/widgets/left_toolbar_widget.h"

#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kColumnWidth = 76;
constexpr QSize kButtonSize(70, 61);
/// A button's picture has its glyph and caption within its middle 44 rows; a lower window trims the blank rims.
constexpr int kLeastButtonHeight = 46;
constexpr int kButtonGap = 11; ///< between the buttons of a group
constexpr int kLineGap = 6;    ///< beside the lines between the groups

/// The gaps give way in a low window, where the buttons alone just fit.
QSpacerItem* makeGap(int height)
{
    return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Maximum);
}

/// A button of the column, which is lower than its picture where the column is, as on the HDR page at large scales.
class ColumnButton : public QPushButton
{
public:
    ColumnButton(QWidget* parent, const char* objectName) : QPushButton(parent)
    {
        setObjectName(objectName);
        setFocusPolicy(Qt::TabFocus);
        setFixedWidth(kButtonSize.width());
        setMinimumHeight(kLeastButtonHeight);
        setMaximumHeight(kButtonSize.height());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    }

    QSize sizeHint() const override { return kButtonSize; }
    QSize minimumSizeHint() const override { return {kButtonSize.width(), kLeastButtonHeight}; }
};

/// Keeps a gap between each two shown buttons of a group, so that a hidden one leaves none.
class GroupGaps : public QObject
{
public:
    GroupGaps(QBoxLayout* column, QObject* parent) : QObject(parent), m_column(column) {}

    void add(QPushButton* button)
    {
        if (!m_buttons.empty()) {
            m_gaps.push_back(makeGap(kButtonGap));
            m_column->addSpacerItem(m_gaps.back());
        }
        m_buttons.push_back(button);
        m_column->addWidget(button);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            spaceOut();
        return false;
    }

private:
    void spaceOut()
    {
        bool anyAbove = !m_buttons.front()->isHidden();
        for (std::size_t index = 1; index < m_buttons.size(); ++index) {
            const bool shown = !m_buttons[index]->isHidden();
            m_gaps[index - 1]->changeSize(0, shown && anyAbove ? kButtonGap : 0, QSizePolicy::Minimum,
                                          QSizePolicy::Maximum);
            anyAbove = anyAbove || shown;
        }
        m_column->invalidate();
    }

    QBoxLayout* m_column;
    std::vector<QPushButton*> m_buttons;
    std::vector<QSpacerItem*> m_gaps; ///< above each button but the first
};

} // namespace

CLeftToolbarWidget::CLeftToolbarWidget(QWidget* parent) : QWidget(parent)
{
    const std::vector<const char*> groups[] = {
        {"actOpenFile", "actOpenDir", "actAddFiles"},
        {"actSaveAs", "actMergeToHDR", "actClearHDR", "actNewSplice", "actShare"},
        {"actInfo", "actHelp"},
    };

    setObjectName("leftToolbarWidget");
    setFixedWidth(kColumnWidth);
    // Where the window is too low for the buttons alone, even trimmed, as at 2x, the column scrolls, and widens by its
    // scroll bar while that shows.
    auto* buttons = new QWidget;
    buttons->setObjectName("leftToolbarButtons");
    buttons->setFixedWidth(kColumnWidth);
    auto* area = new QScrollArea(this);
    area->setObjectName("leftToolbarArea");
    // Tab goes to the buttons, which the area scrolls into view.
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(buttons);
    area->verticalScrollBar()->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);

    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(3, 0, 3, 0);
    column->setSpacing(0);
    for (const auto& group : groups) {
        if (column->count() > 0) {
            auto* line = new QFrame(buttons);
            line->setObjectName("leftSprate");
            line->setFixedSize(65, 2);
            column->addSpacerItem(makeGap(kLineGap));
            column->addWidget(line, 0, Qt::AlignHCenter);
            column->addSpacerItem(makeGap(kLineGap));
        }
        auto* gaps = new GroupGaps(column, this);
        for (const char* name : group)
            gaps->add(new ColumnButton(buttons, name));
    }
    column->addStretch();
}

bool CLeftToolbarWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        const auto* bar = static_cast<QWidget*>(watched);
        setFixedWidth(kColumnWidth + (event->type() == QEvent::Show ? bar->sizeHint().width() : 0));
    }
    return false;
}

void CLeftToolbarWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(rect(), ui::skinPixmap("ToolBar/leftMenuMid"));
}
