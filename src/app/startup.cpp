#include "startup.h"

#include "client/ip_client.h"
#include "platform/allocator.h"
#include "platform/file_names.h"
#include "platform/identity.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/system_info.h"
#include "services/info/usage_reporter.h"
#include "ui/info/update_dlg.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/focus_frame.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"
#include "ui/login/webview.h"
#include "ui/share/share_dlg.h"
#include "ui/window/formats.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QSplashScreen>

namespace {

/// Describes the machine and starts the usage record. Runs before anything is written, since a missing settings folder
/// marks the first run.
void initReport()
{
    const bool firstRun = !QFileInfo::exists(platform::settingsDir());
    QDir().mkpath(platform::settingsDir());

    CSingleton::getSingleton()->setMacAdd(GetMacAddress());
    CSingleton::getSingleton()->setProductVer(GetProVer());
    services::initWithEnvInfo(platform::settingsDir(), services::usageAddress(), firstRun,
                              {.macAddress = CSingleton::getSingleton()->getMacAdd(),
                               .processor = platform::getCpuInfo().processorName,
                               .memoryMiB = QString::number(platform::getMemSize()),
                               .system = "MV_10_8",
                               .product = services::kProductWord,
                               .productVersion = "1.4.1-appstore"});
}

void storeDefault(const platform::Setting<bool>& setting)
{
    if (!setting.exists())
        setting.set(setting.fallback);
}

/// What was named on the command line: the pictures to open, the names that cannot be read as text, and those that
/// stand for nothing that can be read.
struct Named {
    QStringList pictures;
    QStringList unreadable;
    QStringList unopened;
};

/// Opens the pictures named on the command line as a drop on the window would, and tells of the names there that
/// cannot be read.
int runWindow(IPE::CIPClient& client, const Named& named)
{
    // The same picture in both skins.
    QSplashScreen splash(ui::skinPixmap("/GrayTheme/startup/splashScreen_brackground"));
    splash.setEnabled(false); // or a click would close it
    splash.show();

    CMainWindow window(client);
    window.show();
    splash.finish(&window);
    if (!named.pictures.isEmpty())
        window.onDropUpdate(named.pictures);
    ui::tellUnreadableNames(named.unreadable);
    ui::tellUnopenedNames(named.unopened);
    // Finishing handles events, and a window closed that early could not end a loop that had yet to start.
    return window.isVisible() ? QApplication::exec() : 0;
}

} // namespace

int startup(int& argc, char** argv)
{
    platform::mapLargeBlocksOnTheirOwn();
    ui::prepareWebEngine();
    const QApplication application(argc, argv);
    // Named relative to the folder the program was started in, which is left next; as the system spells them, for
    // text cannot name a file whose name is not UTF-8.
    QStringList names;
    Named named;
    for (int i = 1; i < argc; ++i) {
        if (platform::isReadableName(argv[i]))
            names << QFile::decodeName(argv[i]);
        else
            named.unreadable << platform::printableName(argv[i]);
    }
    named.pictures = ui::picturesNamed(names, &named.unopened);
    QDir::setCurrent(platform::executableDir());
    QApplication::setApplicationName("velmoramac");
    QApplication::setOrganizationName("corvallen");
    QApplication::setOrganizationDomain("corvallen.com");

    initReport();
    storeDefault(settings::garyTheme);
    if (settings::needUpdate.exists())
        storeDefault(settings::updateDlgShowAgain);
    storeDefault(settings::needUpdate);

    // What this run's check finds is offered at the next start.
    const bool updatePending = settings::needUpdate.get();
    services::setTmpFileDir(platform::settingsDir());
    checkUpdateThread updateCheck(services::kProductWord);
    updateCheck.start();

    IPE::CIPClient client;
    g_pClient = &client;
    ui::countUsageOf(client);
    ui::setLoginOpener(tencentView);
    ui::installSkin(settings::garyTheme.get());
    ui::FocusFrame::install();
    if (updatePending)
        CUpdateDlg::offerPendingUpdate();

    const int exitCode = runWindow(client, named);
    if (QString reason; !services::closeReporter(&reason))
        qWarning("The usage record could not be stored: %s", qPrintable(reason));
    g_pClient = nullptr;
    return exitCode;
}
