#pragma once

#include "ui/canvas/screen_view.h"

#include <QImage>

/// The unedited picture beside the edited one, in a window of its own. Show it with showFullScreen().
class CCompareSrcWidget : public ui::ScreenView
{
    Q_OBJECT

public:
    explicit CCompareSrcWidget(QWidget* parent);

    void setCompareImage(const QImage& before, const QImage& after);
    void updateCurImage(const QImage& before, const QImage& after) { setCompareImage(before, after); }

    QImage before() const { return m_before; }
    QImage after() const { return m_after; }

public slots:
    void onUpdateCompareImage() { update(); }

signals:
    /// The user dismissed the view, which has hidden itself.
    void cancelFullSrc();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage m_before;
    QImage m_after;
};
