#include "platform/settings.h"
#include "services/stand_in_services.h"
#include "ui/share/microblog_tabs.h"
#include "ui/share/new_album_dialog.h"
#include "ui/share/preview_windows.h"
#include "ui/share/share_dlg.h"
#include "ui/share/share_view.h"
#include "ui/support/ui_test.h"

#include <QTabWidget>

namespace {

using fixtures::child;
using fixtures::click;
using services::SiteIndex;

struct SharePanels : fixtures::UiTest, fixtures::StandInServices {
};

TEST_F(SharePanels, TheAlbumNameKeepsWhatFitsAtTheCursor)
{
    const QString full = "abcdefghijklmnopqrstuvwxyz0123";
    const struct {
        QString before;
        int cursor;
        QString pasted, after;
        int cursorAfter;
    } cases[] = {{"", 0, full + "4567890123", full, 30},
                 {full, 5, "0123456789", full, 5},
                 {full.first(27), 1, "ABCDE", "aABC" + full.sliced(1, 26), 4},
                 {full.first(29), 29, "😀", full.first(29), 29}};
    CNewAlbumDialog dialog;
    auto* box = child<QTextEdit>(dialog, "nameStr");
    for (const auto& paste : cases) {
        box->setPlainText(paste.before);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(paste.cursor);
        box->setTextCursor(cursor);
        box->insertPlainText(paste.pasted);
        EXPECT_EQ(dialog.getAlbumName(), paste.after);
        EXPECT_EQ(box->textCursor().position(), paste.cursorAfter);
    }

    dialog.show();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialog.getAlbumName().endsWith('\n'));
    EXPECT_TRUE(dialog.isVisible());
}

/// The tabbed window, whose logins and saves the test plays.
struct TabbedShare : SharePanels {
    TabbedShare()
    {
        ui::setLoginOpener([this](const QUrl& address, SiteIndex) {
            logins << address.path();
            keyring->entries.insert(signIns);
            settings::closeView.set(true);
        });
        QObject::connect(&view, &CShareView::saveRequested, [this](const QString& path) {
            view.onPictureSaved(saves++ < 1 && QPixmap(40, 30).save(path));
        });
        view.show();
    }
    ~TabbedShare() override { ui::setLoginOpener({}); }

    QDialog& panel(SiteIndex site) const { return *qobject_cast<QDialog*>(tabs()->widget(int(site))); }
    QTabWidget* tabs() const { return view.findChild<QTabWidget*>(); }
    static QString message(QDialog& panel) { return child<QLabel>(panel, "messageLabel")->text(); }

    /// Clicks a button of a panel and answers the message that this ends in.
    static QString outcomeOf(QDialog& panel, const char* button)
    {
        QWidget* pressed = child(panel, button);
        click(pressed);
        EXPECT_TRUE(fixtures::eventually([&] { return pressed->isEnabled(); }));
        return message(panel);
    }

    CShareView view;
    QMap<QString, QString> signIns;
    QStringList logins;
    int saves = 0;
};

TEST_F(TabbedShare, APanelLogsInSharesAndHeedsOnlyItsOwnSite)
{
    ASSERT_EQ(tabs()->count(), 7);
    QDialog& sina = panel(SiteIndex::Sina);
    QDialog& twitter = panel(SiteIndex::Twitter);
    EXPECT_TRUE(child(sina, "shareWidget")->isHidden());

    tabs()->setCurrentIndex(int(SiteIndex::Sina));
    signIns = {{"sinaToken", "s"}};
    EXPECT_EQ(outcomeOf(sina, "loginBtn"), "");
    EXPECT_EQ(logins, QStringList{"/signin/sina"});
    EXPECT_FALSE(child(sina, "shareWidget")->isHidden());
    EXPECT_TRUE(child(twitter, "shareWidget")->isHidden());
    click(child(sina, "shareBut"));
    EXPECT_EQ(message(sina), "Please enter a description");

    // Without a token the login ends as it began.
    tabs()->setCurrentIndex(int(SiteIndex::Twitter));
    signIns.clear();
    EXPECT_EQ(outcomeOf(twitter, "loginBtn"), "");
    EXPECT_TRUE(child(twitter, "shareWidget")->isHidden());

    signIns = {{"twitterToken", "t"}};
    EXPECT_EQ(outcomeOf(twitter, "loginBtn"), " ");
    child<QTextEdit>(twitter, "descriptionStr")->insertPlainText(QString(130, 'x'));
    click(child(twitter, "shareBut"));
    EXPECT_FALSE(sina.isEnabled() || tabs()->isTabEnabled(int(SiteIndex::Qzone)));
    EXPECT_TRUE(fixtures::eventually([&] { return sina.isEnabled(); }));
    EXPECT_EQ(message(twitter), "Uploaded.");
    EXPECT_EQ(message(sina), "Please enter a description");
    const standin::Request post = server.requests("/index.php/uploadphoto/twitter").value(0);
    QStringList form;
    for (const standin::Part& part : post.parts())
        form << (part.name == "Pic" ? part.name : part.name + '=' + part.content.left(12));
    EXPECT_EQ(form.join('|'), "AuthKey=standInClien|AccessToken=t|Description=xxxxxxxxxxxx|Pic|AlbumID=|AlbumName=|"
                              "AlbumDes=NULL|Title=|Tags=|IsPublic=|IsFamily=|IsFriend=");
    EXPECT_EQ(post.parts().value(2).content.size(), 110);

    // A save that fails posts nothing.
    EXPECT_EQ(outcomeOf(twitter, "shareBut"), "Upload failed.");
    EXPECT_EQ(server.requests("/index.php/uploadphoto").size(), 1);
}

