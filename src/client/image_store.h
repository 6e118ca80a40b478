#pragma once

#include "client/engine_instance.h"
#include "imaging/hdr/radiance_map.h"

#include <map>

namespace IPE {

/// The entities of the store. The first five hold the photo; all of them but the source have a reduced twin.
enum class Stored {
    Source,   ///< as imported: one picture, or the exposures of a merge
    Working,  ///< 8-bit; what the pages start from
    Merged,   ///< the radiance of a source that is not one 8-bit picture
    Result,   ///< the page's latest rendering, or the collage
    Enhanced, ///< what the quick-edit page starts from
    Compare,  ///< the first tone mapping
    FirstIcon,
    SecondIcon,
    MergeIcon,
    EffectIconSource,
    EffectIcon,
};

/// The main engine instance, whose scene holds the pictures that all workers link to.
class ImageStore
{
public:
    CBase& base() const { return m_engine.base(); }
    CImageEntity& operator[](Stored which) const;
    CImageEntity& twin(Stored which) const;

    /// Stores a picture in each of the entities, and refills their twins.
    void put(const cv::Mat& picture, std::initializer_list<Stored> entities);
    /// The same with a picture still in its file.
    void put(const std::shared_ptr<const imaging::DeferredPicture>& picture, std::initializer_list<Stored> entities);
    /// Stores the picture of `from`, in its file or decoded, in each of the entities.
    void putFrom(Stored from, std::initializer_list<Stored> entities);
    void refillTwin(Stored which);
    /// What the twin of an entity holding `picture`, 8-bit BGR, is refilled with. Any thread may make it.
    static cv::Mat reducedForTwin(const cv::Mat& picture);
    /// The size of what reducedForTwin() makes of a picture of that size.
    static cv::Size twinSizeOf(cv::Size size);
    /// The longer side to which a picture of `size`, whose samples are of `depth` as read (CV_8U, CV_16U or CV_32F), is
    /// reduced as it is read so that it fits, with the copies that the window keeps of it, in `free` bytes; 0 where
    /// it fits whole. The side is the largest that fits, but never below a screen's.
    static int sideThatFits(cv::Size size, int depth, std::int64_t free);
    /// The same in the memory that the program may take (see platform::memoryLimit()) less what it holds now.
    static int sideThatFits(cv::Size size, int depth);
    /// Lets the twin of whichever entity comes to hold `picture` take `reduced`, which reducedForTwin() made of it.
    void offerReduction(const cv::Mat& picture, const cv::Mat& reduced);
    void offerReduction(const std::shared_ptr<const imaging::DeferredPicture>& picture, const cv::Mat& reduced);
    void _updateSmallEntities();

    /// Whether the radiance is still to be merged, which is left until something asks for it: the source is one 16-bit
    /// picture, whose rendering without an operator needs none. A merge of it then makes the radiance of that picture.
    bool isRadianceDeferred() const;
    /// The size of the radiance, whether it is held or deferred; empty when there is none.
    QSize radianceSize() const;
    /// What the twin of the radiance is refilled with when the radiance is `radiance`. Any thread may make it.
    static imaging::hdr::RadianceMap reducedRadiance(const imaging::hdr::RadianceMap& radiance);

    /// Empties the entities that hold the photo, and their twins.
    void clear();

    /// Cuts the effect thumbnails' source from the middle of the working picture as the canvas shows it at
    /// `viewRotation`, with `pixelRatio` pixels for each pixel of a tile.
    void _initEffectIconSource(double pixelRatio = 1, int viewRotation = 0);

private:
    struct Reduction {
        cv::Mat full;
        std::shared_ptr<const imaging::DeferredPicture> undecoded; ///< in place of `full`
        cv::Mat reduced;

        const void* identity() const { return undecoded ? static_cast<const void*>(undecoded.get()) : full.data; }
    };

    EngineInstance m_engine{"main"};
    /// The latest of each entity. Most hold the same picture most of the time, which is then reduced only once.
    std::map<Stored, Reduction> m_reductions;
    Reduction m_offered;
};

} // namespace IPE
