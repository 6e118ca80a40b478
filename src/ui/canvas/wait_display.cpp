/*
 * Draws a small panel over the canvas with a spinner, words and a progress bar, or with a passing
 * message. The setters and report() change the state and end in refresh(), which runs or stops the
 * animation, places the panel and decides whether it shows. text() picks the words from that
 * state, and both the layout and the painting ask it, so they agree. The animation timer counts
 * ticks; they turn the spinner and hold back the panel at the start of a wait.
 */
#include "ui/canvas/wait_display.h"

#include "platform/fonts.h"
#include "ui/kit/skin.h"

#include <QPainter>

namespace ui {
namespace {

using namespace std::chrono_literals;

// A message on this channel also marks a render as running, which keeps the sign turning until
// renderEnded() or clearProgress().
constexpr int kEffectChannel = 10;
constexpr int kQuietTicks = 3; ///< a short wait passes without the sign flashing up
constexpr int kSpokes = 12;
constexpr int kHeight = 48;
constexpr int kPadding = 18;
constexpr int kSpinnerRoom = 32;

struct Channel {
    int number;
    const char* activity;
    bool carriesPercent = false;
};

// report() drops messages on channels that are not listed here. The activities are kept
// untranslated, and text() translates them when it is asked.
constexpr Channel kChannels[] = {
    {.number = 1, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Loading…"), .carriesPercent = true},
    {.number = 2, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Merging…"), .carriesPercent = true},
    {.number = 3, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Tone mapping…"), .carriesPercent = true},
    {.number = 4, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Reducing noise…")},
    {.number = 5, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Enhancing…"), .carriesPercent = true},
    {.number = 9, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Aligning…"), .carriesPercent = true},
    {.number = kEffectChannel, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Rendering…")},
    {.number = 11, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Preparing the full picture…")},
    {.number = 12, .activity = QT_TRANSLATE_NOOP("ui::WaitDisplay", "Cropping…")},
};

// Spokes are drawn backwards from the leading one, each 18 fainter in alpha: 255 for the first, 57
// for the twelfth. One step turns the whole by 30 degrees clockwise, so the faint tail follows
// behind.
void paintSpinner(QPainter& painter, QPointF centre, int step)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(step * 360.0 / kSpokes);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        painter.setPen(QPen(QColor(255, 255, 255, 255 - spoke * 18), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -5.5), QPointF(0, -9.5));
        painter.rotate(-360.0 / kSpokes);
    }
    painter.restore();
}

} // namespace

WaitDisplay::WaitDisplay(QWidget* canvas) : QWidget(canvas)
{
    setObjectName("waitDisplay");
    // The sign lies over the canvas, so presses and drags have to pass through to what is below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();

    m_animation.setInterval(80ms);
    connect(&m_animation, &QTimer::timeout, this, [this] {
        ++m_ticks;
        refresh();
    });
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(4s);
    connect(&m_messageTimer, &QTimer::timeout, this, [this] {
        m_message.clear();
        refresh();
    });
}

void WaitDisplay::setWaiting(bool waiting)
{
    m_waiting = waiting;
    // Applying ends with the wait, while a start of waiting leaves it as it is.
    if (!waiting)
        m_applying = false;
    clearProgress();
}

void WaitDisplay::setSaving(bool saving)
{
    m_saving = saving;
    clearProgress();
}

void WaitDisplay::setApplying(bool applying)
{
    m_applying = applying;
    refresh();
}

void WaitDisplay::report(int channel, const QString& message)
{
    // Progress is kept as a whole number from 0 to 100, or -1 for none: "45.7" gives 45, "120"
    // gives 100, and "-3" or plain words give -1.
    const auto* known = std::ranges::find(kChannels, channel, &Channel::number);
    if (known == std::end(kChannels))
        return;
    bool isNumber = false;
    const double percent = message.toDouble(&isNumber);
    m_activity = known->activity;
    m_percent = known->carriesPercent && isNumber && percent >= 0 ? static_cast<int>(std::min(percent, 100.0)) : -1;
    // Only ever sets the flag, so that a message on another channel does not end a running render.
    m_rendering |= channel == kEffectChannel;
    refresh();
}

void WaitDisplay::renderEnded()
{
    m_rendering = false;
    refresh();
}

void WaitDisplay::clearProgress()
{
    m_activity = nullptr;
    m_percent = -1;
    renderEnded();
}

void WaitDisplay::showActivity(const QString& text)
{
    m_ownActivity = text;
    // Skips the quiet ticks, and has to come before refresh(), which compares the count with them.
    m_ticks = kQuietTicks;
    refresh();
}

void WaitDisplay::showMessage(const QString& text)
{
    m_message = text;
    m_messageTimer.start();
    refresh();
}

// While the sign turns, a message gives way to the activity. It appears after the wait only if its
// four seconds have not run out by then.
QString WaitDisplay::text() const
{
    if (!isTurning())
        return m_message;
    if (!m_ownActivity.isEmpty())
        return m_ownActivity;
    if (m_saving)
        return tr("Saving…");
    if (m_applying && m_percent < 0)
        return tr("Applying…");
    const QString activity = m_activity ? tr(m_activity) : tr("Processing…");
    return m_percent < 0 ? activity : QString("%1 %2%").arg(activity).arg(m_percent);
}

void WaitDisplay::refresh()
{
    if (!isTurning()) {
        m_animation.stop();
        // The next wait starts from zero and has its quiet ticks again, three of 80 ms.
        m_ticks = 0;
    } else if (!m_animation.isActive()) {
        m_animation.start();
    }
    place();
    setAccessibleName(text());
    setVisible(isTurning() ? m_ticks >= kQuietTicks : !m_message.isEmpty());
    update();
}

void WaitDisplay::place()
{
    // In steps, so that the sign stands still while a figure counts up.
    constexpr int kWidthStep = 40;
    const int words = QFontMetrics(platform::interfaceFont(13)).horizontalAdvance(text());
    const int wanted = words + 2 * kPadding + (isTurning() ? kSpinnerRoom : 0);
    // Rounds up to the next step: 110 wanted pixels give 120, and exactly 120 give 160. A narrow
    // canvas caps the width, and paintEvent() then elides the words.
    const int width = std::min((wanted / kWidthStep + 1) * kWidthStep, parentWidget()->width());
    setGeometry((parentWidget()->width() - width) / 2, (parentWidget()->height() - kHeight) / 2, width, kHeight);
}

void WaitDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(255, 255, 255, 40));
    painter.setBrush(QColor(20, 20, 22, 215));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    QRect words = rect().adjusted(kPadding, 0, -kPadding, 0);
    if (isTurning()) {
        paintSpinner(painter, {kPadding + 10.0, kHeight / 2.0}, m_ticks % kSpokes);
        words.setLeft(words.left() + kSpinnerRoom);
        if (m_percent >= 0)
            painter.fillRect(6, kHeight - 5, (width() - 12) * m_percent / 100, 2, colours().accent);
    }
    painter.setPen(Qt::white);
    painter.setFont(platform::interfaceFont(13));
    painter.drawText(words, Qt::AlignCenter, painter.fontMetrics().elidedText(text(), Qt::ElideRight, words.width()));
}

} // namespace ui
