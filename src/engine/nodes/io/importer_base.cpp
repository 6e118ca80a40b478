/*
 * Runs an import: step() empties the target entity, splits the path list and hands each path in
 * turn to the subclass's LoadMultiImage(), which can call back into setSourceSize(),
 * resampleInto() and reportFile(). The file count and the percentage done are set up by step()
 * before the first file, and reportFile() relies on both. A path list is rewritten in relative
 * form when the property changes, ahead of any import that reads it.
 */
#include "engine/nodes/io/importer_base.h"

#include "engine/framework/image_entity.h"
#include "imaging/codec/path_list.h"

#include <QDir>
#include <opencv2/imgproc.hpp>

namespace IPE {

NodeClass CImporterBase::describeImporter(decltype(NodeClass::create) create, const char* baseName,
                                          const std::vector<PropertyRow>& ownRows)
{
    std::vector<PropertyRow> rows{
        {"source_width", "Source Width", "image souce width", -1, PropertyRow::Role::ReadOnly},
        {"source_height", "Source Height", "image source height", -1, PropertyRow::Role::ReadOnly},
        {"source_path", "Source Path", "source image path", ""},
        kTargetNameRow,
    };
    rows.insert(rows.end(), ownRows.begin(), ownRows.end());
    rows.push_back({"screen_Width", "screenWidth", "screen width value", 0});
    rows.push_back({"screen_Height", "screen height", "screen height value", 0});
    return {.create = create, .baseName = baseName, .icon = "images/pginstance.svg", .properties = std::move(rows)};
}

bool CImporterBase::step()
{
    const auto list = value<QString>("source_path");
    const QString failure = QString("Can not load image:%1").arg(list);
    CImageEntity* target = targetEntity();
    if (!target) {
        fail(failure);
        return true;
    }

    // An entity without pictures keeps its small image.
    if (target->getImageCount() > 0)
        target->clearImages();
    const QStringList paths = imaging::splitPathList(list);
    // Both values must be set before the loop: reportFile() divides by the count, and the
    // percentage may still hold the shares added by an earlier run.
    m_fileCount = int(paths.size());
    m_percentDone = 0;
    for (const QString& path : paths) {
        if (!LoadMultiImage(*target, path)) {
            fail(failure);
            target->createImage(1, 1, 8, 3);
            return true;
        }
    }
    property<QString>("last_error_msg").set(QString("Load image %1 successfully!").arg(list));
    return true;
}

void CImporterBase::propertyChanged(const QString& name)
{
    if (name == "source_path") {
        QStringList paths = imaging::splitPathList(value<QString>(name));
        for (QString& path : paths)
            path = QDir::current().relativeFilePath(path);
        // The rewritten list is in place before the base class handles the change below, so
        // whatever that sets off reads the relative paths.
        property<QString>(name).init(paths.join(';'));
    }
    CStepNode::propertyChanged(name);
}

void CImporterBase::setSourceSize(cv::Size size)
{
    // Their setters run the node, as every setter does; switched off, it is not run again from inside its run.
    enableWork(false);
    property<int>("source_width").set(size.width);
    property<int>("source_height").set(size.height);
    enableWork(true);
}

void CImporterBase::resampleInto(CImageEntity& target, const cv::Mat& picture, cv::Size emptySize,
                                 int interpolation) const
{
    const cv::Mat present = target.getImage();
    if (!present.empty() && present.depth() != picture.depth())
        log().logMessage(QString("load image:%1, different format with target image entity:%2")
                             .arg(value<QString>("source_path"), value<QString>("target_name")));

    cv::Mat resampled;
    // The size already in the entity wins: a 3000 x 2000 picture read over one of 1500 x 1000 is
    // stored at 1500 x 1000. A differing depth is only logged above, since resizing keeps the new
    // picture's own depth.
    cv::resize(picture, resampled, present.empty() ? emptySize : present.size(), 0, 0, interpolation);
    target.cloneImage(resampled);
}

void CImporterBase::reportFile(int percent) const
{
    // With four files, the second at 60 percent gives 25 + 60 / 4 = 40. The finished file's share
    // is added only after this report, or it would be counted twice.
    report(m_percentDone + percent / m_fileCount);
    if (percent == 100 && m_fileCount > 1)
        m_percentDone += 100 / m_fileCount;
}

} // namespace IPE
