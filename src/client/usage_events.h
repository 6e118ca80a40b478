#pragma once

#include <QObject>

namespace IPE {

/// What the engine client has to tell the usage record. Each signal is named after the operation that counts it.
class UsageEvents : public QObject
{
    Q_OBJECT

signals:
    void reportImageFormat(const QString& paths);
    void reportHDRAntighost();
    void reportImageSize(int width, int height);
    void reportMergeImageSize(int width, int height);
    void reportEffectID(int effect);
    void reportFrameID(int frame);
    void reportRAWTomType(int type);
    void reportHDRTomType(int type);
};

} // namespace IPE
