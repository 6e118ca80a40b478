#include "services/info/online_update_obj.h"

#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "services/net/http.h"
#include "services/net/json_reply.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkReply>

using namespace services;

namespace {

constexpr qsizetype kLargestList = 8 << 20;
constexpr int kLongestInterval = 20;
constexpr int kDefaultInterval = 5;

struct Module {
    UpdateModelType type{};
    const char* word = ""; ///< begins its file names, and is the key of its id in the configuration
    const char* folder = "";
};

constexpr Module kModules[] = {
    {UpdateModelType::Effect, "effect", "effectModel/"},
    {UpdateModelType::TemplateCollage, "standarSplice", "standarSpliceModel/"},
    {UpdateModelType::FreeCollage, "freesplice", "freeSpliceModel/"},
    {UpdateModelType::Frame, "fram", "FramModel/"},
    {UpdateModelType::Font, "font", "fontModel/"},
    {UpdateModelType::Vignette, "vignet", "vignetteModel/"},
};

Module moduleOf(UpdateModelType type)
{
    const auto found = std::ranges::find(kModules, type, &Module::type);
    return found == std::end(kModules) ? Module{} : *found;
}

QString replyPath(const QString& name)
{
    return platform::settingsDir() + "/updateSource/" + name;
}

QString resourceAddress(const QString& operation, UpdateModelType module,
                        std::vector<std::pair<const char*, QString>> query = {})
{
    query.insert(query.begin(), {{"clientVersionId", configured("Online", "ClientVersionId")},
                                 {"moduleId", configured("Online", moduleOf(module).word)}});
    return configuredAddress("Online", "ResourceHost", "/OnlineResource/" + operation + queryOf(query));
}

QString listPath(UpdateModelType module, const QString& operation)
{
    return replyPath(moduleOf(module).word + operation + ".json");
}

QString messageAddress(const QString& clientId, const QString& deviceToken, const QString& messageId,
                       const QString& versionName)
{
    const QString query = queryOf({{"clientVersionId", clientId},
                                   {"deviceToken", deviceToken},
                                   {"msgId", messageId},
                                   {"clientVersionName", versionName}});
    return configuredAddress("Online", "MessageHost", "/Notifications/PushMsg_1_1" + query);
}

QNetworkReply::NetworkError errorNumber(const HttpReply& reply)
{
    switch (reply.error) {
    case HttpError::None:
        // The numbers that the network layer gives these statuses.
        switch (reply.status) {
        case 400:
        case 418: return QNetworkReply::ProtocolInvalidOperationError;
        case 401: return QNetworkReply::AuthenticationRequiredError;
        case 403: return QNetworkReply::ContentAccessDenied;
        case 404: return QNetworkReply::ContentNotFoundError;
        case 405: return QNetworkReply::ContentOperationNotPermittedError;
        case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
        case 409: return QNetworkReply::ContentConflictError;
        case 410: return QNetworkReply::ContentGoneError;
        case 500: return QNetworkReply::InternalServerError;
        case 501: return QNetworkReply::OperationNotImplementedError;
        case 503: return QNetworkReply::ServiceUnavailableError;
        default: return reply.status >= 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
        }
    case HttpError::NotAllowed: return QNetworkReply::ProtocolUnknownError;
    case HttpError::UnknownHost: return QNetworkReply::HostNotFoundError;
    case HttpError::NoConnection: return QNetworkReply::ConnectionRefusedError;
    case HttpError::Tls: return QNetworkReply::SslHandshakeFailedError;
    case HttpError::TimedOut: return QNetworkReply::TimeoutError;
    case HttpError::Cancelled: return QNetworkReply::OperationCanceledError;
    case HttpError::Broken: break;
    }
    return QNetworkReply::RemoteHostClosedError;
}

struct Outcome {
    bool stored = false;
    QString errorText{};
    QJsonObject answer{};
};

/// Streams a reply into `path`, which is replaced only by a good one.
Outcome download(HttpRequest request, const QString& path, bool isJson)
{
    if (!mayConnectTo(request.address))
        return {.errorText = QChar(int(QNetworkReply::ProtocolUnknownError))};
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path())) {
        qDebug("file open error");
        return {};
    }

    Outcome outcome;
    QString failure;
    const bool stored = platform::writeFileAtomically(
        path,
        [&](QIODevice& file) {
            QByteArray text;
            request.sink = [&](QByteArrayView piece) {
                return (!isJson || text.append(piece).size() <= kLargestList) &&
                       file.write(piece.data(), piece.size()) == piece.size();
            };
            if (const HttpReply reply = transfer(request); !reply.isOk()) {
                // The disk's failure is the file's to tell.
                if (platform::hasFailed(file))
                    return false;
                if (reply.error == HttpError::Tls)
                    qDebug("\"%s\"", qUtf8Printable(reply.failure));
                outcome.errorText = QChar(int(errorNumber(reply)));
                return false;
            }
            outcome.answer = objectOf(text);
            return isJson ? outcome.answer["result"].toString() == "1" : file.pos() > 0;
        },
        &failure);
    if (!stored && outcome.errorText.isEmpty())
        qDebug("%s", qUtf8Printable(failure));
    outcome.stored = stored;
    return outcome;
}

