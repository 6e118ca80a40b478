/*
 * Runs the tone job against a local server played by the test itself, and checks both what the job
 * asks for and what it makes of the answer. The path is runAgainst(): it empties the target,
 * starts the job, records the request on its arrival, puts result files into the cache, sends the
 * prepared bytes and waits for the report. Replies are built by resultReply() and framed(), so a
 * test can bend one number and leave the rest as it was. When offloading fails, the job must still
 * deliver a picture of the source's size.
 */
#include "client/image_store.h"
#include "client/jobs/tmo_thread.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

using namespace IPE;
using namespace fixtures;

namespace {

// A row takes 33 * 3 = 99 bytes and is padded to 100, so one picture fills 100 * 20 = 2000 bytes
// of the cache file.
const cv::Size kSourceSize(33, 20);
/// Rows of five pixels, padded to sixteen bytes.
constexpr int kResultBytes = 16 * 2;
constexpr int kRadianceBytes = 5 * 2 * 12;

QByteArray withSize(const QByteArray& body)
{
    QByteArray block;
    QDataStream stream(&block, QIODevice::WriteOnly);
    stream << body;
    return block;
}

template <typename... Fields>
QByteArray framed(const QString& command, const Fields&... fields)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_6);
    ((stream << command << 0) << ... << fields);
    return withSize(body);
}

QByteArray resultReply(int bytes = kResultBytes, int width = 5, int radianceBytes = kRadianceBytes)
{
    return framed("update_tom_result", bytes, width, 2, radianceBytes, 5, 2, 0, 4.0f, 1.0f, 1.0f, 12.0f, 0.5f);
}

/// Runs a job against a server that answers with given bytes and hangs up.
class Offload : public testing::Test
{
protected:
    Offload()
    {
        // The socket's name is fixed, so each test moves its folder.
        qputenv("TMPDIR", m_socketFolder.path().toUtf8());
        m_store[Stored::Source].addImage(testPhoto(kSourceSize) / 2);
        m_store[Stored::Source].addImage(testPhoto(kSourceSize));
    }

    // The folder is deleted with the members right after this, so the variable must not outlive
    // it.
    ~Offload() override { qunsetenv("TMPDIR"); }

    static void writeCache(const QString& name, const QByteArray& content)
    {
        QFile file(platform::cacheDir() + "/c:\\" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Without a value nothing listens; an empty one accepts the connection and hangs up without a
    // word. The server lives in this thread, so it answers only while qWaitFor() runs the event
    // loop.
    Report runAgainst(const std::optional<QByteArray>& replies)
    {
        QLocalServer server;
        EXPECT_TRUE(!replies || server.listen("ipe_server"));
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, [&, socket] {
                m_request = socket->readAll();
                m_sourceFile = readFile(platform::cacheDir() + "/c:\\hdrsource.cache");
                const CImageEntity& held = m_store[Stored::Source];
                m_heldWhileWorking = {held.getImageCount(), held.getImage().size()};
                // m_sources shares the pixels and accounts for one reference to each picture; a
                // second one means that someone else still keeps them in memory.
                m_sourcesHeldElsewhere =
                    std::ranges::count_if(m_sources, [](const cv::Mat& picture) { return picture.u->refcount > 1; });
                writeCache("tomresult.cache", QByteArray(kResultBytes, 7));
                writeCache("hdrmerge.cache", QByteArray(kRadianceBytes / 3 * 4, 0));
                // Single flushed bytes can make a message arrive in pieces, which the reader has
                // to put together.
                for (const char byte : *replies) {
                    socket->putChar(byte);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        });

        // A test may run several jobs, and a result left from the last one could pass for the new.
        m_store[Stored::Merged].clearImages();
        m_sources = m_store[Stored::Source].getImages();
        const ToneRequest request{E_TOOL_PAGE::HdrMerge, 20, kDefaultToneParameters, "a;b", true, false, true};
        const auto job = makeThread<CTMOThread>(request, m_store[Stored::Source], m_store[Stored::Merged]);
        std::optional<Report> report;
        Listener{[&](const Report& result) { report = result; }, [this](const LogLine& line) { m_lines << line.text; }}
            .listenTo(*job);
        job->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return report.has_value(); }, fixtures::kLongWait));
        EXPECT_THAT(QDir(platform::cacheDir()).entryList(QDir::Files), testing::IsEmpty());
        m_sources.clear();
        return report.value();
    }

    QTemporaryDir m_socketFolder;
    ImageStore m_store;
    QByteArray m_request;
    QByteArray m_sourceFile;
    std::pair<int, cv::Size> m_heldWhileWorking;
    std::vector<cv::Mat> m_sources; ///< the pictures that the store held
    // Stays -1 when no request came, so that a check for 0 cannot pass by accident.
    std::ptrdiff_t m_sourcesHeldElsewhere = -1;
    QStringList m_lines;
};

