#pragma once

#include "services/info/update_check.h"
#include "ui/kit/skinned_dialog.h"

class QLabel;
class QPlainTextEdit;

/// Presents the newer versions with their notes, and leads to the download page. Updating accepts.
class CUpdateDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    enum class Choice { Later = -1, None = 0, Update = 1 };

    explicit CUpdateDlg(QWidget* parent = nullptr);

    /// At start-up: runs the dialog if an earlier run found versions that are still newer, and the user wants to know.
    static void offerPendingUpdate();

    /// The last version is the newest, and gives the picture.
    void getListInfo(const std::vector<_EXPLAIN_FILE>& versions);

    Choice getResult() const { return m_result; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void doUpdate();
    void doNothing();
    void onCheckState(int state);

    Choice m_result = Choice::None;
    QLabel* m_picture;
    QPlainTextEdit* m_notes;
    QLabel* m_versionLine;
};
