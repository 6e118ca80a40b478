#pragma once

#include "ui/kit/skinned_dialog.h"

class QLabel;
class QPushButton;

/// What CIsSave can ask.
enum class SaveQuestion { Save, SwitchToHdr, SwitchToCollage, SwitchToColourSplash, NewHdr };

/// The save-changes question. Close rejects; the owner connects Yes and No to slots that do the work and close it.
class CIsSave : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CIsSave(QWidget* parent);

    /// Puts the picture of a question into `noteTip`.
    void setQuestion(SaveQuestion question);

    QLabel* const noteTip;
    QPushButton* const btn_Yes;
    QPushButton* const btn_No;
    QPushButton* const btn_Close;

public slots:
    void closeDlg() { reject(); }
};

enum class ApplyAnswer { Apply = 1, Discard = 2, Cancel = 3 };

namespace ui {

/// Adds to a dialog the answer of an apply-before-leaving question.
template <typename Dialog>
class ApplyQuestion : public Dialog
{
public:
    /// Runs the dialog modally.
    ApplyAnswer ask()
    {
        m_iResult = ApplyAnswer::Cancel;
        this->exec();
        return m_iResult;
    }

    void onOK() { answer(ApplyAnswer::Apply); }
    void onNO() { answer(ApplyAnswer::Discard); }
    void onCancel() { answer(ApplyAnswer::Cancel); }

    ApplyAnswer m_iResult = ApplyAnswer::Cancel;

protected:
    using Dialog::Dialog;

private:
    void answer(ApplyAnswer given)
    {
        m_iResult = given;
        this->done(given == ApplyAnswer::Apply ? QDialog::Accepted : QDialog::Rejected);
    }
};

} // namespace ui

/// Asks whether to apply the changes of the page that is being left.
class CApplyDlg : public ui::ApplyQuestion<CIsSave>
{
    Q_OBJECT

public:
    explicit CApplyDlg(QWidget* parent);
};

/// The same question for the HDR page, with the meaning of each answer spelt out.
class CApplyForHDRDlg : public ui::ApplyQuestion<ui::SkinnedDialog>
{
    Q_OBJECT

public:
    explicit CApplyForHDRDlg(QWidget* parent);

    /// Words the question for the RAW page.
    void setRawBackImage();
};
