/*
 * Drives the tool pages through the client and checks that previews, exports and applied pictures
 * agree. A test opens a photo, sends commands and compares exported(), the full picture, with a
 * preview, with working() or with an earlier export. Command ids such as 77 or 78 mark the
 * answers, which tells whose preview or log line has arrived. Entering a page anew drops its
 * adjustments, even when it is the page already shown, and some tests rely on that to start from a
 * known state.
 */
#include "client_test.h"

#include "engine/framework/log.h"
#include "imaging/core/white_balance.h"
#include "imaging/pixeltrans/histogram.h"

#include <QTest>

#include <map>
#include <random>

using namespace IPE;
using namespace fixtures;
using Fast = E_FAST_ALGORIGHTM_TYPE;
using Effect = E_EFFECT_ALGORIGHTM_TYPE;

namespace {

using Pages = ClientTest;
// The pages that share the whole set of sliders. Results are compared in this order and the storm
// picks from it by index, so a fourth page needs the 3 there raised.
constexpr E_TOOL_PAGE kAdjustingPages[] = {E_TOOL_PAGE::QuickEdit, E_TOOL_PAGE::FineEdit, E_TOOL_PAGE::Raw};

TEST_F(Pages, EveryPageTurnsItsPreviewAndItsExportAlike)
{
    const cv::Mat photo = testPhoto({120, 80});
    cv::Mat turned;
    cv::rotate(photo, turned, cv::ROTATE_90_COUNTERCLOCKWISE);
    // Counts on Page numbering its members from 0 without gaps, with TiltShift last.
    for (int number = 0; number <= int(Page::TiltShift); ++number) {
        const auto page = Page(number);
        open(photo, page);
        const cv::Mat shown = show(page, {120, 80}, {0, 0, 120, 80}, 90);
        EXPECT_EQ(maxDifference(shown, turned), 0) << number;
        EXPECT_EQ(maxDifference(exported(page), shown), 0) << number;
        EXPECT_TRUE(applies(page, Page::Browse));
        EXPECT_EQ(maxDifference(working(), shown), 0) << number;
    }
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(Pages, EverySliderActsAndAllPagesAgree)
{
    std::vector<cv::Mat> results;
    for (const Page page : kAdjustingPages) {
        open(testPhoto({200, 120}), page);
        cv::Mat before = exported(page);
        // Adjustments pile up: each is compared with the export before it, so one that does
        // nothing is caught even late in the row. Rerender ends the range.
        for (int number = 0; number < int(Adjustment::Rerender); ++number) {
            const auto adjustment = Adjustment(number);
            const Algorithm algorithm = algorithmFor(page, adjustment);
            // It answers with an estimate in a log line, which has its own test below.
            if (adjustment == Adjustment::AutoWhiteBalance)
                continue;
            if (adjustment == Adjustment::Curve)
                m_client.setPipeline(page, algorithm, QVector<QPoint>{{0, 99}, {50, 30}, {99, 0}, {99, 99}}, 4, true);
            else if (adjustment == Adjustment::WhiteBalance)
                m_client.setPipeline(page, algorithm, QVector<int>{4000, 600}, 4, true);
            else if (adjustment == Adjustment::Temperature)
                slide(page, adjustment, 3000);
            else
                slide(page, adjustment, adjustment == Adjustment::SharpenRadius ? 300 : 15);
            const cv::Mat after = exported(page);
            EXPECT_GT(maxDifference(after, before), 0) << number;
            before = after;
        }
        results.push_back(before);
    }
    EXPECT_EQ(maxDifference(results[0], results[1]), 0);
    EXPECT_EQ(maxDifference(results[0], results[2]), 0);
}

TEST_F(Pages, AZoomedPreviewIsThatPartOfTheExport)
{
    const cv::Rect part(200, 100, 600, 400);
    for (const Page page : {Page::QuickEdit, Page::Effects}) {
        open(testPhoto({900, 600}), page);
        if (page == Page::QuickEdit)
            slide(page, Adjustment::VignetteAmount, -80);
        else
            m_client.setPipeline(page, Effect::Vignette, 80, CommandId::Effect, true);
        // One preview pixel for one photo pixel, so the two can be compared directly. A vignette
        // depends on the place in the whole picture; one computed from the part alone would have
        // its centre wrong.
        const cv::Mat shown = show(page, {600, 400}, {200, 100, 600, 400});
        EXPECT_GT(meanDifference(shown, working()(part)), 1);
        EXPECT_LE(maxDifference(exported(page)(part), shown), 1);
    }
}

TEST_F(Pages, AValueAlreadyHeldIsNotAnsweredAndASwitchedOffOneWaits)
{
    const Page page = Page::QuickEdit;
    open(testPhoto({120, 80}), page);
    const cv::Mat plain = show(page, {60, 40}, {0, 0, 120, 80});
    slide(page, Adjustment::Brightness, 30);
    const cv::Mat bright = imaging::toBgr(previewFor(CommandId::Slider));
    EXPECT_GT(meanDifference(bright, plain), 1);

    // Brightness is 30 already, so no preview comes for 77, and the next one in line is that of
    // 78.
    m_client.setPipeline(page, algorithmFor(page, Adjustment::Brightness), 30, 77, false);
    m_client.enablePipeline(page, algorithmFor(page, Adjustment::Brightness), false);
    // While switched off, the node keeps its last result: the preview for 78 still shows 30, and
    // the 0 takes effect with the render after it is switched on.
    m_client.setPipeline(page, algorithmFor(page, Adjustment::Brightness), 0, 78, false);
    const QVariantList stored = next(m_previews);
    EXPECT_EQ(stored[1], 78);
    EXPECT_EQ(maxDifference(imaging::toBgr(stored[2].value<QImage>()), bright), 0);

    m_client.enablePipeline(page, algorithmFor(page, Adjustment::Brightness), true);
    m_client.setPipeline(page, algorithmFor(page, Adjustment::Rerender), 0, 79, false);
    EXPECT_EQ(maxDifference(imaging::toBgr(previewFor(79)), plain), 0);
}

TEST_F(Pages, BadCommandsAreRefusedAndThePictureStays)
{
    // The number in a message is that of the algorithm. Six values are enough for the tilt-shift
    // geometry when the first is 0, as in the test of the reduced picture, but not when it is 1,
    // as here.
    const struct {
        Page page;
        Algorithm algorithm;
        SOperateParam param;
        const char* message;
    } rows[] = {
        {Page::QuickEdit, Fast::EffectBlend, {}, "pid is invalid or not be supported by setPipeline: 2!"},
        {Page::QuickEdit, Fast::Enable, {.iValue = 40}, "algorithm 40 not exist in enablePipeline()"},
        {Page::QuickEdit, Fast::Cut, {.vecDouble = {1, 2}}, "too few values for setPipeline: 25!"},
        {Page::Raw, Algorithm(PageFamily::Hdr, 14), {}, "pid is invalid or not be supported by setPipeline: 14!"},
        {Page::Effects, Effect::EffectAndFrame, {.vecInt = {1}}, "too few values for setPipeline: 0!"},
        {Page::TiltShift,
         E_APERTURE_ALGORIGHTM_TYPE::Geometry,
         {.vecInt = {1, 50, 0, 0, 9, 9}},
         "too few values for setPipeline: 0!"},
    };
    for (const auto& row : rows) {
        open(testPhoto({60, 40}), row.page);
        m_client.setPipeline(row.page, row.algorithm, row.param, 77, false);
        EXPECT_EQ(next(m_failures)[2].toString(), row.message);
        // A refused command is still answered with a preview under its own id, so whoever waits
        // for it does not hang.
        EXPECT_FALSE(previewFor(77).isNull());
    }
}

TEST_F(Pages, TheLightEstimateIsAnsweredByTheRightWorkers)
{
    // Samples that spread widely in blue and little in green, so that a reduced copy gives another estimate.
    cv::Mat photo(1000, 1500, CV_8UC3);
    cv::randu(photo, cv::Scalar(0, 100, 60), cv::Scalar(240, 140, 200));
    const imaging::WhiteBalance light = imaging::ptGetTemp(imaging::ptCreateHistography(photo));
    const QString whole = QString("%1,%2")
                              .arg(int(imaging::kelvinToSlider(light.temperature) + 0.5))
                              .arg(int(imaging::tintToSlider(light.tint) + 0.5));
    std::map<Page, QStringList> answers;
    for (const Page page : kAdjustingPages) {
        open(photo, page);
        QSignalSpy lines(&m_client, &Client::pipelineInfo), small(&m_client, &Client::updateSmallPreview);
        m_client.setPipeline(page, algorithmFor(page, Adjustment::AutoWhiteBalance), 0, 77, false);
        // Sent only for its previews: once both sizes have come, the lines of the estimate before
        // it must be there too.
        m_client.setPipeline(page, algorithmFor(page, Adjustment::Rerender), 0, 78, false);
        previewFor(78);
        next(small);
        ASSERT_EQ(lines.size(), page == Page::FineEdit ? 2 : 1);
        for (const QVariantList& line : lines) {
            EXPECT_EQ(line[1], channel::kEffect);
            EXPECT_EQ(line[0], 77);
            answers[page] << line[2].toString();
        }
    }
    // Fine edit hears both workers; quick edit only the one that sees the reduced copy, RAW the one that sees all.
    ASSERT_EQ(answers[Page::FineEdit].size(), 2);
    // The test fixes no order between the two workers, so either answer may come first.
    EXPECT_TRUE(answers[Page::FineEdit].contains(whole));
    EXPECT_NE(answers[Page::FineEdit][0], answers[Page::FineEdit][1]);
    EXPECT_NE(answers[Page::QuickEdit].first(), whole);
    EXPECT_TRUE(answers[Page::FineEdit].contains(answers[Page::QuickEdit].first()));
    EXPECT_EQ(answers[Page::Raw].first(), whole);
}

TEST_F(Pages, ASaveWaitsForTheNewestEnhancementAndReenteringDropsIt)
{
    const Page page = Page::QuickEdit;
    const cv::Mat photo = testPhoto({300, 200}) / 2;
    open(photo, page);
    const cv::Mat plain = exported(page);
    m_client.setPipeline(page, Fast::Enhance, 70, CommandId::Render, false);
    previewFor(CommandId::Render);
    const cv::Mat strong = exported(page);
    EXPECT_GT(meanDifference(strong, plain), 1);

    for (const int strength : {0, 30, 70})
        m_client.setPipeline(page, Fast::Enhance, strength, CommandId::Render, false);
    // The export must match the last strength, 70, even if the enhancement was still being worked
    // on when the save came.
    EXPECT_EQ(maxDifference(exported(page), strong), 0);

    m_client.setPipeline(page, Fast::Enhance, 50, CommandId::Render, false);
    // Drops both the 50 that may still be under way and the 70 that the page held before.
    switchPage(page, page);
    EXPECT_EQ(maxDifference(exported(page), plain), 0);
}

TEST_F(Pages, LeavingAPageWaitsForTheApplyAskedForBeforeIt)
{
    const Page page = Page::QuickEdit;
    open(testPhoto({300, 200}) / 2, page);
    m_client.setPipeline(page, Fast::Enhance, 70, CommandId::Render, false);
    previewFor(CommandId::Render);
    const cv::Mat strong = exported(page);

    // The apply waits for the enhancement asked for before it; the page left meanwhile keeps its workers until then.
    m_client.setPipeline(page, Fast::Enhance, 30, CommandId::Render, false);
    QSignalSpy applied(&m_client, &Client::applyPipelineFinished);
    m_client.applyPipeline(page, Page::Browse);
    switchPage(page, Page::Browse);
    EXPECT_TRUE(next(applied)[3].toBool());
    // The strong picture was made with 70. A difference shows that the apply did not take that
    // older result while 30 was still being worked on.
    EXPECT_GT(meanDifference(working(), strong), 0);
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(Pages, ARefusedEnhancementIsNoFailedImport)
{
    const cv::Mat photo = testPhoto({4, 3});
    open(photo, Page::QuickEdit);
    // Refused on a photo of 4 by 3 pixels: that is reported once, the preview still comes and the
    // picture stays as it was.
    m_client.setPipeline(Page::QuickEdit, Fast::Enhance, 50, CommandId::Render, false);
    EXPECT_FALSE(previewFor(CommandId::Render).isNull());
    EXPECT_EQ(m_failures.size(), 1);
    EXPECT_EQ(maxDifference(working(), photo), 0);
}

TEST_F(Pages, TheReducedTiltShiftLooksLikeTheExport)
{
    open(testPhoto({1024, 680}), Page::TiltShift);
    QSignalSpy small(&m_client, &Client::updateSmallPreview);
    m_client.setPipeline(Page::TiltShift, E_APERTURE_ALGORIGHTM_TYPE::Geometry,
                         QVector<int>{0, 100, 800, 500, 100, 150}, 4, false);
    const cv::Mat reduced = imaging::toBgr(next(small)[1].value<QImage>());
    cv::Mat sharp;
    cv::resize(working(), sharp, reduced.size(), 0, 0, cv::INTER_AREA);
    // A square of 20 pixels around (400, 250) in the reduced picture, which must stay sharp while
    // something outside it blurs.
    const cv::Rect focus(390, 240, 20, 20);
    EXPECT_LE(maxDifference(reduced(focus), sharp(focus)), 1);
    EXPECT_GT(maxDifference(reduced, sharp), 5);
    EXPECT_GT(maxDifference(exported(Page::TiltShift), working()), 5);
}

TEST_F(Pages, AStormEndsLikeItsLastValuesSetCalmly)
{
    const QString files[] = {photoFile("a.bmp", testPhoto({700, 500}, 1)),
                             photoFile("b.bmp", testPhoto({640, 480}, 2))};
    const Adjustment sliders[] = {Adjustment::Brightness, Adjustment::Contrast, Adjustment::VignetteAmount,
                                  Adjustment::SharpenAmount};
    // A fixed seed and a bare remainder give the same random numbers with any standard library,
    // which its distributions do not promise.
    std::mt19937 random(7);
    const auto below = [&random](int limit) { return int(random() % limit); };

    Page page = Page::QuickEdit;
    QString file = files[0];
    std::map<Adjustment, int> values;
    int saveCount = 0;
    // Of 100 choices, 50 move a slider, 30 ask for a preview, 5 save, 5 wait, 6 switch pages and 4
    // import.
    const auto step = [&](int choice) {
        if (choice < 50) {
            const Adjustment slider = sliders[below(4)];
            slide(page, slider, values[slider] = below(120) - 60);
        } else if (choice < 80) {
            m_client.getPreview(page, {.output = {600, 400}, .region = QRectF(below(200), below(200), 300, 200)}, 5000);
        } else if (choice < 85) {
            m_client.save({.page = page, .path = scratchPath(QString("storm%1.bmp").arg(saveCount++))});
        } else if (choice < 90) {
            QTest::qWait(below(10));
        } else if (choice < 96) {
            const Page left = std::exchange(page, kAdjustingPages[below(3)]);
            switchPage(left, page);
            values.clear();
        } else {
            m_client.import({.page = page, .paths = file = files[below(2)]});
        }
    };

    openFiles(file, page);
    for (int round = 0; round < 3; ++round) {
        for (int count = 0; count < 150; ++count)
            step(below(100));
        // Sliders reach no one while a photo loads.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_client.isImportWorking(); }, fixtures::kLongWait));
        // Sliders moved during a load are in values but did not reach the page. Entering it anew
        // clears both sides, so that they agree from here on.
        switchPage(page, page);
        values.clear();
        // Below 90 there are neither page switches nor imports, so values holds the last setting
        // of each moved slider when the final save is asked for.
        for (int count = 0; count < 100; ++count)
            step(below(90));
        m_client.save({.page = page, .path = scratchPath("last.bmp"), .commandId = 99});
        // One turn more than saveCount, for the final save: after five storm saves, six answers
        // are taken. Any left over would be counted in the next round.
        for (int answered = 0; answered <= saveCount; ++answered)
            next(m_saves);
        saveCount = 0;

        m_previews.clear();
        openFiles(file, page);
        for (const auto& [slider, value] : values)
            m_client.setPipeline(page, algorithmFor(page, slider), value, CommandId::Slider, false);
        EXPECT_EQ(maxDifference(pictureIn(scratchPath("last.bmp")), exported(page)), 0) << round;
    }
    EXPECT_TRUE(m_failures.isEmpty());
}

} // namespace
