#pragma once

#include "services/share/web_api.h"

#include <QSize>
#include <QThread>

namespace services {

enum class UploadResult { Repeated = -2, TlsError = -1, Failed = 0, Posted = 1, Accepted = 2 };

/// Where the picture being shared is kept.
QString sharedPicturePath();

/// At most 1600 pixels on the longer side, and at least 1 on the shorter.
QSize sharedSize(QSize size);

/// Rewrites a picture file as it is posted: reduced, as a JPEG of quality 75, and in sRGB if it had a profile.
/// False, with the file untouched, when it cannot be read or written.
bool prepareForSharing(const QString& path);

} // namespace services

/// Prepares a picture file and posts it.
class CUploadThread : public QThread
{
    Q_OBJECT

public:
    ~CUploadThread() override;

    /// Call this before each start().
    void setShareParam(const QString& picturePath, E_SERVER_TYPE type, const QString& token,
                       const services::PostFields& fields);

    /// Ends a run without its signal, and waits for that.
    void cancel();

    /// The answer to the last run's post; none when it did not get that far.
    const std::optional<QByteArray>& reply() const { return m_reply; }
    bool tokenExpired() const;

signals:
    void uploadFinished(services::UploadResult result);

protected:
    void run() override;

private:
    services::UploadResult upload();

    QString m_picturePath;
    E_SERVER_TYPE m_type{};
    QString m_token;
    services::PostFields m_fields;
    std::stop_source m_stop;
    std::optional<QByteArray> m_reply;
};
