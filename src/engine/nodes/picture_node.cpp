/*
 * Fixes the order in which a picture node works: find both entities, ask about a bypass, offer the
 * undecoded picture, and only then fetch the pixels for process(). Subclasses fill in those hooks
 * and use the helpers here to store, fail or warn.
 */
#include "engine/nodes/picture_node.h"

#include <QCoreApplication>

namespace IPE {

CPictureNode::CPictureNode(CNodeFactory& factory, const char* noPictureText)
    : CStepNode(factory), m_noPictureText(noPictureText)
{
}

bool CPictureNode::step()
{
    CImageEntity* source = sourceEntity();
    CImageEntity* target = targetEntity();
    if (!source || !target || isBypassed(*source, *target))
        return true;
    // This comes before getImage(), so a node that can answer without pixels ends the step here;
    // an empty answer falls through to process().
    if (const std::shared_ptr<const imaging::DeferredPicture> held = source->undecoded())
        if (const std::optional<bool> done = processUndecoded(*source, *target, held))
            return *done;
    const Job job{*source, *target, source->getImage()};
    return job.picture.empty() ? failForSource(m_noPictureText) : process(job);
}

bool CPictureNode::store(const Job& job, const cv::Mat& result)
{
    return job.target.cloneImage(result) ||
           fail(QString("Can not store the result in image target:%1").arg(job.target.getName()));
}

bool CPictureNode::failForSource(const char* text)
{
    return fail(QString(text).arg(value<QString>(kSourceNameRow.name)));
}

void CPictureNode::warn(const char* text) const
{
    log().logMessage(QCoreApplication::translate("Algorithm", text), ELogMessageLevel::Warning);
}

void CPictureNode::warnIfResized(const Job& job, const char* text) const
{
    // Compares with what the target holds now, so it has to be called before store() replaces that
    // picture.
    const cv::Mat held = job.target.getImage();
    if (!held.empty() && held.size() != job.picture.size())
        warn(text);
}

} // namespace IPE
