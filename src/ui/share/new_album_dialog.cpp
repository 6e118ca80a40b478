/*
 * Builds the small dialog that asks for an album name; its buttons only accept or reject, so the
 * caller reads the name from the dialog afterwards.
 */
#include "ui/share/new_album_dialog.h"

#include "ui/kit/placement.h"

#include <QPushButton>

CNewAlbumDialog::CNewAlbumDialog(QWidget* parent)
    : SkinnedDialog("Share/beijing", parent),
      m_name(ui::place<ui::LimitedTextEdit>(this, "nameStr", {100, 55, 162, 26}, tr("Album name")))
{
    setObjectName("newAlbumDialog");
    setDragging({.allowed = false});
    setWindowTitle(tr("New album"));
    m_name->setLimit(30);
    // Without wrapping, a long name scrolls sideways instead of breaking into lines that the box,
    // 26 pixels high, could not show.
    m_name->setLineWrapMode(QTextEdit::NoWrap);
    m_name->setFocus();

    auto* ok = ui::place<QPushButton>(this, "okNewButton", {70, 100, 71, 25}, tr("OK"));
    auto* cancel = ui::place<QPushButton>(this, "cancelNewButton", {160, 100, 75, 26}, tr("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
