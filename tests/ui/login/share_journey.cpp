#include "journeys/journey.h"
#include "ui/login/web_page.h"
#include "ui/share/share_dlg.h"

#include <QComboBox>
#include <QTextEdit>

using namespace fixtures;

namespace {

TEST_F(journey, share)
{
    StandInServices online;
    ui::setLoginOpener(tencentView);
    open({photoFile("photo.png", testPhoto({2000, 1500}))});
    press("Ctrl+R");
    const cv::Mat exported = exportAs();

    press("Ctrl+P");
    click(find("qzoneBtn"));
    EXPECT_FALSE(isEnabled("actShare"));
    signIn();
    QWidget& dialog = *find("QzoneShareDlg");
    auto* albums = child<QComboBox>(dialog, "albumComboBox");
    waitUntil([&] { return dialog.isVisible() && albums->count() == 2; });
    takeWarnings(); // the web engine warns of the missing graphics card
    EXPECT_FALSE(child<QLabel>(dialog, "imageLabel")->pixmap().isNull());

    const auto outcomeOf = [&](const char* button) {
        click(child(dialog, button));
        waitUntil([&] { return child(dialog, button)->isEnabled(); });
        return child<QLabel>(dialog, "messageLabel")->text();
    };
    expectDialog([](QDialog& question) {
        child<QTextEdit>(question, "nameStr")->setPlainText("Winter");
        click(child(question, "okNewButton"));
    });
    EXPECT_EQ(outcomeOf("newpushButton"), "The album was created.");
    albums->setCurrentText("Winter");
    EXPECT_EQ(outcomeOf("shareBut"), "Uploaded.");

    const standin::Request post = online.server.requests().last();
    EXPECT_EQ(post.field("AccessToken"), standin::kToken);
    EXPECT_EQ(post.field("AlbumID"), "42");
    cv::Mat expected;
    cv::resize(exported, expected, {1200, 1600}, 0, 0, cv::INTER_AREA);
    EXPECT_LT(meanDifference(pixelsOf(writeFile("posted.jpg", post.field("Pic"))), expected), 5);

    online.server.answer("/", standin::kDrop);
    EXPECT_EQ(outcomeOf("shareBut"), "Upload failed.");
    click(child(dialog, "closeShareBut"));
    settle();
    EXPECT_TRUE(isEnabled("actShare"));

    EXPECT_EQ(online.keyring->entries.value("qzoneToken"), standin::kToken);
    for (const QFileInfo& file : QDir(platform::settingsDir()).entryInfoList(QDir::Files))
        EXPECT_FALSE(readFile(file.filePath()).contains("0123456789=")) << qPrintable(file.fileName());
}

} // namespace
