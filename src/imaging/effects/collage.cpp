/*
 * Paints collages and photo borders with QPainter. composeCollage prepares the canvas from the
 * first record, then drawCell rotates and places the other records' pictures, which cellPicture
 * crops, scales and, where wanted, passes through setFrame.
 */
#include "imaging/effects/collage.h"

#include "platform/paths.h"

#include <QPainter>

namespace imaging::effects {

namespace {

// Places the right and lower pieces and bounds the edge loops. Pieces are drawn unscaled, so this
// must agree with the thickness of the artwork.
constexpr int kBorderWidth = 17;
constexpr QPainter::RenderHints kSmooth = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;

QImage cellPicture(const IPE::spliceParam& cell)
{
    if (cell.image.isNull())
        return {};
    // Going through float rounds a length such as 299.99999999 to 300 before the fraction is cut
    // off.
    const auto pixels = [](double length) { return static_cast<int>(static_cast<float>(length)); };
    const QImage shown = cell.cropValid ? cell.image.copy(cell.cropRect) : cell.image;
    const QImage scaled = shown.scaled(pixels(cell.width), pixels(cell.height));
    // Framed after scaling, so the border has the same width in pixels whatever the size of the
    // original photo.
    return cell.frameID != 0 && cell.drop ? setFrame(scaled, cell.frameID) : scaled;
}

void drawCell(QPainter& painter, const IPE::spliceParam& cell)
{
    const QRectF area(cell.x, cell.y, cell.width, cell.height);
    const QPointF centre(static_cast<float>(area.center().x()), static_cast<float>(area.center().y()));
    painter.save();
    // QPainter applies the last transform first: the cell's centre moves to the origin, the cell
    // turns by its angle in degrees, and the centre moves back.
    painter.translate(centre);
    painter.rotate(cell.rotation);
    painter.translate(-centre);
    painter.drawImage(area, cellPicture(cell));
    painter.restore();
}

} // namespace

QImage setFrame(const QImage& photo, int number)
{
    // Painting happens on this image, which detaches from shared pixels when written, so the
    // caller's photo is unchanged.
    QImage result = photo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    const auto piece = [number](const char* place) {
        // A file that cannot be loaded gives a null image, which draws nothing.
        return QImage(platform::resourcePath(QString("Frame/%1%2.png").arg(number).arg(place)));
    };
    const int right = result.width() - kBorderWidth;
    const int bottom = result.height() - kBorderWidth;

    QPainter painter(&result);
    painter.setRenderHints(kSmooth);
    painter.drawImage(0, 0, piece("lu"));
    painter.drawImage(right, 0, piece("ru"));
    painter.drawImage(0, bottom, piece("ld"));
    painter.drawImage(right, bottom, piece("rd"));

    // Edge pieces are loaded once, outside the loops, to avoid reading a file per pixel step.
    const QImage leftEdge = piece("left");
    const QImage rightEdge = piece("right");
    // Covers the rows between the corners: 17 to 82 for a height of 100. A photo too short for
    // that gets no side edges.
    for (int y = kBorderWidth; y < bottom; ++y) {
        painter.drawImage(0, y, leftEdge);
        painter.drawImage(right, y, rightEdge);
    }
    const QImage upperEdge = piece("up");
    const QImage lowerEdge = piece("down");
    for (int x = kBorderWidth; x < right; ++x) {
        painter.drawImage(x, 0, upperEdge);
        painter.drawImage(x, bottom, lowerEdge);
    }
    return result;
}

QImage composeCollage(const QList<IPE::spliceParam>& records)
{
    if (records.isEmpty())
        return {};
    const IPE::spliceParam& canvas = records.first();
    QImage result(static_cast<int>(canvas.width), static_cast<int>(canvas.height), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);

    QPainter painter(&result);
    painter.setRenderHints(kSmooth);
    // A negative fill leaves the canvas transparent.
    if (canvas.backgroundFill >= 0)
        painter.fillRect(result.rect(), canvas.backgroundColor);
    painter.drawImage(0, 0, canvas.texture);
    // Record 1 is drawn last and ends up on top. The index is signed, so a list holding just the
    // canvas skips the loop.
    for (qsizetype index = records.size() - 1; index >= 1; --index)
        drawCell(painter, records[index]);
    return result;
}

} // namespace imaging::effects
