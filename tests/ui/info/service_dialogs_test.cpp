#include "platform/fonts.h"
#include "platform/settings.h"
#include "services/stand_in_services.h"
#include "ui/info/message_push_widget.h"
#include "ui/info/start_guide.h"
#include "ui/info/startup_layout.h"
#include "ui/info/suggestion_dlg.h"
#include "ui/info/title_bar.h"
#include "ui/info/update_dlg.h"
#include "ui/kit/skin.h"
#include "ui/support/fake_browser.h"
#include "ui/support/ui_test.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using fixtures::child;
using fixtures::click;
using fixtures::eventually;

// The server used throughout comes from the bases. The browser is a member, so it is set up after
// them and gone before they are torn down.
struct ServiceDialogs : fixtures::UiTest, fixtures::StandInServices {
    fixtures::FakeBrowser browser;
};

TEST_F(ServiceDialogs, FeedbackNeedsBothFieldsAndCanBeRetried)
{
    CSuggestionDlg form(nullptr);
    form.show();
    child<QTextEdit>(form, "suggestionTextEdit")->setPlainText(" 你好 ");
    // The contact field is still empty, so this click shows the tip and sends nothing; the request
    // count further down relies on that.
    click(child(form, "sendBtn"));
    EXPECT_TRUE(child(form, "tipLabel")->isVisible());

    child<QLineEdit>(form, "mailTextEdit")->setText("me@example.org");
    // A result of 1 is taken as a failure and brings up the retry button. The answer must be in
    // place before the click that sends.
    server.answer("/", {.body = R"({"result":1})"});
    click(child(form, "sendBtn"));
    ASSERT_TRUE(eventually([&] { return child(form, "retryBtn")->isVisible(); }));
    // Both fields are filled in now: only the failure is told.
    EXPECT_FALSE(child(form, "tipLabel")->isVisible());
    // The words of the outcome stay clear of the buttons that stand over the right end of its label.
    const auto* info = child<QLabel>(form, "infoLabel");
    // Both points are mapped to the form, so they compare rightly whichever widgets the label and
    // the button lie in.
    EXPECT_LT(info->mapTo(&form, info->contentsRect().topRight()).x(),
              child(form, "retryBtn")->mapTo(&form, QPoint()).x());
    server.answerAsUsual();
    click(child(form, "retryBtn"));
    ASSERT_TRUE(eventually([&] { return child(form, "okBtn")->isVisible(); }));

    // One request is the failed attempt and the other the retry. The retry carries the message
    // again with its outer spaces kept.
    ASSERT_EQ(server.requests().size(), 2);
    const standin::Request post = server.requests().last();
    EXPECT_EQ(QString(post.field("content") + post.field("email") + post.field("platform")),
              " 你好 me@example.orgMac_v1.4.1");
    form.initInterface();
    EXPECT_TRUE(child(form, "sendBtn")->isVisible() && child(form, "sendBtn")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(form, "mailTextEdit")->text(), "");
}

TEST_F(ServiceDialogs, TheFeedbackUpdateAndStartDialogsAreLaidOutAsTheirFormsAre)
{
    // Gives a part's place in the dialog's own coordinates, however deeply the part is nested.
    const auto area = [](const QWidget& dialog, const char* name) {
        const QWidget* part = child(dialog, name);
        return QRect(part->mapTo(&dialog, QPoint()), part->size());
    };
    CSuggestionDlg feedback(nullptr);
    feedback.show();
    CUpdateDlg update;
    CStartupLayout start;
    for (const QDialog* dialog : std::initializer_list<const QDialog*>{&feedback, &update, &start})
        EXPECT_EQ(dialog->windowTitle(), "Dialog") << qPrintable(dialog->objectName());
    EXPECT_EQ(area(feedback, "tipLabel"), QRect(254, 210, 243, 35));
    EXPECT_EQ(area(feedback, "infoLabel"), QRect(90, 258, 180, 27));
    EXPECT_EQ(child<QLabel>(feedback, "infoLabel")->alignment(), Qt::AlignCenter);
    // The buttons that show stand in the middle of a row 564 wide from x 70.
    const auto middleOfRow = [&](const char* first, const char* last) {
        // QRect::right() is left + width - 1, so the 1 is added back to get the true edge before
        // halving.
        return (area(feedback, first).left() + area(feedback, last).right() + 1) / 2.0;
    };
    // The middle of the row is 70 + 282 = 352, and a pixel either way is allowed.
    EXPECT_NEAR(middleOfRow("sendBtn", "scloseBtn"), 70 + 564 / 2, 1);
    EXPECT_EQ(area(feedback, "sendBtn").y(), 258);
    // The gap between the buttons must equal the label's width plus twice the space on its left,
    // which holds only if the label stands midway between them.
    EXPECT_EQ(area(feedback, "scloseBtn").x() - area(feedback, "sendBtn").right() - 1,
              area(feedback, "suggestionLabel").width() +
                  2 * (area(feedback, "suggestionLabel").x() - area(feedback, "sendBtn").right() - 1));

    const std::pair<const char*, QRect> updateParts[] = {{"pushButton", {560, 10, 27, 19}},
                                                         {"ImagesWidget", {13, 34, 590, 100}},
                                                         {"plainTextEdit", {50, 340, 320, 23}},
                                                         {"updateButton", {370, 340, 93, 25}},
                                                         {"cancelButton", {480, 340, 93, 25}}};
    for (const auto& [name, expected] : updateParts)
        EXPECT_EQ(area(update, name), expected) << name;
    EXPECT_TRUE(child<QPushButton>(update, "updateButton")->isDefault());
}

