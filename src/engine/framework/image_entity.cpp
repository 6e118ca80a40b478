/*
 * Stores a node's pictures, either as decoded matrices or as one picture still waiting in its
 * file, and lets one entity stand in for another. Access to the store goes through locked(), which
 * follows the m_shared links to the final entity and takes its mutex, so linked entities work on
 * one store. Methods that need pixels call decodeHeld() first, while size, depth and count are
 * answered without decoding. Storing a sole picture updates the size and format properties, and a
 * change to those properties resizes or reloads the pictures.
 */
#include "engine/framework/image_entity.h"

#include "engine/framework/object_manager.h"
#include "imaging/core/area_resize.h"
#include "imaging/core/qimage.h"

#include <opencv2/imgproc.hpp>

namespace IPE {
namespace {

// Bits per sample, not per pixel: CV_8UC3 gives 8. An empty picture gives 0, which matches no
// format.
int depthOf(const cv::Mat& image)
{
    return image.empty() ? 0 : int(image.elemSize1()) * 8;
}

// Rows are rounded up to a multiple of 4 bytes: 5 pixels of 8-bit BGR take 15 bytes and are stored
// in 16.
qsizetype paddedStride(const cv::Mat& image)
{
    return qsizetype(cv::alignSize(image.cols * image.elemSize(), 4));
}

/// `bytes` seen as a picture of the size and type of `like`, with padded rows.
cv::Mat paddedView(const char* bytes, const cv::Mat& like)
{
    // The view owns nothing, so `bytes` must outlive it. The const is cast away because cv::Mat
    // takes a writable pointer; setBuffer() only reads through it.
    return {like.size(), like.type(), const_cast<char*>(bytes), std::size_t(paddedStride(like))};
}

} // namespace

/// The final entity, held under its lock.
struct CImageEntity::Locked {
    CImageEntity& entity;
    std::unique_lock<std::recursive_mutex> guard;

