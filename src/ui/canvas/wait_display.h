#pragma once

#include <QTimer>
#include <QWidget>

namespace ui {

/// The sign in the middle of the canvas that says what is being waited for, or gives a short message.
class WaitDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit WaitDisplay(QWidget* canvas);

    void setWaiting(bool waiting);
    void setSaving(bool saving);
    void setApplying(bool applying);
    /// Whether the window waits for the engine. A render that only announced itself does not count.
    bool isBusy() const { return m_waiting || m_saving || m_applying; }

    /// Takes a progress message of the engine.
    void report(int channel, const QString& message);
    /// A render that announced itself has delivered its picture.
    void renderEnded();
    void clearProgress();

    /// Turns at once, with these words, until given empty ones.
    void showActivity(const QString& text);

    void showMessage(const QString& text);

    /// What the sign says; empty when there is nothing to say.
    QString text() const;

    /// Stands in the middle of the canvas.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isTurning() const { return isBusy() || m_rendering || !m_ownActivity.isEmpty(); }
    void refresh();

    bool m_waiting = false;
    bool m_saving = false;
    bool m_applying = false;
    bool m_rendering = false;
    const char* m_activity = nullptr;
    int m_percent = -1;
    int m_ticks = 0;
    QString m_ownActivity;
    QString m_message;
    QTimer m_animation;
    QTimer m_messageTimer;
};

} // namespace ui
