/*
 * Runs tone mapping and save jobs on two stores that hold the same 16-bit picture, one with its
 * radiance merged beforehand and one with the merge still deferred, and demands equal pixels and
 * equal file bytes from both. Each helper starts one job, waits for its report and hands back the
 * picture or the bytes of the saved file. The tone mapping jobs can merge radiance into the store
 * they are given, so the order of calls on one store matters.
 */
#include "client/image_store.h"
#include "client/jobs/save_thread.h"
#include "client/jobs/tmo_thread.h"
#include "support/fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace IPE;
using namespace fixtures;

namespace {

using Use = ToneRequest::Radiance;

// Listens before the job starts, so that a quick report is not missed, and processes events while
// it waits. On a timeout the expectation fails and a report with code -1 stands in for the missing
// one, so callers never read an empty optional.
Report finished(CJobThread& job)
{
    std::optional<Report> report;
    Listener{[&](const Report& result) { report = result; }, [](const LogLine&) {}}.listenTo(job);
    job.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return report.has_value(); }, fixtures::kLongWait));
    return report.value_or(Report{.code = -1});
}

cv::Mat toneMapped(ImageStore& store, CImageEntity& radiance, int kind, Use use)
{
    // Only the first parameter, which selects the operator, differs from the defaults. Nothing in
    // this test writes the source path named below, so the pixels have to come from the store.
    ToneParameters parameters = kDefaultToneParameters;
    parameters[0] = kind;
    const ToneRequest request{.page = E_TOOL_PAGE::Raw,
                              .commandId = CommandId::SlowSlider,
                              .parameters = parameters,
                              .sourcePaths = scratchPath("gone.dng"),
                              .align = true,
                              .antiGhost = false,
                              .radiance = use};
    const auto job = makeThread<CTMOThread>(request, store[Stored::Source], radiance);
    const Report report = finished(*job);
    EXPECT_FALSE(report.failed()) << report.message.toStdString();
    return report.picture;
}

QByteArray savedRadiance(const CSaveThread::Content& content, const QString& name)
{
    const QString path = scratchPath(name);
    const auto job = makeThread<CSaveThread>(SaveRequest{.path = path}, content);
    EXPECT_FALSE(finished(*job).failed());
    return readFile(path);
}

// Both stores start from the same source, but only the eager one is tone mapped here. That run,
// with operator 0, yields two things: the radiance merged into its store and the picture kept for
// comparison.
struct Stores {
    explicit Stores(const cv::Mat& source)
    {
        for (ImageStore* store : {&eager, &deferred})
            (*store)[Stored::Source].addImage(source);
        // As the import used to leave it: merged, and the twin reduced from that.
        untoned = toneMapped(eager, eager[Stored::Merged], 0, Use::Preview);
        eager.refillTwin(Stored::Merged);
    }

    ImageStore eager;
    ImageStore deferred;
    cv::Mat untoned;
};

} // namespace

// A 16-bit picture is imported without radiance. Whatever needs it later must come out as it did from the radiance
// that the import used to merge, reduced as the store reduced it for the first preview with an operator.
TEST(DeferredRadiance, GivesWhatTheRadianceMergedOnImportGave)
{
    // The width has to exceed the 1500 columns expected of a preview below, or the reduced and the
    // whole result would not differ in size.
    const cv::Size size(1700, 90);
    cv::Mat deep;
    // A factor of 257 spreads 8 bits over the full 16, as 255 * 257 = 65535. The uneven offsets
    // then give values that are no multiples of 257, such as 10 * 257 + 90 = 2660.
    testPhoto(size).convertTo(deep, CV_16U, 257);
    deep += cv::Scalar(90, 0, 200);

    Stores untoned(deep);
    ASSERT_TRUE(untoned.eager[Stored::Merged].isPlanar());
    ASSERT_TRUE(untoned.deferred.isRadianceDeferred());
    const cv::Mat picture = toneMapped(untoned.deferred, untoned.deferred[Stored::Merged], 0, Use::None);
    EXPECT_TRUE(untoned.deferred.isRadianceDeferred()) << "merged though nothing asked for it";
    EXPECT_EQ(untoned.deferred.radianceSize(), QSize(size.width, size.height));
    EXPECT_EQ(maxDifference(picture, untoned.untoned), 0);

    const CImageEntity& merged = untoned.eager[Stored::Merged];
    const QByteArray fromRadiance =
        savedRadiance({.picture = picture, .radiance = merged.getImage(), .tone = merged.getTomParam()}, "eager.hdr");
    // Without this check two saves that both wrote nothing would compare as equal.
    EXPECT_FALSE(fromRadiance.isEmpty());
    EXPECT_TRUE(savedRadiance({.picture = picture, .unmerged = deep}, "deferred.hdr") == fromRadiance);

    for (const int kind : {1, 2, 3, 4}) {
        // Each operator gets fresh pairs, and the two uses get one each, because a run that merges
        // ends the deferral and would leave the next run nothing to prove.
        Stores reduced(deep), whole(deep);
        const cv::Mat preview = toneMapped(reduced.deferred, reduced.deferred[Stored::Merged], kind, Use::AsTwin);
        EXPECT_EQ(preview.cols, 1500) << kind;
        EXPECT_EQ(
            maxDifference(preview, toneMapped(reduced.eager, reduced.eager.twin(Stored::Merged), kind, Use::Preview)),
            0)
            << kind;
        EXPECT_FALSE(reduced.deferred.isRadianceDeferred());
        // Although the picture came out reduced, the radiance left in the store must match the one
        // merged beforehand.
        EXPECT_EQ(maxDifference(reduced.deferred[Stored::Merged].getImage(), reduced.eager[Stored::Merged].getImage()),
                  0);

        const cv::Mat full = toneMapped(whole.deferred, whole.deferred[Stored::Merged], kind, Use::Whole);
        EXPECT_EQ(full.size(), size) << kind;
        EXPECT_EQ(maxDifference(full, toneMapped(whole.eager, whole.eager[Stored::Merged], kind, Use::Preview)), 0)
            << kind;
    }
}