TEST_F(ServiceDialogs, TheStartUpLayoutLocksEachOpenButtonWhileItsChooserIsOpen)
{
    CStartupLayout dialog;
    dialog.show();
    for (const char* button : {"openImageButton", "openImagesButton"}) {
        // Starts false, so the test fails too if the chooser never opens.
        bool lockedMeanwhile = false;
        expectDialog([&](QDialog& chooser) {
            // The lock is looked at from inside the handler, because the button is enabled again
            // by the time the click returns.
            lockedMeanwhile = !child(dialog, button)->isEnabled();
            chooser.reject();
        });
        click(child(dialog, button));
        EXPECT_TRUE(lockedMeanwhile) << button;
        EXPECT_TRUE(child(dialog, button)->isEnabled()) << button;
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(ServiceDialogs, AnUpdateIsOfferedAtStartUntilItIsTakenOrInstalled)
{
    settings::needUpdate.set(true);
    CUpdateDlg::offerPendingUpdate(); // nothing newer is on record

    ASSERT_EQ(services::BeginUpdateDetected(services::kProductWord), services::UpdateCheck::NewerFound);
    // Putting the offer off with cancelButton does not settle it, so the next call must offer it
    // again.
    expectDialog("cancelButton");
    CUpdateDlg::offerPendingUpdate();
    expectDialog([](QDialog& offer) {
        auto* notes = child<QPlainTextEdit>(offer, "updateTextEdit");
        // Each version has a heading, its notes and a line of 28 dashes. 1.5.0 has no notes, so an
        // empty line stands between its heading and its dashes.
        EXPECT_THAT(notes->toPlainText().toStdString(),
                    testing::ContainsRegex("1.4.2:\nThe content of velmora1.4.2.txt.\n-{28}\n.*1.5.0:\n\n-{28}$"));
        QTest::keyClick(notes, Qt::Key_Return);
    });
    // Empties the log, which the first offer has written to as well, so that the count below
    // covers the second offer alone.
    takeLogged();
    CUpdateDlg::offerPendingUpdate();
    EXPECT_EQ(takeLogged().count("Open file failure!"), 1) << "1.5.0 has no notes";
    EXPECT_EQ(browser.opened, QStringList{server.mainHost() + "/files/mac/"});
    // The update has been taken, so no handler is set: this call must open nothing.
    CUpdateDlg::offerPendingUpdate();
}

TEST_F(ServiceDialogs, ReturnPressesTheFocusedButtonAndOtherwiseTheDialogsOwn)
{
    const std::tuple<const char*, Qt::Key, CUpdateDlg::Choice> updates[] = {
        {"cancelButton", Qt::Key_Return, CUpdateDlg::Choice::Later},
        {"cancelButton", Qt::Key_Enter, CUpdateDlg::Choice::Later},
        {"pushButton", Qt::Key_Return, CUpdateDlg::Choice::None},
        {"updateButton", Qt::Key_Enter, CUpdateDlg::Choice::Update},
    };
    // A fresh dialog in each round keeps the choice of one button from showing up as the result of
    // the next.
    for (const auto& [button, key, choice] : updates) {
        CUpdateDlg offer;
        offer.show();
        EXPECT_EQ(fixtures::pressOnFocused(child(offer, button), key), QStringList{button});
        EXPECT_FALSE(offer.isVisible()) << button;
        EXPECT_EQ(offer.getResult(), choice) << button;
    }
    // Of the four rounds only the one with updateButton opens a page.
    EXPECT_EQ(browser.opened.size(), 1);

    CSuggestionDlg form(nullptr);
    form.show();
    child<QTextEdit>(form, "suggestionTextEdit")->setPlainText("words");
    // In the contact field Return presses nothing, so that the message is kept.
    EXPECT_EQ(fixtures::pressOnFocused(child(form, "mailTextEdit"), Qt::Key_Return), QStringList());
    // The contact field is empty, so sending is refused: the tip shows, the form stays open and
    // the server gets no request.
    EXPECT_EQ(fixtures::pressOnFocused(child(form, "sendBtn"), Qt::Key_Return), QStringList{"sendBtn"});
    EXPECT_TRUE(child(form, "tipLabel")->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(fixtures::pressOnFocused(child(form, "scloseBtn"), Qt::Key_Enter), QStringList{"scloseBtn"});
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ServiceDialogs, TheTickerRotatesFromTheSecondTitleAndOpensOnlyWebPages)
{
    MessagePushWidget ticker;
    QWidget* text = child(ticker, "m_drawWidget");
    ASSERT_TRUE(eventually([&] { return !text->accessibleName().isEmpty(); }));
    EXPECT_EQ(ticker.findChild<QTimer*>()->interval(), 3000);
    // Three steps through three titles lead back to "Second message", which is why the click after
    // the loop opens the second page.
    for (const char* title : {"Second message", "Third message", "First message"}) {
        EXPECT_EQ(text->accessibleName(), title);
        ticker.onUpdateText();
    }
    click(text);
    // Replaces the titles and links with a single file address. The click on it must open nothing,
    // so the browser's list still holds one page.
    ticker.onMessagePushInfo({"Hostile"}, {}, {"file:///usr/bin/true"}, {});
    click(text);
    EXPECT_EQ(browser.opened, QStringList{server.mainHost() + "/files/second"});
}

TEST_F(ServiceDialogs, TheStartUpLayoutStoresItsChoiceAndPrecision)
{
    const QString folder = QFileInfo(fixtures::writeFile("photos/a.jpg", "")).path();
    CStartupLayout dialog;
    dialog.show();
    child<QComboBox>(dialog, "precisionComboBox")->setCurrentIndex(2);
    expectFileDialog("");
    click(child(dialog, "openImageButton"));
    EXPECT_TRUE(dialog.isVisible());
    // Picking a precision stores nothing by itself; it is written once a folder has been taken, as
    // the second chooser shows.
    EXPECT_FALSE(settings::precision.exists());

    expectFileDialog(folder);
    click(child(dialog, "openImagesButton2"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isNewImage());
    EXPECT_EQ(dialog.chosenFolder(), folder);
    EXPECT_EQ(settings::lastOpenDir.get(), folder);
    EXPECT_EQ(settings::precision.get(), 2);
}

TEST_F(ServiceDialogs, TheGuideStoresItsChoicesOnlyWithOk)
{
    CStartGuide guide;
    guide.show();
    child<QComboBox>(guide, "qualityComboBox")->setCurrentIndex(2);
    click(child(guide, "checkBox"));
    click(child(guide, "closeButton"));
    // The check box takes effect without okButton: its setting reads false after closeButton,
    // while the quality has no stored value yet.
    EXPECT_FALSE(settings::showStartGuide.get());
    EXPECT_FALSE(settings::quality.exists());
    // The guide still holds the index picked before it was closed, and that is what okButton
    // stores.
    click(child(guide, "okButton"));
    EXPECT_EQ(settings::quality.get(), 2);
}

TEST_F(ServiceDialogs, TheGuideChoicesAreTheirPicturesInBothSkins)
{
    for (const bool gray : {true, false}) {
        ui::applySkin(gray);
        CStartGuide guide;
        guide.show();
        for (const char* name : {"qualityComboBox", "precisionComboBox"}) {
            auto* choice = child<QComboBox>(guide, name);
            EXPECT_EQ(choice->font().pixelSize(), 10);
            EXPECT_EQ(choice->font().family(), platform::installedFamily("宋体"));
            const QImage shown = choice->grab().toImage();
            const QImage face = ui::skinPixmap(QString(":/res/tarnwick/Images/guide/") + name).toImage();
            const QImage arrow = ui::skinPixmap(":/res/tarnwick/Images/guide/comboBoxArrow_default").toImage();
            // The sizes must agree first, since the same rectangle is then cut out of both
            // pictures.
            ASSERT_EQ(face.size(), shown.size()) << name;
            // The arrow's picture over the face, at the right end where no text is.
            const QRect end(shown.width() - arrow.width(), 0, arrow.width(), arrow.height());
            QImage expected = face.copy(end).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // The painter is a temporary that ends with this statement, so the image is free again
            // when it is converted and compared.
            QPainter(&expected).drawImage(0, 0, arrow);
            // Both sides go to RGB32 so that only visible colours are compared, not the alpha
            // channel.
            EXPECT_EQ(shown.copy(end).convertToFormat(QImage::Format_RGB32),
                      expected.convertToFormat(QImage::Format_RGB32))
                << name << gray;
        }
    }
    // The loop ends with the other skin applied, and the skin outlasts the guide, so the gray one
    // is put back.
    ui::applySkin(true);
}

TEST_F(ServiceDialogs, TheTitleBarMovesAndClosesItsWindow)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    // The window is the bar's parent and deletes it, so the bar is made with new and not freed
    // here.
    auto* bar = new CTitleBar(&window, "Title");
    bar->setGeometry(5, 5, 200, 30);
    window.move(100, 100);
    window.show();
    // The drag covers (80 - 50, 30 - 10) = (30, 20), which takes the window from (100, 100) to
    // (130, 120). The plain mouse move after it must not shift the window any further.
    fixtures::drag(bar, {{50, 10}, {80, 30}});
    fixtures::moveMouse(bar, {0, 0});
    EXPECT_EQ(window.pos(), QPoint(130, 120));
    // The click goes to the bar itself, at the place of the close button, and even the right
    // button closes the window there.
    QTest::mouseClick(bar, Qt::RightButton, {}, child(*bar, "m_pCloseButton")->geometry().center());
    EXPECT_FALSE(window.isVisible());
}

} // namespace