TEST_F(Offload, SendsTheSourcesAndTakesPictureAndRadiance)
{
    const Report report = runAgainst(framed("pipeline_info", QString("50"), 1, 3) +
                                     framed("pipeline_info", QString("chat"), 1, 0) + framed("dance") + resultReply());
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    stream << false << QString("tmo") << 20 << QString("a;b") << true << false << true;
    for (const int parameter : kDefaultToneParameters)
        stream << parameter;
    stream << 0 << 100 * 20 << 33 << 20 << 8 << 2;
    EXPECT_EQ(m_request, withSize(expected));
    EXPECT_EQ(m_sourceFile.size(), 2 * 100 * 20);
    EXPECT_THAT(m_lines, testing::ElementsAre("1", "50"));
    EXPECT_EQ(maxDifference(report.picture, flatPicture({5, 2}, 7, 7, 7)), 0);
    EXPECT_EQ(m_store[Stored::Merged].getTomParam().offset, 0.5f);

    // The server reads the exposures from the cache file, and nothing but this test holds their pixels meanwhile. The
    // store has them back when it has answered.
    EXPECT_EQ(m_heldWhileWorking, std::pair(2, cv::Size(1, 1)));
    EXPECT_EQ(m_sourcesHeldElsewhere, 0);
    ASSERT_EQ(m_store[Stored::Source].getImageCount(), 2);
    EXPECT_EQ(maxDifference(m_store[Stored::Source].getImage(0), testPhoto(kSourceSize) / 2), 0);
    EXPECT_EQ(maxDifference(m_store[Stored::Source].getImage(1), testPhoto(kSourceSize)), 0);
}

TEST_F(Offload, PrefersTheSegmentUnlessItIsTooSmall)
{
    QSharedMemory segment("ipe_share_server1");
    ASSERT_TRUE(segment.create(kResultBytes));
    // The cache file holds sevens, so a picture of nines can only come from the segment.
    std::memset(segment.data(), 9, kResultBytes);
    EXPECT_EQ(maxDifference(runAgainst(resultReply()).picture, flatPicture({5, 2}, 9, 9, 9)), 0);
    // The reply agrees with itself: 50'000 * 3 * 2 = 300'000 bytes fit into 1 << 20. But the file
    // holds only 32 bytes and the segment was made for as many, so the job does the work itself.
    EXPECT_EQ(runAgainst(resultReply(1 << 20, 50'000)).picture.size(), kSourceSize);
}

TEST_F(Offload, WorksInProcessWhenTheServerIsMissingOrWrong)
{
    // In order: no server, no answer, a reply cut off five bytes after its length, a length of
    // 2^31 - 1 with nothing behind it, too few bytes for two rows of five pixels, more than was
    // written, a negative width, and too few radiance bytes.
    const std::optional<QByteArray> rows[] = {
        std::nullopt,          QByteArray(),
        resultReply().left(9), QByteArray("\x7f\xff\xff\xff"),
        resultReply(8),        resultReply(1 << 20, 50'000),
        resultReply(32, -5),   resultReply(kResultBytes, 5, 11),
    };
    for (const auto& replies : rows) {
        const Report report = runAgainst(replies);
        EXPECT_FALSE(report.failed());
        EXPECT_EQ(report.picture.size(), kSourceSize);
        EXPECT_EQ(m_store[Stored::Merged].getImage().size(), kSourceSize);
    }
}

TEST_F(Offload, WorksInProcessWhenTheDiskFailsTheCache)
{
    using platform::WriteFault;
    // Byte 2007 lies seven bytes into the second picture, so that fault strikes when the first is
    // already written.
    for (const WriteFault& fault : {WriteFault{.at = WriteFault::At::Byte, .byte = 0},
                                    WriteFault{.at = WriteFault::At::Byte, .byte = 100 * 20 + 7, .error = EDQUOT},
                                    WriteFault{.at = WriteFault::At::Sync, .error = EIO},
                                    WriteFault{.at = WriteFault::At::Close, .error = EIO}}) {
        platform::planWriteFault(fault);
        const Report report = runAgainst(resultReply());
        platform::planWriteFault({});
        EXPECT_FALSE(report.failed());
        EXPECT_EQ(report.picture.size(), kSourceSize) << int(fault.at);
        ASSERT_EQ(m_store[Stored::Source].getImageCount(), 2);
        EXPECT_EQ(maxDifference(m_store[Stored::Source].getImage(1), testPhoto(kSourceSize)), 0);
    }
}

TEST(OffloadChoice, IsForLargeMergesAndFloatFiles)
{
    EXPECT_TRUE(CTMOThread::wantsOffload({8000, 2000}, 1, "a.EXR"));
    EXPECT_TRUE(CTMOThread::wantsOffload({8000, 2000}, 2, "a.jpg;b.jpg"));
    EXPECT_FALSE(CTMOThread::wantsOffload({8000, 2000}, 1, "a.tif"));
    EXPECT_FALSE(CTMOThread::wantsOffload({5000, 3000}, 2, "a.jpg;b.jpg"));
}

} // namespace
