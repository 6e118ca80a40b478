/*
 * Writes a picture or merged radiance to a file, choosing between them by the save path. Radiance
 * comes from the merge entity; a picture comes from the bands if there are some, and otherwise
 * from the source entity. The path is made relative to the working folder whenever it changes, so
 * it is resolved against the folder that is current when the file is written.
 */
#include "engine/nodes/io/algorithm_save.h"

#include "engine/framework/image_entity.h"
#include "imaging/codec/path_list.h"
#include "imaging/codec/picture_writer.h"
#include "imaging/codec/radiance_writer.h"
#include "platform/picture_formats.h"

#include <QDir>

namespace IPE {
namespace {

constexpr int kDotsPerInch = 300;

bool writeRadiance(const CImageEntity& entity, const QString& path, QString& error)
{
    // The planes and their luminance are taken together under the lock, which is released before
    // the slow writing of the file.
    auto lock = entity.lock();
    const cv::Mat planes = entity.getImage();
    // Only planar radiance has a luminance that belongs to it; otherwise an empty matrix is
    // passed.
    const cv::Mat luminance = entity.isPlanar() ? entity.getTomParam().lum : cv::Mat();
    lock.unlock();
    return imaging::saveHdr(planes, path, luminance, &error);
}

} // namespace

NodeClass CAlgorithmSave::describe()
{
    return {.create = makeNode<CAlgorithmSave>,
            .baseName = "Algorithm_Save",
            .properties = {
                kSourceNameRow,
                // A fresh node names no merge entity of its own.
                {.name = "merge_name",
                 .label = "Merge Name",
                 .description = "merge image entity name",
                 .initial = "",
                 .role = PropertyRow::Role::InputEntity,
                 .contextDescription = "Merge image entity",
                 .isFilledAtCreation = false},
                {"save_path", "Save Path", "save image path", ""},
                {.name = "quality_type",
                 .label = "Quality Type",
                 .description = "Save quality type",
                 .options = {{"HIGH", 0}, {"MIDDLE", 1}, {"LOW", 2}}},
            }};
}

void CAlgorithmSave::work(bool flag)
{
    // Unlike other steps, it lets the chain go on while it is switched off.
    if (canWork())
        CStepNode::work(flag);
    else
        CNode::work(flag);
}

bool CAlgorithmSave::step()
{
    const auto path = value<QString>("save_path");
    const bool isRadiance = platform::writesRadiance(path);
    const CImageEntity* entity = isRadiance ? entityNamedBy("merge_name") : sourceEntity();
    // Bands bring their own pixels, so the source entity may then be empty, but it must exist to
    // give the colour space and intent.
    const bool isBanded = !isRadiance && !m_bands.empty();
    if (!entity || (!isBanded && entity->getImageCount() == 0))
        return fail(
            QString("Can not execute save algorithm with none image source:%1").arg(value<QString>("source_name")));

    QString error;
    if (!(isRadiance ? writeRadiance(*entity, path, error) : writePicture(*entity, path, error)))
        return fail(QString("Can not save image:%1 (%2)").arg(path, error), -1, ELogMessageLevel::Error);
    // False alone does not mean failure: a radiance file that was written also gives false, while
    // a written picture gives true.
    return !isRadiance;
}

void CAlgorithmSave::propertyChanged(const QString& name)
{
    // With the working folder /a/b, the path /a/c/x.jpg becomes ../c/x.jpg. The base class is
    // called afterwards and so finds the relative form.
    if (name == "save_path")
        property<QString>(name).init(QDir::current().relativeFilePath(value<QString>(name)));
    CStepNode::propertyChanged(name);
}

bool CAlgorithmSave::writePicture(const CImageEntity& entity, const QString& path, QString& error) const
{
    // The quality, colour space and intent are cast from plain numbers, so the values in the
    // property's options must match those of the imaging enums.
    const imaging::SaveOptions options{
        .quality = imaging::JpegQuality(value<int>("quality_type")),
        .sixteenBit = m_bSave16Bit,
        .colourSpace = imaging::ColourSpace(entity.getColorSpace()),
        .intent = imaging::Intent(entity.getIntent()),
        .dotsPerInch = kDotsPerInch,
        .metadataSource = m_bCopyMetadata ? imaging::splitPathList(m_sSourceFilePaths).constFirst() : QString(),
    };
    if (!m_bands.empty())
        return imaging::savePicture(m_bands, path, options, &error);
    return imaging::savePicture(entity.getImage(), path, options, &error);
}

} // namespace IPE