QStringList texts(const QJsonArray& elements, const char* key)
{
    QStringList values;
    bool found = false;
    for (const QJsonValue element : elements) {
        found = found || element.toObject().contains(key);
        values.append(textOf(element[key]));
    }
    return found ? values : QStringList();
}

QList<int> numbers(const QJsonArray& elements, const char* key)
{
    QList<int> values;
    for (const QString& text : texts(elements, key)) {
        const double value = text.toDouble();
        values.append(std::abs(value) <= std::numeric_limits<int>::max() ? int(value) : 0);
    }
    return values;
}

} // namespace

void COnlineUpdateObj::setModelForSorceType(UpdateModelType module)
{
    startRequest(UpdateSorceType::ResourceTypes, resourceAddress("GetResourceType", module),
                 listPath(module, "ResourceType"));
}

void COnlineUpdateObj::setModelForSorceInfo(UpdateModelType module, const QString& typeId, const QString& userId)
{
    startRequest(UpdateSorceType::ResourceList,
                 resourceAddress("GetResurceInfo", module, {{"typeId", typeId}, {"userId", userId}}),
                 listPath(module, "ResurceInfo"));
}

void COnlineUpdateObj::setModelForSorceDown(UpdateModelType module, const QString& typeId, const QString& resourceId)
{
    startRequest(UpdateSorceType::Download,
                 resourceAddress("DownResource", module, {{"typeId", typeId}, {"resourceId", resourceId}}),
                 listPath(module, "DownResource"));
}

void COnlineUpdateObj::setModelForDownLoadSmallSource(UpdateModelType module, const QUrl& address)
{
    requestFile(UpdateSorceType::Thumbnail, module, address);
}

void COnlineUpdateObj::setModelForPackSource(UpdateModelType module, const QUrl& address)
{
    requestFile(UpdateSorceType::Pack, module, address);
}

void COnlineUpdateObj::setMessagePush(const QString& deviceToken, const QString& clientVersionName)
{
    startRequest(UpdateSorceType::MessagePush, messageAddress("5", deviceToken, "-1", clientVersionName),
                 replyPath("MessagePush.json"));
}

void COnlineUpdateObj::setUrl()
{
    startRequest(UpdateSorceType::Download, messageAddress("%1", "%2", "%3", "%4"), replyPath("PushMsg_1_1"));
}

void COnlineUpdateObj::requestFile(UpdateSorceType kind, UpdateModelType module, const QUrl& address)
{
    // The server chooses the name, which must not lead out of the module's folder.
    const QString name = QUrl::fromPercentEncoding(address.path(QUrl::FullyEncoded).section('/', -1).toLatin1());
    const bool isPlainName = !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
                             !name.contains('\\') && !name.contains(QChar::Null);
    startRequest(kind, address.toString(QUrl::FullyEncoded),
                 isPlainName ? replyPath(moduleOf(module).folder + name) : QString());
}

void COnlineUpdateObj::startRequest(UpdateSorceType kind, const QString& address, const QString& path)
{
    const auto work = [this, kind, address, path](std::stop_token stop) {
        const auto progress = [this, reported = qint64(0)](qint64 total, qint64 received, qint64, qint64) mutable {
            if (std::exchange(reported, received) != received)
                QMetaObject::invokeMethod(this,
                                          [=, this] { emit signalProgressValue(received, total > 0 ? total : -1); });
        };
        const bool isJson = kind != UpdateSorceType::Thumbnail && kind != UpdateSorceType::Pack;
        return download({.address = address, .progress = progress, .stop = stop}, path, isJson);
    };
    m_requests.remove_if([](const BackgroundTask& request) { return !request.isRunning(); });
    m_requests.emplace_back().start(work, [this, kind, path](const Outcome& outcome) {
        if (outcome.stored)
            announce(kind, path, outcome.answer);
        else
            emit signalErrorText(kind, outcome.errorText);
    });
}

void COnlineUpdateObj::announce(UpdateSorceType kind, const QString& path, const QJsonObject& answer)
{
    if (kind == UpdateSorceType::ResourceTypes) {
        const QJsonArray types = answer["typeList"].toArray();
        emit signalResourceType(texts(types, "typeId"), texts(types, "typeName"), numbers(types, "sort"));
    } else if (kind == UpdateSorceType::ResourceList) {
        const QJsonArray list = answer["resourceList"].toArray();
        emit signalResourceInfo(texts(list, "resourceId"), texts(list, "resourceName"), texts(list, "smallImgUrl"),
                                texts(list, "resourceFileUrl"), numbers(list, "sort"));
    } else if (kind == UpdateSorceType::MessagePush) {
        const QJsonArray messages = answer["messageList"].toArray();
        QList<int> intervals = numbers(messages, "interval");
        std::ranges::replace_if(
            intervals, [](int seconds) { return seconds < 1 || seconds > kLongestInterval; }, kDefaultInterval);
        emit signalMessagePushInfo(texts(messages, "title"), texts(messages, "msgContent"), texts(messages, "url"),
                                   intervals);
    } else if (kind == UpdateSorceType::Thumbnail) {
        emit signalSmallImageFile(path);
    } else if (kind == UpdateSorceType::Pack) {
        emit signalPackSource(path);
    }
}
