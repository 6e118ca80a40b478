#include "platform/settings.h"
#include "services/info/online_update_obj.h"
#include "services/info/report_info.h"
#include "services/info/update_check.h"
#include "services/info/usage_reporter.h"
#include "services/stand_in_services.h"
#include "support/fixtures.h"
#include "support/write_faults.h"

#include <QDir>
#include <QMutex>
#include <QSignalSpy>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace services;
using fixtures::eventually;
using fixtures::readFile;

struct Online : testing::Test, fixtures::StandInServices {
    static QString userFile(const QString& name) { return platform::settingsDir() + '/' + name; }

    /// One run of the program; answers the counters of its record.
    static QString countedBy(const std::function<void()>& events)
    {
        // Each run appends to the record, so with a leftover file the first bracket found below
        // would belong to an earlier run.
        QFile::remove(userFile("act_recoder.qkr"));
        initWithEnvInfo(platform::settingsDir(), {}, false, {});
        events();
        closeReporter();
        // Takes the text between the first brackets, folds the line breaks and tabs into single
        // spaces and drops the quotes, so two rows "7|2" and "101|1" come out as 7|2, 101|1.
        return QString(readFile(userFile("act_recoder.qkr")))
            .section('[', 1)
            .section(']', 0, 0)
            .simplified()
            .remove('"');
    }
};

TEST_F(Online, TheUpdateCheckRecordsNewerVersionsInRisingOrder)
{
    server.answer("/files/", {.body = "Notes that come in chunks", .delivery = standin::Delivery::Chunked});
    checkUpdateThread check(kProductWord);
    check.start();
    check.wait();
    EXPECT_TRUE(settings::needUpdate.get());
    const QString notes = userFile("downdir/velmora1.4.2.txt");
    // Each version takes three lines: its number, the path of its notes and the path of its
    // picture, with "..." where there is none.
    EXPECT_EQ(QString(readFile(userFile("patchlist.cfg"))), "1.4.2\n" + notes + "\n...\n1.5.0\n...\n...\n");
    EXPECT_EQ(readFile(notes), "Notes that come in chunks");
    const auto versions = getExplainList();
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].notesPath, notes);
    EXPECT_EQ(versions[1].version + versions[1].picturePath, "1.5.0");
}

TEST_F(Online, TheUpdateCheckPassesOverWhatItCannotUse)
{
    // Only 1.4.3 and 2.0.0-beta make it into the record. The notes of 1.4.3 come out as "..."
    // although an address is given, its missing picture still gets a path, and ?v=1 is dropped
    // from the name of the saved file.
    const QString list =
        "heading 1.260.0 x x ... ... 1.4.2\");x x x ... ... "
        "1.4.3 x x %1/files/notes.txt %1/missing/velmora1.4.3.png 2.0.0-beta x x %1/files/velmora2.0.0-beta.txt?v=1";
    server.answer("/patchlist.cfg", {.body = list.arg(server.mainHost()).toUtf8()});
    EXPECT_EQ(BeginUpdateDetected(kProductWord), UpdateCheck::NewerFound);
    // A picture that is not there is kept as an empty file.
    const QString picture = userFile("downdir/velmora1.4.3.png");
    EXPECT_EQ(QString(readFile(userFile("patchlist.cfg"))),
              "1.4.3\n...\n" + picture + "\n2.0.0-beta\n" + userFile("downdir/velmora2.0.0-beta.txt") + "\n...\n");
    EXPECT_TRUE(QFile::exists(picture));
    EXPECT_EQ(readFile(picture), "");
}

TEST_F(Online, AFailedUpdateCheckIsNotTheLatestVersion)
{
    beImpatient();
    for (const standin::Answer& answer : {{.status = 404}, standin::kNonsense, standin::kDrop, standin::kStall}) {
        server.answer("/", answer);
        EXPECT_EQ(BeginUpdateDetected(kProductWord), UpdateCheck::Failed);
    }
    // A well-formed list whose one version is not newer than the running program is a real answer,
    // unlike the faults above. In the first test 1.4.2 does count as newer.
    server.answer("/", {.body = "1.4.1 x x ... ..."});
    EXPECT_EQ(BeginUpdateDetected(kProductWord), UpdateCheck::UpToDate);
    unconfigure();
    EXPECT_EQ(BeginUpdateDetected(kProductWord), UpdateCheck::NotConfigured);
    EXPECT_FALSE(QFile::exists(userFile("patchlist.cfg")));
}

