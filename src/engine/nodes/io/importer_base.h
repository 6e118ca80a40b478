#pragma once

#include "engine/framework/console.h"
#include "engine/framework/node.h"

#include <opencv2/core.hpp>

namespace IPE {

/// What the two importers share: emptying the target entity and reading the files of "source_path" into it in turn.
/// The first file that cannot be read ends the import with code -1 and a 1 x 1 placeholder; the chain still goes on.
class CImporterBase : public CStepNode, public ICmdTarget
{
public:
    using CStepNode::CStepNode;

    /// One path, or several joined by ";". They are stored relative to the working folder.
    void setSourceImagePath(const QString& paths) { property<QString>("source_path").set(paths); }

    /// Reads one file into the entity; false when it cannot be read.
    virtual bool LoadMultiImage(CImageEntity& target, const QString& path) = 0;

    QVariant onCommand(const QString&, std::span<const SCommandParam>, bool&, const QVariant&) override { return {}; }

protected:
    /// The description of an importer, with `ownRows` between the properties that both have.
    static NodeClass describeImporter(decltype(NodeClass::create) create, const char* baseName,
                                      const std::vector<PropertyRow>& ownRows);

    bool step() override;
    void propertyChanged(const QString& name) override;

    void setSourceSize(cv::Size size);

    /// Makes `picture` the entity's picture 0, at the size of the one there or, without one, at `emptySize`.
    void resampleInto(CImageEntity& target, const cv::Mat& picture, cv::Size emptySize, int interpolation) const;

    /// Reports progress on the import channel; -1 says only that reading has begun.
    void report(int percent) const { reportProgress(channel::kImport, QString::number(percent)); }

    /// Reports the progress of the whole list, given that of the current file. Only a file that reports its end moves
    /// the list's progress on, by its share.
    void reportFile(int percent) const;
    int fileCount() const { return m_fileCount; }

private:
    int m_fileCount = 1;
    mutable int m_percentDone = 0; ///< of the whole list, by the files that reported their end
};

} // namespace IPE
