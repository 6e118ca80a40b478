/*
 * Keeps two number fields within bounds and, while the lock is on, in the picture's proportions,
 * and emits the size when OK is pressed. Each keystroke goes through onTyped(), which corrects the
 * field and lets the other follow; the end of typing goes through finishTyping(), which settles
 * the rounding. The two share the record of the field being typed in and a flag that is set while
 * a notice is up.
 */
#include "ui/tools/adjust/resize_form.h"

#include "ui/kit/information_dialog.h"
#include "ui/kit/skin.h"
#include "ui/kit/typed_numbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ui::adjust {
namespace {

// The lower bound is checked at OK alone, since typing 800 passes through 8; the upper one is
// checked while typing as well.
constexpr int kShortestSide = 50;
constexpr int kLongestSide = 5000;
constexpr float kNearest = 0.5f;

// Text that does not read as a whole number, such as an empty field, counts as 0.
int valueOf(const QLineEdit* field)
{
    return readWholeNumber(field->text()).value_or(0);
}

} // namespace

ResizeForm::ResizeForm(std::function<QSize()> currentSize, QWidget* parent)
    : QWidget(parent), m_currentSize(std::move(currentSize)), m_width(addField("resizeWidthEdit", tr("Width"))),
      m_height(addField("resizeHeightEdit", tr("Height"))), m_lock(new QCheckBox(tr("lock zoom ratio"), this))
{
    setObjectName("resizeWidget");
    setFixedSize(235, 135);
    // The words beside the fields and the lock are drawn in their pictures.
    auto* chain = new QLabel(this);
    chain->setObjectName("chainlabel");
    chain->setGeometry(35, 20, 65, 46);
    setPicture(chain, "FastAdjustTab/adjustimage", tr("Width and height"));
    m_width->setGeometry(123, 19, 84, 19);
    m_height->setGeometry(123, 50, 84, 19);
    m_lock->setObjectName("resizeCheckBox");
    m_lock->setGeometry(56, 82, 16, 16);
    m_lock->setFixedSize(16, 16);
    auto* ratio = new QLabel(this);
    ratio->setObjectName("ratiolabel");
    ratio->setGeometry(82, 82, 78, 13);
    setPicture(ratio, "FastAdjustTab/ratioLock", m_lock->text());
    auto* ok = new QPushButton(this);
    ok->setObjectName("resizeOKButton");
    setFaces(ok,
             {.normal = "FastAdjustTab/cutbutton",
              .hover = "FastAdjustTab/cubutton_hover",
              .pressed = "FastAdjustTab/cubutton_pressed"},
             tr("OK"));
    ok->move(135, 100);
    setTabOrder(m_width, m_height);
    setTabOrder(m_height, m_lock);
    setTabOrder(m_lock, ok);

    // Listens to clicks only, so that setLocked() alters no field. Dropping the focus first ends
    // any typing under the new state of the lock, before the longer side sets the other.
    connect(m_lock, &QCheckBox::clicked, this, [this] {
        m_width->clearFocus();
        m_height->clearFocus();
        followLongerSide();
    });
    connect(ok, &QPushButton::clicked, this, &ResizeForm::onResizeCurrentImage);
}

QLineEdit* ResizeForm::addField(const QString& objectName, const QString& caption)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setAccessibleName(caption);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // Whole pixels: a separator is refused, rather than taken for the end of the number.
    field->setValidator(new NumberValidator(R"(-?\d*)", field));
    // textEdited comes from the user's edits and not from setText(), so the fields can correct
    // each other without calling onTyped() in a circle.
    connect(field, &QLineEdit::textEdited, this, [this, field] { onTyped(field); });
    connect(field, &QLineEdit::editingFinished, this, [this, field] { finishTyping(field); });
    return field;
}

void ResizeForm::showSize(QSize size)
{
    // Forgets unfinished typing, so that leaving a field later does not adjust the size shown
    // here. An invalid size is shown as 0.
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
    // Transposing lets one formula serve both sides. For a picture of 4000 x 3000, a width of 1000
    // gives 1000 * 3000 / 4000 = 750, and a height of 750 gives 750 * 4000 / 3000 = 1000. An empty
    // picture is left out below, as it would divide by zero.
    const QSize picture = kept == m_width ? m_currentSize() : m_currentSize().transposed();
    if (!m_lock->isChecked() || picture.isEmpty())
        return;
    const float side = float(qint64(valueOf(kept)) * picture.height()) / float(picture.width());
    otherField(kept)->setText(QString::number(qint64(side + rounding)));
}

void ResizeForm::followLongerSide()
{
    follow(valueOf(m_width) > valueOf(m_height) ? m_width : m_height, kNearest);
}

void ResizeForm::finishTyping(QLineEdit* field)
{
    // The notice about a wrong size takes the focus from the field, which ends no typing.
    if (m_noticing || !std::exchange(m_typedIn, nullptr))
        return;
    // Losing the focus signals the end of typing once more; m_typedIn has been emptied by then, so
    // that second call returns at once.
    field->clearFocus();
    if (!m_lock->isChecked())
        return;
    // The other side, now rounded, is taken as typed: this side follows it back, cut to whole pixels, so that the two
    // keep the picture's proportions as closely as whole pixels can.
    follow(field, kNearest);
    // With a picture of 4000 x 1000, a typed width of 1001 gives a height of 250.25, rounded to
    // 250, which brings the width back to 1000.
    onTyped(otherField(field));
}

void ResizeForm::onTyped(QLineEdit* field)
{
    m_typedIn = field;
    const double typed = readNumber(field->text()).value_or(0);
    const bool tooLarge = typed < 0 || typed > kLongestSide;
    // Also tidies what was typed: an empty field becomes 0 and 007 becomes 7, while -5 and 6000
    // both become 5000 with a notice. The text is set only when it differs, because setText()
    // moves the cursor to the end.
    if (const QString number = QString::number(tooLarge ? kLongestSide : valueOf(field)); number != field->text())
        field->setText(number);
    if (tooLarge)
        refuse();
    follow(field, 0);
}

void ResizeForm::onResizeCurrentImage()
{
    // With the lock on, the shorter side is worked out once more from the longer one, where a
    // rounding error weighs least; without it the fields stay as typed.
    followLongerSide();
    const QSize size(valueOf(m_width), valueOf(m_height));
    if (std::min(size.width(), size.height()) < kShortestSide || std::max(size.width(), size.height()) > kLongestSide)
        refuse();
    else
        emit requested(size, m_lock->isChecked());
}

void ResizeForm::refuse()
{
    const QScopedValueRollback noticing(m_noticing, true);
    CInformationDlg::ask(this, Note::WrongSize, tr("Please input the right size!"));
}

} // namespace ui::adjust
