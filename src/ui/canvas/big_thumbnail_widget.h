#pragma once

#include <QImage>
#include <QWidget>

/// The large preview that floats over a film-strip tile under the pointer.
class CBigThumbnailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CBigThumbnailWidget(QWidget* parent = nullptr);

    /// `anchor` is the global point that the preview stands on: the middle of the tile's top edge.
    void setShowBig(bool show, const QImage& image, const QPoint& anchor, const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QString m_name;
    qint64 m_sourceKey = 0;
};
