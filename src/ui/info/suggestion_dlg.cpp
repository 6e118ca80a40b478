#include "ui/info/suggestion_dlg.h"

#include "services/net/json_reply.h"
#include "services/share/web_api.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using ui::place;

namespace {

constexpr char kPlatformTag[] = "Mac_v1.4.1";
constexpr QRect kSendArea(297, 258, 82, 25);

} // namespace

CSuggestionDlg::CSuggestionDlg(QWidget* parent)
    : SkinnedDialog("ToolBar/set/beijing", parent),
      m_content(place<QTextEdit>(this, "suggestionTextEdit", {90, 105, 408, 87}, tr("Message"))),
      m_contact(place<QLineEdit>(this, "mailTextEdit", {90, 210, 158, 29}, tr("Contact"))),
      m_tip(place<QLabel>(this, "tipLabel", {254, 207, 243, 35})),
      m_info(place<QLabel>(this, "infoLabel", {90, 254, 200, 33})),
      m_retry(place<QPushButton>(this, "retryBtn", kSendArea, tr("Retry"))),
      m_send(place<QPushButton>(this, "sendBtn", kSendArea, tr("Send"))),
      m_close(place<QPushButton>(this, "scloseBtn", {416, 258, 82, 25}, tr("Close"))),
      m_ok(place<QPushButton>(this, "okBtn", {405, 258, 93, 25}, tr("OK")))
{
    setObjectName("CSuggestionDlg");
    setDragging({.allowed = false});
    setWindowTitle(tr("Feedback"));
    m_content->setAcceptRichText(false);
    m_content->setTabChangesFocus(true);
    m_content->setContextMenuPolicy(Qt::NoContextMenu);
    m_content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contact->setContextMenuPolicy(Qt::NoContextMenu);
    m_contact->installEventFilter(this);
    m_info->setWordWrap(true);
    ui::setPicture(m_tip, "/GrayTheme/ToolBar/set/tips", tr("Please fill in both the message and the contact."));

    for (QPushButton* button : {m_send, m_retry})
        connect(button, &QPushButton::clicked, this, &CSuggestionDlg::sendInfo);
    for (QPushButton* button : {m_close, m_ok})
        connect(button, &QPushButton::clicked, this, &QWidget::close);
    // Return in the contact field must not press Close and lose the message.
    for (QPushButton* button : {m_send, m_retry, m_close, m_ok})
        button->setAutoDefault(false);
    initInterface();
}

void CSuggestionDlg::initInterface()
{
    m_post.cancel();
    m_tip->hide();
    m_content->clear();
    m_contact->clear();
    m_contact->setPlaceholderText(tr("please input your email or qq number"));
    enter(State::Ready, services::isFeedbackConfigured() ? QString() : tr("No feedback service is set up."));
    m_content->setFocus();
}

bool CSuggestionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_contact && event->type() == QEvent::MouseButtonRelease)
        m_contact->setPlaceholderText({});
    return false;
}

void CSuggestionDlg::sendInfo()
{
    const QString content = m_content->toPlainText();
    const QString contact = m_contact->text();
    if (content.isEmpty() || contact.isEmpty())
        return m_tip->show();

    m_send->setEnabled(false);
    m_retry->setEnabled(false);
    m_post.start([content, contact](
                     std::stop_token stop) { return services::reportSuggest(content, contact, kPlatformTag, stop); },
                 [this](const services::PostReply& reply) {
                     if (services::objectOf(reply.text).value("result").toString() == "1")
                         enter(State::Sent, tr("send success"));
                     else
                         enter(State::Failed, tr("send fail, retry Please"));
                 });
}

void CSuggestionDlg::enter(State state, const QString& message)
{
    const bool sent = state == State::Sent;
    m_info->setText(message);
    m_content->setEnabled(!sent);
    m_contact->setEnabled(!sent);
    m_send->setVisible(state == State::Ready);
    m_send->setEnabled(services::isFeedbackConfigured());
    m_retry->setVisible(state == State::Failed);
    m_retry->setEnabled(true);
    m_close->setVisible(!sent);
    m_ok->setVisible(sent);
    if (sent)
        m_tip->hide();
}
