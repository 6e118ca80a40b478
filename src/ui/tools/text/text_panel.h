#pragma once

#include "ui/tools/text/text_layout.h"

#include <QWidget>

class CColorPaletteTwo;
class CFontGraphicsScene;
class CFontPopDialog;
class CFontWidget;
class CTextItem;
class IEditorHub;
class QCheckBox;
class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace ui::text {
class FamilyBox;
class OpacityField;
class PromptBox;
} // namespace ui::text

/// The panel of the text page. It makes plain and graphic texts, shows the settings of the item that is pressed and
/// applies every change to it at once.
class CFontViewWidget : public QWidget
{
    Q_OBJECT

public:
    CFontViewWidget(IEditorHub& hub, CFontWidget& canvas, QWidget* parent = nullptr);

    /// Opens the plain-text section.
    void initFontViewWidget();
    /// Puts the controls back to their defaults; no item is changed.
    void initFontParam();
    /// The same, but the colour for new text and the writing direction stay as the user chose them.
    void resetKeepingChoices();

    void hidePopDlg();
    /// Whether a press at this point of the screen leaves the pop-ups open: it lands on the pop-up editor, or on the
    /// open font or size list.
    bool legalArea(QPoint globalPosition) const;
    void clearOpacityFocus();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// A checkable button showing the default, hover and checked pictures of `picture`.
    QPushButton* makeCheckable(const char* objectName, const QString& picture, const QString& caption);
    QPushButton* addSection(QVBoxLayout* column, const char* objectName, const QString& picture, const QString& caption,
                            QWidget* body);
    QWidget* makePlainSection();
    QWidget* makeGraphicSection();
    QPushButton* makeToggle(const char* objectName, const QString& picture, const QString& caption);
    void connectScene();
    /// Gives the style and direction buttons their disabled face while the whole panel is off.
    void dressToggles();

    ui::text::TextStyle chosenStyle() const;
    double chosenScale() const;
    void showStyle(const ui::text::TextStyle& style, int size);
    void showItem(CTextItem* item);

    void doApply();
    void onPressReturnInfo(const QStringList& material);
    /// Runs `edit` on the selected plain item, if there is one.
    void editSelected(const std::function<void(CTextItem&)>& edit);
    void applyStyle();
    void markChanged();

    IEditorHub& m_hub;
    CFontWidget& m_canvas;
    CFontGraphicsScene& m_scene;
    CFontPopDialog* m_popEditor;

    QPushButton* m_plainHeader = nullptr;
    QPushButton* m_graphicHeader = nullptr;
    ui::text::PromptBox* m_text = nullptr;
    ui::text::FamilyBox* m_family = nullptr;
    QComboBox* m_size = nullptr;
    QPushButton* m_bold = nullptr;
    QPushButton* m_italic = nullptr;
    QPushButton* m_underline = nullptr;
    QPushButton* m_horizontal = nullptr;
    QPushButton* m_vertical = nullptr;
    CColorPaletteTwo* m_swatch = nullptr;
    /// For new plain items: the last colour chosen with the swatch, which also shows the colour of a pressed item.
    QColor m_colour = ui::text::TextStyle().colour;
    ui::text::OpacityField* m_opacity = nullptr;
    QCheckBox* m_shadow = nullptr;
};