TEST_F(Online, OnlyOneUpdaterHoldsTheLock)
{
    QDir folder(platform::settingsDir());
    // Contents exists only under tmp.app at first, so finding it under Update.app later shows that
    // taking the lock also put the new folder in place of the old one.
    ASSERT_TRUE(folder.mkpath("tmp.app/Contents") && folder.mkpath("Update.app"));
    ASSERT_EQ(begin_File_Map(), UpdaterLock::Taken);
    EXPECT_TRUE(folder.exists("Update.app/Contents"));
    EXPECT_FALSE(folder.exists("tmp.app"));

    // Another process opens the same file and finds it locked.
    const int other = ::open(QFile::encodeName(updaterLockPath()).constData(), O_WRONLY);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file description, so a second open within this process conflicts
    // just as another process would. LOCK_NB makes the call fail at once instead of waiting.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    EndUpdateDetected();
    EXPECT_FALSE(QFile::exists(updaterLockPath()));
    // This descriptor still refers to the removed file, so locking through it proves that the lock
    // was released and not merely that the name was deleted.
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    // And while it holds the lock, this one cannot take it.
    ASSERT_EQ(::close(other), 0);
    QFile file(updaterLockPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(begin_File_Map(), UpdaterLock::Unavailable);
    EndUpdateDetected();
    // Ending without having taken the lock must leave the file alone. With the name gone, a third
    // process could create a new file and lock that one while the first lock is still held.
    EXPECT_TRUE(QFile::exists(updaterLockPath()));
}

TEST_F(Online, OverlappingRequestsEachKeepTheirOwnFile)
{
    COnlineUpdateObj client;
    QSignalSpy types(&client, &COnlineUpdateObj::signalResourceType);
    QSignalSpy packs(&client, &COnlineUpdateObj::signalPackSource);
    QSignalSpy progress(&client, &COnlineUpdateObj::signalProgressValue);
    client.setModelForSorceType(UpdateModelType::Effect);
    client.setModelForPackSource(UpdateModelType::Frame, server.mainHost() + "/files/oak.zip");
    ASSERT_TRUE(eventually([&] { return !types.isEmpty() && !packs.isEmpty(); }));

    EXPECT_EQ(server.requests("/OnlineResource/GetResourceType").value(0).query,
              "clientVersionId=client&moduleId=effects");
    EXPECT_EQ(types[0], QVariantList({QStringList{"7"}, QStringList{"Warm"}, QVariant::fromValue(QList{2})}));
    EXPECT_TRUE(readFile(userFile("updateSource/effectResourceType.json")).contains("Warm"));
    EXPECT_EQ(packs[0][0], userFile("updateSource/FramModel/oak.zip"));
    EXPECT_EQ(readFile(packs[0][0].toString()), "The content of oak.zip.");
    // "The content of oak.zip." is 23 bytes long, so one progress report must say 23 of 23.
    EXPECT_TRUE(progress.contains(QVariantList{23, 23}));
}

TEST_F(Online, AFailedDownloadSignalsOnceAndKeepsTheGoodFile)
{
    COnlineUpdateObj client;
    QSignalSpy errors(&client, &COnlineUpdateObj::signalErrorText);
    QSignalSpy packs(&client, &COnlineUpdateObj::signalPackSource);
    const auto fetch = [&](const QString& address) {
        client.setModelForPackSource(UpdateModelType::Font, address);
        // Either signal ends the wait. The starting count is taken after the request is made, so
        // this relies on signals arriving later through the event loop; one sent inside the call
        // would already be counted and the wait would fail.
        EXPECT_TRUE(
            eventually([&, before = errors.size() + packs.size()] { return errors.size() + packs.size() > before; }));
    };
    const QString files = server.mainHost() + "/files/";
    fetch(files + "pack");
    // None of these yields a usable file name or an allowed address: the first has an empty name,
    // %2E%2E decodes to "..", and %2F decodes to a slash that would lead out of the folder. They
    // must be refused before the server is asked.
    for (const QString& address :
         {files, files + "%2E%2E", files + "..%2F..%2Fsettings.plist", QString("file:///etc/passwd")})
        fetch(address);
    EXPECT_EQ(server.requests().size(), 1);
    for (const standin::Answer& answer : {{.body = ""}, {.body = "gone", .status = 404}, standin::kDrop}) {
        server.answer("/", answer);
        fetch(files + "pack");
    }
    // Four refused addresses and three faulty answers give seven errors, one for each attempt, and
    // an empty body counts as a fault.
    EXPECT_EQ(errors.size(), 7);
    ASSERT_EQ(packs.size(), 1);
    EXPECT_EQ(readFile(packs[0][0].toString()), "The content of pack.");

    server.answer("/", {.body = R"({"result":1})"});
    client.setMessagePush("device", "name");
    EXPECT_TRUE(errors.wait(30'000));
}

TEST_F(Online, ADownloadThatTheDiskFailsKeepsTheFileThatWasThere)
{
    COnlineUpdateObj client;
    QSignalSpy errors(&client, &COnlineUpdateObj::signalErrorText);
    QSignalSpy packs(&client, &COnlineUpdateObj::signalPackSource);
    const QString address = server.mainHost() + "/files/pack";
    // Answers whether a file was delivered. The signals give the helper no reason to check, so the
    // pointer goes unused and Reason::Unsaid is passed.
    const auto fetch = [&](QString*) {
        const qsizetype before = packs.size();
        client.setModelForPackSource(UpdateModelType::Font, address);
        EXPECT_TRUE(eventually([&, all = errors.size() + before] { return errors.size() + packs.size() > all; }));
        return packs.size() > before;
    };
    ASSERT_TRUE(fetch(nullptr));
    fixtures::expectEachFailureKeepsTheOldFile("a pack", packs[0][0].toString(), fetch, fixtures::Reason::Unsaid);
}

// Kept in static storage because qInstallMessageHandler takes a plain function pointer, so the
// handler cannot capture a list from the test.
QStringList& loggedLines()
{
    static QStringList lines;
    return lines;
}

TEST_F(Online, AFailedDownloadIsNumberedAsTheNetworkLayerNumbersItAndATlsFailureIsLogged)
{
    COnlineUpdateObj client;
    QSignalSpy errors(&client, &COnlineUpdateObj::signalErrorText);
    // The number travels as the first character of the signal's second argument: U+00CB is read as
    // 203. The answer is -1 if no error has been signalled.
    const auto failureOf = [&](const QString& address) {
        const qsizetype before = errors.size();
        client.setModelForPackSource(UpdateModelType::Font, address);
        EXPECT_TRUE(eventually([&] { return errors.size() > before; })) << qPrintable(address);
        return errors.isEmpty() ? -1 : int(errors.last()[1].toString().front().unicode());
    };
    // The status and the network layer's number for it.
    const std::pair<int, int> statuses[] = {{400, 302}, {401, 204}, {402, 299}, {403, 201}, {404, 203},
                                            {405, 202}, {407, 105}, {409, 206}, {410, 207}, {418, 302},
                                            {500, 401}, {501, 402}, {502, 499}, {503, 403}};
    for (const auto& [status, number] : statuses) {
        server.answer("/", {.body = "refused", .status = status});
        EXPECT_EQ(failureOf(server.mainHost() + "/files/pack"), number) << status;
    }

    // A peer on this machine that answers a secure request in plain words.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname then writes it back here,
    // in network byte order, for the address used below.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    // Listening starts before the thread does, so a connection made before accept is reached waits
    // in the queue instead of being refused.
    ASSERT_EQ(listen(listener, 1), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length), 0);
    std::jthread plain([listener] {
        if (const int peer = accept(listener, nullptr, nullptr); peer >= 0) {
            constexpr char kPlain[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
            (void)!write(peer, kPlain, sizeof kPlain - 1);
            close(peer);
        }
    });
    static QMutex guard;
    loggedLines().clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
            const QMutexLocker lock(&guard);
            loggedLines() << line;
        });
    const int tls = failureOf(QString("https://127.0.0.1:%1/pack").arg(ntohs(local.sin_port)));
    // The earlier handler is put back before the checks. An ASSERT placed between the two install
    // calls could leave the test with this handler still in force.
    qInstallMessageHandler(previous);
    close(listener);
    EXPECT_EQ(tls, 6) << "a failed handshake";
    const QMutexLocker lock(&guard);
    ASSERT_EQ(loggedLines().size(), 1);
    EXPECT_THAT(loggedLines().first().toStdString(), testing::MatchesRegex("^\".+\"$"));
}

TEST_F(Online, MessageRowsStayAlignedAndIntervalsInRange)
{
    server.answer(
        "/",
        {.body =
             R"({"result":"1","messageList":[{"title":"a","interval":21},{"title":"b","url":"u","interval":"20"},{"title":3,"interval":"abc"}]})"});
    COnlineUpdateObj client;
    QSignalSpy feed(&client, &COnlineUpdateObj::signalMessagePushInfo);
    client.setMessagePush("device", "name");
    ASSERT_TRUE(feed.wait(30'000));
    EXPECT_EQ(server.requests()[0].query, "clientVersionId=5&deviceToken=device&msgId=-1&clientVersionName=name");
    // Titles, addresses and intervals hold one entry per message, so the same index means the same
    // message; a missing url becomes an empty entry to keep that true. The numeric title 3 turns
    // into text, "20" is accepted as a number, and 21 and "abc" both become 5.
    EXPECT_EQ(feed[0], QVariantList({QStringList{"a", "b", "3"}, QStringList(), QStringList{"", "u", ""},
                                     QVariant::fromValue(QList{5, 20, 5})}));
}

TEST_F(Online, EventsMapToTheirCodes)
{
    using Report = CReportInfo;
    // Counters are written as code|count. Some cases sit at a boundary: 3999 x 2500 is 9,997,500
    // pixels and 4000 x 2500 is exactly 10,000,000, and they get different codes. 60000 x 50000 is
    // 3,000,000,000, more than a signed 32-bit integer can hold. Three TIFF names in one call
    // still count once under each code.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { Report::reportImageFormat("/a/b.JPEG"); }, "101|1"},
        {[] { Report::reportImageFormat("a.exr"); }, "123|1"},
        {[] { Report::reportImageFormat("a.TIFF;b.TIFF;c.TIFF"); }, "801|1, 813|1"},
        {[] { Report::reportImageFormat("a.hdr;b.hdr"); }, "0|1, 800|1"},
        {[] { Report::reportImageFormat("plain;b.jpg"); }, ""},
        {[] { Report::reportMergeImageFormat("a.JPG;b.JPG"); }, "0|1"},
        {[] { Report::reportMergeImageCount(9), Report::reportMergeImageCount(10); }, "802|1, 803|1"},
        {[] { Report::reportImageSize(3999, 2500), Report::reportImageSize(4000, 2500); }, "201|1, 202|1"},
        {[] { Report::reportMergeImageSize(60000, 50000); }, "855|1"},
        {[] { Report::reportRAWTomType(4), Report::reportHDRTomType(2), Report::reportHDRTomType(3); },
         "701|1, 871|1, 872|1"},
        {[] { Report::reportFacySpliceColor("Family2_3", 2), Report::reportFacySpliceColor("other", 4); },
         "1001|1, 1020|1"},
    };
    for (const auto& [events, counters] : cases)
        EXPECT_EQ(countedBy(events), counters);
}

TEST_F(Online, TheUsageRecordIsPostedAtExitAndAgainAtTheNextStart)
{
    const _RPT_ENV_INFO machine{.macAddress = "mac", .product = "velmora", .customBuild = QString(2 << 20, 'x')};
    initWithEnvInfo(platform::settingsDir(), usageAddress(), true, machine);
    ASSERT_TRUE(eventually([&] { return server.requests().size() == 1; }));
    // The two 7s add up to 7|2, while 4096 and -1 leave no counter. The 7 sent after closing must
    // not count either, or the record would say 7|3.
    for (const int code : {7, 101, 7, 4096, -1})
        act_rpt(code);
    closeReporter();
    act_rpt(7);

    const QByteArray record = readFile(userFile("act_recoder.qkr"));
    EXPECT_TRUE(
        record.startsWith("\r\n{\r\n\t\"platform\":\"mac_os\",\r\n\t\"mac_add\":\"mac\",\r\n\t\"cpu_id\":\"\","));
    EXPECT_TRUE(record.contains(
        "x\",\r\n\t\"action\":\r\n\t[\r\n\t\t\"7|2\",\r\n\t\t\"101|1\"\r\n\t],\r\n\t\"running_time\":\""));
    EXPECT_TRUE(record.endsWith("\"\r\n};"));
    // The post made at the start went out before any event, so its action list is empty and no
    // running time follows.
    EXPECT_TRUE(server.requests()[0].body.endsWith("\"action\":\r\n\t[\r\n\t]\r\n};"));

    initWithEnvInfo(platform::settingsDir(), usageAddress(), false, {});
    EXPECT_TRUE(eventually([] { return readFile(userFile("act_recoder.qkr")).isEmpty(); }));
    const standin::Request repost = server.requests().last();
    closeReporter();
    // Comparing inside EXPECT_TRUE keeps bodies of over two million characters out of a failure
    // message.
    EXPECT_TRUE(repost.body == "hc=" + record);
    EXPECT_EQ(repost.headers["content-type"], "application/x-www-form-urlencoded");
}

TEST_F(Online, AUsageRecordThatTheDiskFailsLeavesTheRecordsBeforeIt)
{
    fixtures::expectEachFailureKeepsTheFileAppendedTo("the usage record", userFile("act_recoder.qkr"),
                                                      [](QString* error) {
                                                          initWithEnvInfo(platform::settingsDir(), {}, true, {});
                                                          act_rpt(7);
                                                          return closeReporter(error);
                                                      });
}

TEST_F(Online, UsageRecordsAreKeptWhileTheServiceRefusesOrStalls)
{
    // The first run has no earlier record to send and simply leaves its own. The second and third
    // start with records waiting while the server answers 404 and then stalls; they must keep
    // those and append their own, which gives three closing marks.
    for (const standin::Answer& answer : {standin::Answer{}, {.status = 404}, standin::kStall}) {
        server.answer("/", answer);
        initWithEnvInfo(platform::settingsDir(), usageAddress(), false, {});
        closeReporter();
    }
    EXPECT_EQ(readFile(userFile("act_recoder.qkr")).count("};"), 3);
}

} // namespace
