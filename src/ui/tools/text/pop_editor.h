#pragma once

#include "ui/kit/skinned_dialog.h"

#include <QPointer>

class CColorPaletteTwo;
class CTextItem;

namespace ui::text {
class FamilyBox;
class OpacityField;
class PromptBox;
} // namespace ui::text

/// The floating editor of a graphic text: its words, font, colour and opacity, each applied at once.
class CFontPopDialog : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CFontPopDialog(QWidget* parent);

    /// What a new graphic text says.
    static QString prompt();

    /// Shows the item's settings without changing it.
    void setCurrentItem(CTextItem* item);
    /// Shows the editor near `corner`, a point on the screen, unless the user has put it somewhere else.
    void showPopDialog(QPoint corner);
    /// Whether a press at this point of the screen is meant for the editor or one of its lists.
    bool covers(QPoint globalPosition) const;

signals:
    void edited();

private:
    void applyStyle();

    QPointer<CTextItem> m_item;
    std::optional<QPoint> m_placedAt;
    ui::text::PromptBox* m_text;
    ui::text::FamilyBox* m_family;
    CColorPaletteTwo* m_swatch;
    ui::text::OpacityField* m_opacity;
};
