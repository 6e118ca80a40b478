/*
 * Turns the current picture into a request for the share hub: where to open, what to show, its
 * orientation and the path of the JPEG. A page with a view of its own hands over the finished
 * picture, which is written to disk at once. For the canvas the request carries only a reduced
 * preview, made from the last one that the client sent, and is not marked as written. The hub
 * opens last, so a failed write never reaches it.
 */
#include "ui/window/share_entry.h"

#include "client/ip_client.h"
#include "imaging/codec/picture_writer.h"
#include "imaging/core/qimage.h"
#include "platform/paths.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/singleton.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/popups.h"
#include "ui/window/widgets/left_toolbar_widget.h"
#include "ui/window/widgets/window_form.h"

#include <QDir>

namespace ui {
namespace {

constexpr QSize kPreviewLimit(480, 400);

// Both sides must fit: 480 x 400 is small, 481 x 10 is not.
bool isSmall(QSize size)
{
    return size.boundedTo(kPreviewLimit) == size;
}

// Gives 0 for a small picture, 1 for a wide one and -1 for a tall one, with the sides swapped if
// it lies on its side. So 3000 x 2000 gives 1 upright and -1 after a quarter turn.
int orientationOf(QSize size, bool onItsSide = false)
{
    return isSmall(size) ? 0 : (size.width() > size.height()) != onItsSide ? 1 : -1;
}

} // namespace

QSize sharePreviewSize(QSize picture)
{
    if (isSmall(picture))
        return picture;
    const double width = picture.width();
    const double height = picture.height();
    // The longer side takes its limit and the other follows in proportion, rounded down: 6000 x
    // 4000 becomes 480 x 319. The lower bound of 1 keeps a very thin picture from losing a side
    // altogether.
    if (width > height)
        return {kPreviewLimit.width(), std::max(1, int(height / (width + 0.5) * kPreviewLimit.width()))};
    return {std::max(1, int(width / (height + 0.5) * kPreviewLimit.height())), kPreviewLimit.height()};
}

ShareEntry::ShareEntry(const Ground& ground, Parts parts) : m_ground(ground), m_parts(std::move(parts))
{
    QObject::connect(&m_parts.context.client, &IPE::CIPClient::updateSmallPreview, &m_parts.context.window,
                     [this](int, const QImage& picture) { m_smallPreview = picture; });
}

void ShareEntry::onShare()
{
    m_parts.popups.hideAll();
    const Page page = m_ground.state.page();
    QPoint corner = m_parts.context.window.geometry().topLeft() + QPoint(70, page == Page::HdrMerge ? 160 : 140);
    // Beside the share button, also when the key opened it, and within the window.
    if (const auto* button = m_ground.form.leftBar->findChild<QWidget*>("actShare"); button && button->isVisible()) {
        constexpr int kHubHeight = 336;
        const QRect window = m_parts.context.window.geometry();
        corner = button->mapToGlobal(QPoint(button->width(), 0));
        // bottom() is the last row inside the window, hence the + 1: with the top at 100 and a
        // height of 800, y is at most 900 - 336 = 564. In a window lower than the hub the outer
        // max wins and the hub starts at the window's top.
        corner.setY(std::max(window.top(), std::min(corner.y(), window.bottom() + 1 - kHubHeight)));
    }
    ShareRequest request{.position = {corner.x() > 0 ? corner.x() : 10, corner.y()},
                         .preview = {},
                         .path = platform::settingsDir() + "/Photo.jpg",
                         .page = page};

    if (auto* withView = m_ground.host.currentAs<ViewPage>()) {
        request.preview = withView->picture();
        if (request.preview.isNull())
            return;
        // The early return means that `written` is set only when the file is in place.
        if (!g_saveShareImage(request.path, request.preview))
            return CSingleton::getSingleton()->setInformationDlgShow(Note::SaveFailed);
        request.orientation = orientationOf(request.preview.size());
        request.written = true;
    } else {
        const QSize size = m_parts.context.canvas.imageSize();
        const int rotation = m_parts.context.canvas.rotation();
        // Before the first reduced preview has come there is nothing to scale.
        if (!m_smallPreview.isNull())
            request.preview =
                m_smallPreview.scaled(sharePreviewSize(size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .transformed(QTransform().rotate(-rotation));
        // canvas.imageSize() is the size before turning. A rotation of 90 or 270 swaps the sides,
        // which the second argument accounts for, while 0 and 180 leave them.
        request.orientation = orientationOf(size, rotation % 180 != 0);
    }

    // The extension is asked for its opener once; later calls reuse it.
    if (!m_openHub)
        m_openHub = m_ground.extensions.shareHub(m_parts.context);
    m_openHub(request);
}

} // namespace ui

bool g_saveShareImage(const QString& path, const QImage& picture)
{
    // The order matters: a path that does not name a JPEG is refused before a folder is made, and
    // nothing is written unless the folder exists.
    return imaging::formatForPath(path) == imaging::FileFormat::Jpeg && QDir().mkpath(QFileInfo(path).path()) &&
           imaging::savePicture(imaging::toBgr(picture), path);
}
