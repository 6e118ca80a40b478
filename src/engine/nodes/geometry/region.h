#pragma once

#include "engine/nodes/picture_node.h"
#include "imaging/core/crop_record.h"

namespace IPE {

/// What the two nodes that cut out part of a picture share. They give the target pictures of its own, unless it is
/// linked to the source, in which case they do nothing.
class CRegionNode : public CPictureNode
{
public:
    explicit CRegionNode(CNodeFactory& factory);

protected:
    /// The target has been unlinked by now.
    virtual bool cut(const Job& job) = 0;
    /// Whether cut() would store the source's picture as it is.
    virtual bool passesWhole() const = 0;

private:
    bool isBypassed(const CImageEntity& source, const CImageEntity& target) const final;
    bool process(const Job& job) final;
    std::optional<bool> processUndecoded(CImageEntity& source, CImageEntity& target,
                                         const std::shared_ptr<const imaging::DeferredPicture>& picture) final;
};

/// Fills the target, at the size it is set to, with the region "roi" (x, y, width, height) of the source.
class CROIMaker : public CRegionNode
{
public:
    using CRegionNode::CRegionNode;
    static NodeClass describe();

    bool m_bUseROI = true; ///< false passes the whole source on at its own size

private:
    bool cut(const Job& job) override;
    bool passesWhole() const override { return !m_bUseROI; }
};

/// Turns and crops the source by a list of crop records.
class CImageCut : public CRegionNode
{
public:
    using CRegionNode::CRegionNode;
    static NodeClass describe();

    void setCutList(const imaging::CutList& list) { m_cutList = list; }
    imaging::CutList getCutList() const { return m_cutList; }

    /// What the records of a reference length are scaled by for a source of another length.
    static double recordScale(int sourceLength, int referenceLength);

    bool m_bCut = false;              ///< false passes the source on
    bool m_bCutInSourceUnits = false; ///< false scales the records from the reference size to the source's
    int m_nRefWidth = 0;
    int m_nRefHeight = 0;

private:
    bool cut(const Job& job) override;
    bool passesWhole() const override { return !m_bCut || m_cutList.isEmpty(); }

    imaging::CutList m_cutList;
};

} // namespace IPE
