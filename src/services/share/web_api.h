#pragma once

#include "services/net/http.h"
#include "services/share/sites.h"

#include <QMap>

/// The web API behind sharing and feedback. Every call blocks until its transfer ends or `stop` is requested, and keeps
/// nothing: any thread may call. An optional field that is not given is left out of the form.
namespace services {

using OptionalField = std::optional<QString>;

/// Album names by id.
using AlbumMap = QMap<QString, QString>;

/// What is posted with a photo, in the order of the form.
struct PostFields {
    OptionalField description{};
    OptionalField albumId{};
    OptionalField albumName{};
    OptionalField albumDescription{};
    OptionalField title{};
    OptionalField tags{};
    OptionalField isPublic{};
    OptionalField isFamily{};
    OptionalField isFriend{};
};

struct PostReply {
    bool transferred = false; ///< true whatever the status: only the text tells what the service did
    QByteArray text{};
};

using UploadProgress = decltype(HttpRequest::progress);

/// Whether the hosts that a site needs have been given addresses that may be used.
bool isConfigured(const Site& site);
bool isFeedbackConfigured();

/// The page to which a site's sign-in leads, and whose body holds the token.
QUrl callbackPage(const Site& site);

/// The body is the address of the site's sign-in page.
HttpReply requestLoginPage(const Site& site, std::stop_token stop = {});
HttpReply requestAlbums(const Site& site, const QString& token, std::stop_token stop = {});
AlbumMap albumsOf(const QByteArray& reply);

/// After a failed transfer the text ends with the request's address.
PostReply postToServer(E_SERVER_TYPE type, const OptionalField& picturePath, const OptionalField& token,
                       const PostFields& fields, const UploadProgress& progress = {}, std::stop_token stop = {});

PostReply creatAlbum(E_SERVER_TYPE type, const OptionalField& token, const OptionalField& name,
                     const OptionalField& description, std::stop_token stop = {});

PostReply reportSuggest(const OptionalField& content, const OptionalField& email, const OptionalField& platform,
                        std::stop_token stop = {});

/// Sends nothing unless the token exchange is configured.
PostReply requestInstaToken(const OptionalField& code, std::stop_token stop = {});

} // namespace services
