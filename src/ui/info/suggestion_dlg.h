#pragma once

#include "services/net/background_task.h"
#include "ui/kit/skinned_dialog.h"

class QLabel;
class QLineEdit;
class QTextEdit;

/// The feedback form: a message and a contact, posted to the maker.
class CSuggestionDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CSuggestionDlg(QWidget* parent);

    /// Empties the form; the outcome of a post that is under way is dropped.
    void initInterface();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Ready, Failed, Sent };

    void sendInfo();
    void enter(State state, const QString& message);

    QTextEdit* m_content;
    QLineEdit* m_contact;
    QLabel* m_tip;
    QLabel* m_info;
    QPushButton* m_retry;
    QPushButton* m_send;
    QPushButton* m_close;
    QPushButton* m_ok;
    services::BackgroundTask m_post;
};
