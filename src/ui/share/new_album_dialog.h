#pragma once

#include "ui/kit/skinned_dialog.h"
#include "ui/share/limited_text_edit.h"

/// Asks for the name of a new album, of at most 30 characters.
class CNewAlbumDialog : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CNewAlbumDialog(QWidget* parent = nullptr);

    /// Exactly as typed; it may be empty.
    QString getAlbumName() const { return m_name->toPlainText(); }

private:
    ui::LimitedTextEdit* m_name;
};
