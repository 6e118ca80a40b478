#pragma once

#include "services/info/online_update_obj.h"

#include <QTimer>
#include <QWidget>

class QLabel;

/// The ticker's line of text. A new text scrolls in from below; a click opens its web page.
class MessageBoxDrawWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxDrawWidget(QWidget* parent);

    void setText(const QString& text, const QString& address);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onUpdate();

    QString m_current;
    QString m_next;
    QString m_address;
    int m_offset = 0;
    QTimer m_scroll; ///< runs during a transition only
};

/// The message ticker: fetches the maker's feed once, and shows its titles in turn.
class MessagePushWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MessagePushWidget(QWidget* parent = nullptr);

    /// The first message's interval serves for all. Without any address the ticker stays on one title.
    void onMessagePushInfo(const QStringList& titles, const QStringList& contents, const QStringList& addresses,
                           const QList<int>& intervals);

    /// Moves on to the next title.
    void onUpdateText();
    /// Paints the title in the colour of the new skin.
    void onSwitchThemeSignal() { m_text->update(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void resizeUi(int width, int height);

    QLabel* m_icon;
    MessageBoxDrawWidget* m_text;
    QStringList m_titles;
    QStringList m_addresses;
    qsizetype m_index = 0;
    QTimer m_rotation{this};
    COnlineUpdateObj m_client;
};
