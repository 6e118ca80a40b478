#include "ui/info/web_links.h"

#include "services/net/configuration.h"
#include "ui/kit/information_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace ui {
namespace {

bool openOrExplain(const QString& address, QWidget* parent)
{
    if (openInBrowser(address))
        return true;
    CInformationDlg::tell(parent, QCoreApplication::translate("WebLinks", "No address is set up for this page."));
    return false;
}

} // namespace

bool openInBrowser(const QString& address)
{
    if (!services::isWebAddress(address))
        return false;
    QDesktopServices::openUrl(address);
    return true;
}

bool openLink(WebLink link, QWidget* parent)
{
    switch (link) {
    case WebLink::Home: return openSitePage("/", parent);
    case WebLink::Help: return openSitePage("/mac/jiaocheng.html", parent);
    case WebLink::Download: return openSitePage("/mac/", parent);
    case WebLink::Microblog: return openOrExplain(services::configured("Links", "Microblog"), parent);
    case WebLink::Store: return openOrExplain(services::configured("Links", "Store"), parent);
    }
    return false;
}

bool openSitePage(const QString& path, QWidget* parent)
{
    return openOrExplain(services::configuredAddress("Links", "Site", path), parent);
}

} // namespace ui
