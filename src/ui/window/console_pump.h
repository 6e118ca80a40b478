#pragma once

#include "client/command_thread.h"

#include <QTimer>

#include <memory>

namespace IPE {
class CBase;
}

namespace ui {

/// Runs the lines typed on standard input on an engine's console, ten a second at most. "exit" ends the program.
class ConsolePump
{
public:
    /// Null unless the engine's configuration switches the console on.
    static std::unique_ptr<ConsolePump> startIfConfigured(IPE::CBase& engine);

    explicit ConsolePump(IPE::CBase& engine);

private:
    void cmdTimerLoop();

    IPE::CBase& m_engine;
    IPE::CCommandThread m_reader;
    QTimer m_timer;
};

} // namespace ui
