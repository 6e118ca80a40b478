/*
 * Checks what leaves the machine when a picture is shared, how the server's answer becomes a
 * result, and where tokens are kept. For uploads, a picture is saved to the shared path, sent by a
 * thread that is joined before its result is read, and recovered from the server's last request.
 * Other tests call the transfer functions directly to cover allowed addresses, timeouts, broken
 * connections and cancelled tasks.
 */
#include "imaging/codec/picture_file.h"
#include "imaging/codec/picture_writer.h"
#include "platform/settings.h"
#include "services/net/background_task.h"
#include "services/share/upload_thread.h"
#include "services/stand_in_services.h"
#include "support/fixtures.h"

#include <QElapsedTimer>

namespace {

using namespace services;

struct Sharing : testing::Test, fixtures::StandInServices {
    static QString photo(const cv::Mat& pixels, const imaging::SaveOptions& options = {})
    {
        EXPECT_TRUE(imaging::savePicture(pixels, sharedPicturePath(), options));
        return sharedPicturePath();
    }

    static UploadResult upload(const QString& path)
    {
        // Starts as a value that no test here expects, so a thread that ends without signalling
        // cannot pass for a real outcome.
        auto result = UploadResult::Accepted;
        CUploadThread thread;
        // With no receiver object the lambda runs in the thread that emits the signal, so no event
        // loop is needed, and wait() ensures the result is written before it is returned.
        QObject::connect(&thread, &CUploadThread::uploadFinished, [&](UploadResult code) { result = code; });
        thread.setShareParam(path, E_SERVER_TYPE::Sina, "token", {});
        thread.start();
        thread.wait();
        return result;
    }

