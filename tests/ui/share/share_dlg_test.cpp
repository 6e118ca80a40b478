#include "platform/settings.h"
#include "services/share/share_log.h"
#include "services/stand_in_services.h"
#include "support/write_faults.h"
#include "ui/kit/information_dialog.h"
#include "ui/share/limited_text_edit.h"
#include "ui/share/share_dlg.h"
#include "ui/share/site_share_dialog.h"
#include "ui/support/ui_test.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <tuple>

namespace {

using fixtures::child;
using fixtures::click;
using fixtures::eventually;

const QString kValidToken = "twenty-one+characters";

/// A hub whose saves and logins the test plays.
struct ShareHub : fixtures::UiTest, fixtures::StandInServices {
    ShareHub()
    {
        for (const services::Site& site : services::kSites)
            keyring->entries[site.tokenKey] = kValidToken;
        ui::setLoginOpener([this](const QUrl& address, services::SiteIndex) { logins.append(address); });
        QObject::connect(&hub, &CShareDlg::setMainWindowShareEnabled,
                         [this](bool enabled) { windowEnabled = enabled; });
        QObject::connect(&hub, &CShareDlg::saveRequested,
                         [this](IPE::E_TOOL_PAGE, const QString& path) { emit hub.pictureSaved(save(path)); });
        window.show();
    }

    ~ShareHub() override { ui::setLoginOpener({}); }

    static bool writePicture(const QString& path) { return QPixmap(40, 30).save(path); }

    QDialog* dialog() const
    {
        const auto dialogs = window.findChildren<ui::SiteShareDialog*>();
        const auto shown = std::ranges::find_if(dialogs, &QWidget::isVisible);
        return shown == dialogs.end() ? nullptr : *shown;
    }

    void choose(const char* button)
    {
        hub.show();
        click(child(hub, button));
    }

    QComboBox* albums() const { return child<QComboBox>(*dialog(), "albumComboBox"); }

    /// Clicks a button of the dialog and answers the message that this ends in.
    QString outcomeOf(const char* button)
    {
        QWidget* pressed = child(*dialog(), button);
        const auto* message = child<QLabel>(*dialog(), "messageLabel");
        click(pressed);
        EXPECT_TRUE(eventually([&] { return pressed->isEnabled(); }));
        return message->text();
    }

