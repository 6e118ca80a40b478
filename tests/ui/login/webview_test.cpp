#include "platform/settings.h"
#include "ui/login/web_page.h"
#include "ui/support/ui_test.h"

namespace {

using fixtures::eventually;
using services::SiteIndex;

struct Login : fixtures::UiTest, fixtures::StandInServices {
    // The web engine warns of the missing graphics card.
    ~Login() override { takeWarnings(); }
};

TEST_F(Login, TheCallbackPageEndsTheLoginAndOnlyASuccessStoresItsToken)
{
    for (const bool refused : {true, false}) {
        server.answerAsUsual();
        if (refused)
            server.answer("/index.php/desktopcallback", {.body = R"({"result":"0","token":"refused"})"});
        settings::closeView.set(false);
        CWebview window(server.secondHost() + "/signin/twitter", SiteIndex::Twitter);
        window.show();
        fixtures::signIn();
        ASSERT_TRUE(eventually([] { return settings::closeView.get(); }));
        EXPECT_EQ(CShareTokenStore::readToken("twitterToken"), refused ? "" : standin::kToken);
    }
    const QStringList logged = takeLogged();
    EXPECT_EQ(logged.count("fdnfjhgfigjgi"), 2);
    EXPECT_EQ(logged.count("the view will close"), 2);
}

TEST_F(Login, ACallbackOnAnotherHostOrInAFrameIsIgnored)
{
    const QString callback = "/index.php/desktopcallback";
    server.answer("/framed",
                  {.body = QString("<iframe src='%1'></iframe>").arg(callback).toUtf8(), .contentType = "text/html"});
    for (const QString& address : {server.secondHost() + callback, server.mainHost() + "/framed"}) {
        settings::closeView.set(false);
        CWebview window(address, SiteIndex::Qzone);
        window.show();
        ASSERT_TRUE(QSignalSpy(window.findChild<QWebEngineView*>(), &QWebEngineView::loadFinished).wait(30'000));
        QTest::qWait(200);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(fixtures::shownLoginPage());
        window.close();
        EXPECT_TRUE(settings::closeView.get());
    }
    EXPECT_TRUE(keyring->entries.isEmpty());
}

} // namespace
