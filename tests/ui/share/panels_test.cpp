#include "services/stand_in_services.h"
#include "ui/share/microblog_tabs.h"
#include "ui/share/new_album_dialog.h"
#include "ui/share/preview_windows.h"
#include "ui/support/ui_test.h"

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

struct RecordingView : CShareView {
    void load() override { calls << "load"; }
    void uploadImage(const QString& token) override { calls << "upload " + token; }
    void setShareTabEnabled(SiteIndex, bool enabled) override { calls << (enabled ? "unlock" : "lock"); }
    QStringList calls;
};

TEST_F(SharePanels, AMicroblogTabLogsInSharesAndHeedsOnlyItsOwnSite)
{
    RecordingView view;
    CSinaMBDlg sina(&view, &view);
    CTwitter twitter(&view, &view);
    const auto message = [](QDialog& tab) { return child<QLabel>(tab, "messageLabel")->text(); };
    EXPECT_TRUE(child(sina, "shareWidget")->isHidden());
    click(child(sina, "loginBtn"));
    keyring->entries = {{"sinaToken", "s"}, {"twitterToken", "t"}};
    emit view.authSuccess(SiteIndex::Sina);
    EXPECT_FALSE(child(sina, "shareWidget")->isHidden());
    EXPECT_TRUE(child(twitter, "shareWidget")->isHidden());

    click(child(sina, "shareBut"));
    EXPECT_EQ(message(sina), "please input description");

    emit view.authSuccess(SiteIndex::Twitter);
    child<QTextEdit>(twitter, "descriptionStr")->insertPlainText(QString(130, 'x'));
    click(child(twitter, "shareBut"));
    EXPECT_EQ(twitter.getShareParam().description->size(), 110);
    emit view.uploadSuccess(services::UploadResult::Posted, SiteIndex::Sina);
    EXPECT_EQ(message(twitter), "Upload...");
    emit view.uploadSuccess(services::UploadResult::TlsError, SiteIndex::Twitter);
    EXPECT_EQ(message(twitter), "Uploaded failed.");
    EXPECT_EQ(view.calls.join(','), "load,unlock,lock,upload t,unlock,unlock");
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
