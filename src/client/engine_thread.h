#pragma once

#include "client/command_id.h"
#include "client/engine_instance.h"
#include "imaging/core/banded_picture.h"
#include "platform/tool_page.h"

#include <QImage>
#include <QThread>

#include <optional>

namespace IPE {

/// The result of a job or of one command.
struct Report {
    E_TOOL_PAGE page = E_TOOL_PAGE::Browse;
    int commandId = CommandId::None;
    int code = 0; ///< negative for a failure
    QString message = {};
    /// The output as this run left it; the store's entity may have moved on by the time the report is read.
    cv::Mat picture = {};
    QImage image = {};    ///< `picture` for the window, converted here to spare its thread
    cv::Mat reduced = {}; ///< `picture` as the store's twins hold it, when made here to spare that thread
    /// In place of `picture`, an imported photo that is still in its file.
    std::shared_ptr<const imaging::DeferredPicture> undecoded = {};
    /// In place of `picture`, for a save: the picture as its writer makes it, a band at a time.
    imaging::BandedPicture bands = {};
    bool isWholePicture = false; ///< answers an apply, full-screen or save command
    /// A RAW file's embedded preview, empty when it has none, read while the file was developed.
    std::optional<cv::Mat> cameraPreview = {};
    /// Of an imported picture that was read smaller to fit in memory, its size in the file; empty for any other.
    cv::Size reducedFrom = {};

    bool failed() const { return code < 0; }
};

struct LogLine {
    E_TOOL_PAGE page;
    QString text;
    ELogMessageLevel level;
    int channel;
    int commandId;
};

/// A thread with an engine instance of its own. The scene is set up before `start` and is the thread's from then on.
/// Own one through OwnedThread, which ends the thread before any part of the object goes.
class EngineThread : public QThread, public ILogListener
{
    Q_OBJECT

public:
    /// Forwards progress lines as `log`.
    void messageLogged(const QString& text, ELogMessageLevel level, int channel, const QString& logName) override;

    /// Asks the thread to end soon, where it can.
    virtual void stop() { requestInterruption(); }

    /// Waits for the thread to end, as QThread::wait() does, in a way that the thread sanitizer sees too.
    void join();

signals:
    void finished(const IPE::Report& report);
    void log(const IPE::LogLine& line);

protected:
    enum class Forward { Nothing, Progress, Everything };

    explicit EngineThread(const QString& configName, Forward forward = Forward::Progress);

    /// Names the request that the following reports and lines belong to.
    void workFor(E_TOOL_PAGE page, int commandId);
    Report reply(int code = 0, const QString& message = {}) const;
    /// Runs a node and the chain behind it.
    Report runChain(CBaseObject& node) const;
    /// Answers what `work` does, or a failure when it throws.
    std::optional<Report> guarded(const std::function<std::optional<Report>()>& work) const;
    void announce(int channel, const QString& text = {})
    {
        messageLogged(text, ELogMessageLevel::Routine, channel, {});
    }

private:
    // These come first, since the engine may log while it is being built.
    Forward m_forward;
    E_TOOL_PAGE m_page = E_TOOL_PAGE::Browse;
    int m_commandId = CommandId::None;

protected:
    EngineInstance m_engine;
};

struct JoinAndDelete {
    void operator()(EngineThread* thread) const
    {
        thread->stop();
        thread->join();
        delete thread;
    }
};

template <typename Thread>
using OwnedThread = std::unique_ptr<Thread, JoinAndDelete>;

template <typename Thread, typename... Arguments>
OwnedThread<Thread> makeThread(Arguments&&... arguments)
{
    return OwnedThread<Thread>(new Thread(std::forward<Arguments>(arguments)...));
}

/// Who hears a thread, on the thread that owns it.
struct Listener {
    std::function<void(const Report&)> onFinished;
    std::function<void(const LogLine&)> onLog;

    /// What is still queued when `thread` is deleted goes with it, so a dead worker is never heard.
    void listenTo(EngineThread& thread) const;
};

} // namespace IPE
