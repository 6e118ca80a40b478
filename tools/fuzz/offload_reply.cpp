// The replies of the tone-mapping server: length-prefixed blocks over its local socket, with the pictures in its cache
// files. A stand-in server takes the request, leaves result files of a fixed size and answers with the input.
#include "harness.h"

#include "client/jobs/tone_offload.h"
#include "engine/framework/image_entity.h"
#include "engine/framework/object_manager.h"
#include "engine/nodes/engine.h"
#include "platform/paths.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fuzz {
namespace {

// Room for 5,461 whole pixels of three bytes, the ceiling that fuzzOne() holds a returned picture
// to.
constexpr qsizetype kResultFileBytes = 1 << 14;

IPE::CImageEntity& entity(IPE::CBase& base, const QString& name)
{
    return *static_cast<IPE::CImageEntity*>(
        base.getObjectManager()->createObject(nullptr, "ImageEntity", {{"name", {name}}}, false, true));
}

void writeCache(const char* name, char fill)
{
    QFile file(platform::cacheDir() + "/c:\\" + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(kResultFileBytes, fill)) != kResultFileBytes)
        std::abort();
}

bool readExactly(int socket, std::size_t count)
{
    char buffer[4096];
    while (count > 0) {
        const ssize_t got = read(socket, buffer, std::min(count, sizeof buffer));
        if (got <= 0)
            return false;
        count -= std::size_t(got);
    }
    return true;
}

/// Takes one request, then sends the input and hangs up.
void answerOnce(int server, QByteArrayView reply)
{
    const int socket = accept(server, nullptr, nullptr);
    if (socket < 0)
        return;
    unsigned char prefix[4];
    // The length is big-endian, so 00 00 01 02 means 258 bytes. The request is drained but not
    // looked at.
    if (read(socket, prefix, 4) == 4 &&
        readExactly(socket, std::size_t(prefix[0]) << 24 | prefix[1] << 16 | prefix[2] << 8 | prefix[3])) {
        // Both files are in place before the first byte of the reply, since the client may open
        // them as soon as it has read a block.
        writeCache("tomresult.cache", 7);
        writeCache("hdrmerge.cache", 0);
        for (qsizetype sent = 0; sent < reply.size();) {
            // The client may hang up midway through a reply; without MSG_NOSIGNAL the resulting
            // SIGPIPE would end the process.
            const ssize_t put = send(socket, reply.data() + sent, std::size_t(reply.size() - sent), MSG_NOSIGNAL);
            if (put <= 0)
                break;
            sent += put;
        }
    }
    close(socket);
}

int listeningSocket()
{
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // LLVMFuzzerInitialize() points TMPDIR at the scratch folder, so each process binds a path of
    // its own. The copy stops one byte short of the array to keep the closing zero.
    const QByteArray path = QDir::temp().filePath("ipe_server").toUtf8();
    std::copy_n(path.constData(), std::min<qsizetype>(path.size(), sizeof address.sun_path - 1), address.sun_path);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(server, 1) != 0)
        std::abort();
    return server;
}

} // namespace

// The engine, the socket and both entities are built on the first input and reused; the merged
// entity is cleared before each run so that no earlier result stays in it.
void fuzzOne(QByteArrayView input)
{
    static IPE::CBase* const base = [] {
        IPE::CBase* made = IPE_CreateBase("none.cfg", {});
        made->getLog()->setOutputEnabled(false);
        made->initialise(nullptr);
        return made;
    }();
    static const int server = listeningSocket();
    static IPE::CImageEntity& source = []() -> IPE::CImageEntity& {
        IPE::CImageEntity& made = entity(*base, "Source");
        made.addImage(cv::Mat(20, 33, CV_8UC3, cv::Scalar(10, 20, 30)));
        return made;
    }();
    static IPE::CImageEntity& merged = entity(*base, "Merged");

    merged.clearImages();
    const IPE::ToneRequest request{
        IPE::E_TOOL_PAGE::HdrMerge, 20, IPE::kDefaultToneParameters, "a;b", true, false, true};
    // The socket already listens, so the client can connect before this thread reaches accept().
    // The offload has to connect once per input, or the join below would keep waiting.
    std::thread answering(answerOnce, server, input);
    {
        IPE::ToneOffload offload(request, source, merged, *base->getLog());
        const cv::Mat picture = offload.run([] { return false; });
        // An empty picture is an accepted outcome. Any other must be 8-bit with three channels and
        // no larger than the cache file its pixels come from.
        if (!picture.empty() && (picture.type() != CV_8UC3 || picture.total() * 3 > kResultFileBytes))
            std::abort();
    }
    answering.join();
}

namespace {

// Streaming the body as a QByteArray puts its 32-bit big-endian length in front. The "dance" block
// below holds 4 + 10 bytes of string and 4 of integer, 18 in all, so it starts with 00 00 00 12.
QByteArray block(const std::function<void(QDataStream&)>& fields)
{
    QByteArray body;
    QDataStream fieldStream(&body, QIODevice::WriteOnly);
    // From this version on, floats go out as eight-byte doubles by default, so it must be set
    // before the fields are written.
    fieldStream.setVersion(QDataStream::Qt_4_6);
    fields(fieldStream);
    QByteArray framed;
    QDataStream stream(&framed, QIODevice::WriteOnly);
    stream << body;
    return framed;
}

} // namespace

std::vector<QByteArray> seeds()
{
    const QByteArray info =
        block([](QDataStream& stream) { stream << QString("pipeline_info") << 0 << QString("50") << 1 << 3; });
    const QByteArray result = block([](QDataStream& stream) {
        stream << QString("update_tom_result") << 0 << 32 << 5 << 2 << 120 << 5 << 2 << 0 << 4.0f << 1.0f << 1.0f
               << 12.0f << 0.5f;
    });
    return {info + result, result, info + block([](QDataStream& stream) { stream << QString("dance") << 0; })};
}

} // namespace fuzz
