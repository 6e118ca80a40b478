#pragma once

#include "engine/nodes/io/importer_base.h"

namespace IPE {

/// Reads each file into picture 0 of an entity with 8-bit samples, as stored: no colour conversion, EXIF or fitting.
class CPreviewImporter : public CImporterBase
{
public:
    using CImporterBase::CImporterBase;
    static NodeClass describe();

    bool LoadMultiImage(CImageEntity& target, const QString& path) override;
};

} // namespace IPE
