// Draws the icons of the effects tab's frames: each real frame, laid on a small landscape.

#include "imaging/effects/catalogue.h"
#include "imaging/effects/fx.h"
#include "imaging/effects/picture_store.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using namespace imaging::effects;

constexpr int kIconSide = 76;
constexpr int kPhotoSide = 10 * kIconSide;
constexpr const char* kMouldingWidth = ",0.05,";
constexpr const char* kIconMouldingWidth = ",0.13,";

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
    if (argc != 4) {
        std::fputs("usage: art_frame_icons RESOURCES OUT COUNT\n", stderr);
        return 2;
    }
    PictureStore store(QString::fromLocal8Bit(argv[1]));
    const PictureLoader loader = [&store](_EffectType, const std::string& name) { return store.picture(name); };
    bool failed = false;
    const ProblemReport report = [&failed](const std::string& problem) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        failed = true;
    };

    for (int id = 0; id < QByteArray(argv[3]).toInt(); ++id) {
        // A moulding is a twentieth of the photo, too narrow to be told from another in so small a picture, so the
        // icon lays it on the whole photo at a few times that width.
        std::string spec = id > 0 ? frameSpecOf(id) : std::string();
        if (!spec.empty() && !spec.ends_with(".png"))
            spec.replace(spec.find(kMouldingWidth), std::strlen(kMouldingWidth), kIconMouldingWidth);
        const int side = kPhotoSide;

        QImage photo = landscape(side);
        cv::Mat framed(photo.height(), photo.width(), CV_8UC3, photo.bits(), photo.bytesPerLine());
        fx(framed, framed, -1, {}, spec, loader, nullptr, report);
        const QImage result(framed.data, side, side, framed.step, QImage::Format_BGR888);
        for (const int scale : {1, 2}) {
            const QString path = QString("%1/F%2%3.png").arg(argv[2]).arg(id + 1).arg(scale == 1 ? "" : "@2x");
            failed |= !result.scaledToWidth(kIconSide * scale, Qt::SmoothTransformation).save(path);
        }
    }
    return failed ? 1 : 0;
}
