#pragma once

#include <QStringList>
#include <QThread>

#include <mutex>

namespace IPE {

/// Reads console commands, one to a line, until the input ends or the reader is destroyed.
class CCommandThread : public QThread
{
public:
    /// `input` is a file descriptor, standard input by default.
    explicit CCommandThread(QObject* parent = nullptr, int input = 0);
    ~CCommandThread() override;

    /// Takes the oldest command; false when there is none. `command` may be null.
    bool popCmd(QString* command);

protected:
    void run() override;

private:
    void append(const QByteArray& line);

    int m_input;
    int m_stopEvent;
    std::mutex m_mutex;
    QStringList m_commands;
};

} // namespace IPE
