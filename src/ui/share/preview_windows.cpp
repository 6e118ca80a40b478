#include "ui/share/preview_windows.h"

#include "services/net/json_reply.h"
#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QJsonArray>
#include <QLabel>
#include <QUrlQuery>

namespace {

/// The address as the debug output shows it, without a query that carries a key or a token.
QString shownAddress(const QString& address)
{
    const QList<std::pair<QString, QString>> items = QUrlQuery(QUrl(address)).queryItems();
    const bool secret = std::ranges::any_of(items, [](const std::pair<QString, QString>& item) {
        return item.first.contains("key", Qt::CaseInsensitive) || item.first.contains("token", Qt::CaseInsensitive);
    });
    return secret ? address.section('?', 0, 0) : address;
}

QString printed(const QJsonValue& value)
{
    // Only arrays and objects can be printed, so the brackets are taken off again.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).sliced(1).chopped(1);
}

} // namespace

CShareDialog::CShareDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("ShareDialog");
    setWindowTitle(tr("分享到Flickr"));
    setFixedWidth(815);
    setMinimumHeight(491);

    auto* picture = new QLabel(this);
    picture->setObjectName("imageLabel");
    picture->setFixedSize(77, 53);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet("background-color: rgb(6, 6, 6);");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, -1, 32, 20);
    row->addWidget(picture);
}

CShearWebDlg::CShearWebDlg(QWidget* parent) : QDialog(parent), m_pLoadingLabel(new QLabel(this))
{
    setWindowTitle(tr("velmora"));
    m_pLoadingLabel->setMinimumSize(500, 500);
    ui::setPicture(m_pLoadingLabel, "/GrayTheme/Share/loadview");
    (new QHBoxLayout(this))->addWidget(m_pLoadingLabel);
}

void CShearWebDlg::loadUrl(const QString& address, services::SiteIndex site)
{
    qDebug("\"%s\"", qUtf8Printable(shownAddress(address)));
    setIndex(site);
}

void CShearWebDlg::loadStart()
{
    qDebug("loadStart webRequest");
}

void CShearWebDlg::downLoadProcess(int percent)
{
    qDebug("process state:%d", percent);
}

void CShearWebDlg::loadFinished(const QByteArray& page)
{
    m_pLoadingLabel->hide();
    const QJsonObject answer = services::objectOf(page);
    if (!answer.contains("result"))
        return;

    const bool signedIn = answer["result"].toString() == "1";
    const bool hasToken = signedIn && answer.contains("token");
    emit getTokenFinished(hasToken, hasToken ? printed(answer["token"]) : QString(), m_iSiteIndex);
    // A refusal also counts as giving up.
    m_bResultClosed = m_bResultClosed || signedIn;
    close();
    m_bResultClosed = true;
}

void CShearWebDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_bResultClosed)
        emit activeQuit(m_iSiteIndex);
}
