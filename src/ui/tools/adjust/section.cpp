/*
 * Builds a titled group whose body is shown or hidden by the checked state of its title button,
 * the only record of whether it is open. Every change of that state moves the body, but only a
 * user's click is passed on as the section's own signal, so that setOpen() stays silent.
 */
#include "ui/tools/adjust/section.h"

#include "ui/kit/common_button.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/tool_tips.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace ui::adjust {

Section::Section(const Title& title, QWidget* parent)
    : QWidget(parent), m_header(new QWidget(this)), m_body(new QWidget(this)), m_bodyLayout(new QVBoxLayout(m_body))
{
    m_bodyLayout->setContentsMargins(15, 6, 12, 12);
    m_bodyLayout->setSpacing(4);

    // The header has no layout, so that its full-width title never makes the panel scroll sideways.
    QWidget* header = m_header;
    // A pictured title brings its reset button with it, and a plain one gets it as the first row
    // of the body. A group that cannot be reset has none, and resetButton() is then null.
    if (title.resettable && !title.plain) {
        auto* common = new CCommonButton(header);
        m_title = common;
        m_reset = common->getResetBtn();
        m_reset->setObjectName(title.name + "Reset");
        m_reset->setFocusPolicy(Qt::NoFocus);
    } else {
        m_title = new QPushButton(header);
    }
    if (title.resettable && title.plain) {
        m_reset = makeResetButton(title.name + "Reset", m_body, kPlainResetSize);
        m_bodyLayout->addWidget(m_reset, 0, Qt::AlignRight);
    }
    m_title->setObjectName(title.name + "Button");
    m_title->setFocusPolicy(Qt::TabFocus);
    // An uncheckable title ignores setChecked(), so setOpen() does nothing on a section that is
    // always open.
    m_title->setCheckable(!title.faces.checked.isEmpty());
    setFaces(m_title, title.faces, title.caption);
    header->setFixedHeight(m_title->height());

    QVBoxLayout* column = plainColumn(this);
    column->addWidget(header);
    column->addWidget(m_body);

    // The button emits toggled before clicked, so the body is already shown or hidden when
    // listeners of the section's signal run.
    connect(m_title, &QPushButton::toggled, m_body, &QWidget::setVisible);
    if (m_title->isCheckable()) {
        m_body->hide();
        connect(m_title, &QPushButton::clicked, this, &Section::toggled);
    }
}

void Section::setBodySpacing(const QMargins& margins, int spacing)
{
    m_bodyLayout->setContentsMargins(margins);
    m_bodyLayout->setSpacing(spacing);
}

void Section::setTitleHeight(int height)
{
    // Both heights are set, since the header has no layout to follow its title.
    m_title->setFixedHeight(height);
    m_header->setFixedHeight(height);
}

void Section::setTitleGap(int gap)
{
    layout()->setSpacing(gap);
}

void Section::setOpen(bool open)
{
    m_title->setChecked(open);
}

QPushButton* Section::makeResetButton(const QString& objectName, QWidget* parent, QSize size)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    setFaces(button, resetFaces(), QCoreApplication::translate("AlgorithmWidget", "reset"));
    if (size.isValid())
        button->setFixedSize(size);
    showCaptionAsTip(button);
    return button;
}

} // namespace ui::adjust
