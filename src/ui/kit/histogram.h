#pragma once

#include <QImage>
#include <QWidget>

/// The RGB histogram at the top of the adjustment panels. It shows nothing until it is given a picture.
class CHistogram : public QWidget
{
    Q_OBJECT

public:
    explicit CHistogram(QWidget* parent = nullptr);

    /// A null image gives the bare background.
    void setHistogramData(const QImage& image);

    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
