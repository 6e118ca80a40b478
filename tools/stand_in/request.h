#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace standin {

/// One part of a multipart form.
struct Part {
    QString name;
    QByteArray headers;
    QByteArray content;
};

/// An HTTP request as it was received.
struct Request {
    bool secondHost = false;
    QString method;
    QString path;
    QString query;                  ///< still encoded
    QMap<QString, QString> headers; ///< by lower-case name
    QByteArray body;

    /// Reads the request line and the header lines.
    static Request fromHead(const QByteArray& head);

    QList<Part> parts() const;
    QByteArray field(const QString& name) const;
};

} // namespace standin