TEST_F(TabbedShare, ReturnPressesTheFocusedButtonRatherThanShare)
{
    QDialog& sina = panel(SiteIndex::Sina);
    tabs()->setCurrentIndex(int(SiteIndex::Sina));
    signIns = {{"sinaToken", "s"}};
    EXPECT_EQ(outcomeOf(sina, "loginBtn"), "");
    // Switching the user starts a login, where Share would have asked for a description.
    EXPECT_EQ(fixtures::pressOnFocused(child(sina, "cancelButton"), Qt::Key_Return), QStringList{"cancelButton"});
    EXPECT_EQ(message(sina), "loading web page...");
    EXPECT_TRUE(server.requests("/index.php/uploadphoto").isEmpty());
}

TEST_F(TabbedShare, AnExpiredTokenIsForgottenAndTheLoginRuns)
{
    keyring->entries = {{"qqToken", "old"}};
    server.answer("/index.php/uploadphoto", {.body = R"({"result":"-1"})"});
    tabs()->setCurrentIndex(int(SiteIndex::Tencent));
    view.setSaveParam(true);
    ASSERT_TRUE(QPixmap(40, 30).save(services::sharedPicturePath()));
    expectNote(Note::AuthorisationExpired);
    signIns = {{"qqToken", "new"}};
    QDialog& tencent = panel(SiteIndex::Tencent);
    EXPECT_EQ(outcomeOf(tencent, "shareBut"), "");
    EXPECT_EQ(logins, QStringList{"/signin/qq"});
    EXPECT_EQ(keyring->entries["qqToken"], "new");
    EXPECT_EQ(saves, 0);
}

TEST_F(SharePanels, TheWidgetLoginWritesItsDebugLinesWithoutAKey)
{
    CShearWebDlg login(nullptr);
    takeLogged();
    const std::pair<QString, QString> addresses[] = {
        {"https://example.org/signin?state=7&lang=en", "https://example.org/signin?state=7&lang=en"},
        {"https://example.org/signin?AuthKey=secret&Rand=1", "https://example.org/signin?Rand=1"},
        {"https://example.org/signin?access_token=secret", "https://example.org/signin"},
        {"https://example.org/signin?a=1&Access%5FTOKEN=secret&b=%20#state=2&id_token=secret",
         "https://example.org/signin?a=1&b=%20#state=2"},
        {"https://example.org/cb#access_token=secret", "https://example.org/cb"},
    };
    QStringList expected;
    for (const auto& [address, shown] : addresses) {
        login.loadUrl(address, services::SiteIndex::Flickr);
        expected << '"' + shown + '"';
    }
    login.loadStart();
    login.downLoadProcess(40);
    EXPECT_EQ(takeLogged(), expected + QStringList({"loadStart webRequest", "process state:40"}));
}

TEST_F(SharePanels, TheWidgetLoginReportsWhatThePageHolds)
{
    const std::pair<const char*, const char*> cases[] = {{R"({"result":"1","token":"abc"})", "1 \"abc\";"},
                                                         {R"({"result":"1"})", "0 ;"},
                                                         {R"({"result":"0"})", "0 ;quit;"},
                                                         {"nonsense", ""}};
    for (const auto& [page, expected] : cases) {
        CShearWebDlg login(nullptr);
        QString reported;
        QObject::connect(&login, &CShearWebDlg::getTokenFinished, [&](bool success, const QString& token) {
            reported += QString("%1 %2;").arg(success).arg(token);
        });
        QObject::connect(&login, &CShearWebDlg::activeQuit, [&] { reported += "quit;"; });
        login.show();
        login.loadFinished(page);
        EXPECT_EQ(reported, expected);
        EXPECT_EQ(login.isVisible(), reported.isEmpty());
    }
}

} // namespace
