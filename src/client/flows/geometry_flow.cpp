/*
 * Crops and resizes the picture in two ways. Pages outside the HDR family have the working picture
 * replaced by the cut one, while HDR pages only record the crop and send the whole list to the
 * worker. The pictures from before the first crop and the first resize are kept, so that a reset
 * can put them back in the store. Once a result is applied, the output flow has them forgotten.
 */
#include "client/flows/geometry_flow.h"

#include "client/client_state.h"
#include "imaging/core/qimage.h"

#include <opencv2/imgproc.hpp>

namespace IPE {
namespace {

/// Places in a crop description.
enum Description { ViewValues = 6, CropX = 6, CropY, CropWidth, CropHeight, Angle, Width, Height, ViewRotation, Count };

// Each side is at least 1, since scaled sizes are cut down to whole numbers and a very narrow
// picture could reach 0.
cv::Mat resized(const cv::Mat& picture, int width, int height)
{
    cv::Mat result;
    cv::resize(picture, result, {std::max(width, 1), std::max(height, 1)}, 0, 0, cv::INTER_LINEAR);
    return result;
}

} // namespace

void GeometryFlow::applyCutImage(const QImage& cutPicture, const QVector<double>& description, E_TOOL_PAGE page,
                                 int commandId)
{
    // The places below are read without further checks, so a description needs at least 14 values.
    if (description.size() < Count || !m_state.hasPhoto())
        return;
    m_state.client.m_dCutRotation += description[ViewRotation];
    if (familyOf(page) == PageFamily::Hdr)
        recordCut(description, page, commandId);
    else if (familyOf(page))
        replaceByCut(cutPicture, description, page, commandId);
}

void GeometryFlow::replaceByCut(const QImage& cutPicture, const QVector<double>& description, E_TOOL_PAGE page,
                                int commandId)
{
    if (cutPicture.isNull())
        return;
    const bool isQuickEdit = page == E_TOOL_PAGE::QuickEdit;
    // Only the first crop keeps a picture, so a reset undoes all crops together. If quick edit had
    // resized before that, the picture from before the resize is kept, and the reset goes back
    // past both.
    if (m_pPreCutImage.empty()) {
        const bool wasResized = isQuickEdit && !m_pPreResizeCacheImage.empty();
        m_pPreCutImage = wasResized ? m_pPreResizeCacheImage : m_state.store[Stored::Working].getImage();
    }
    // The order matters: the old workers go before their picture is replaced, and the new ones are
    // created once the store holds the cut picture.
    m_state.pages.destroy(*familyOf(page));
    m_state.store.put(imaging::toBgr(cutPicture), {Stored::Working});
    m_state.createWorkers(*familyOf(page));

    // Browsing and fine edit change nothing of their own in a crop: the cut picture is already what they show.
    if (page == E_TOOL_PAGE::Browse || page == E_TOOL_PAGE::FineEdit) {
        CIPClient& client = m_state.client;
        const auto answer = [&client, page, commandId, cutPicture] {
            emit client.updatePreview(page, commandId, cutPicture);
        };
        // Queued, so the answer arrives after this call has returned, as a worker's would.
        QMetaObject::invokeMethod(&client, answer, Qt::QueuedConnection);
        return;
    }
    const Algorithm crop = isQuickEdit                    ? Algorithm(E_FAST_ALGORIGHTM_TYPE::Crop)
                           : page == E_TOOL_PAGE::Effects ? Algorithm(E_EFFECT_ALGORIGHTM_TYPE::Crop)
                                                          : Algorithm(E_APERTURE_ALGORIGHTM_TYPE::Crop);
    m_state.pages.push(page, crop, {.vecDouble = description}, commandId, false);
}

void GeometryFlow::recordCut(const QVector<double>& description, E_TOOL_PAGE page, int commandId)
{
    const double rotation = description[ViewRotation];
    const QSize working = pictureSize(m_state.store[Stored::Working]);
    if (m_cuts.list.isEmpty()) {
        m_cuts.reference = {int(description[Width]), int(description[Height])};
        // The description gives the size as viewed. A 600 by 400 view turned by 90 degrees is a
        // picture of 400 by 600.
        if (rotation == 90 || rotation == 270)
            m_cuts.reference.transpose();
        m_cuts.base = working;
    }

    // Tone mapping has changed the working picture's size since the first crop.
    const bool isResized = working.width() != m_cuts.base.width() && working.height() != m_cuts.base.height();
    // Done once for the list, and only when both sides differ from those at the first crop. With a
    // reference 1000 wide and a working picture 4000 wide, the horizontal factor is 4000.5 / 1000
    // = 4.0005. An empty reference would mean dividing by zero.
    if (isResized && !m_cuts.isRescaled && !m_cuts.reference.isEmpty()) {
        const double scaleX = double(float(working.width()) + 0.5f) / m_cuts.reference.width();
        const double scaleY = double(float(working.height()) + 0.5f) / m_cuts.reference.height();
        for (QVector<double>& values : m_cuts.list)
            values = imaging::CropRecord::fromValues(values).scaled(scaleX, scaleY).toValues();
        m_cuts.isRescaled = true;
    }
    // Added after the rescaling, so the new crop is not scaled with the older ones. An entry has
    // six values: the four of the crop rectangle, the angle and the view rotation.
    m_cuts.list << description.mid(CropX, Width - CropX) + QVector<double>{rotation};

    // The command carries eight view values, the first six and the size, together with every crop
    // so far.
    const SOperateParam param{.vecDouble = description.first(ViewValues) + description.mid(Width, 2),
                              .listVecDouble = m_cuts.list};
    m_state.pages.push(page, E_HDR_ALGORIGHTM_TYPE::CutList, param, commandId, false);
}

void GeometryFlow::doResizeImage(bool fromCrop, QSize size, const QVector<double>& view, int commandId)
{
    ImageStore& store = m_state.store;
    if (!m_state.hasPhoto() || size.isEmpty())
        return;
    // Kept at the first resize only. Later ones start from this picture again, so going small and
    // then large does not lose detail.
    if (m_pPreResizeCacheImage.empty())
        m_pPreResizeCacheImage = store[Stored::Working].getImage();
    const cv::Mat source = fromCrop ? m_pQuickCutResultImage : m_pPreResizeCacheImage;
    if (source.empty())
        return;

    if (fromCrop) {
        const QSize box = pictureSize(store.twin(Stored::Enhanced));
        // The smaller factor keeps the proportions within the box: 2000 by 1000 in a box of 500 by
        // 300 gives 0.25, and so 500 by 250.
        const double factor = std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
        const cv::Mat reduced = resized(source, int(size.width() * factor), int(size.height() * factor));
        store.twin(Stored::Working).cloneImage(reduced);
        store.twin(Stored::Enhanced).cloneImage(reduced);
    }
    // A worker in mid-render keeps the picture it has; the next command brings it the new one.
    const cv::Mat picture = resized(source, size.width(), size.height());
    // cloneImage fills just these entities, whereas the store's put would refill their twins as
    // well.
    store[Stored::Working].cloneImage(picture);
    store[Stored::Enhanced].cloneImage(picture);
    m_state.pages.push(E_TOOL_PAGE::QuickEdit, E_FAST_ALGORIGHTM_TYPE::Resize, {.vecDouble = view}, commandId, false);
}

void GeometryFlow::restore(const cv::Mat& picture)
{
    // An enhancement still under way was made from the picture being replaced, and its report
    // would overwrite Enhanced.
    m_state.enhancing.discard();
    m_state.store.put(picture, {Stored::Working, Stored::Enhanced});
    forgetResize();
    m_pQuickCutResultImage = cv::Mat();
}

// The exchange empties the member, so a second reset does nothing and the next crop keeps a
// picture again.
void GeometryFlow::resetCutImage()
{
    // This picture is older than any kept before a resize, which therefore must not come back after it.
    if (!m_pPreCutImage.empty())
        restore(std::exchange(m_pPreCutImage, cv::Mat()));
}

void GeometryFlow::resetResizeImage()
{
    // The temporary header shares the pixels and holds on to them while restore clears the member.
    if (!m_pPreResizeCacheImage.empty())
        restore(cv::Mat(m_pPreResizeCacheImage));
}

void GeometryFlow::forgetResize()
{
    m_pPreResizeCacheImage = cv::Mat();
}

void GeometryFlow::forgetKeptPictures()
{
    forgetResize();
    m_pPreCutImage = m_pQuickCutResultImage = cv::Mat();
}

QImage GeometryFlow::getOriginalImage(E_TOOL_PAGE page) const
{
    const CImageEntity& working = m_state.store[Stored::Working];
    if (familyOf(page) != PageFamily::Hdr || !m_state.hasPhoto())
        return working.getQImage();
    // The first picture is brought to the working picture's scale before the recorded crops are
    // replayed on it.
    const QImage first = m_state.store[Stored::Compare].getQImage().scaled(pictureSize(working), Qt::KeepAspectRatio,
                                                                           Qt::SmoothTransformation);
    return imaging::applyCutList(first, m_cuts.list).convertToFormat(QImage::Format_RGB888);
}

} // namespace IPE
