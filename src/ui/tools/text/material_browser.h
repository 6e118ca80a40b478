#pragma once

#include "platform/material_kind.h"

#include <QWidget>

/// The tile of one built-in material. Every left press chooses it anew and releases the other tiles of its kind; Tab
/// reaches it, and Space or Return chooses it as the press does.
class CSourceThumbnaiWidget : public QWidget
{
    Q_OBJECT

public:
    CSourceThumbnaiWidget(UpdateModelType kind, QWidget* parent);

    /// Takes the normal, hover and pressed pictures and two texts to report. Any other list empties the tile.
    void setLocalInfo(const QStringList& info);
    void resetInterface();

signals:
    void signalpressReturnInfo(const QStringList& info, int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose();

    UpdateModelType m_kind;
    QStringList m_info;
    bool m_pressed = false;
};

/// A grid of the built-in graphic texts, which reports the one that is pressed as its picture and its box file.
class CMaterialBroswer : public QWidget
{
    Q_OBJECT

public:
    CMaterialBroswer(QWidget* parent, UpdateModelType kind);

    /// Fills the tiles from the current skin.
    void initNativePara();

    /// The numbers of a box file in their order: left, top, width and height. None when it cannot be read.
    static QList<int> xmlFileResolution(const QString& path);

signals:
    void signalpressReturnInfo(const QStringList& info, int id);

private:
    QList<CSourceThumbnaiWidget*> m_tiles;
};
