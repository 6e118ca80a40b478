/*
 * Supplies the apply step of the effect, frame and vignette nodes. Effects and frames both go
 * through runFx, one with a script number and the other with a frame specification. The vignette
 * calls its own filter and runs it twice, on the photo and on the reduced copy.
 */
#include "engine/nodes/effects/placed_effects.h"

#include "imaging/effects/catalogue.h"
#include "imaging/effects/dark_corners.h"
#include "platform/paths.h"

#include <QDebug>

namespace IPE {

using namespace imaging::effects;

namespace {

// Stands in for the script number when runFx is given a frame specification instead.
constexpr int kNoScript = -2;

} // namespace

NodeClass CAlgorithmGlobalEffect::describe()
{
    return describeNode<CAlgorithmGlobalEffect>("AlgorithmGlobal_Effect",
                                                {{"effect_type", "Effect", "effect type"}, kIndexRow});
}

cv::Mat CAlgorithmGlobalEffect::apply(const Job& job, int index, const _Position* position)
{
    // Index 0 is a real effect here, unlike in the frame and vignette nodes, where it copies.
    if (index < 0)
        return job.picture;
    qDebug() << index;
    return runFx(job.picture, index, {}, position);
}

void CAlgorithmGlobalEffect::aboutToLoad(const std::string& name)
{
    qDebug().noquote() << QString::fromStdString(name);
}

NodeClass CAlgorithmGlobalFrame::describe()
{
    return describeNode<CAlgorithmGlobalFrame>("AlgorithmGlobal_Frame", {kIndexRow});
}

cv::Mat CAlgorithmGlobalFrame::apply(const Job& job, int index, const _Position* position)
{
    return index == 0 ? job.picture
                      : runFx(job.picture, kNoScript, QString::fromStdString(frameSpecOf(index)), position);
}

// Logs a whole frame only when its name differs from the last one: names a, a, b give two lines.
// The '_' test comes first, so the pieces of other frames do not disturb the remembered name.
void CAlgorithmGlobalFrame::aboutToLoad(const std::string& name)
{
    // A whole frame is one picture; the eight pieces of the others are numbered after a '_'.
    if (name.find('_') == std::string::npos && std::exchange(m_lastWholeFrame, name) != name)
        qDebug() << platform::resourcePath(QString::fromStdString(name));
}

NodeClass CAlgorithmGlobalVignet::describe()
{
    return describeNode<CAlgorithmGlobalVignet>("AlgorithmGlobal_Vignet", {kIndexRow});
}

cv::Mat CAlgorithmGlobalVignet::apply(const Job& job, int index, const _Position* position)
{
    warnIfResized(
        job,
        QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching width or height when apply global algorithms! this will result in Degradation Of Performance"));
    if (index == 0)
        return job.picture;

    // The clamp follows the test for 0, so 250 acts as 100 and a negative index acts as 1 rather
    // than copying.
    const auto darkened = [strength = std::clamp(index, 1, 100)](const cv::Mat& picture, const _Position* place) {
        cv::Mat result;
        darkcornor1(picture, result, strength, place);
        return result;
    };
    // Replaces the plain copy that render gave the target. The source's copy exists by now and
    // stays undarkened, as the result is a new matrix. It gets no position because it is not cut
    // to the window. At index 0 the target keeps the plain copy.
    job.target.setSmallImage(darkened(job.source.getSmallImage(), nullptr));
    return darkened(job.picture, position);
}

} // namespace IPE
