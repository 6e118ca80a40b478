#include "ui/kit/common_edit.h"

#include "ui/kit/skin.h"
#include "ui/kit/typed_numbers.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kRepeatMs = 100;

/// Smaller than this is what single precision leaves of zero.
constexpr double kRoundingNoise = 1e-6;

} // namespace

CCommonEdit::CCommonEdit(QWidget* parent)
    : QWidget(parent), m_leftButton(makeStepButton("leftButton", tr("Decrease"), -1)), m_lineEdit(new QLineEdit(this)),
      m_rightButton(makeStepButton("rightButton", tr("Increase"), 1))
{
    setObjectName("lineEditWidget");
    setWindowTitle("midWidget");
    resize(94, 19);
    setMinimumSize(58, 19);
    setMaximumSize(94, 19);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setContextMenuPolicy(Qt::NoContextMenu);

    m_lineEdit->setObjectName("lineEdit");
    m_lineEdit->setFixedSize(34, 16);
    m_lineEdit->setAlignment(Qt::AlignCenter);
    // Takes back the margins that a line edit keeps, so that "-3.96" fits.
    m_lineEdit->setTextMargins(-2, 0, -2, 0);

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 1);
    row->addStretch();
    row->addWidget(m_leftButton);
    row->addWidget(m_lineEdit, 0, Qt::AlignCenter);
    row->addWidget(m_rightButton);
    row->addStretch();

    connect(&m_repeatTimer, &QTimer::timeout, this, &CCommonEdit::step);
}

void CCommonEdit::setMinMax(int minimum, int maximum, int value, int step)
{
    setRange(false, minimum, maximum, value, step);
}

void CCommonEdit::setMinMax(double minimum, double maximum, double value, double step)
{
    setRange(true, minimum, maximum, value, step);
}

void CCommonEdit::setRange(bool real, double minimum, double maximum, double value, double step)
{
    m_real = real;
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    showValue(value);
}

void CCommonEdit::setIsEnabled(bool enabled, bool lineEditOnly)
{
    m_lineEdit->setEnabled(enabled);
    if (!lineEditOnly) {
        m_leftButton->setEnabled(enabled);
        m_rightButton->setEnabled(enabled);
    }
}

void CCommonEdit::setWidgetDisable()
{
    m_leftButton->hide();
    m_rightButton->hide();
    update();
}

void CCommonEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ui::drawPicture(painter, {0, 0}, "FastAdjustTab/beginInputBack");
}

QPushButton* CCommonEdit::makeStepButton(const char* objectName, const QString& accessibleName, int direction)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setFixedSize(12, 19);
    button->setAutoDefault(false);
    connect(button, &QPushButton::pressed, this, [this, direction] {
        if (!m_lineEdit->isEnabled())
            return;
        m_direction = direction;
        m_repeatTimer.start(kRepeatMs);
        step();
    });
    connect(button, &QPushButton::released, this, [this] { m_repeatTimer.stop(); });
    return button;
}

void CCommonEdit::step()
{
    const QString text = m_lineEdit->text();
    // Real numbers step in single precision.
    const double value =
        m_real ? double(float(ui::readNumber(text).value_or(0))) : ui::readWholeNumber(text).value_or(0);
    const double stepped = m_direction < 0 ? std::max(value - m_step, m_minimum) : std::min(value + m_step, m_maximum);
    showValue(stepped);
    if (!m_real && m_direction > 0)
        qDebug() << static_cast<qint64>(stepped);
}

void CCommonEdit::showValue(double value)
{
    m_lineEdit->setText(m_real ? QString::number(std::abs(value) < kRoundingNoise ? 0 : value, 'g', 6)
                               : QString::number(static_cast<qint64>(value)));
}
