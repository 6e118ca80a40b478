#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>

namespace ui {

/// Has the effect thumbnails rendered one at a time, in the order of their tiles.
class ThumbnailQueue : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailQueue(QList<int> ids);

    /// Always begins a full pass, for a screen with this many pixels in a pixel of the tiles; the reply to an earlier
    /// request is dropped.
    void start(double pixelRatio = 1);
    void stop();
    /// A pause keeps the place in the pass.
    void setPaused(bool paused);

    void takeReply(int id, const QImage& image);
    /// The engine was busy and did not take the request.
    void takeRefusal();

signals:
    void requested(int id, bool refreshSource, double pixelRatio);
    void rendered(qsizetype position, const QImage& image);

private:
    void requestNext();

    QList<int> m_ids;
    qsizetype m_next;
    double m_pixelRatio = 1;
    bool m_paused = false;
    bool m_awaitingReply = false;
    bool m_replyOutdated = false;
    QTimer m_timer;
};

} // namespace ui
