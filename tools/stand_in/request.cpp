/*
 * Takes an HTTP request apart: `fromHead` reads the request line and headers, while `parts` and
 * `field` split a multipart body by the boundary that the content-type header names.
 */
#include "stand_in/request.h"

#include <QStringList>

namespace standin {

Request Request::fromHead(const QByteArray& head)
{
    Request request;
    QStringList lines = QString::fromUtf8(head).split("\r\n");
    const QString requestLine = lines.takeFirst();
    const QString target = requestLine.section(' ', 1, 1);
    request.method = requestLine.section(' ', 0, 0);
    request.path = target.section('?', 0, 0);
    request.query = target.section('?', 1);
    // Names are lowercased for lookups such as "content-type". Only the first colon separates, so
    // "Host: localhost:8080" keeps its port.
    for (const QString& line : lines)
        request.headers.insert(line.section(':', 0, 0).toLower(), line.section(':', 1).trimmed());
    return request;
}

QList<Part> Request::parts() const
{
    const QByteArray boundary = "\r\n--" + headers.value("content-type").section("boundary=", 1).toUtf8();
    // The added line break lets the first boundary match like the later ones, whose preceding line
    // break is not content.
    const QByteArray form = "\r\n" + body;
    QList<Part> found;
    for (qsizetype start = form.indexOf(boundary); start >= 0;) {
        start += boundary.size();
        const qsizetype end = form.indexOf(boundary, start);
        const qsizetype blankLine = form.indexOf("\r\n\r\n", start);
        // The closing boundary has none after it, which ends the loop here.
        if (end < 0 || blankLine < 0 || blankLine + 4 > end)
            break;
        const QByteArray partHeaders = form.sliced(start, blankLine - start).trimmed();
        found.append({QString::fromUtf8(partHeaders).section('"', 1, 1), partHeaders,
                      form.sliced(blankLine + 4, end - blankLine - 4)});
        start = end;
    }
    return found;
}

// An absent field and an empty one both give an empty array.
QByteArray Request::field(const QString& name) const
{
    for (const Part& part : parts()) {
        if (part.name == name)
            return part.content;
    }
    return {};
}

} // namespace standin
