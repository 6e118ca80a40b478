#pragma once

#include "engine/framework/node.h"
#include "imaging/core/banded_picture.h"
#include "imaging/core/exif_info.h"
#include "imaging/core/radiance.h"

#include <QImage>

#include <atomic>
#include <mutex>

namespace IPE {

/// A named store of pictures of one size and depth: BGR, 8 or 16 bits sRGB-encoded, or 32-bit linear floats.
///
/// An entity may link to one of another engine instance; every picture operation then acts on that one, under its lock,
/// so all of them are safe on any thread. Pictures are shared, never copied: a reader keeps what it got however the
/// entity changes, and in turn nobody writes into a picture once it is stored.
class CImageEntity : public CNode, public ICmdTarget
{
public:
    using CNode::CNode;
    static NodeClass describe();

    /// Holds off other threads across several operations.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const;

    // Pictures. Depths are 8, 16 or 32; an empty entity has depth 0 and no channels.
    /// Empty for an invalid index. A picture still in its file is decoded first, and then held.
    cv::Mat getImage(int index = 0) const;
    std::vector<cv::Mat> getImages() const;
    int getImageCount() const;
    int getDepth() const;
    int getChannelCount() const;
    /// Empty, or one 8-bit picture of three channels.
    bool isLDR() const;
    static bool isImageCompatible(const cv::Mat& first, const cv::Mat& second);

    /// Makes a picture still in its file the sole picture. Until something asks for its pixels, it is held undecoded:
    /// it counts as the one picture, with its size and format, and a node that only passes it on passes it on so.
    void setUndecoded(std::shared_ptr<const imaging::DeferredPicture> picture);
    /// The sole picture while it is still in its file; null otherwise.
    std::shared_ptr<const imaging::DeferredPicture> undecoded() const;
    /// The size of a picture, which is not decoded for it; empty for an invalid index.
    cv::Size getImageSize(int index = 0) const;

    /// Refuses a picture of another size or depth than those held.
    bool addImage(const cv::Mat& image);
    /// Replaces a picture. Only a sole picture may change its size or depth.
    bool setImage(const cv::Mat& image, int index = 0);
    /// Adds to an empty entity, otherwise replaces. This is how a node stores its result.
    bool cloneImage(const cv::Mat& image, int index = 0);
    /// Stores a black picture as cloneImage does.
    bool createImage(int width, int height, int depth, int channels, int index = 0);
    bool removeImage(int index);
    /// Drops the pictures and the small image; size properties, EXIF and tone-mapping record stay.
    void clearImages();

    /// An area-averaged copy of the given size.
    cv::Mat resizeImage(int width, int height, int index = 0) const;
    /// Resamples every picture to "width" x "height".
    void fixImageSize();

    /// The reduced copy of picture 0 on which effects measure their levels.
    cv::Mat getSmallImage() const;
    void setSmallImage(const cv::Mat& image);

    // Merged radiance: one planar picture (see imaging::planeOf) with its record.
    /// Makes `planes` the only picture and marks it planar, until the next picture is stored.
    void setRadiance(const cv::Mat& planes, const tomParam& param);
    bool isPlanar() const;
    tomParam getTomParam() const;
    void setTomParam(const tomParam& param);

    // Conversions. Byte forms pad each row to a multiple of four bytes.
    /// Format_RGB888; null unless the picture has three 8-bit channels.
    QImage getQImage(int index = 0) const;
    void setQImage(const QImage& image, int index = 0);
    /// The bytes of a three-channel picture of any depth.
    QByteArray getBuffer(int index = 0) const;
    /// Replaces a picture by one of the same format with these bytes; refuses too few.
    bool setBuffer(QByteArrayView bytes, int index = 0);
    /// As getBuffer and setBuffer, for 8-bit pictures only.
    QByteArray getByteArray(int index = 0) const;
    bool setByteArray(const QByteArray& bytes, int index = 0);

    // Properties. A new size resamples the pictures; every change runs the entity.
    int getWidth() const { return sharedValue("width"); }
    int getHeight() const { return sharedValue("height"); }
    int getColorSpace() const { return sharedValue("colorspace"); }
    int getIntent() const { return sharedValue("intent"); }
    void setWidth(int width) { setSharedValue("width", width); }
    void setHeight(int height) { setSharedValue("height", height); }
    void setColorSpace(int colorSpace) { setSharedValue("colorspace", colorSpace); }
    void setIntent(int intent) { setSharedValue("intent", intent); }

    std::shared_ptr<const _ExifInfo> getExifInfo() const;
    void setExifInfo(std::shared_ptr<const _ExifInfo> info);

    /// Links to `entity`; null unlinks. Unlink before the scene goes: unloading empties the linked entity.
    void setShareImageEntity(CImageEntity* entity);
    void setShareImageEntity(const QString& name);
    QString getShareImageEntity() const { return value<QString>("share_image_entity"); }
    bool isLinkedTo(const CImageEntity& entity) const { return m_shared == &entity; }
    /// The entity at the end of the links, which is this one when there are none.
    CImageEntity& finalEntity() const;

    bool unload() override;
    QVariant onCommand(const QString&, std::span<const SCommandParam>, bool&, const QVariant&) override { return {}; }

protected:
    void propertyChanged(const QString& name) override;

private:
    struct Locked;
    Locked locked() const;

    int sharedValue(const char* name) const;
    void setSharedValue(const char* name, int value);
    void link(CImageEntity* entity);
    void pictureStored();
    void noteSize(cv::Size size, int type);
    /// Decodes a picture held in its file, under the lock.
    void decodeHeld();
    void switchFormat(const QString& flag, int depth, const QString& otherFlag);
    bool isConvertible(const cv::Mat& image, bool acceptable) const;
    /// Stop the engine when there is no picture, or when a picture is planar.
    void requireImage() const;
    static void requireInterleaved(bool planar);

    std::atomic<CImageEntity*> m_shared = nullptr;
    std::recursive_mutex m_mutex;
    std::vector<cv::Mat> m_images;
    std::shared_ptr<const imaging::DeferredPicture> m_undecoded; ///< in place of the pictures, which are then none
    bool m_planar = false;
    cv::Mat m_smallImage;
    tomParam m_tomParam;
    std::shared_ptr<const _ExifInfo> m_exifInfo;
};

} // namespace IPE
