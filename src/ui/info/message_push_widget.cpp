#include "ui/info/message_push_widget.h"

#include "services/net/configuration.h"
#include "ui/info/web_links.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr char kClientVersionName[] = "dazoridurere_desktop_v1.4.1_zh";
constexpr int kScrollInterval = 20;
constexpr int kDefaultSeconds = 5;
constexpr int kTextWidth = 215;
constexpr int kRightMargin = 5;

} // namespace

MessageBoxDrawWidget::MessageBoxDrawWidget(QWidget* parent) : QWidget(parent)
{
    connect(&m_scroll, &QTimer::timeout, this, &MessageBoxDrawWidget::onUpdate);
}

void MessageBoxDrawWidget::setText(const QString& text, const QString& address)
{
    m_next = text;
    m_address = address;
    setAccessibleName(text);
    setCursor(services::isWebAddress(address) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_scroll.start(kScrollInterval);
}

void MessageBoxDrawWidget::onUpdate()
{
    if (++m_offset >= height()) {
        m_current = m_next;
        m_offset = 0;
        m_scroll.stop();
    }
    update();
}

void MessageBoxDrawWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ui::colours().text);
    for (const auto& [text, top] : {std::pair(m_current, -m_offset), {m_next, height() - m_offset}}) {
        painter.drawText(rect().translated(0, top), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(text, Qt::ElideRight, width()));
    }
}

void MessageBoxDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (services::isWebAddress(m_address))
        ui::openInBrowser(m_address, window());
    else
        QWidget::mousePressEvent(event);
}

MessagePushWidget::MessagePushWidget(QWidget* parent)
    : QWidget(parent), m_icon(new QLabel(this)), m_text(new MessageBoxDrawWidget(this))
{
    setObjectName("messageWidget");
    m_icon->setObjectName("m_drawLabel");
    m_icon->setAlignment(Qt::AlignCenter);
    ui::setPicture(m_icon, "Basic/amplifier");
    m_text->setObjectName("m_drawWidget");

    connect(&m_rotation, &QTimer::timeout, this, &MessagePushWidget::onUpdateText);
    connect(CSignalPool::getSingleton(), &CSignalPool::themeChanged, this, &MessagePushWidget::onSwitchThemeSignal);
    connect(&m_client, &COnlineUpdateObj::signalMessagePushInfo, this, &MessagePushWidget::onMessagePushInfo);
    m_client.setMessagePush(CSingleton::getSingleton()->getMacAdd(), kClientVersionName);
}

void MessagePushWidget::onMessagePushInfo(const QStringList& titles, const QStringList&, const QStringList& addresses,
                                          const QList<int>& intervals)
{
    m_rotation.stop();
    m_titles = titles;
    m_addresses = addresses;
    onUpdateText();
    if (!addresses.isEmpty())
        m_rotation.start(std::chrono::seconds(intervals.value(0, kDefaultSeconds)));
}

void MessagePushWidget::onUpdateText()
{
    if (m_titles.isEmpty())
        return;
    if (++m_index >= m_titles.size())
        m_index = 0;
    m_text->setText(m_titles[m_index], m_addresses.value(m_index));
}

void MessagePushWidget::resizeEvent(QResizeEvent*)
{
    resizeUi(width(), height());
}

void MessagePushWidget::resizeUi(int width, int height)
{
    const int textLeft = width - kTextWidth - kRightMargin;
    m_icon->setGeometry(textLeft - height, 0, height, height);
    m_text->setGeometry(textLeft, 0, kTextWidth, height);
}