    QString lastPostedPicture() { return fixtures::writeFile("posted.jpg", server.requests().last().field("Pic")); }
};

TEST_F(Sharing, OnlyHttpsOrThisMachineMayBeReachedUnlessAllowed)
{
    for (const char* address : {"https://example.org/", "http://localhost:81/", "http://127.0.0.1/", "http://[::1]/"})
        EXPECT_TRUE(mayConnectTo(QUrl(address))) << address;
    for (const char* address : {"", "http://example.org/", "http://127.0.0.1.example.org/",
                                "http://localhost@example.org/", "file:///etc/passwd"})
        EXPECT_EQ(transfer({.address = address}).error, HttpError::NotAllowed) << address;
    configure("[Network]\nAllowPlainHttp=true");
    EXPECT_TRUE(mayConnectTo(QUrl("http://example.org/")));
    EXPECT_FALSE(mayConnectTo(QUrl("ftp://example.org/")));
}

TEST_F(Sharing, AsShippedNothingIsConfigured)
{
    unconfigure();
    for (const Site& site : kSites) {
        EXPECT_FALSE(isConfigured(site));
        EXPECT_EQ(requestLoginPage(site).error, HttpError::NotAllowed);
    }
    EXPECT_FALSE(requestInstaToken("code").transferred);
    EXPECT_EQ(reportSuggest("a", "b", "c").text, "upload failed");
}

TEST_F(Sharing, AnyStatusIsAnAnswerButABrokenTransferIsNone)
{
    // 3 << 20 is 3,145,728 bytes of plain filler. postToServer sends the file's bytes as they are,
    // so it need not be a real picture.
    const QString path = fixtures::writeFile("large.jpg", QByteArray(3 << 20, 'x'));
    const auto post = [&](E_SERVER_TYPE type = E_SERVER_TYPE::Twitter) {
        return postToServer(type, path, {}, {.description = ""});
    };
    EXPECT_EQ(post(E_SERVER_TYPE(7)).text, "The URL is empty");
    EXPECT_FALSE(postToServer(E_SERVER_TYPE::Twitter, path + ".missing", {}, {}).transferred);
    EXPECT_TRUE(server.requests().isEmpty());

    server.answer("/", {.body = "an error in several chunks", .status = 500, .delivery = standin::Delivery::Chunked});
    const PostReply refusal = post();
    EXPECT_TRUE(refusal.transferred);
    EXPECT_EQ(refusal.text, "an error in several chunks");
    const QList<standin::Part> parts = server.requests().last().parts();
    ASSERT_EQ(parts.size(), 3); // the key, the empty description and the picture
    EXPECT_EQ(parts[2].content.size(), 3 << 20);
    EXPECT_TRUE(parts[2].headers.endsWith("filename=\"large.jpg\"\r\nContent-Type: image/jpeg"));

    beImpatient();
    for (const standin::Answer& fault : {standin::kDrop, standin::kStall}) {
        server.answer("/", fault);
        const PostReply broken = post();
        EXPECT_FALSE(broken.transferred);
        // With no answer to show, the text carries the address that was tried instead of a reply
        // body.
        EXPECT_TRUE(broken.text.endsWith("/index.php/uploadphoto/twitter"));
    }
}

TEST_F(Sharing, ABoundOnTheReplyHoldsWhateverTheGeneralTimeout)
{
    configure("[Network]\nTimeout=3600");
    server.answer("/", standin::kStall);
    QElapsedTimer clock;
    clock.start();
    const HttpReply reply = transfer({.address = server.mainHost(),
                                      .connectTimeout = std::chrono::seconds(1),
                                      .replyTimeout = std::chrono::milliseconds(300)});
    EXPECT_EQ(reply.error, HttpError::TimedOut);
    // The limit is far above 300 ms to allow for a busy machine, yet far below the general timeout
    // of an hour.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(server.requests().size(), 1) << "connected and asked";
}

TEST_F(Sharing, RestartingATaskStopsItsTransferAndDropsItsResult)
{
    configure("[Network]\nTimeout=3600");
    server.answer("/stall", standin::kStall);
    BackgroundTask task;
    QList<int> statuses;
    for (const QString path : {"/stall", "/report.php", "/missing"}) {
        task.start([address = server.mainHost() +
                              path](std::stop_token stop) { return transfer({.address = address, .stop = stop}); },
                   [&](const HttpReply& reply) { statuses.append(reply.status); });
        // Waiting for the request ensures that the next start meets a task already under way. The
        // plain sleep handles no Qt events, so a finished result of /report.php queued for this
        // thread is still undelivered when the next start has to drop it.
        while (server.requests(path).isEmpty())
            QThread::msleep(5);
    }
    ASSERT_TRUE(fixtures::eventually([&] { return !task.isRunning(); }));
    EXPECT_THAT(statuses, testing::ElementsAre(404));
}

TEST_F(Sharing, PicturesArriveWithAtMost1600Pixels)
{
    // The longer side comes down to 1600 and the other follows in whole pixels: 4000 x 1600 / 6000
    // is 1066.67 and arrives as 1066. For 5000 x 2 the height would be 0.64, which is held at 1 so
    // that a picture remains. 1000 x 800 already fits and is not enlarged.
    const std::pair<cv::Size, cv::Size> cases[] = {{{4000, 3000}, {1600, 1200}}, {{6000, 4000}, {1600, 1066}},
                                                   {{2000, 1060}, {1600, 847}},  {{1000, 5000}, {320, 1600}},
                                                   {{5000, 2}, {1600, 1}},       {{1000, 800}, {1000, 800}}};
    for (const auto& [size, posted] : cases) {
        ASSERT_EQ(upload(photo(fixtures::flatPicture(size, 10, 20, 30))), UploadResult::Posted);
        EXPECT_EQ(imaging::loadPhoto(lastPostedPicture()).size(), posted);
    }
    EXPECT_FALSE(server.requests().last().field("Pic").contains("ICC_PROFILE"));
}

TEST_F(Sharing, AdobeRgbArrivesAsSrgb)
{
    const cv::Mat green = fixtures::flatPicture({64, 64}, 40, 180, 70);
    ASSERT_EQ(upload(photo(green, {.colourSpace = imaging::ColourSpace::AdobeRgb})), UploadResult::Posted);
    // The tolerance leaves room for losses from JPEG compression and from rounding in the colour
    // conversion.
    EXPECT_LE(fixtures::maxDifference(imaging::loadTexture(lastPostedPicture()), green), 6);
    EXPECT_TRUE(server.requests().last().field("Pic").contains(imaging::readProfile(imaging::ColourSpace::Srgb)));
}

TEST_F(Sharing, TheAnswerDecidesTheResultAndAnUnreadablePictureIsNotPosted)
{
    EXPECT_EQ(upload(fixtures::writeFile("broken.jpg", "not a picture")), UploadResult::Failed);
    EXPECT_TRUE(server.requests().isEmpty());

    // The result may be text or a number. The message can override it: 1 with "no repeat content!"
    // is Repeated, yet -1 with "repeat content" stays Failed.
    const std::pair<const char*, UploadResult> cases[] = {
        {R"({"result":"1"})", UploadResult::Posted},
        {R"({"result":1})", UploadResult::Posted},
        {R"({"result":"-1","msg":"repeat content"})", UploadResult::Failed},
        {R"({"result":"0","msg":"post content repeated"})", UploadResult::Repeated},
        {R"({"result":"1","msg":"no repeat content!"})", UploadResult::Repeated},
        {"", UploadResult::Failed}};
    const QString path = photo(fixtures::testPhoto({32, 32}));
    for (const auto& [body, result] : cases) {
        server.answer("/", {.body = body});
        EXPECT_EQ(upload(path), result) << body;
    }
}

TEST_F(Sharing, AnOldTokenLeavesTheSettingsAtOnceAndLastsTheRunWithoutAKeyring)
{
    // The token must leave the settings file at the first read either way. The second read can
    // then be served only from memory or the keyring, and the keyring holds an entry only when it
    // was available.
    for (const bool available : {false, true}) {
        platform::writeSetting("sinaToken", "old secret");
        keyring->available = available;
        CShareTokenStore::setKeyring(keyring); // a run
        EXPECT_EQ(CShareTokenStore::readToken("sinaToken"), "old secret");
        EXPECT_FALSE(fixtures::readFile(platform::settingsFilePath()).contains("old secret")) << available;
        EXPECT_EQ(CShareTokenStore::readToken("sinaToken"), "old secret");
        EXPECT_EQ(keyring->entries.value("sinaToken"), available ? "old secret" : "");
    }

    keyring->available = false;
    CShareTokenStore::writeToken("qqToken", "secret");
    EXPECT_EQ(CShareTokenStore::readToken("qqToken"), "secret");
    EXPECT_FALSE(fixtures::readFile(platform::settingsFilePath()).contains("secret"));
    // The keyring returns too late: the token was written while it was away and lasted only for
    // that run, so the next run finds nothing.
    keyring->available = true;
    CShareTokenStore::setKeyring(keyring); // the next run
    EXPECT_EQ(CShareTokenStore::readToken("qqToken"), "");
}

} // namespace
