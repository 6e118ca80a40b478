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
    case WebLink::Home: return openPageOn("Site", "/", parent);
    case WebLink::Help: return openPageOn("Site", "/mac/jiaocheng.html", parent);
    case WebLink::Download: return openPageOn("Site", "/mac/", parent);
    case WebLink::Microblog: return openOrExplain(services::configured("Links", "Microblog"), parent);
    case WebLink::Store: return openOrExplain(services::configured("Links", "Store"), parent);
    }
    return false;
}

bool openPageOn(const QString& host, const QString& path, QWidget* parent)
{
    return openOrExplain(services::configuredAddress("Links", host, path), parent);
}

} // namespace ui
