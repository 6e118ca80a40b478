#pragma once

#include "engine/framework/image_entity.h"

#include <optional>

namespace IPE {

/// Describes a node that has "target_name" and "source_name", followed by its own properties.
template <typename Node>
NodeClass describeNode(const char* baseName, std::vector<PropertyRow> own = {},
                       const char* icon = "images/scenelogic.svg")
{
    own.insert(own.begin(), {kTargetNameRow, kSourceNameRow});
    return {.create = makeNode<Node>, .baseName = baseName, .icon = icon, .properties = std::move(own)};
}

/// Describes an adjustment or geometry node: "source_name" and "target_name", followed by its own properties, whose
/// setters announce the stored value once more unless `announcesValues` is false.
template <typename Node>
NodeClass describeAdjustment(const char* baseName, std::vector<PropertyRow> own = {},
                             const char* icon = "images/scenelogic.svg", bool announcesValues = true)
{
    own.insert(own.begin(), {kSourceNameRow, kTargetNameRow});
    return {.create = makeNode<Node>,
            .baseName = baseName,
            .icon = icon,
            .properties = std::move(own),
            .announcesValues = announcesValues};
}

inline constexpr char kNoSourcePicture[] = "Can not execute algorithm with none image source:%1";

/// A node that makes its target's picture from its source's. Without either entity it just carries the chain on; with
/// an empty source it fails.
class CPictureNode : public CStepNode
{
public:
    /// In `noPictureText`, %1 stands for the source's name.
    explicit CPictureNode(CNodeFactory& factory, const char* noPictureText = kNoSourcePicture);

protected:
    struct Job {
        CImageEntity& source;
        CImageEntity& target;
        cv::Mat picture; ///< the source's first; it may be stored as it is, but never written to
    };

    /// Answers whether the chain goes on.
    virtual bool process(const Job& job) = 0;
    /// Does the step with a source picture that is still in its file, where that needs none of its pixels, and answers
    /// whether the chain goes on; none has the picture decoded for process().
    virtual std::optional<bool> processUndecoded(CImageEntity& /*source*/, CImageEntity& /*target*/,
                                                 const std::shared_ptr<const imaging::DeferredPicture>& /*picture*/)
    {
        return std::nullopt;
    }
    /// True leaves the step out.
    virtual bool isBypassed(const CImageEntity& /*source*/, const CImageEntity& /*target*/) const { return false; }

    /// Makes `result` the target's first picture, or fails.
    bool store(const Job& job, const cv::Mat& result);

    /// Fails with a text in which %1 stands for the source's name.
    bool failForSource(const char* text);
    bool failForFormat() { return failForSource("Can not execute algorithm on the format of image source:%1"); }

    /// Logs a text of the translation context "Algorithm".
    void warn(const char* text) const;
    /// Warns when the target holds a picture of another size than the source's.
    void warnIfResized(const Job& job, const char* text) const;

private:
    bool step() final;

    const char* m_noPictureText;
};

} // namespace IPE