    QWidget window;
    CShareDlg hub{&window};
    bool windowEnabled = true;
    QList<QUrl> logins;
    std::function<bool(const QString&)> save = writePicture;
};

TEST_F(ShareHub, EachSiteSendsItsOwnRequests)
{
    const QString query = "AuthKey=standInClientKey1&Rand=12345&AccessToken=twenty-one%2Bcharacters";
    const struct {
        const char* button;
        QString word;
        bool postsToSecond;
        QString albumQuery = {};
        QByteArray title = {}, tags = {};
    } cases[] = {{"qzoneBtn", "qzone", false, query, "short"},
                 {"sinaBtn", "sina", false},
                 {"renrenBtn", "renren", false, query},
                 {"tencentBtn", "qq", false},
                 {"flickrBtn", "flickr", true, query, "", "short"},
                 {"facebookBtn", "facebook", true, QString(query).remove("&Rand=12345")},
                 {"twitterBtn", "twitter", true}};
    for (const auto& site : cases) {
        SCOPED_TRACE(site.button);
        const bool hasAlbums = !site.albumQuery.isEmpty();
        choose(site.button);
        ASSERT_TRUE(dialog());
        EXPECT_FALSE(windowEnabled);
        ASSERT_TRUE(eventually([&] { return !hasAlbums || albums()->count() == 2; }));
        child<QTextEdit>(*dialog(), "descriptionStr")->setPlainText("雪 & sun");
        if (auto* shortText = dialog()->findChild<QTextEdit*>("labelStr"))
            shortText->setPlainText("short");
        EXPECT_EQ(outcomeOf("shareBut"), "Uploaded.");

        const auto lookUps = server.requests("/index.php/getalbums/" + site.word);
        EXPECT_EQ(lookUps.value(0).query, site.albumQuery);
        EXPECT_EQ(lookUps.value(0).secondHost, site.word == "facebook");

        const standin::Request post = server.requests().last();
        EXPECT_EQ(post.path, "/index.php/uploadphoto/" + site.word);
        EXPECT_EQ(post.secondHost, site.postsToSecond);
        QStringList form;
        for (const standin::Part& part : post.parts())
            form << (part.name == "Pic" ? part.name : part.name + '=' + part.content);
        EXPECT_EQ(form.join('|'),
                  QString("AuthKey=standInClientKey1|AccessToken=%1|Description=雪 & sun|Pic|%2|AlbumDes=NULL|"
                          "Title=%3|Tags=%4|IsPublic=0|IsFamily=|IsFriend=")
                      .arg(kValidToken,
                           hasAlbums ? "AlbumID=10150146071791729|AlbumName=Holidays" : "AlbumID=|AlbumName=",
                           QString(site.title), QString(site.tags)));

        QTest::keyClick(dialog(), Qt::Key_Escape);
        EXPECT_TRUE(windowEnabled);
    }
}

TEST_F(ShareHub, ReturnPressesTheFocusedButton)
{
    choose("flickrBtn");
    ASSERT_TRUE(dialog());
    ASSERT_TRUE(eventually([&] { return albums()->count() == 2; }));
    child<QTextEdit>(*dialog(), "descriptionStr")->setPlainText("words");
    // Return in a text field is a new line there, and presses no button.
    EXPECT_EQ(fixtures::pressOnFocused(child(*dialog(), "labelStr"), Qt::Key_Return), QStringList());
    EXPECT_EQ(fixtures::pressOnFocused(child(*dialog(), "shareBut"), Qt::Key_Return), QStringList{"shareBut"});
    EXPECT_TRUE(eventually([&] { return child<QLabel>(*dialog(), "messageLabel")->text() == "Uploaded."; }));
    const qsizetype requests = server.requests().size();

    QWidget* shown = dialog();
    EXPECT_EQ(fixtures::pressOnFocused(child(*shown, "closeShareBut"), Qt::Key_Enter), QStringList{"closeShareBut"});
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(server.requests().size(), requests);
    EXPECT_TRUE(windowEnabled);
}

TEST_F(ShareHub, EachDialogPlacesItsLogoPictureAndSwitchButtonWhereItsFormDoes)
{
    const struct {
        const char* dialog;
        QPoint logo, picture, switchUser;
    } cases[] = {{"QzoneShareDlg", {64, 45}, {299, 57}, {196, 211}},
                 {"FlickrShareDlg", {63, 45}, {299, 75}, {197, 251}},
                 {"FacebookRenRenShareDlg", {63, 52}, {299, 57}, {199, 208}},
                 {"OtherShareDlg", {64, 59}, {299, 57}, {197, 200}}};
    for (const auto& form : cases) {
        SCOPED_TRACE(form.dialog);
        QWidget& dialog = *child(window, form.dialog);
        EXPECT_EQ(child(dialog, "titlellabel")->pos(), form.logo);
        EXPECT_EQ(child(dialog, "imageLabel")->pos(), form.picture);
        EXPECT_EQ(child(dialog, "switchUserButton")->pos(), form.switchUser);
        EXPECT_EQ(dialog.windowTitle(), "Share to Flickr");
        // The badge of the picture lies beside it, on its frame, and within the dialog.
        const QRect badge = child(dialog, "pushButton")->geometry();
        EXPECT_FALSE(badge.intersects(child(dialog, "imageLabel")->geometry()));
        EXPECT_TRUE(badge.intersects(child(dialog, "widget")->geometry()));
        EXPECT_TRUE(dialog.rect().contains(badge));
    }
    EXPECT_EQ(child(*child(window, "FlickrShareDlg"), "publicRadioButton")->size(), QSize(60, 14));
    EXPECT_EQ(child(*child(window, "QzoneShareDlg"), "newpushButton")->pos(), QPoint(216, 80));
    EXPECT_EQ(hub.layout()->contentsMargins(), QMargins(10, 15, 10, 22));
    EXPECT_EQ(hub.windowTitle(), "Form");

    // The preview goes into the dialog as the hub made it: 71 wide from a wide picture, 46 high from a tall one.
    for (const auto& [size, mode, shown] : {std::tuple{QSize(800, 500), 1, QSize(71, 44)},
                                            {QSize(500, 800), -1, QSize(29, 46)},
                                            {QSize(300, 200), 0, QSize(300, 200)}}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        hub.setSaveImage(picture, mode);
        choose("sinaBtn");
        ASSERT_TRUE(dialog());
        EXPECT_EQ(child<QLabel>(*dialog(), "imageLabel")->pixmap().size(), shown) << mode;
        QTest::keyClick(dialog(), Qt::Key_Escape);
    }
}

TEST_F(ShareHub, UnconfiguredSharingSaysSo)
{
    unconfigure();
    expectMessage("No sharing service is set up");
    choose("flickrBtn");
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(windowEnabled);
}

TEST_F(ShareHub, TheArrowsWalkTheSitesAndReturnChoosesOne)
{
    unconfigure();
    hub.show();
    hub.setFocus();
    // Each key goes where the keyboard would send it: to the button that has the focus.
    const auto press = [this](Qt::Key key) { QTest::keyClick(hub.focusWidget() ? hub.focusWidget() : &hub, key); };
    for (const auto& [key, focused] : {std::pair{Qt::Key_Down, "qzoneBtn"},
                                       {Qt::Key_Down, "tencentBtn"},
                                       {Qt::Key_Up, "qzoneBtn"},
                                       {Qt::Key_Down, "tencentBtn"}}) {
        press(key);
        ASSERT_TRUE(hub.focusWidget());
        EXPECT_EQ(hub.focusWidget()->objectName(), focused);
    }
    expectMessage("No sharing service is set up");
    press(Qt::Key_Return);
    EXPECT_FALSE(hub.isVisible());
}

TEST_F(ShareHub, AShortTokenStartsALoginWhichEndsWithOrWithoutANewOne)
{
    for (const bool signsIn : {false, true}) {
        keyring->entries["facebookToken"] = kValidToken.chopped(1);
        logins.clear();
        choose("facebookBtn");
        ASSERT_TRUE(eventually([&] { return !logins.isEmpty(); }));
        EXPECT_EQ(logins.first().toString(), server.secondHost() + "/signin/facebook");
        EXPECT_FALSE(dialog());
        if (signsIn)
            keyring->entries["facebookToken"] = '"' + kValidToken + '"';
        settings::closeView.set(true);
        ASSERT_TRUE(eventually([&] { return signsIn ? dialog() && albums()->count() == 2 : windowEnabled; }));
    }
    EXPECT_EQ(keyring->entries["facebookToken"], kValidToken);
}

TEST_F(ShareHub, OnlyAWebAddressIsOpenedAsTheLoginPage)
{
    beImpatient();
    keyring->entries.clear();
    for (const standin::Answer& answer :
         {{.body = "file:///etc/passwd"}, standin::kNonsense, standin::kDrop, standin::kStall}) {
        server.answer("/", answer);
        expectMessage("sign-in page could not be loaded");
        choose("sinaBtn");
        ASSERT_TRUE(eventually([&] { return windowEnabled; }));
    }
    EXPECT_TRUE(logins.isEmpty());

    ui::setLoginOpener({}); // no web engine
    expectMessage("sign-in window cannot be opened");
    choose("sinaBtn");
    ASSERT_TRUE(eventually([&] { return windowEnabled; }));
}

TEST_F(ShareHub, AnExpiredTokenIsToldAndKeptSoThatGivingUpGoesOnWithIt)
{
    const struct {
        const char* path;
        const char* button;
        bool preSaved;
    } cases[] = {{"/index.php/getalbums/", "renrenBtn", false}, {"/index.php/uploadphoto/", "twitterBtn", false}};
    for (const auto& [path, button, preSaved] : cases) {
        SCOPED_TRACE(std::string(button) + (preSaved ? " with the picture written" : ""));
        logins.clear();
        server.answer(path, {.body = R"({"result":"-1"})"});
        writePicture(services::sharedPicturePath());
        hub.setSaveParam(IPE::E_TOOL_PAGE::Collage, preSaved);
        expectNote(Note::AuthorisationExpired);
        choose(button);
        if (!dialog()->findChild<QComboBox*>())
            click(child(*dialog(), "shareBut"));
        ASSERT_TRUE(eventually([&] { return !logins.isEmpty(); }));
        EXPECT_EQ(keyring->entries["twitterToken"], kValidToken);
        EXPECT_EQ(keyring->entries["renrenToken"], kValidToken);
        server.answerAsUsual();
        settings::closeView.set(true);
        ASSERT_TRUE(eventually([&] { return dialog() != nullptr; }));
        EXPECT_FALSE(windowEnabled);
        QTest::keyClick(dialog(), Qt::Key_Escape);
        ASSERT_TRUE(eventually([&] { return windowEnabled; }));
    }

    // A picture that the window wrote is posted by the upload thread alone, which tells only that the upload failed.
    logins.clear();
    server.answer("/index.php/uploadphoto/", {.body = R"({"result":"-1"})"});
    writePicture(services::sharedPicturePath());
    hub.setSaveParam(IPE::E_TOOL_PAGE::Collage, true);
    choose("twitterBtn");
    EXPECT_EQ(outcomeOf("shareBut"), "Upload failed.");
    QTest::qWait(50);
    EXPECT_TRUE(logins.isEmpty());
    EXPECT_EQ(keyring->entries["twitterToken"], kValidToken);
    EXPECT_TRUE(dialog());
}

/// Names the album in the question that the New album button opens.
void nameAlbum(fixtures::UiTest& test, const QString& name)
{
    test.expectDialog([name](QDialog& question) {
        child<QTextEdit>(question, "nameStr")->setPlainText(name);
        click(child(question, "okNewButton"));
    });
}

TEST_F(ShareHub, ANewAlbumIsListedOnceByItsNameAndPostedToByItsId)
{
    choose("qzoneBtn");
    ASSERT_TRUE(eventually([&] { return albums()->count() == 2; }));
    const auto create = [this](const QString& name) {
        nameAlbum(*this, name);
        return outcomeOf("newpushButton");
    };
    EXPECT_EQ(create(""), "The album name cannot be empty.");
    EXPECT_EQ(create("Holidays"), "The album was created.");
    EXPECT_EQ(server.requests().last().field("AlbumName"), "Holidays");
    EXPECT_EQ(albums()->count(), 2);
    EXPECT_EQ(create("holidays"), "The album was created.");
    server.answer("/index.php/creatalbum/", {.body = R"({"result":0,"album_id":"43"})"});
    EXPECT_EQ(create("Other"), "The album could not be created.");

    ASSERT_EQ(albums()->count(), 3);
    EXPECT_EQ(albums()->itemText(2), "holidays");
    albums()->setCurrentIndex(2);
    outcomeOf("shareBut");
    EXPECT_EQ(server.requests().last().field("AlbumID"), "42");
    albums()->setCurrentIndex(0);
    outcomeOf("shareBut");
    EXPECT_EQ(server.requests().last().field("AlbumID"), "10150146071791729");
}

TEST_F(ShareHub, AnExpiredTokenIsToldAndALoginStartedBeforeTheFailure)
{
    for (const char* button : {"shareBut", "newpushButton"}) {
        logins.clear();
        for (const services::Site& site : services::kSites)
            keyring->entries[site.tokenKey] = kValidToken;
        server.answer(button == QString("shareBut") ? "/index.php/uploadphoto/" : "/index.php/creatalbum/",
                      {.body = R"({"result":"-1"})"});
        choose("qzoneBtn");
        ASSERT_TRUE(eventually([&] { return albums()->count() == 2; }));
        if (button == QString("newpushButton"))
            nameAlbum(*this, "Trips");
        QString shownWithTheNotice;
        expectDialog([&](QDialog& notice) {
            shownWithTheNotice = child<QLabel>(*dialog(), "messageLabel")->text();
            EXPECT_EQ(qobject_cast<CInformationDlg*>(&notice)->note(), Note::AuthorisationExpired);
            notice.accept();
        });
        const QString outcome = outcomeOf(button);
        EXPECT_EQ(outcome, button == QString("shareBut") ? "Upload failed." : "The album could not be created.");
        EXPECT_NE(shownWithTheNotice, outcome);
        ASSERT_TRUE(eventually([&] { return !logins.isEmpty(); }));
        EXPECT_EQ(settings::urlPool.get(), logins.first().toString());
        // Given up, the login goes on with the token that was kept, and the dialog is set up afresh.
        settings::closeView.set(true);
        const auto* message = child<QLabel>(*dialog(), "messageLabel");
        ASSERT_TRUE(eventually([&] { return message->text() != outcome; }));
        EXPECT_FALSE(windowEnabled);
        QTest::keyClick(dialog(), Qt::Key_Escape);
        ASSERT_TRUE(eventually([&] { return windowEnabled; }));
    }
}

TEST_F(ShareHub, ALateAlbumListDoesNotReachTheNextSite)
{
    choose("renrenBtn");
    while (server.requests().isEmpty())
        QThread::msleep(5);
    server.answer("/", standin::kStall);
    dialog()->close();
    choose("facebookBtn");
    QTest::qWait(100);
    EXPECT_EQ(albums()->count(), 0);
}

TEST_F(ShareHub, APictureThatTheWindowWroteIsPostedWithoutASave)
{
    writePicture(services::sharedPicturePath());
    save = [](const QString&) { return false; };
    hub.setSaveParam(IPE::E_TOOL_PAGE::Collage, true);
    choose("flickrBtn");
    child<QRadioButton>(*dialog(), "publicRadioButton")->click();
    EXPECT_EQ(outcomeOf("shareBut"), "Uploaded.");
    EXPECT_EQ(server.requests("/index.php/uploadphoto/").value(0).field("IsPublic"), "1");
}

TEST_F(ShareHub, AnEarlierPictureIsNeverPublished)
{
    choose("twitterBtn");
    for (const bool reported : {false, true}) {
        writePicture(services::sharedPicturePath());
        save = [reported](const QString&) { return reported; };
        EXPECT_EQ(outcomeOf("shareBut"), "Upload failed.");
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ShareHub, EveryDialogOpensTheShareLogAsItIsMadeAndAppendsToIt)
{
    const QString path = platform::settingsDir() + "/sharelog.txt";
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(fixtures::readFile(path), "");

    // Two logs that hold the file open at once each write at its end.
    CShareLog first, second;
    EXPECT_TRUE(first.logMessage("one", "1"));
    EXPECT_TRUE(second.logMessage("two", "2"));
    EXPECT_TRUE(first.logMessage("three", "3"));
    EXPECT_THAT(fixtures::readFile(path).toStdString(),
                testing::MatchesRegex("\nTitle:one\n.*\nTitle:two\n.*\nTitle:three\nDate:[0-9]{10}\nValue:3\n"));
}

TEST_F(ShareHub, AShareLogEntryThatTheDiskFailsLeavesTheEntriesBeforeIt)
{
    CShareLog log;
    fixtures::expectEachFailureKeepsTheFileAppendedTo("the share log", platform::settingsDir() + "/sharelog.txt",
                                                      [&](QString* error) {
                                                          const bool written = log.logMessage("result", "1");
                                                          *error = takeWarnings().join('\n');
                                                          return written;
                                                      });
}

TEST_F(ShareHub, AFailedUploadEndsInAMessageAndCannotBeClosedMeanwhile)
{
    beImpatient();
    choose("sinaBtn");
    EXPECT_EQ(outcomeOf("shareBut"), "Please enter a description");
    child<QTextEdit>(*dialog(), "descriptionStr")->setPlainText("text");
    for (const standin::Answer& answer :
         {{.body = "bad token " + kValidToken.toUtf8()}, standin::kDrop, standin::kStall}) {
        server.answer("/", answer);
        EXPECT_EQ(outcomeOf("shareBut"), "Upload failed.");
    }
    const QByteArray log = fixtures::readFile(platform::settingsDir() + "/sharelog.txt");
    EXPECT_THAT(log.toStdString(),
                testing::ContainsRegex("^\nTitle:result\nDate:[0-9]{10}\nValue:bad token \\.\\.\\.\n"));

    click(child(*dialog(), "shareBut"));
    dialog()->close();
    EXPECT_TRUE(dialog());
    EXPECT_FALSE(windowEnabled);
}

} // namespace
