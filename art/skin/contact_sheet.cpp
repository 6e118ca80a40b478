/*
 * Lays out the matching faces once, in rows within a column of fixed width, and then paints that
 * same layout once per skin, side by side. layOut() settles the positions, from which
 * contactSheet() works out the height before it creates the image. Each face is painted on a
 * Canvas of its own at 1x and copied in above its file name.
 */
#include "skin/contact_sheet.h"

#include "platform/fonts.h"
#include "skin/canvas.h"

namespace art {
namespace {

constexpr int kColumnWidth = 900;
constexpr int kMargin = 10;
constexpr int kNameHeight = 14;
constexpr int kNameSize = 9;

struct Cell {
    const Picture& picture;
    State state;
    QString name;
    QPoint corner;
};

std::vector<Cell> layOut(const QRegularExpression& filter)
{
    const QFontMetrics metrics(platform::interfaceFont(kNameSize));
    std::vector<Cell> cells;
    QPoint corner(kMargin, kMargin);
    int rowHeight = 0;
    for (const Picture& picture : allPictures()) {
        for (const Face& face : facesOf(picture)) {
            if (!filter.match(face.path).hasMatch())
                continue;
            const QString name = face.path.section('/', -1);
            const int width = std::max(picture.size.width(), metrics.horizontalAdvance(name)) + kMargin;
            // The corner moves down by the tallest cell of the finished row, and the exchange
            // resets that height for the next one. At x 850 a cell 60 wide would end at 910, so it
            // starts a new row.
            if (corner.x() + width > kColumnWidth)
                corner = {kMargin, corner.y() + std::exchange(rowHeight, 0)};
            cells.push_back({picture, face.state, name, corner});
            corner.rx() += width;
            rowHeight = std::max(rowHeight, picture.size.height() + kNameHeight + kMargin);
        }
    }
    return cells;
}

} // namespace

QImage contactSheet(const QRegularExpression& filter, bool chinese)
{
    const std::vector<Cell> cells = layOut(filter);
    int height = kMargin;
    // The last cell need not reach lowest, as an earlier one in its row may be taller.
    for (const Cell& cell : cells)
        height = std::max(height, cell.corner.y() + cell.picture.size.height() + kNameHeight + kMargin);

    QImage sheet(kColumnWidth * kSkins.size(), height, QImage::Format_RGB32);
    QPainter painter(&sheet);
    painter.setFont(platform::interfaceFont(kNameSize));
    for (const Skin& skin : kSkins) {
        painter.fillRect(0, 0, kColumnWidth, height, skin.palette.panel);
        painter.setPen(skin.palette.dimText);
        for (const Cell& cell : cells) {
            // Leaves a gap, so that a picture has the same place in both columns.
            if (!skin.draws(cell.picture.path))
                continue;
            Canvas canvas(cell.picture, {.skin = skin, .state = cell.state, .chinese = chinese});
            cell.picture.paint(canvas);
            painter.drawImage(cell.corner, canvas.finish());
            painter.drawText(cell.corner + QPoint(0, cell.picture.size.height() + kNameHeight - 3), cell.name);
        }
        // Moves the origin, so the cell corners serve unchanged for the next skin.
        painter.translate(kColumnWidth, 0);
    }
    return sheet;
}

} // namespace art
