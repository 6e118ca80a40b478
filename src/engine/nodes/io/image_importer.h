#pragma once

#include <functional>

#include "engine/nodes/io/importer_base.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/raw_image_source.h"

#include <atomic>
#include <optional>

namespace IPE {

/// Opens photos, brackets, RAW and floating-point files, or thumbnails of them, into an image entity as sRGB.
class CImageImporter : public CImporterBase
{
public:
    using CImporterBase::CImporterBase;
    static NodeClass describe();

    bool LoadMultiImage(CImageEntity& target, const QString& path) override;

    /// Makes the RAW development in progress fail; between developments, and for other formats, it does nothing.
    /// May be called from any thread.
    void cancelImporter()
    {
        if (m_developing)
            m_cancelled = true;
    }

    bool m_bKeepFullSize = false; ///< do not fit the picture to the screen
    bool m_bUseRawPreview = true; ///< take a RAW file's embedded preview, when it is as large as the picture kept
    /// When set, a photo kept at its full size that its file gives again a band at a time is left in the file, and
    /// reduced on the way to the size this gives for its own, into `m_reduced`.
    std::function<cv::Size(cv::Size)> m_leaveInFile;
    cv::Mat m_reduced;
    /// When set, the longer side to which a picture of that size, whose deepest samples are of that depth, is reduced
    /// as it is read so that what the window keeps of it fits in the memory left; 0 where it fits whole.
    std::function<int(cv::Size size, int depth)> m_fitToMemory;
    /// The size in its file of the last picture that was read smaller to fit in memory; empty when none was.
    cv::Size m_reducedFrom;

protected:
    bool step() override;

private:
    /// Leaves the picture in its file where `m_leaveInFile` asks for that and the file allows it.
    bool leaveInFile(CImageEntity& target, const std::shared_ptr<const imaging::PictureFile>& file);
    /// The longer side to which a full read is fitted; 0 for none.
    int sizeLimit() const;
    /// The longer side to which the full read of `file` is fitted: sizeLimit(), or less where the memory left asks
    /// for less, which m_reducedFrom then tells; 0 for none.
    int readingSide(const imaging::PictureFile& file);
    /// The quick preview, or the developed picture of a RAW file whose embedded preview is smaller than the box wants.
    imaging::LoadedPicture readThumbnail(const imaging::PictureFile& file, const QString& path) const;
    imaging::LoadedPicture readInFull(const imaging::PictureFile& file, const QString& path);
    imaging::LoadedPicture developSrf(const imaging::PictureFile& file) const;
    /// Develops a RAW file at the size of `screen`; nothing when it cannot be, which is logged with its path. For a
    /// thumbnail it reports no progress and logs nothing.
    imaging::LoadedPicture develop(const imaging::PictureFile& file, const QString& path, cv::Size screen,
                                   bool forThumbnail = false) const;
    void createExifInfo(const imaging::PictureFile& file)
    {
        file.readExifSummary(m_exifInfo);
        file.keepMetadata();
    }
    bool LoadRaw(imaging::RawImageSource& source, const imaging::PictureFile& file, cv::Size& size,
                 const std::function<void(int)>& reportFile) const;
    cv::Mat ReadData(imaging::RawImageSource& source, const imaging::PreviewProps& region) const;

    /// Stores `picture` as if it were of `size`, which is what the box is fitted to.
    void store(CImageEntity& target, const cv::Mat& picture, cv::Size size, const QString& path) const;

    /// The box that pictures are fitted into, if there is one.
    std::optional<cv::Size> targetBox() const;
    imaging::Intent intent() const { return imaging::Intent(value<int>("intent")); }

    _ExifInfo m_exifInfo;  ///< gathered over the files of one import
    int m_readingSide = 0; ///< what readingSide() gave for the file being read
    mutable std::atomic<bool> m_cancelled = false;
    mutable std::atomic<bool> m_developing = false; ///< while a RAW decoder works on a file
};

} // namespace IPE
