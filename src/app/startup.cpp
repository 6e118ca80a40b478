#include "startup.h"

#include "client/ip_client.h"
#include "platform/identity.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QSplashScreen>

namespace {

/// Describes the machine. Runs before any setting is written, since a missing settings folder marks the first run.
void initReport()
{
    CSingleton::getSingleton()->setMacAdd(GetMacAddress());
    CSingleton::getSingleton()->setProductVer(GetProVer());
}

void storeDefault(const platform::Setting<bool>& setting)
{
    if (!setting.exists())
        setting.set(setting.fallback);
}

int runWindow(IPE::CIPClient& client)
{
    QSplashScreen splash(ui::skinPixmap("startup/splashScreen_brackground"));
    splash.setEnabled(false); // or a click would close it
    splash.show();

    CMainWindow window(client);
    window.show();
    splash.finish(&window);
    return QApplication::exec();
}

} // namespace

int startup(int& argc, char** argv)
{
    const QApplication application(argc, argv);
    QDir::setCurrent(platform::executableDir());
    QApplication::setApplicationName("velmoramac");
    QApplication::setOrganizationName("corvallen");

    initReport();
    storeDefault(settings::garyTheme);

    IPE::CIPClient client;
    g_pClient = &client;
    ui::installSkin(settings::garyTheme.get());

    if (settings::needUpdate.exists())
        storeDefault(settings::updateDlgShowAgain);
    storeDefault(settings::needUpdate);

    const int exitCode = runWindow(client);
    g_pClient = nullptr;
    return exitCode;
}
