// Draws the icons of the effects tab's frames: each real frame, laid on a small landscape.

#include "imaging/effects/catalogue.h"
#include "imaging/effects/fx.h"
#include "imaging/effects/picture_store.h"
#include "platform/looks.h"

#include <QFile>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

using namespace imaging::effects;

constexpr int kIconSide = 76;
constexpr int kPhotoSide = 10 * kIconSide;
// A moulding is a twentieth of the photo, too narrow to be told from another in so small a picture, so the icon lays it
// on the whole photo at a few times that width.
constexpr double kIconMouldingWidth = 0.13;

void paintRidge(QPainter& painter, double height, double phase, const QColor& top, const QColor& bottom)
{
    QPainterPath ridge({0, 1});
    for (double x = 0; x <= 1.01; x += 0.01)
        ridge.lineTo(x, height + 0.05 * std::sin(x * 6 + phase) + 0.015 * std::sin(x * 17 + 2 * phase));
    ridge.lineTo(1.01, 1);
    QLinearGradient shade(0, height, 0, 1);
    shade.setStops({{0, top}, {1, bottom}});
    painter.fillPath(ridge, shade);
}

/// A landscape photo of `side` pixels square.
QImage landscape(int side)
{
    QImage photo(side, side, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side, side);

    QLinearGradient sky(0, 0, 0, 0.65);
    sky.setStops({{0, QColor(88, 146, 204)}, {0.7, QColor(196, 214, 226)}, {1, QColor(250, 222, 178)}});
    painter.fillRect(QRectF(0, 0, 1, 1), sky);
    QRadialGradient sun(0.36, 0.38, 0.2);
    sun.setStops({{0.35, QColor(255, 250, 228)}, {0.42, QColor(255, 240, 200, 130)}, {1, QColor(255, 240, 200, 0)}});
    painter.fillRect(QRectF(0, 0, 1, 1), sun);

    paintRidge(painter, 0.55, 0.4, {122, 146, 172}, {170, 186, 196});
    paintRidge(painter, 0.66, 2.6, {86, 132, 112}, {120, 158, 112});
    paintRidge(painter, 0.79, 5.0, {104, 150, 66}, {62, 108, 52});
    painter.end();
    return photo.convertToFormat(QImage::Format_BGR888);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: art_frame_icons RESOURCES OUT\n", stderr);
        return 2;
    }
    PictureStore store(QString::fromLocal8Bit(argv[1]));
    const PictureLoader loader = [&store](_EffectType, const std::string& name) { return store.picture(name); };
    bool failed = false;
    const ProblemReport report = [&failed](const std::string& problem) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        failed = true;
    };

    // The icons of the frames that the effects tab shows, and the list of them for the resource compiler.
    QString files;
    for (int id = 0; id < std::ssize(kFrames); ++id) {
        if (!kFrames[id].name)
            continue;
        const std::string spec = id > 0 ? frameSpecOf(id, kIconMouldingWidth) : std::string();
        QImage photo = landscape(kPhotoSide);
        cv::Mat framed(photo.height(), photo.width(), CV_8UC3, photo.bits(), photo.bytesPerLine());
        fx(framed, framed, -1, {}, spec, loader, nullptr, report);
        const QImage result(framed.data, kPhotoSide, kPhotoSide, framed.step, QImage::Format_BGR888);
        for (const int scale : {1, 2}) {
            const QString name = QString("F%1%2.png").arg(id + 1).arg(scale == 1 ? "" : "@2x");
            failed |= !result.scaledToWidth(kIconSide * scale, Qt::SmoothTransformation).save(argv[2] + ('/' + name));
            files += QString("<file>%1</file>\n").arg(name);
        }
    }
    QFile list(argv[2] + QString("/frame_icons.qrc"));
    failed |= !list.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
              list.write(("<RCC><qresource prefix=\"/res/tarnwick/Images/EffectIcons/Frames\">\n" + files +
                          "</qresource></RCC>\n")
                             .toUtf8()) < 0;
    return failed ? 1 : 0;
}
