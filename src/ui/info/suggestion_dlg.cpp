#include "ui/info/suggestion_dlg.h"

#include "services/net/json_reply.h"
#include "services/share/web_api.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using ui::place;

namespace {

constexpr char kPlatformTag[] = "Mac_v1.4.1";
constexpr QSize kButton(82, 25);

} // namespace

CSuggestionDlg::CSuggestionDlg(QWidget* parent)
    : SkinnedDialog("ToolBar/set/beijing", parent),
      m_content(place<QTextEdit>(this, "suggestionTextEdit", {0, 0, 402, 81}, tr("Message"))),
      m_contact(place<QLineEdit>(this, "mailTextEdit", {90, 210, 158, 29}, tr("Contact"))),
      m_tip(place<QLabel>(this, "tipLabel", {254, 210, 243, 35})),
      m_info(place<QLabel>(this, "infoLabel", {90, 258, 180, 27})),
      m_retry(place<QPushButton>(this, "retryBtn", {{}, kButton}, tr("Retry"))),
      m_send(place<QPushButton>(this, "sendBtn", {{}, kButton}, tr("Send"))),
      m_close(place<QPushButton>(this, "scloseBtn", {{}, kButton}, tr("Close"))),
      m_ok(place<QPushButton>(this, "okBtn", {0, 0, 93, 25}, tr("OK")))
{
    setObjectName("CSuggestionDlg");
    setDragging({.allowed = false});
    setWindowTitle(tr("Dialog"));
    m_info->setAlignment(Qt::AlignCenter);

    // The row of buttons reaches beyond the right edge, so the buttons that show stand right of the middle.
    auto* buttons = place<QWidget>(this, "horizontalLayoutWidget", {70, 250, 564, 41});
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto* gap = new QLabel(buttons);
    gap->setObjectName("suggestionLabel");
    gap->setFixedWidth(27);
    for (QWidget* item : std::initializer_list<QWidget*>{m_retry, m_send, gap, m_close, m_ok}) {
        if (item != gap)
            item->setFixedSize(item->size());
        row->addWidget(item);
    }
    row->addStretch();
    auto* frame = place<QWidget>(this, "textWidget", {90, 105, 408, 87});
    frame->setAttribute(Qt::WA_StyledBackground);
    (new QHBoxLayout(frame))->setContentsMargins(0, 0, 0, 0);
    m_content->setFixedSize(402, 81);
    frame->layout()->addWidget(m_content);
    m_tip->raise();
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

    // Both are filled in now, so the word that asked for them no longer holds.
    m_tip->hide();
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

    // The row of buttons covers the right end of the message, whose words are kept left of the buttons that show.
    QLayout* row = m_send->parentWidget()->layout();
    row->invalidate();
    row->activate();
    int firstButton = m_info->geometry().right() + 1;
    for (QPushButton* button : {m_retry, m_send, m_ok}) {
        if (!button->isHidden())
            firstButton = std::min(firstButton, button->mapTo(this, QPoint()).x());
    }
    m_info->setContentsMargins(0, 0, m_info->geometry().right() + 1 - firstButton, 0);
}
