#pragma once

#include "ui/kit/skinned_dialog.h"

class QLabel;
class QPushButton;

/// The messages of CInformationDlg.
enum class Note {
    Saved = 0,
    SaveFailed = 1,
    Processing = 2,
    LeaveHdr = 3,
    SizesDiffer = 4,
    SameNameLoaded = 5,
    CannotLoad = 6,
    ClearHdrList = 7,
    NoImage = 8,
    UpdateAvailable = 9,
    Apply = 10,
    PrecisionChanged = 11,
    HdrFileNotMergeable = 12,
    AuthorisationExpired = 13,
    LoadSingleHdr = 14,
    WrongSize = 15,
    CollageLimit = 16,
    NoUpdate = 17,
};

/// The notice and yes-or-no question of the whole program. Yes and OK accept; No rejects.
/// Note::Saved and Note::SaveFailed have no button: show them with CSingleton::setInformationDlgShow().
class CInformationDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    /// The picture carries the message; `text` words it for screen readers.
    explicit CInformationDlg(QWidget* parent, const QString& text = {});

    /// Shows a note modally and answers whether it was accepted.
    static bool ask(QWidget* parent, Note note, const QString& text = {});

    /// Shows `message` itself, with an OK button, where no note says it.
    static void tell(QWidget* parent, const QString& message);

    /// Shows a note, in the current skin, with its buttons. An unknown note only hides the buttons.
    void setNoteImage(Note note);
    /// Words under the note's picture, such as why something failed; none hides them.
    void setReason(const QString& reason);
    QString reason() const;

    std::optional<Note> note() const { return m_note; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<Note> m_note;
    QLabel* m_picture;
    QLabel* m_reason;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_ok;
};
