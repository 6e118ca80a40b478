/*
 * Opens web pages in the user's browser, with addresses that come from the configuration. The
 * named links and the host pages both end in openOrExplain, which reports a missing address and
 * hands a usable one to openInBrowser.
 */
#include "ui/info/web_links.h"

#include "services/net/configuration.h"
#include "ui/kit/information_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace ui {
namespace {

bool openOrExplain(const QString& address, QWidget* parent)
{
    // Checked here as well because openInBrowser rejects such an address without a word, and the
    // user who chose a link needs an answer.
    if (services::isWebAddress(address))
        return openInBrowser(address, parent);
    CInformationDlg::tell(parent, QCoreApplication::translate("WebLinks", "No address is set up for this page."));
    return false;
}

} // namespace

bool openInBrowser(const QString& address, QWidget* parent)
{
    if (!services::isWebAddress(address))
        return false;
    if (QDesktopServices::openUrl(address))
        return true;
    // The address may break after each slash, so that a long one is seen whole.
    QString shown = address;
    // A zero-width space follows each slash, in the displayed copy only.
    shown.replace('/', QStringLiteral("/\u200b"));
    CInformationDlg::tell(
        parent, QCoreApplication::translate("WebLinks", "The page could not be opened in a browser: %1").arg(shown));
    return false;
}

bool openLink(WebLink link, QWidget* parent)
{
    switch (link) {
    case WebLink::Home: return openPageOn("Site", "/", parent);
    case WebLink::Help: return openPageOn("Site", "/mac/jiaocheng.html", parent);
    case WebLink::Download: return openPageOn("Site", "/mac/", parent);
    case WebLink::Microblog: return openOrExplain(services::configured("Links", "Microblog"), parent);
    case WebLink::Store: return openOrExplain(services::configured("Links", "Store"), parent);
    }
    // Reached only by a value outside the enumeration.
    return false;
}

bool openPageOn(const QString& host, const QString& path, QWidget* parent)
{
    // `host` is a key in the section "Links", such as "Site", and not a host name.
    return openOrExplain(services::configuredAddress("Links", host, path), parent);
}

} // namespace ui
