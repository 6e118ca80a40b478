/*
 * Builds the addresses and forms of the web API and sends them through transfer(). Hosts and keys
 * are read from the configuration at each call, and a Site chooses the host and the last part of
 * the path. Look-ups are GETs with a query; posts send a multipart form and return the text of the
 * answer, which the caller has to interpret.
 */
#include "services/share/web_api.h"

#include "services/net/json_reply.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace services {
namespace {

constexpr char kNoSiteReply[] = "The URL is empty";

/// The user waits for a look-up with nothing to watch.
constexpr std::chrono::milliseconds kLookUpTimeout = std::chrono::seconds(15);

// With the operation "uploadphoto/" and the word "qzone" the path is /index.php/uploadphoto/qzone.
// Without both it is /index.php/, which is enough to check the host.
QString addressOn(ApiHost host, const QString& operation, const QString& word = {})
{
    return configuredAddress("WebApi", host == ApiHost::Main ? "MainHost" : "SecondHost",
                             "/index.php/" + operation + word);
}

QString feedbackAddress()
{
    return addressOn(ApiHost::Main, "contactus/suggest");
}

QString authKey()
{
    return configured("WebApi", "AuthKey");
}

void addFields(std::vector<FormPart>& form, const std::vector<std::pair<const char*, OptionalField>>& fields)
{
    // The parts keep the order of the list. Only a field without a value is skipped; an empty text
    // is still sent as an empty part.
    for (const auto& [name, value] : fields) {
        if (value)
            form.push_back({name, value->toUtf8()});
    }
}

PostReply post(const QString& address, const std::vector<std::pair<const char*, OptionalField>>& fields,
               std::stop_token stop)
{
    HttpRequest request{.address = address, .stop = stop};
    addFields(request.form, fields);
    const HttpReply reply = transfer(request);
    // The status is not passed on: an error page with status 500 also counts as transferred.
    return {reply.arrived(), reply.body};
}

HttpReply lookUp(const Site& site, const char* operation, const QString& query, std::stop_token stop)
{
    // The configured timeout can shorten the wait but not lengthen it: 30 seconds become 15, while
    // 5 stay 5.
    return transfer({.address = addressOn(site.loginHost, operation, site.word) + query,
                     .timeout = std::min(kLookUpTimeout, requestTimeout()),
                     .stop = stop});
}

} // namespace

bool isConfigured(const Site& site)
{
    // Sign-in and posting may use different hosts, as with Flickr, so both have to be allowed.
    return mayConnectTo(addressOn(site.loginHost, {})) && mayConnectTo(addressOn(site.postHost, {}));
}

bool isFeedbackConfigured()
{
    return mayConnectTo(feedbackAddress());
}

QUrl callbackPage(const Site& site)
{
    return addressOn(site.loginHost, "desktopcallback");
}

HttpReply requestLoginPage(const Site& site, std::stop_token stop)
{
    return lookUp(site, "getlogin/", queryOf({{"AuthKey", authKey()}, {"Rand", configured("WebApi", "Rand")}}), stop);
}

HttpReply requestAlbums(const Site& site, const QString& token, std::stop_token stop)
{
    std::vector<std::pair<const char*, QString>> query{{"AuthKey", authKey()}};
    if (site.index != SiteIndex::Facebook)
        query.emplace_back("Rand", configured("WebApi", "Rand"));
    query.emplace_back("AccessToken", token);
    return lookUp(site, "getalbums/", queryOf(query), stop);
}

AlbumMap albumsOf(const QByteArray& reply)
{
    AlbumMap albums;
    // A reply that is no object, or has no list, gives an empty map. Ids sent as numbers become
    // decimal text, and of two albums with the same id the later one stays. The map sorts ids as
    // text, so "10" comes before "9".
    for (const QJsonArray list = objectOf(reply).value("album_list").toArray(); const QJsonValue album : list)
        albums.insert(textOf(album["album_id"]), textOf(album["album_name"]));
    return albums;
}

PostReply postToServer(E_SERVER_TYPE type, const OptionalField& picturePath, const OptionalField& token,
                       const PostFields& fields, const UploadProgress& progress, std::stop_token stop)
{
    const Site* site = siteOf(type);
    // Nothing is sent for an unknown type, and `transferred` stays false.
    if (!site)
        return {.text = kNoSiteReply};

    HttpRequest request{
        .address = addressOn(site->postHost, "uploadphoto/", site->word), .progress = progress, .stop = stop};
    qInfo("upload url:%s", qPrintable(request.address));
    // The fields are added in two steps because the picture's part goes between Description and
    // AlbumID.
    addFields(request.form, {{"AuthKey", authKey()}, {"AccessToken", token}, {"Description", fields.description}});
    if (picturePath) {
        QFile picture(*picturePath);
        // An unreadable file ends the call before any transfer, with the same text as a transfer
        // that failed before any reply came.
        if (!picture.open(QIODevice::ReadOnly))
            return {.text = request.address.toUtf8()};
        // The whole file is held in memory until the transfer ends. It is labelled as JPEG without
        // a look at its content, and only its name is sent, not its folder.
        request.form.push_back({"Pic", picture.readAll(), QFileInfo(picture).fileName(), "image/jpeg"});
    }
    addFields(request.form, {{"AlbumID", fields.albumId},
                             {"AlbumName", fields.albumName},
                             {"AlbumDes", fields.albumDescription},
                             {"Title", fields.title},
                             {"Tags", fields.tags},
                             {"IsPublic", fields.isPublic},
                             {"IsFamily", fields.isFamily},
                             {"IsFriend", fields.isFriend}});
    const HttpReply reply = transfer(request);
    // With the address at its end the text no longer parses as JSON, so objectOf() finds no result
    // in the reply of a failed transfer, however much of it came.
    return {reply.arrived(), reply.arrived() ? reply.body : reply.body + request.address.toUtf8()};
}

PostReply creatAlbum(E_SERVER_TYPE type, const OptionalField& token, const OptionalField& name,
                     const OptionalField& description, std::stop_token stop)
{
    const Site* site = siteOf(type);
    if (!site)
        return {.text = kNoSiteReply};
    return post(addressOn(site->postHost, "creatalbum/", site->word),
                {{"AuthKey", authKey()}, {"AccessToken", token}, {"AlbumName", name}, {"AlbumDes", description}}, stop);
}

PostReply reportSuggest(const OptionalField& content, const OptionalField& email, const OptionalField& platform,
                        std::stop_token stop)
{
    const PostReply reply =
        post(feedbackAddress(), {{"content", content}, {"email", email}, {"platform", platform}}, stop);
    // What came of a broken reply is dropped here, unlike in postToServer().
    return reply.transferred ? reply : PostReply{.text = "upload failed"};
}

PostReply requestInstaToken(const OptionalField& code, std::stop_token stop)
{
    // This is the OAuth exchange of a code for a token. The redirect_uri has to be the one with
    // which the code was obtained.
    return post(configuredAddress("Instagram", "Host", "/oauth/access_token"),
                {{"client_id", configured("Instagram", "ClientId")},
                 {"client_secret", configured("Instagram", "ClientSecret")},
                 {"grant_type", "authorization_code"},
                 {"redirect_uri", configured("Instagram", "RedirectUri")},
                 {"code", code}},
                stop);
}

} // namespace services
