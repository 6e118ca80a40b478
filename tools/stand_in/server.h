#pragma once

#include "stand_in/answers.h"

#include <QThread>

#include <functional>
#include <mutex>

class QTcpSocket;

namespace standin {

/// Plays all the online services on two loopback ports, and records what it receives. It has a thread of its own, so a
/// caller may block on it.
class Server
{
public:
    /// `onRequest` is called on the server's thread.
    explicit Server(std::function<void(const Request&)> onRequest = {});
    ~Server();

    QString mainHost() const { return m_hosts[0]; }
    QString secondHost() const { return m_hosts[1]; }

    /// The text of a services.cfg that points everything here.
    QByteArray configuration() const;

    /// From now on, gives this answer to every path that begins with `path`.
    void answer(const QString& path, const Answer& answer);
    void answerAsUsual();

    /// Those received so far whose path begins with `path`.
    QList<Request> requests(const QString& path = {}) const;

private:
    void listen(bool secondHost);
    void receive(QTcpSocket* socket, bool secondHost);
    void respond(QTcpSocket* socket, const Request& request);

    std::function<void(const Request&)> m_onRequest;
    QThread m_thread;
    QObject* m_listeners = new QObject;
    QString m_hosts[2];
    mutable std::mutex m_mutex;
    QList<std::pair<QString, Answer>> m_answers;
    QList<Request> m_requests;
};

} // namespace standin
