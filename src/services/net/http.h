#pragma once

#include "services/net/configuration.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace services {

/// One part of a multipart form: a text, or with `fileName` the content of a file.
struct FormPart {
    const char* name;
    QByteArray content;
    QString fileName{};
    const char* contentType = nullptr;
};

/// A GET, unless it has a form or a body.
struct HttpRequest {
    QString address;
    std::vector<FormPart> form{};
    std::optional<QByteArray> body{};
    std::vector<QByteArray> headers{};
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds timeout = requestTimeout();
    /// When above 0, bounds the time from the connection, with its handshake, to the end of the reply, in place of
    /// `timeout`.
    std::chrono::milliseconds replyTimeout{0};

    /// Takes the reply piece by piece in place of HttpReply::body; false ends the transfer. `timeout` then bounds a
    /// silence and not the whole transfer, which may be of any size.
    std::function<bool(QByteArrayView)> sink{};

    /// Bytes to receive (0 while unknown), received, to send and sent.
    std::function<void(qint64, qint64, qint64, qint64)> progress{};

    std::stop_token stop{};
};

enum class HttpError { None, NotAllowed, UnknownHost, NoConnection, Tls, TimedOut, Cancelled, Broken };

struct HttpReply {
    HttpError error = HttpError::None; ///< of the transfer; any status is an answer
    int status = 0;
    QByteArray body{}; ///< as far as it came
    QString failure{}; ///< what the transfer layer says of an error, when it says anything

    bool arrived() const { return error == HttpError::None; }
    bool isOk() const { return arrived() && status == 200; }
};

/// Carries out one exchange and blocks until it ends, so keep it off the window's thread. Certificates are verified,
/// redirects are not followed, and an address that mayConnectTo() refuses opens no connection.
HttpReply transfer(const HttpRequest& request);

/// "?name=value&...", with the values percent-encoded.
QString queryOf(const std::vector<std::pair<const char*, QString>>& items);

} // namespace services
