#include "ui/window/console_pump.h"

#include "engine/framework/base.h"

#include <QCoreApplication>

namespace ui {

std::unique_ptr<ConsolePump> ConsolePump::startIfConfigured(IPE::CBase& engine)
{
    return engine.getConfigValue("IPE", "Console").toBool() ? std::make_unique<ConsolePump>(engine) : nullptr;
}

ConsolePump::ConsolePump(IPE::CBase& engine) : m_engine(engine)
{
    m_timer.callOnTimeout([this] { cmdTimerLoop(); });
    m_timer.start(100);
    m_reader.start();
}

void ConsolePump::cmdTimerLoop()
{
    QString line;
    if (!m_reader.popCmd(&line))
        return;
    if (line == "exit") {
        m_timer.stop();
        QCoreApplication::exit(0);
    } else {
        m_engine.getConsole()->exec(line);
    }
}

} // namespace ui
