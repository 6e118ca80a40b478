/*
 * Keeps one shared object for state that several windows need, and runs the fading notice with a
 * single timer. The timer first measures the hold, then is restarted at a short interval for the
 * fade steps; m_holding tells the two phases apart.
 */
#include "ui/kit/singleton.h"

#include "ui/kit/editor_hub.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {

constexpr int kHoldMs = 2000;
constexpr int kReasonHoldMs = 7000;
constexpr int kFadeStepMs = 10;
constexpr double kFadeStep = 0.05;
constexpr double kFaintest = 0.1;

} // namespace

CSingleton::CSingleton()
{
    connect(&m_fadeTimer, &QTimer::timeout, this, &CSingleton::onGradDisappearTimer);
}

CSingleton* CSingleton::getSingleton()
{
    // Only the pointer is static, so the object is not destroyed when statics are torn down at
    // exit.
    static auto* const instance = new CSingleton;
    return instance;
}

void CSingleton::setInformationDlgShow(Note note, const QString& reason)
{
    if (!m_notice) {
        m_notice = new CInformationDlg(nullptr);
        // It must be seen, but neither take the keyboard from the window nor keep the program alive.
        m_notice->setWindowFlags(m_notice->windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
        m_notice->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // A note may arrive while the last one is fading, so opacity, phase and timer are all set
    // afresh.
    m_notice->setWindowOpacity(1);
    m_notice->setNoteImage(note);
    m_notice->setReason(reason);
    const QSize room = QGuiApplication::primaryScreen()->availableSize() - m_notice->size();
    m_notice->move(room.width() / 2, room.height() / 2);
    m_notice->show();
    m_holding = true;
    m_fadeTimer.start(reason.isEmpty() ? kHoldMs : kReasonHoldMs);
}

void CSingleton::hideDialog()
{
    if (m_window)
        m_window->hideDialog();
}

void CSingleton::onGradDisappearTimer()
{
    // The first timeout ends the hold and switches to short steps. Opacity then falls from 1 by
    // 0.05 every 10 ms until it is below 0.1, which takes about a fifth of a second.
    if (std::exchange(m_holding, false)) {
        m_fadeTimer.start(kFadeStepMs);
    } else if (m_notice->windowOpacity() >= kFaintest) {
        m_notice->setWindowOpacity(m_notice->windowOpacity() - kFadeStep);
    } else {
        m_notice->hide();
        m_fadeTimer.stop();
    }
}
