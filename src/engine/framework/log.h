#pragma once

#include "engine/framework/element.h"

#include <QList>
#include <QString>

namespace IPE {

enum class ELogMessageLevel { Routine = 1, Warning = 2, Error = 3 };

/// A message passes when its level plus the log's detail is at least 4.
enum class ELoggingLevel { ErrorsOnly = 1, Normal = 2, Everything = 3 };

/// The channel of a message: 0 for an ordinary line, otherwise the long step whose progress it reports.
namespace channel {
inline constexpr int kOrdinary = 0;
inline constexpr int kImport = 1;
inline constexpr int kMerge = 2;
inline constexpr int kToneMapping = 3;
inline constexpr int kNoise = 4;
inline constexpr int kEnhancement = 5;
inline constexpr int kAlignment = 9;
inline constexpr int kEffect = 10; ///< also carries the answer of the automatic white balance
inline constexpr int kFullScreen = 11;
inline constexpr int kCrop = 12;
} // namespace channel

class ILogListener
{
public:
    virtual ~ILogListener() = default;
    virtual void messageLogged(const QString& text, ELogMessageLevel level, int channel, const QString& logName) = 0;
};

/// The log of one engine instance, and the road by which nodes report progress to their host.
class CLog : public CIPEElement
{
public:
    CLog(const QString& name, bool debugOutput, bool suppressFile);

    /// Listeners are called on the calling thread. A line that the file does not take is followed by a warning that
    /// says why, which goes to the listeners and standard output only.
    void logMessage(const QString& text, ELogMessageLevel level = ELogMessageLevel::Routine,
                    int channel = channel::kOrdinary);

    void addListener(ILogListener* listener) { m_listeners.append(listener); }
    void removeListener(ILogListener* listener) { m_listeners.removeOne(listener); }

    void setLogDetail(ELoggingLevel detail) { m_detail = detail; }
    ELoggingLevel logDetail() const { return m_detail; }
    /// Without it, progress channels stay off standard output.
    void setDebugOutputEnabled(bool enabled) { m_debugOutput = enabled; }
    void setTimeStampEnabled(bool enabled) { m_timeStamp = enabled; }
    /// Switches standard output and the file; listeners are not affected.
    void setOutputEnabled(bool enabled) { m_outputEnabled = enabled; }

private:
    /// Hands a message to the listeners and standard output.
    void announce(const QString& text, ELogMessageLevel level, int channel) const;

    QString m_name;
    QString m_file; ///< the file's absolute path, empty where the log writes none
    ELoggingLevel m_detail = ELoggingLevel::Normal;
    bool m_debugOutput;
    bool m_timeStamp = true;
    bool m_outputEnabled = true;
    QList<ILogListener*> m_listeners;
};

} // namespace IPE
