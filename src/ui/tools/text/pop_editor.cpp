/*
 * A floating window that edits the words, font, colour and opacity of one text item.
 * setCurrentItem() loads the fields from the item; after that, changes to the words go straight to
 * it and changes to the other fields go through applyStyle(), both followed by edited().
 * showPopDialog() places the window and gives the words the keyboard.
 */
#include "ui/tools/text/pop_editor.h"

#include "ui/kit/colour_picker.h"
#include "ui/kit/common_edit.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/tools/text/style_controls.h"
#include "ui/tools/text/text_item.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using namespace ui::text;

CFontPopDialog::CFontPopDialog(QWidget* parent)
    : SkinnedDialog("Font/BG", parent, Qt::Tool), m_text(new PromptBox(prompt(), this)), m_family(new FamilyBox(this)),
      m_swatch(new CColorPaletteTwo(this, CColorPaletteTwo::Placement::Left)), m_opacity(new OpacityField(this))
{
    setObjectName("FontPopDialog");
    setDragging({.bottomMargin = 10});
    m_text->setObjectName("gTextEdit");
    m_family->setObjectName("gfontComboBox");
    // Choosing a font or closing by mouse thus leaves the keyboard focus in the words.
    m_family->setFocusPolicy(Qt::NoFocus);
    // The list's view took its style while it was made, before the editor had the name that the skin's rules for it
    // go by.
    QWidget* fonts = m_family->view();
    fonts->style()->unpolish(fonts);
    fonts->style()->polish(fonts);

    auto* close = new QPushButton(this);
    close->setObjectName("pushButton");
    close->setFocusPolicy(Qt::NoFocus);
    ui::setFaces(close, {.normal = "Font/default", .hover = "Font/hover", .pressed = "Font/pressed"}, tr("Close"));
    close->move(14, 7);
    setWindowOpacity(0.95);

    // The words lie in a raised frame, which the skin draws as the field.
    auto* frame = new QFrame(this);
    frame->setObjectName("frame");
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    frame->setGeometry(20, 30, 205, 76);
    frame->setFixedSize(frame->size());
    auto* words = new QHBoxLayout(frame);
    words->setObjectName("horizontalLayout");
    words->setSpacing(0);
    words->setContentsMargins(0, 0, 0, 0);
    words->addWidget(m_text);
    m_text->setFixedSize(200, 70);
    m_family->setGeometry(18, 120, 124, 24);
    m_swatch->move(150, 120);
    m_opacity->setGeometry(70, 159, 153, 19);
    m_opacity->placeParts({0, 3, 91, 15}, {95, 0, 58, 19});

    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_family, &QComboBox::activated, this, &CFontPopDialog::applyStyle);
    connect(m_swatch, &CColorPaletteTwo::colorChange, this, &CFontPopDialog::applyStyle);
    connect(m_opacity, &OpacityField::changed, this, &CFontPopDialog::applyStyle);
    connect(CSignalPool::getSingleton(), &CSignalPool::themeChanged, m_opacity->numberEdit(),
            &CCommonEdit::onSwitchThemeSignal);
    connect(m_text, &QTextEdit::textChanged, this, [this] {
        // Until setCurrentItem() has been called there is nothing to write to.
        if (!m_item)
            return;
        m_item->setText(m_text->toPlainText());
        emit edited();
    });
}

QString CFontPopDialog::prompt()
{
    return tr("Please input text...");
}

// The item must not be null. It is stored before the fields are filled, so that a change signalled
// by the filling would be written to this item and not to the one before.
void CFontPopDialog::setCurrentItem(CTextItem* item)
{
    m_item = item;
    m_text->showText(item->getDocString());
    m_family->showFamily(item->style().font.family(), Qt::CaseInsensitive);
    m_swatch->initColor(item->style().colour);
    m_opacity->showOpacity(item->style().opacity);
}

void CFontPopDialog::showPopDialog(QPoint corner)
{
    // The window is placed on first use and again as long as it stands where it was last put. Once
    // the user has moved it, it keeps that place.
    if (!m_placedAt || pos() == *m_placedAt) {
        const QRect area = parentWidget()->screen()->availableGeometry();
        const QPoint wanted = corner - QPoint(180, 160);
        // On a screen area that starts at (0, 0), a corner of (1000, 100) asks for (820, -60) and
        // y is raised to 0. The inner maximum keeps the upper bound from falling below the lower
        // one when the window is larger than the area, as qBound() requires.
        m_placedAt = {qBound(area.left(), wanted.x(), std::max(area.left(), area.right() - width())),
                      qBound(area.top(), wanted.y(), std::max(area.top(), area.bottom() - height()))};
        move(*m_placedAt);
    }
    show();
    // A tool window is not made active by being shown, and the keys would go on reaching the main window.
    raise();
    activateWindow();
    m_text->setFocus();
    // The words of a new graphic text only ask for the user's own, which the first key typed replaces.
    if (m_text->toPlainText() == prompt())
        m_text->selectAll();
}

bool CFontPopDialog::covers(QPoint globalPosition) const
{
    // An open popup counts wherever the pointer is, since the font list can reach outside the
    // window's own rectangle.
    return isVisible() && (geometry().contains(globalPosition) || QApplication::activePopupWidget());
}

void CFontPopDialog::applyStyle()
{
    if (!m_item)
        return;
    // Starts from the item's present style, so that whatever this window has no field for is kept.
    TextStyle style = m_item->style();
    // With no entry selected the index is -1 and the item keeps its font. Otherwise the font is
    // made from the family name alone, so size and weight are not carried over from the old one.
    if (m_family->currentIndex() >= 0)
        style.font = QFont(m_family->currentText());
    style.colour = m_swatch->color();
    style.opacity = m_opacity->opacity();
    m_item->setStyle(style);
    emit edited();
}
