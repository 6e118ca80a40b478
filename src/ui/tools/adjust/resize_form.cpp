#include "ui/tools/adjust/resize_form.h"

#include "ui/kit/information_dialog.h"
#include "ui/kit/skin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui::adjust {
namespace {

constexpr int kShortestSide = 50;
constexpr int kLongestSide = 5000;
constexpr float kNearest = 0.5f;

int valueOf(const QLineEdit* field)
{
    return field->text().toInt();
}

} // namespace

ResizeForm::ResizeForm(std::function<QSize()> currentSize, QWidget* parent)
    : QWidget(parent), m_currentSize(std::move(currentSize)), m_width(addField("resizeWidthEdit", tr("Width"))),
      m_height(addField("resizeHeightEdit", tr("Height"))), m_lock(new QCheckBox(tr("lock zoom ratio"), this))
{
    m_lock->setObjectName("resizeCheckBox");
    auto* ok = new QPushButton(this);
    ok->setObjectName("resizeOKButton");
    setFaces(ok,
             {.normal = "FastAdjustTab/cutbutton",
              .hover = "FastAdjustTab/cubutton_hover",
              .pressed = "FastAdjustTab/cubutton_pressed"},
             tr("OK"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setVerticalSpacing(8);
    for (QLineEdit* field : {m_width, m_height}) {
        const int row = field == m_width ? 0 : 1;
        grid->addWidget(new QLabel(field->accessibleName(), this), row, 0);
        grid->addWidget(field, row, 1, Qt::AlignRight);
    }
    grid->addWidget(m_lock, 2, 0);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);

    connect(m_lock, &QCheckBox::clicked, this, &ResizeForm::followLongerSide);
    connect(ok, &QPushButton::clicked, this, &ResizeForm::onResizeCurrentImage);
}

QLineEdit* ResizeForm::addField(const QString& objectName, const QString& caption)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setAccessibleName(caption);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(71);
    connect(field, &QLineEdit::textEdited, this, [this, field] { onTyped(field); });
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        if (m_typedIn == field)
            follow(field, kNearest);
        field->clearFocus();
    });
    return field;
}

void ResizeForm::showSize(QSize size)
{
    m_typedIn = nullptr;
    m_width->setText(QString::number(std::max(size.width(), 0)));
    m_height->setText(QString::number(std::max(size.height(), 0)));
}

void ResizeForm::setLocked(bool locked)
{
    m_lock->setChecked(locked);
}

void ResizeForm::follow(const QLineEdit* kept, float rounding)
{
    const QSize picture = kept == m_width ? m_currentSize() : m_currentSize().transposed();
    if (!m_lock->isChecked() || picture.isEmpty())
        return;
    const float side = float(qint64(valueOf(kept)) * picture.height()) / float(picture.width());
    otherField(kept)->setText(QString::number(qint64(side + rounding)));
}

void ResizeForm::followLongerSide()
{
    m_typedIn = valueOf(m_width) > valueOf(m_height) ? m_width : m_height;
    follow(m_typedIn, kNearest);
}

void ResizeForm::onTyped(QLineEdit* field)
{
    m_typedIn = field;
    const double typed = field->text().toDouble();
    const bool tooLarge = typed < 0 || typed > kLongestSide;
    if (const QString number = QString::number(tooLarge ? kLongestSide : valueOf(field)); number != field->text())
        field->setText(number);
    if (tooLarge)
        refuse();
    follow(field, 0);
}

void ResizeForm::onResizeCurrentImage()
{
    if (m_typedIn)
        follow(m_typedIn, kNearest);
    else
        followLongerSide();
    const QSize size(valueOf(m_width), valueOf(m_height));
    if (std::min(size.width(), size.height()) < kShortestSide || std::max(size.width(), size.height()) > kLongestSide)
        refuse();
    else
        emit requested(size, m_lock->isChecked());
}

void ResizeForm::refuse()
{
    CInformationDlg::ask(this, Note::WrongSize, tr("Please input the right size!"));
}

} // namespace ui::adjust
