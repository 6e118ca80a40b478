/*
 * Reads bytes on its own thread, cuts them into lines and queues these under a mutex for popCmd()
 * to take in order. It waits for the input and a stop event together, so destruction can end it
 * while no input comes.
 */
#include "client/command_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace IPE {
namespace {

constexpr qsizetype kLongestCommand = 119;

} // namespace

CCommandThread::CCommandThread(QObject* parent, int input)
    : QThread(parent), m_input(input), m_stopEvent(eventfd(0, EFD_CLOEXEC))
{
}

CCommandThread::~CCommandThread()
{
    // The event is raised before the wait and closed after it, since run() still polls it until
    // then.
    eventfd_write(m_stopEvent, 1);
    wait();
    close(m_stopEvent);
}

bool CCommandThread::popCmd(QString* command)
{
    const std::lock_guard lock(m_mutex);
    if (m_commands.isEmpty())
        return false;
    const QString oldest = m_commands.takeFirst();
    if (command)
        *command = oldest;
    return true;
}

void CCommandThread::run()
{
    QByteArray line;
    // Without the event nothing could end the wait.
    while (m_stopEvent >= 0) {
        std::array<pollfd, 2> sources{{{m_stopEvent, POLLIN, 0}, {m_input, POLLIN, 0}}};
        const int ready = poll(sources.data(), sources.size(), -1);
        if (sources.front().revents != 0)
            return;

        std::array<char, 512> bytes;
        const ssize_t count = ready < 0 ? -1 : read(m_input, bytes.data(), bytes.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // A count of 0 is the end of the input.
        if (count <= 0)
            break;
        // Bytes past the limit are dropped until the newline: a line of 130 is queued as its first
        // 119.
        for (const char byte : QByteArrayView(bytes.data(), count)) {
            if (byte == '\n')
                append(std::exchange(line, {}));
            else if (line.size() < kLongestCommand)
                line += byte;
        }
    }
    // The last line may lack a newline; an empty one is ignored.
    append(line);
}

void CCommandThread::append(const QByteArray& line)
{
    const QByteArray command = line.endsWith('\r') ? line.chopped(1) : line;
    const std::lock_guard lock(m_mutex);
    if (!command.isEmpty())
        m_commands.append(QString::fromLocal8Bit(command));
}

} // namespace IPE
