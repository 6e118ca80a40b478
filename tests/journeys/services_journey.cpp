/*
 * Walks through the info menu and the web services behind it: help page, update check, feedback,
 * messages on the start canvas and usage counts. The first journey begins with no addresses set;
 * later steps put up a StandInServices and restart, and from then on the server's answers decide
 * which dialog, page or text appears. Expected dialogs and messages are registered before the
 * click that raises them.
 */
#include "journey.h"

#include "platform/settings.h"
#include "services/info/usage_reporter.h"
#include "services/stand_in_services.h"
#include "ui/support/fake_browser.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace fixtures;

namespace {

/// Chooses an entry of the info menu, and waits for any update check that this starts.
void choose(Journey& journey, const QString& entry)
{
    journey.find<QAction>("actInfoMenu")->trigger();
    // A failed assertion leaves this helper alone; the test that called it runs on.
    ASSERT_TRUE(journey.find(entry)->isVisible());
    click(journey.find(entry));
    // An override cursor is up for as long as a check runs, so its absence marks the end. For an
    // entry that starts no check the wait is over at once.
    journey.waitUntil([] { return !QGuiApplication::overrideCursor(); });
    EXPECT_FALSE(journey.find("CInfoDlg")->isVisible());
}

// Returns the text the dialog ends up with, for success and failure alike. An empty label counts
// as no outcome yet, so the wait ends with the first text shown.
QString sendFeedback(Journey& journey)
{
    choose(journey, "suggestionBtn");
    journey.find<QTextEdit>("suggestionTextEdit")->setPlainText("Hello");
    journey.find<QLineEdit>("mailTextEdit")->setText("me@example.org");
    click(journey.find("sendBtn"));
    const auto* outcome = child<QLabel>(*journey.find("CSuggestionDlg"), "infoLabel");
    journey.waitUntil([&] { return !outcome->text().isEmpty(); });
    journey.find("CSuggestionDlg")->close();
    return outcome->text();
}

TEST_F(journey, services)
{
    FakeBrowser browser;

    // As installed, everything says that it has no address.
    expectMessage("No address");
    choose(*this, "helpBtn");
    expectMessage("No update server");
    choose(*this, "updateCheckBtn");
    EXPECT_EQ(sendFeedback(*this), "No feedback service is set up.");
    choose(*this, "aboutBtn");
    EXPECT_EQ(child<QLabel>(*find("CAboutDlg"), "version")->text(), "1.4.1.0");
    click(child(*find("CAboutDlg"), "pushButton"));

    StandInServices online;
    // The restart comes after the services are up, so that the program starts with their
    // addresses.
    restart();
    waitUntil([this] { return find("m_drawWidget")->accessibleName() == "Second message"; });
    EXPECT_TRUE(find("m_drawWidget")->isVisible());
    EXPECT_EQ(sendFeedback(*this), "Sent.");
    expectDialog("updateButton");
    choose(*this, "updateCheckBtn");
    choose(*this, "helpBtn");
    const QString site = online.server.mainHost() + "/files";
    // The list is in order of clicking: the update button's page, then the help page. An exact
    // match also shows that the help click made without an address opened nothing.
    EXPECT_EQ(browser.opened, QStringList({site + "/mac/", site + "/mac/jiaocheng.html"}));
    online.server.answer("/patchlist.cfg", {.body = "1.4.1 x x ... ..."});
    expectNote(Note::NoUpdate);
    choose(*this, "updateCheckBtn");

    const auto expectFailures = [this] {
        restart();
        expectMessage("check for updates failed");
        choose(*this, "updateCheckBtn");
        EXPECT_EQ(sendFeedback(*this), "Sending failed. Please try again.");
        EXPECT_EQ(find("m_drawWidget")->accessibleName(), "");
    };
    online.beImpatient();
    for (const standin::Answer& answer : {standin::kStall, standin::kNonsense}) {
        online.server.answer("/", answer);
        expectFailures();
    }
    // The unnamed object is destroyed at the semicolon. Given a name, it would live to the end of
    // the test and its server would still be up during the checks.
    StandInServices(); // leaves the addresses of a server that is down
    expectFailures();
}

TEST_F(journey, anUpdateCheckShowsThatItIsCheckingUntilAServerThatNeverAnswersFails)
{
    StandInServices online;
    online.beImpatient();
    online.server.answer("/", standin::kStall);
    restart();
    expectMessage("check for updates failed");
    // Goes through the menu by hand because choose() returns after the busy cursor has gone, too
    // late to see the state checked here.
    find<QAction>("actInfoMenu")->trigger();
    QWidget* entry = find("updateCheckBtn");
    click(entry);
    // Over every widget, the canvas and the strip too, which set pointers of their own.
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(entry->accessibleName(), "Checking for updates...");
    waitUntil([] { return !QGuiApplication::overrideCursor(); });
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->accessibleName(), "Check for updates");
}

TEST_F(journey, usage)
{
    ui::countUsageOf(client());
    // The folder is made before the reporter is started on it, and the reporter is closed before
    // its file is read.
    QDir().mkpath(platform::settingsDir());
    services::initWithEnvInfo(platform::settingsDir(), {}, true, {});
    open({photoFile("a.png")});
    services::closeReporter();
    // simplified() turns line breaks and indentation into single spaces, so the match doesn't
    // depend on how the file is laid out.
    EXPECT_THAT(readFile(platform::settingsDir() + "/act_recoder.qkr").simplified().toStdString(),
                testing::HasSubstr(R"([ "103|1", "201|1" ])"));
}

TEST_F(journey, aPageThatNoBrowserOpensIsToldWithItsAddress)
{
    StandInServices online;
    restart();
    const QString site = online.server.mainHost() + "/files";
    const auto expectTold = [this](const QString& address) {
        // The handler runs after expectTold has returned, so it holds its own copy of the address.
        expectDialog([address](QDialog& dialog) {
            // The address may break at each slash.
            const QString told = child<QLabel>(dialog, "noteImageLabel")->text().remove(QChar(0x200b));
            EXPECT_TRUE(told.contains("could not be opened") && told.contains(address)) << told.toStdString();
            click(child(dialog, "ok_btn"));
        });
    };
    const std::pair<const char*, QString> entries[] = {
        {"helpBtn", site + "/mac/jiaocheng.html"}, {"officalWebBtn", site + "/"}, {"iosBtn", site + "/store"}};
    for (const auto& [entry, address] : entries) {
        expectTold(address);
        choose(*this, entry);
    }

    // Until this message is showing, a click on the canvas need not lead to the second page.
    waitUntil([this] { return find("m_drawWidget")->accessibleName() == "Second message"; });
    expectTold(site + "/second");
    click(find("m_drawWidget"));

    online.server.answer("/patchlist.cfg", {.body = "9.9.9 x x ... ..."});
    // Two dialogs follow from one check: 9.9.9 is newer, so the update is offered, and accepting
    // it brings up the note about the unopened page.
    expectDialog("updateButton");
    expectTold(site + "/mac/");
    choose(*this, "updateCheckBtn");
}

} // namespace
