// Joins sharing, the info menu, the ticker and the usage record to the window and the engine client.

#include "client/ip_client.h"
#include "imaging/codec/colour_profile.h"
#include "services/info/report_info.h"
#include "ui/info/info_dlg.h"
#include "ui/info/message_push_widget.h"
#include "ui/share/share_dlg.h"
#include "ui/window/extensions.h"
#include "ui/window/page_host.h"

namespace ui {

// Makes the hub once and returns an opener that shows the same hub on each call. The lambdas hold
// the host and the client themselves, not the PageContext, which may be gone by the time they run.
Extensions::ShareOpener makeShareHub(const PageContext& context)
{
    auto* hub = new CShareDlg(&context.window);
    IPE::CIPClient* client = &context.client;
    ServicesHost& host = context.host;
    QObject::connect(hub, &CShareDlg::setMainWindowShareEnabled, &context.window,
                     [&host](bool enabled) { host.setShareEnabled(enabled); });
    QObject::connect(hub, &CShareDlg::saveRequested, client, [client](Page page, const QString& path) {
        // The colour space is fixed to Adobe RGB here, whatever the user's setting is. The command
        // id marks the save as one for sharing, so that its answer can be told from that of an
        // ordinary save.
        client->save({.page = page,
                      .nextPage = page,
                      .path = path,
                      .colourSpace = int(imaging::ColourSpace::AdobeRgb),
                      .commandId = IPE::CommandId::SaveForSharing});
    });
    // The client announces ordinary saves by this signal too; without the test the hub would take
    // the result of one for its own.
    QObject::connect(client, &IPE::CIPClient::saveOK, hub, [hub](Page, Page, int commandId, bool saved) {
        if (commandId == IPE::CommandId::SaveForSharing)
            emit hub->pictureSaved(saved);
    });

    return [hub](const ShareRequest& request) {
        hub->setSaveImage(request.preview, request.orientation);
        hub->setSaveParam(request.page, request.written);
        hub->move(request.position);
        hub->show();
    };
}

QWidget* makeInfoMenu(const PageContext& context)
{
    auto* menu = new CInfoDlg(&context.window);
    ServicesHost& host = context.host;
    QObject::connect(menu, &CInfoDlg::settingsRequested, &context.window, [&host] { host.showSettings(); });
    return menu;
}

QWidget* makeTicker(const PageContext& context)
{
    return new MessagePushWidget(&context.window);
}

void countUsageOf(IPE::CIPClient& client)
{
    using IPE::UsageEvents;
    // The parameters are auto because the signals differ in their arguments. There is no receiver
    // object, so a connection lasts as long as the usage object, and a second call of countUsageOf
    // for the same client would report each event twice.
    const auto count = [&client](auto event, auto report) { QObject::connect(&client.usage(), event, report); };
    count(&UsageEvents::reportImageFormat, CReportInfo::reportImageFormat);
    count(&UsageEvents::reportImageSize, CReportInfo::reportImageSize);
    count(&UsageEvents::reportMergeImageSize, CReportInfo::reportMergeImageSize);
    count(&UsageEvents::reportHDRAntighost, CReportInfo::reportHDRAntighost);
    count(&UsageEvents::reportEffectID, CReportInfo::reportEffectID);
    count(&UsageEvents::reportFrameID, CReportInfo::reportFrameID);
    count(&UsageEvents::reportRAWTomType, CReportInfo::reportRAWTomType);
    count(&UsageEvents::reportHDRTomType, CReportInfo::reportHDRTomType);
}

} // namespace ui