    CImageEntity* operator->() const { return &entity; }
};

NodeClass CImageEntity::describe()
{
    return {.create = makeNode<CImageEntity>,
            .baseName = "ImageEntity",
            .icon = "images/pmpoints.svg",
            .properties = {
                {"width", "Width", "image width", 128},
                {"height", "Height", "image height", 128},
                {"float_format", "F32 Format", "float RGB format", false},
                {"uint16_format", "U16 Format", "RGB 16 format", false},
                {"colorspace", "Color Space", "colorspace value", 0},
                {"intent", "Intent Value", "colorspace intent", 0},
                {"share_image_entity", "Share Entity", "share the same thing with other entity", kNoObject,
                 PropertyRow::Role::OptionalEntity},
            }};
}

// The walk ends because link() refuses a link that would close a loop. The const is cast away so
// that const getters can decode a held picture.
CImageEntity& CImageEntity::finalEntity() const
{
    auto* entity = const_cast<CImageEntity*>(this);
    while (CImageEntity* next = entity->m_shared)
        entity = next;
    return *entity;
}

// The mutex has to be recursive, since methods call each other while holding it, as setImage()
// does with getImage().
CImageEntity::Locked CImageEntity::locked() const
{
    CImageEntity& entity = finalEntity();
    return {entity, std::unique_lock(entity.m_mutex)};
}

std::unique_lock<std::recursive_mutex> CImageEntity::lock() const
{
    return locked().guard;
}

// Call it on the final entity with its lock held. The held picture is taken out before decoding,
// so it is tried once only. A result whose size differs from the announced one is dropped as well.
void CImageEntity::decodeHeld()
{
    if (const std::shared_ptr<const imaging::DeferredPicture> held = std::exchange(m_undecoded, nullptr)) {
        // A file that can no longer be read leaves no picture, as a failed import does.
        if (cv::Mat picture = held->whole(); !picture.empty() && picture.size() == held->size())
            m_images = {std::move(picture)};
    }
}

// A missing index gives an empty picture; a negative one becomes a huge number in the cast and
// fails the same test. The result shares its pixels with the store, as cv::Mat copies do, so
// writing into it changes the stored picture.
cv::Mat CImageEntity::getImage(int index) const
{
    const Locked store = locked();
    store->decodeHeld();
    return std::size_t(index) < store->m_images.size() ? store->m_images[index] : cv::Mat();
}

std::vector<cv::Mat> CImageEntity::getImages() const
{
    const Locked store = locked();
    store->decodeHeld();
    return store->m_images;
}

void CImageEntity::setUndecoded(std::shared_ptr<const imaging::DeferredPicture> picture)
{
    const Locked store = locked();
    // As cloneImage() would replace a sole picture, which keeps the small image.
    store->m_images.clear();
    store->m_planar = false;
    store->m_undecoded = std::move(picture);
    // A null picture leaves the store empty and the size properties as they were.
    if (!store->m_undecoded)
        return;
    // Size and format are published now, so that the properties are right before anything is
    // decoded.
    store->noteSize(store->m_undecoded->size(), store->m_undecoded->type());
}

std::shared_ptr<const imaging::DeferredPicture> CImageEntity::undecoded() const
{
    return locked()->m_undecoded;
}

cv::Size CImageEntity::getImageSize(int index) const
{
    const Locked store = locked();
    // A picture still in its file is the only one, so other indexes have no size.
    if (store->m_undecoded)
        return index == 0 ? store->m_undecoded->size() : cv::Size();
    return std::size_t(index) < store->m_images.size() ? store->m_images[index].size() : cv::Size();
}

int CImageEntity::getImageCount() const
{
    const Locked store = locked();
    return store->m_undecoded ? 1 : int(store->m_images.size());
}

int CImageEntity::getDepth() const
{
    const Locked store = locked();
    if (store->m_undecoded)
        return int(CV_ELEM_SIZE1(store->m_undecoded->type())) * 8;
    // Without a picture this stops the program; it does not answer 0.
    store->requireImage();
    return depthOf(getImage());
}

int CImageEntity::getChannelCount() const
{
    const Locked store = locked();
    if (store->m_undecoded)
        return CV_MAT_CN(store->m_undecoded->type());
    store->requireImage();
    return getImage().channels();
}

void CImageEntity::requireImage() const
{
    // Callers ask for the format of a picture they know is there.
    if (m_images.empty())
        failAssertion(Q_FUNC_INFO, "m_Images.size() > 0");
}

void CImageEntity::requireInterleaved(bool planar)
{
    // Only the merge, the tone mapping and the radiance writer read a planar buffer.
    if (planar)
        failAssertion(Q_FUNC_INFO, "0");
}

// An empty store counts as LDR, while two or more pictures never do, even when each is 8-bit.
bool CImageEntity::isLDR() const
{
    const Locked store = locked();
    if (store->m_undecoded)
        return store->m_undecoded->type() == CV_8UC3;
    const std::vector<cv::Mat>& images = store->m_images;
    return images.empty() || (images.size() == 1 && images.front().type() == CV_8UC3);
}

// Channel counts are not compared: a grey and a colour picture of equal size and depth are
// compatible.
bool CImageEntity::isImageCompatible(const cv::Mat& first, const cv::Mat& second)
{
    return first.size() == second.size() && first.depth() == second.depth();
}

// The first picture sets the size and depth that later ones must match. The pixels are shared with
// the caller's matrix, not copied.
bool CImageEntity::addImage(const cv::Mat& image)
{
    const Locked store = locked();
    store->decodeHeld();
    if (image.empty() || (!store->m_images.empty() && !isImageCompatible(image, store->m_images.front())))
        return false;
    store->m_images.push_back(image);
    store->pictureStored();
    return true;
}

bool CImageEntity::setImage(const cv::Mat& image, int index)
{
    const Locked store = locked();
    // getImage() also decodes a held picture. A non-empty answer proves that `index` is valid for
    // the assignment below.
    const cv::Mat replaced = getImage(index);
    // A sole picture may be replaced by one of another size or type, as there is no other it must
    // match.
    if (image.empty() || replaced.empty() || (store->m_images.size() > 1 && !isImageCompatible(image, replaced)))
        return false;
    store->m_images[index] = image;
    store->pictureStored();
    return true;
}

bool CImageEntity::cloneImage(const cv::Mat& image, int index)
{
    const Locked store = locked();
    // A picture that replaces the one in its file needs nothing of it.
    if (store->m_undecoded && index == 0 && !image.empty())
        store->m_undecoded = nullptr;
    // In an empty store the index is ignored: a picture meant for index 3 becomes number 0. While
    // a picture is undecoded m_images is empty too, so index 1 reaches addImage(), which decodes
    // first and then appends.
    return store->m_images.empty() ? addImage(image) : setImage(image, index);
}

bool CImageEntity::createImage(int width, int height, int depth, int channels, int index)
{
    if (width < 1 || height < 1)
        return false;
    // A depth other than 32 or 16 means 8-bit samples: depth 16 with 3 channels gives CV_16UC3.
    const int sampleType = depth == 32 ? CV_32F : depth == 16 ? CV_16U : CV_8U;
    return cloneImage(cv::Mat::zeros(height, width, CV_MAKETYPE(sampleType, channels)), index);
}

bool CImageEntity::removeImage(int index)
{
    const Locked store = locked();
    // This call decodes a held picture too, so the erase below has an element to remove.
    if (getImage(index).empty())
        return false;
    store->m_images.erase(store->m_images.begin() + index);
    store->m_planar = false;
    return true;
}

void CImageEntity::clearImages()
{
    const Locked store = locked();
    store->m_undecoded = nullptr;
    store->m_images.clear();
    store->m_planar = false;
    // Here the small image goes as well, unlike in setUndecoded(). The size properties keep their
    // last values.
    store->m_smallImage = cv::Mat();
}

// A newly stored picture is taken as interleaved; setRadiance() raises the flag again afterwards.
// With several pictures the properties stay as the first one set them.
void CImageEntity::pictureStored()
{
    m_planar = false;
    if (m_images.size() != 1)
        return;
    noteSize(m_images.front().size(), m_images.front().type());
}

// Both format flags are written each time, so an 8-bit picture clears both. A 640 by 480 CV_16UC3
// picture gives width 640, height 480, float_format false and uint16_format true.
void CImageEntity::noteSize(cv::Size size, int type)
{
    property<int>("width").initAndSignal(size.width);
    property<int>("height").initAndSignal(size.height);
    property<bool>("float_format").initAndSignal(CV_MAT_DEPTH(type) == CV_32F);
    property<bool>("uint16_format").initAndSignal(CV_MAT_DEPTH(type) == CV_16U);
}

// Leaves the store unchanged. A missing picture or a size below 1 gives an empty result.
cv::Mat CImageEntity::resizeImage(int width, int height, int index) const
{
    const cv::Mat image = getImage(index);
    cv::Mat resized;
    if (image.empty())
        return resized;
    requireInterleaved(isPlanar());
    if (width > 0 && height > 0)
        imaging::resizeByArea(image, resized, {width, height});
    return resized;
}

void CImageEntity::fixImageSize()
{
    const Locked store = locked();
    const cv::Size size(getWidth(), getHeight());
    // A held picture can stay undecoded when no resize is due.
    if (store->m_undecoded && (size.empty() || size == store->m_undecoded->size()))
        return;
    store->decodeHeld();
    for (cv::Mat& image : store->m_images) {
        requireInterleaved(store->m_planar);
        if (image.size() != size && !size.empty()) {
            cv::Mat resized;
            // Resizing into a separate matrix leaves the old pixels intact for callers that still
            // hold them from getImage().
            cv::resize(image, resized, size, 0, 0, cv::INTER_LINEAR);
            image = resized;
        }
    }
}

cv::Mat CImageEntity::getSmallImage() const
{
    return locked()->m_smallImage;
}

void CImageEntity::setSmallImage(const cv::Mat& image)
{
    const Locked store = locked();
    store->m_smallImage = image;
}

void CImageEntity::setRadiance(const cv::Mat& planes, const tomParam& param)
{
    const Locked store = locked();
    // Emptying the store first lets addImage() accept planes of whatever size and depth.
    clearImages();
    // The flag is set after the call because addImage() clears it through pictureStored(). It
    // stays false when the planes are refused.
    store->m_planar = addImage(planes);
    store->m_tomParam = param;
}

bool CImageEntity::isPlanar() const
{
    return locked()->m_planar;
}

tomParam CImageEntity::getTomParam() const
{
    return locked()->m_tomParam;
}

void CImageEntity::setTomParam(const tomParam& param)
{
    const Locked store = locked();
    store->m_tomParam = param;
}

// A missing picture is refused silently; only one of an unsuitable type is logged.
bool CImageEntity::isConvertible(const cv::Mat& image, bool acceptable) const
{
    if (!image.empty() && !acceptable)
        log().logMessage("Image cannot be converted.", ELogMessageLevel::Error);
    return !image.empty() && acceptable;
}

QImage CImageEntity::getQImage(int index) const
{
    const cv::Mat image = getImage(index);
    if (!image.empty())
        requireInterleaved(isPlanar());
    return isConvertible(image, image.type() == CV_8UC3) ? imaging::toQImage(image) : QImage();
}

void CImageEntity::setQImage(const QImage& image, int index)
{
    cloneImage(imaging::toBgr(image), index);
}

QByteArray CImageEntity::getBuffer(int index) const
{
    const cv::Mat image = getImage(index);
    if (!isConvertible(image, image.channels() == 3))
        return {};
    // The zero fill supplies the padding bytes. A 5 by 2 picture of 8-bit BGR gives 16 * 2 = 32
    // bytes.
    QByteArray bytes(paddedStride(image) * image.rows, '\0');
    // The view already has the picture's size and type, so copyTo() writes into `bytes` and does
    // not allocate a new matrix.
    image.copyTo(paddedView(bytes.data(), image));
    return bytes;
}

// The bytes carry no format of their own: size and type come from the picture being replaced, and
// bytes beyond its padded size are ignored.
bool CImageEntity::setBuffer(QByteArrayView bytes, int index)
{
    const Locked store = locked();
    const cv::Mat image = getImage(index);
    if (image.empty() || bytes.size() < paddedStride(image) * image.rows)
        return false;
    // The clone is needed because the view points into the caller's bytes. Size and type stay the
    // same, so the properties need no update.
    store->m_images[index] = paddedView(bytes.data(), image).clone();
    return true;
}

QByteArray CImageEntity::getByteArray(int index) const
{
    const cv::Mat image = getImage(index);
    return isConvertible(image, image.type() == CV_8UC3) ? getBuffer(index) : QByteArray();
}

bool CImageEntity::setByteArray(const QByteArray& bytes, int index)
{
    const cv::Mat image = getImage(index);
    if (image.empty())
        return false;
    // A stored picture of another depth stops the program, whatever the bytes hold.
    if (depthOf(image) != 8)
        failAssertion(Q_FUNC_INFO, "m_Images[i]->depth == 8");
    return setBuffer(bytes, index);
}

int CImageEntity::sharedValue(const char* name) const
{
    return locked()->value<int>(name);
}

void CImageEntity::setSharedValue(const char* name, int value)
{
    // The temporary lock lasts to the end of the statement, so the property is set while it is
    // held.
    locked()->property<int>(name).set(value);
}

std::shared_ptr<const _ExifInfo> CImageEntity::getExifInfo() const
{
    return locked()->m_exifInfo;
}

void CImageEntity::setExifInfo(std::shared_ptr<const _ExifInfo> info)
{
    const Locked store = locked();
    store->m_exifInfo = std::move(info);
}

void CImageEntity::setShareImageEntity(CImageEntity* entity)
{
    // The name is set first because its change relinks through propertyChanged(); after link() it
    // could replace the link made here.
    setShareImageEntity(QString());
    link(entity);
}

void CImageEntity::setShareImageEntity(const QString& name)
{
    property<QString>("share_image_entity").set(name);
}

void CImageEntity::link(CImageEntity* entity)
{
    // Unlinked first, this entity is the end of any chain that would close on it.
    m_shared = nullptr;
    // With A linked to B, linking B to A finds B at the end of A's chain and leaves B unlinked.
    // Linking an entity to itself is refused in the same way.
    if (entity && &entity->finalEntity() != this)
        m_shared = entity;
}

bool CImageEntity::unload()
{
    // A linked entity holds no pictures of its own; those it shows belong to another scene, which may still use them.
    if (isLoaded() && !m_shared)
        clearImages();
    return CNode::unload();
}

void CImageEntity::propertyChanged(const QString& name)
{
    if (name == "share_image_entity") {
        link(entityNamedBy(name));
        // Relinking ends here, without the work() that follows other property changes.
        return;
    }
    if (name == "width" || name == "height")
        fixImageSize();
    else if (name == "uint16_format")
        switchFormat(name, 16, "float_format");
    else if (name == "float_format")
        switchFormat(name, 32, "uint16_format");
    work(true);
}

void CImageEntity::switchFormat(const QString& flag, int depth, const QString& otherFlag)
{
    // Switching a flag off converts nothing; only switching one on does.
    if (!value<bool>(flag))
        return;
    const std::lock_guard guard(m_mutex);
    // A held picture of the right depth can stay in its file. One of another depth is decoded, so
    // that the test below sees it.
    if (m_undecoded && int(CV_ELEM_SIZE1(m_undecoded->type())) * 8 != depth)
        decodeHeld();
    // With an 8-bit picture and uint16_format switched on, 8 differs from 16, so the entity is
    // unloaded and loaded again with the flag already set.
    if (!m_images.empty() && depthOf(m_images.front()) != depth) {
        unload();
        load(true);
    }
    // At most one format flag may stay on. The test comes after the reload because noteSize() may
    // have cleared the other flag by then.
    if (value<bool>(otherFlag))
        property<bool>(otherFlag).initAndSignal(false);
}

} // namespace IPE
