#pragma once

#include "client/jobs/tmo_thread.h"

#include <QLocalSocket>

namespace IPE {

/// One request to the tone-mapping server, a separate process of the same user that listens on "ipe_server". The
/// pixels travel in cache files and a shared-memory segment, with rows padded to four bytes. Every call blocks.
class ToneOffload
{
public:
    ToneOffload(const ToneRequest& request, CImageEntity& source, CImageEntity& merged, CLog& log);
    /// Removes the cache files.
    ~ToneOffload();

    /// The tone-mapped picture, after which `merged` holds the radiance. Whatever goes wrong gives an empty one and
    /// leaves the entities as they were. While the server works, pictures of one pixel stand in for the sources of a
    /// merge or of a picture deeper than 8 bits, which the server reads from the cache file.
    cv::Mat run(const std::function<bool()>& isCancelled);

private:
    bool connectToServer();
    bool writeCacheFiles();
    QByteArray requestBlock() const;
    void setSourcesAside();
    void takeSourcesBack();
    void replaceSources(const std::vector<cv::Mat>& pictures);
    std::optional<QByteArray> nextReply(const std::function<bool()>& isCancelled);
    cv::Mat readResult(QDataStream& reply);
    cv::Mat readPicture(qint32 byteCount, cv::Size size);
    bool readRadiance(QDataStream& reply, qint32 byteCount);
    void logSocketError();

    const ToneRequest& m_request;
    CImageEntity& m_source;
    CImageEntity& m_merged;
    CLog& m_log;
    QLocalSocket m_socket;
    bool m_ownsCacheFiles = false;
    struct SetAside {
        cv::Size size;
        int type = 0;
        int count = 0;
        cv::Mat small;
    } m_setAside;
};

} // namespace IPE
