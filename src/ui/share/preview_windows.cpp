/*
 * Provides two windows: one that holds a preview picture, and one that stands for a login page.
 * The login window loads nothing: it logs the address it is given, remembers the site, and turns a
 * callback page handed to loadFinished() into getTokenFinished(). Closing it before a result has
 * come emits activeQuit() instead.
 */
#include "ui/share/preview_windows.h"

#include "services/net/json_reply.h"
#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QJsonArray>
#include <QLabel>
#include <QUrl>

namespace {

/// The items of a query or a fragment, without those named like a key or a token.
QString withoutSecrets(const QString& items)
{
    QStringList kept;
    for (const QString& item : items.split('&')) {
        // The name is decoded before the test, so "%6Bey=1" is dropped like "key=1"; what is kept
        // stays encoded. An item without "=" is judged by its whole text. For example,
        // "a=1&access_token=x&b=2" becomes "a=1&b=2".
        const QString name = QUrl::fromPercentEncoding(item.section('=', 0, 0).toUtf8());
        if (!name.contains("key", Qt::CaseInsensitive) && !name.contains("token", Qt::CaseInsensitive))
            kept << item;
    }
    return kept.join('&');
}

/// The address as the debug output shows it: every other part of it stays as it came.
QString shownAddress(const QString& address)
{
    // The fragment is split off first, since a "?" behind the "#" belongs to it and starts no
    // query. A part left with no items loses its mark too: "page?a=1&key=2#token=3" is shown as
    // "page?a=1".
    const qsizetype fragmentMark = address.indexOf('#');
    const QString fragment = fragmentMark < 0 ? QString() : withoutSecrets(address.sliced(fragmentMark + 1));
    const QString beforeFragment = address.left(fragmentMark < 0 ? address.size() : fragmentMark);
    const qsizetype queryMark = beforeFragment.indexOf('?');
    const QString query = queryMark < 0 ? QString() : withoutSecrets(beforeFragment.sliced(queryMark + 1));
    return beforeFragment.left(queryMark < 0 ? beforeFragment.size() : queryMark) +
           (query.isEmpty() ? "" : "?" + query) + (fragment.isEmpty() ? "" : "#" + fragment);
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

    // Only the string "1" means signed in; a number 1 gives an empty string here and counts as a
    // refusal.
    const bool signedIn = answer["result"].toString() == "1";
    const bool hasToken = signedIn && answer.contains("token");
    emit getTokenFinished(hasToken, hasToken ? printed(answer["token"]) : QString(), m_iSiteIndex);
    // A refusal also counts as giving up.
    m_bResultClosed = m_bResultClosed || signedIn;
    // close() runs closeEvent() at once, so the flag must already be set for a successful login,
    // or it would be reported as given up. Setting it afterwards keeps a later close from emitting
    // activeQuit() after a refusal.
    close();
    m_bResultClosed = true;
}

void CShearWebDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_bResultClosed)
        emit activeQuit(m_iSiteIndex);
}
