/*
 * Reduces a picture file in place, posts it from a worker thread and turns the answer into an
 * UploadResult. After setShareParam() and start(), run() prepares the file, upload() posts it and
 * keeps the answer, and the signal carries the result. The members are shared with the worker
 * without a lock, so they are set only while no run is going.
 */
#include "services/share/upload_thread.h"

#include "imaging/codec/picture_file.h"
#include "imaging/codec/picture_writer.h"
#include "platform/paths.h"
#include "services/net/json_reply.h"

#include <opencv2/imgproc.hpp>

namespace services {
namespace {

constexpr int kLongestSide = 1600;

} // namespace

QString sharedPicturePath()
{
    return platform::settingsDir() + "/Photo.jpg";
}

QSize sharedSize(QSize size)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= kLongestSide)
        return size;
    // 4000 x 3000 becomes 1600 x 1200, as 3000 / 4000 * 1600 = 1200. For 10000 x 3 the shorter
    // side gives 0.48, which is cut to 0 and raised to 1.
    const auto reduce = [longer](int side) { return std::max(1, int(float(side) / float(longer) * kLongestSide)); };
    return {reduce(size.width()), reduce(size.height())};
}

bool prepareForSharing(const QString& path)
{
    const imaging::LoadedPicture picture =
        imaging::PictureFile(path).load({.eightBit = true, .longSide = kLongestSide});
    if (picture.pixels.empty())
        return false;

    const QSize size = sharedSize({picture.size.width, picture.size.height});
    cv::Mat reduced;
    try {
        cv::resize(picture.pixels, reduced, {size.width(), size.height()}, 0, 0, cv::INTER_LINEAR);
    } catch (const std::exception&) { // out of memory
        return false;
    }
    imaging::SaveOptions options{.quality = imaging::JpegQuality::Middle};
    if (picture.converted)
        options.colourSpace = imaging::ColourSpace::Srgb;
    return imaging::savePicture(reduced, path, options);
}

} // namespace services

using services::UploadResult;

CUploadThread::~CUploadThread()
{
    // The worker uses this object's members, so it has to end before they are destroyed.
    cancel();
}

void CUploadThread::setShareParam(const QString& picturePath, E_SERVER_TYPE type, const QString& token,
                                  const services::PostFields& fields)
{
    cancel();
    // A stop source stays stopped once it was asked to stop, so each run needs a new one.
    m_stop = {};
    m_reply.reset();
    m_picturePath = picturePath;
    m_type = type;
    m_token = token;
    m_fields = fields;
    // This is a text and not a missing field: the form gets an AlbumDes part whatever the caller
    // passed.
    m_fields.albumDescription = "NULL";
}

void CUploadThread::cancel()
{
    // The preparation of the file takes no stop token, so a cancel during it waits until the file
    // is done.
    m_stop.request_stop();
    wait();
}

bool CUploadThread::tokenExpired() const
{
    return m_reply && services::textOf(services::objectOf(*m_reply).value("result")) == "-1";
}

void CUploadThread::run()
{
    const UploadResult result = services::prepareForSharing(m_picturePath) ? upload() : UploadResult::Failed;
    if (!m_stop.stop_requested())
        emit uploadFinished(result);
}

UploadResult CUploadThread::upload()
{
    const services::PostReply reply =
        services::postToServer(m_type, m_picturePath, m_token, m_fields, {}, m_stop.get_token());
    // tokenExpired() reads this member, so it is set before the call.
    m_reply = reply.text;
    if (tokenExpired())
        return UploadResult::Failed;

    const QJsonObject answer = services::objectOf(reply.text);
    const QString message = services::textOf(answer["msg"]);
    if (message.contains("repeat content") || message.contains("post content repeated"))
        return UploadResult::Repeated;
    // textOf() lets both the number 1 and the text "1" count as success.
    return reply.transferred && services::textOf(answer["result"]) == "1" ? UploadResult::Posted : UploadResult::Failed;
}
