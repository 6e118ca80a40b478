#include "stand_in/server.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace standin {
namespace {

QByteArray inChunks(const QByteArray& body)
{
    constexpr int kChunkSize = 7;
    QByteArray coded;
    for (qsizetype at = 0; at < body.size(); at += kChunkSize) {
        const QByteArray chunk = body.mid(at, kChunkSize);
        coded += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return coded + "0\r\n\r\n";
}

} // namespace

Server::Server(std::function<void(const Request&)> onRequest) : m_onRequest(std::move(onRequest))
{
    m_listeners->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_listeners, &QObject::deleteLater);
    m_thread.start();
    for (const bool secondHost : {false, true})
        QMetaObject::invokeMethod(
            m_listeners, [&] { listen(secondHost); }, Qt::BlockingQueuedConnection);
}

Server::~Server()
{
    m_thread.quit();
    m_thread.wait();
}

QByteArray Server::configuration() const
{
    QString signIn;
    for (const QString word : {"qzone", "sina", "renren", "qq", "flickr", "facebook", "twitter"})
        signIn += word + '=' + m_hosts[word == "facebook" || word == "twitter"] + "/signin/\n";
    return QString("[WebApi]\nMainHost=%1\nSecondHost=%2\nAuthKey=standInClientKey1\nRand=12345\n"
                   "[SignIn]\n%3"
                   "[Update]\nUpdateURL=%1/patchlist.cfg\n"
                   "[Online]\nMessageHost=%1\nResourceHost=%1\nClientVersionId=client\neffect=effects\n"
                   "[Usage]\nHost=%1\n"
                   "[Links]\nSite=%1/files\nBlog=%1/files/blog\nMicroblog=%1/files/microblog\nStore=%1/files/store\n")
        .arg(mainHost(), secondHost(), signIn)
        .toUtf8();
}

void Server::answer(const QString& path, const Answer& answer)
{
    const std::scoped_lock lock(m_mutex);
    m_answers.append({path, answer});
}

void Server::answerAsUsual()
{
    const std::scoped_lock lock(m_mutex);
    m_answers.clear();
}

QList<Request> Server::requests(const QString& path) const
{
    const std::scoped_lock lock(m_mutex);
    QList<Request> found = m_requests;
    found.removeIf([&path](const Request& request) { return !request.path.startsWith(path); });
    return found;
}

void Server::listen(bool secondHost)
{
    auto* listener = new QTcpServer(m_listeners);
    if (!listener->listen(QHostAddress::LocalHost))
        qFatal("Cannot listen on the loopback interface: %s", qPrintable(listener->errorString()));
    m_hosts[secondHost] = QString("http://127.0.0.1:%1").arg(listener->serverPort());
    QObject::connect(listener, &QTcpServer::newConnection, listener, [this, listener, secondHost] {
        while (QTcpSocket* socket = listener->nextPendingConnection())
            receive(socket, secondHost);
    });
}

void Server::receive(QTcpSocket* socket, bool secondHost)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto onData = [this, socket, secondHost, received = QByteArray(), request = std::optional<Request>()]() mutable {
        received += socket->readAll();
        if (!request) {
            const qsizetype blankLine = received.indexOf("\r\n\r\n");
            if (blankLine < 0)
                return;
            request = Request::fromHead(received.first(blankLine));
            request->secondHost = secondHost;
            received.remove(0, blankLine + 4);
            if (request->headers.contains("expect"))
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        if (received.size() >= request->headers.value("content-length").toLongLong()) {
            request->body = received;
            respond(socket, *request);
        }
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, onData);
}

void Server::respond(QTcpSocket* socket, const Request& request)
{
    Answer answer = usualAnswer(request, m_hosts[request.secondHost].toUtf8());
    {
        const std::scoped_lock lock(m_mutex);
        m_requests.append(request);
        for (const auto& [path, special] : std::as_const(m_answers)) {
            if (request.path.startsWith(path))
                answer = special;
        }
    }
    if (m_onRequest)
        m_onRequest(request);
    if (answer.delivery == Delivery::Stall)
        return;

    socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status == 200 ? " OK" : " Error") +
                  "\r\nConnection: close\r\nContent-Type: " + answer.contentType + "\r\n");
    if (answer.delivery == Delivery::Chunked) {
        socket->write("Transfer-Encoding: chunked\r\n\r\n" + inChunks(answer.body));
    } else {
        socket->write("Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n");
        socket->write(answer.delivery == Delivery::Drop ? answer.body.first(answer.body.size() / 2) : answer.body);
    }
    socket->disconnectFromHost();
}

} // namespace standin
