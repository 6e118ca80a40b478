/*
 * Sets up the font list, text box and opacity field. For opacity the slider holds the value: typed
 * digits are written to it, its valueChanged() brings the number into line and emits changed(),
 * and opacity() reads it back. showText() and showOpacity() block only the outer control's
 * signals.
 */
#include "ui/tools/text/style_controls.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/typed_numbers.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>

namespace ui::text {
namespace {

constexpr int kOpaque = 100;

} // namespace

FamilyBox::FamilyBox(QWidget* parent) : QComboBox(parent)
{
    QStringList families = QFontDatabase::families();
    std::ranges::reverse(families);
    addItems(families);
    setAccessibleName(tr("Font"));
    setMaxVisibleItems(15);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    view()->setMinimumWidth(200);
    showDefault();
}

void FamilyBox::showDefault()
{
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    sans.setFamilies({"sans-serif"});
    // QFontInfo names the face that the request really resolves to. findText() answers -1 if the
    // list lacks it, which max() turns into the first entry.
    const int index = findText(QFontInfo(sans).family(), Qt::MatchFixedString);
    setCurrentIndex(std::max(index, 0));
}

PromptBox::PromptBox(const QString& prompt, QWidget* parent) : QTextEdit(parent), m_prompt(prompt)
{
    setAccessibleName(tr("Text"));
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showPrompt();
}

void PromptBox::showText(const QString& text)
{
    const QSignalBlocker quiet(this);
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void PromptBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The test is on the content, so a prompt typed by hand goes too. Without a callback the
    // prompt is never kept.
    if (toPlainText() == m_prompt && !(m_promptKept && m_promptKept()))
        clear();
    QTextEdit::mouseReleaseEvent(event);
}

OpacityField::OpacityField(QWidget* parent)
    : QWidget(parent), m_slider(new QSlider(Qt::Horizontal, this)), m_number(new CCommonEdit(this)),
      m_edit(m_number->getLineEdit())
{
    m_number->setFixedWidth(m_number->minimumWidth());
    m_number->setMinMax(0, kOpaque, kOpaque, 1);
    m_edit->setValidator(new ui::NumberValidator("100|[1-9][0-9]|[0-9]", m_edit));
    m_edit->setAccessibleName(tr("Opacity"));
    m_slider->setObjectName("opacitySlider");
    m_slider->setAccessibleName(tr("Opacity"));
    m_slider->setRange(0, kOpaque);
    m_slider->setValue(kOpaque);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_slider);
    line->addWidget(m_number);

    connect(m_slider, &QSlider::valueChanged, this, [this](int percent) {
        // Ends the exchange between the two handlers: a typed 57 already matches, so it is not
        // rewritten and the cursor stays put.
        if (m_edit->text() != QString::number(percent))
            m_edit->setText(QString::number(percent));
        emit changed();
    });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_slider->setValue(ui::readWholeNumber(text).value_or(0));
        // Selected, so that the next digit replaces it: the field takes no leading zero.
        if (text.isEmpty()) {
            // With the slider already at 0, setValue() above reports nothing, so the zero must be
            // written here.
            m_edit->setText("0");
            m_edit->selectAll();
        }
    });
}

double OpacityField::opacity() const
{
    return double(m_slider->value()) / kOpaque;
}

void OpacityField::showOpacity(double opacity)
{
    const QSignalBlocker quiet(this);
    // Rounds to whole per cent: 0.456 becomes 46, and opacity() then answers 0.46.
    m_slider->setValue(qRound(opacity * kOpaque));
}

void OpacityField::clearEditFocus()
{
    m_edit->clearFocus();
}

void OpacityField::placeParts(const QRect& slider, const QRect& number)
{
    // A layout would move the parts again at its next pass. Its widgets survive it, and a second
    // call deletes null, which does nothing.
    delete layout();
    for (auto [part, place] : {std::pair<QWidget*, QRect>(m_slider, slider), {m_number, number}}) {
        part->setFixedSize(place.size());
        part->move(place.topLeft());
    }
}

} // namespace ui::text
