#pragma once

#include "platform/material_kind.h"
#include "services/net/background_task.h"

#include <QStringList>
#include <QUrl>

#include <list>

class QJsonObject;

/// The kinds of request.
enum class UpdateSorceType {
    ResourceTypes = 0,
    ResourceList = 1,
    Download = 2,
    Thumbnail = 3,
    Pack = 4,
    MessagePush = 5
};

/// The client of the online resource and message-push services. A request returns at once; its reply replaces a file
/// below "updateSource" in the settings folder, and only when it is a success. Each ends with its own signal or with
/// one signalErrorText(), except that a successful Download has no signal. Requests may overlap.
class COnlineUpdateObj : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void setModelForSorceType(UpdateModelType module);
    void setModelForSorceInfo(UpdateModelType module, const QString& typeId, const QString& userId);
    void setModelForSorceDown(UpdateModelType module, const QString& typeId, const QString& resourceId);
    void setModelForDownLoadSmallSource(UpdateModelType module, const QUrl& address);
    void setModelForPackSource(UpdateModelType module, const QUrl& address);
    void setMessagePush(const QString& deviceToken, const QString& clientVersionName);

    /// Requests the message feed with its query left unfilled, and only stores the reply.
    void setUrl();

signals:
    /// In these three, a list has one entry per element of the reply, or none when no element has that member.
    void signalResourceType(const QStringList& ids, const QStringList& names, const QList<int>& sortValues);
    void signalResourceInfo(const QStringList& ids, const QStringList& names, const QStringList& thumbnails,
                            const QStringList& files, const QList<int>& sortValues);
    void signalMessagePushInfo(const QStringList& titles, const QStringList& contents, const QStringList& addresses,
                               const QList<int>& intervals);

    /// After a transport error the text is one character, whose code is the QNetworkReply::NetworkError; else empty.
    void signalErrorText(UpdateSorceType kind, const QString& text);
    void signalSmallImageFile(const QString& path);
    void signalPackSource(const QString& path);

    /// `total` is -1 while unknown.
    void signalProgressValue(qint64 received, qint64 total);

private:
    void requestFile(UpdateSorceType kind, UpdateModelType module, const QUrl& address);
    void startRequest(UpdateSorceType kind, const QString& address, const QString& path);
    void announce(UpdateSorceType kind, const QString& path, const QJsonObject& answer);

    std::list<services::BackgroundTask> m_requests;
};
