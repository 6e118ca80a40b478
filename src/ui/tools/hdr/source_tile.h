#pragma once

#include <QImage>
#include <QWidget>

class QPushButton;

/// One source of an HDR merge: its thumbnail and file name, and under the pointer a delete and a full-view button.
class CMergeHdrImageLabelWidget : public QWidget
{
    Q_OBJECT

public:
    CMergeHdrImageLabelWidget(const QString& path, QWidget* parent);

    const QString& path() const { return m_path; }
    bool isLoaded() const { return m_loaded; }
    /// In pixels; empty for a file that cannot be read.
    QSize sourceSize() const { return m_sourceSize; }

    void setThumbnail(const QImage& thumbnail, QSize sourceSize);
    /// The buttons stay hidden during a merge.
    void isMerging(bool merging);

signals:
    void removeRequested();
    void signalFullImage(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent*) override {}

private:
    QPushButton* addButton(const char* objectName, const QStringList& faces, const QString& caption, QPoint position);
    void setHovered(bool hovered);

    QString m_path;
    QPixmap m_thumbnail;
    QSize m_sourceSize;
    bool m_loaded = false;
    bool m_merging = false;
    bool m_hovered = false;
    QPushButton* m_remove;
    QPushButton* m_fullView;
};

/// The hint that the merge source picker shows while it holds no source.
class CTipWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CTipWidget(QWidget* parent);

    void onClose() { hide(); }
    /// The height of the part of the tip that is drawn on, from its top; below it the tip is blank.
    int inkedHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
