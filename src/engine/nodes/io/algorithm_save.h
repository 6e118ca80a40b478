#pragma once

#include "engine/framework/node.h"
#include "imaging/core/banded_picture.h"

namespace IPE {

/// Writes the source entity as JPEG, PNG, TIFF or BMP in that entity's colour space, or the merge entity as Radiance,
/// by the ending of "save_path". A failure leaves the file untouched and gives a negative code.
class CAlgorithmSave : public CStepNode
{
public:
    using CStepNode::CStepNode;
    static NodeClass describe();

    void work(bool flag) override;

    /// It is stored relative to the working folder.
    void setSaveImagePath(const QString& path) { property<QString>("save_path").set(path); }

    bool m_bSave16Bit = false;   ///< for TIFF and PNG
    QString m_sSourceFilePaths;  ///< where the picture came from, joined by ";"
    bool m_bCopyMetadata = true; ///< from the first of those files
    /// When not empty, the picture to write, made as it is written; the source entity then gives only its colour space.
    imaging::BandedPicture m_bands;

protected:
    bool step() override;
    void propertyChanged(const QString& name) override;

private:
    bool writePicture(const CImageEntity& entity, const QString& path, QString& error) const;
};

} // namespace IPE
