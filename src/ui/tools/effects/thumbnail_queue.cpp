/*
 * Requests pictures for a list of ids one at a time. A reply or refusal ends the wait and restarts
 * the single-shot timer, which calls requestNext(). That does nothing while paused, waiting or
 * past the last id.
 */
#include "ui/tools/effects/thumbnail_queue.h"

#include <QDebug>

namespace ui {

using namespace std::chrono_literals;

namespace {

void trace(int id)
{
    qDebug().noquote() << "     id  =============" << id;
}

} // namespace

ThumbnailQueue::ThumbnailQueue(QList<int> ids) : m_ids(std::move(ids)), m_next(m_ids.size())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ThumbnailQueue::requestNext);
}

void ThumbnailQueue::start(double pixelRatio)
{
    m_next = 0;
    m_pixelRatio = pixelRatio;
    m_replyOutdated = m_awaitingReply;
    m_timer.start(0ms);
}

void ThumbnailQueue::stop()
{
    m_next = m_ids.size();
    m_replyOutdated = m_awaitingReply;
}

void ThumbnailQueue::setPaused(bool paused)
{
    m_paused = paused;
    m_timer.start(0ms);
}

void ThumbnailQueue::requestNext()
{
    if (m_paused || m_awaitingReply || m_next == m_ids.size())
        return;
    m_awaitingReply = true;
    m_replyOutdated = false;
    trace(m_ids[m_next]);
    emit requested(m_ids[m_next], m_ids[m_next] == m_ids.first(), m_pixelRatio);
}

void ThumbnailQueue::takeReply(int id, const QImage& image)
{
    trace(id);
    if (!std::exchange(m_awaitingReply, false))
        return;
    // After stop() m_next lies past the end, so the outdated test must come first. On another id
    // m_next stays, and the same request is repeated.
    if (!m_replyOutdated && id == m_ids[m_next]) {
        QImage shown = image;
        shown.setDevicePixelRatio(m_pixelRatio);
        emit rendered(m_next++, shown);
    }
    m_timer.start(0ms);
}

void ThumbnailQueue::takeRefusal()
{
    m_awaitingReply = false;
    // A refusal leaves m_next alone, so the same id is tried again.
    m_timer.start(10ms);
}

} // namespace ui
