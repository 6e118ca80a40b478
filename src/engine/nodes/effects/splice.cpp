/*
 * Composes the stored records into one picture and copies it to the target as BGR.
 */
#include "engine/nodes/effects/splice.h"

#include "engine/nodes/picture_node.h"
#include "imaging/core/qimage.h"
#include "imaging/effects/collage.h"

namespace IPE {

NodeClass CAlgorithmGlobalSplice::describe()
{
    return describeNode<CAlgorithmGlobalSplice>("AlgorithmGlobal_Splice");
}

bool CAlgorithmGlobalSplice::step()
{
    CImageEntity* target = targetEntity();
    // A missing entity counts as a finished run, not a failure.
    if (!sourceEntity() || !target)
        return true;
    // Clearing the target keeps an earlier collage from staying visible.
    if (m_records.size() < 2) {
        target->clearImages();
        return true;
    }
    // Needs the size check above, since first() requires a list that is not empty.
    if (!m_records.first().renderable)
        return false;

    // Premultiplied colours are taken as they are, which puts whatever is translucent on black.
    QImage collage = imaging::effects::composeCollage(m_records);
    collage.reinterpretAsFormat(QImage::Format_ARGB32);
    // The null test comes first, so a failed collage is never converted.
    return (!collage.isNull() && target->cloneImage(imaging::toBgr(collage))) ||
           fail(QString("Can not store the result in image target:%1").arg(target->getName()));
}

} // namespace IPE
