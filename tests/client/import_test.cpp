/*
 * Follows pictures from import to screen and back to disk: what size they are shown, edited,
 * applied and saved at, and what happens when requests overlap, fail or meet a memory limit. Most
 * tests go through the client and its signals, so a step that needs an earlier result first waits
 * for its answer. The `ImageStore` tests work on the store directly, where reduced twins are kept
 * beside the full pictures. Sizes recur throughout: twins fit into 512 by 340, and a merge is
 * edited within 1500 by 1500.
 */
#include "client/image_store.h"
#include "client_test.h"
#include "imaging/codec/picture_file.h"
#include "platform/memory_limit.h"
#include "support/float_exr.h"
#include "support/picture_files.h"

#include <QFile>
#include <QScopeGuard>

using namespace IPE;
using namespace fixtures;

namespace {

using Importing = ClientTest;

TEST_F(Importing, GivesATwinAndSavesWholeWhileZoomedIn)
{
    QSignalSpy small(&m_client, &Client::updateSmallPreview);
    EXPECT_EQ(open(flatPicture({4000, 3000}, 10, 20, 30), Page::Browse).size(), QSize(4000, 3000));
    // The height decides here: 340 / 3000 of 4000 is 453, which is within the 512 allowed.
    EXPECT_EQ(small.last()[1].value<QImage>().size(), QSize(453, 340));
    EXPECT_EQ(m_client.getOrgImageSize(), QSize(4000, 3000));

    // Showing a small region must not change what is stored, so the export that follows still has
    // the whole picture.
    EXPECT_EQ(show(Page::Browse, {500, 2}, {10, 10, 100, 50}).size(), cv::Size(500, 3));
    EXPECT_EQ(exported(Page::Browse).size(), cv::Size(4000, 3000));
}

TEST_F(Importing, ANewerRequestTakesThePlaceOfTheRunningOne)
{
    QSignalSpy replays(&m_client, &Client::startLoadTimer);
    m_client.import({.page = Page::QuickEdit, .paths = photoFile("a.bmp", testPhoto({300, 200})), .commandId = 8});
    m_client.import({.page = Page::Raw, .paths = writeFile("b.dng", dngFile({96, 64})), .commandId = 20});
    EXPECT_TRUE(m_client.isImportWorking());

    // This is the first preview to arrive at all, and it already belongs to the second request:
    // the first one was abandoned without an answer.
    const QVariantList answer = next(m_previews);
    EXPECT_EQ(answer[0].value<Page>(), Page::Raw);
    EXPECT_EQ(answer[1], 20);
    // Developing may trim or add a few pixels at the borders, so the width is only roughly the
    // sensor's.
    EXPECT_NEAR(answer[2].value<QImage>().width(), 96, 8);
    EXPECT_EQ(replays.size(), 1);
    EXPECT_FALSE(m_client.isImportWorking());
}

TEST_F(Importing, ADamagedFileLeavesNothingToSave)
{
    // A good picture goes in first, so that a client which held on to it after the failed import
    // would still have something to save and be caught.
    open(testPhoto({60, 40}), Page::Browse);
    EXPECT_TRUE(openFiles(writeFile("broken.jpg", "not a picture"), Page::Browse).isNull());
    EXPECT_THAT(m_client.lastError().toStdString(), testing::HasSubstr("Can not load image"));
    // With a pipeline in place, the refusals below come from the lack of a picture.
    m_client.CreatPipeline(Page::Browse);
    EXPECT_FALSE(saves(Page::Browse, scratchPath("out.bmp")));
    EXPECT_FALSE(applies(Page::Browse, Page::QuickEdit));
}

TEST_F(Importing, TwoThumbnailsRunAtOnceAndAThirdIsDropped)
{
    QSignalSpy icons(&m_client, &Client::updateIcon), mergeIcons(&m_client, &Client::updateHDRIcon);
    const QString path = photoFile("a.bmp", testPhoto({300, 200}));
    m_client.importIcon(path, {30, 30}, 1);
    m_client.importIcon(scratchPath("missing.jpg"), {30, 30}, 2);
    // Both places for ordinary thumbnails are taken by now, so this request gets no answer. The
    // merge page's thumbnail below has a place of its own.
    m_client.importIcon(path, {30, 30}, 3);
    m_client.importHDRIcon(path, {60, 60}, 1000);
    EXPECT_TRUE(m_client.isAllLoadingIcon());

    QMap<int, QVariantList> answers;
    // Two thumbnails run at once and may finish in either order, so the answers are sorted by
    // their id. Waiting for a third ordinary one would time out.
    for (const QVariantList& answer : {next(icons), next(icons), next(mergeIcons)})
        answers[answer[0].toInt()] = answer;
    EXPECT_FALSE(m_client.isLoadingIcon() || m_client.isLoadingHDRIcon());
    EXPECT_EQ(answers[1][1].value<QImage>().size(), QSize(30, 20));
    // After the picture come a status and the original size; the file that does not exist gives -1
    // and no size.
    EXPECT_EQ(answers[1].mid(2), QVariantList({0, 300, 200}));
    EXPECT_EQ(answers[2].mid(2), QVariantList({-1, 0, 0}));
    EXPECT_EQ(answers[1000][1].value<QImage>().size(), QSize(60, 40));
}

/// The most resident memory of this process, in MiB, since the peak was last set back to what it holds now.
double peakMemory()
{
    QFile status("/proc/self/status");
    const QString text = status.open(QIODevice::ReadOnly) ? QString(status.readAll()) : QString();
    // The kernel gives the figure in kB, so "VmHWM: 204800 kB" becomes 200. If the file cannot be
    // read, the text is empty and the result is 0.
    return text.section("VmHWM:", 1).section("kB", 0, 0).trimmed().toDouble() / 1024;
}

void resetPeakMemory()
{
    // Writing 5 sets the peak back to the current resident size. A failed assertion leaves only
    // this helper, not the test that called it.
    QFile references("/proc/self/clear_refs");
    ASSERT_TRUE(references.open(QIODevice::WriteOnly) && references.write("5") == 1);
}

// The helper reduces the picture before its tones are mapped; decoded whole here, it took gigabytes.
TEST_F(Importing, TheThumbnailOfALargeFloatPictureTakesLittleMemoryHere)
{
    const QString path = scratchPath("large.exr");
    // At three floats a pixel, the whole picture would take 768 MB, far beyond the 300 MiB allowed
    // below.
    ASSERT_TRUE(writeFloatExr(path, {8000, 8000}, {6000, 0, 2000, 2000}, 0.25f, 4.0f, true));
    QSignalSpy icons(&m_client, &Client::updateIcon);
    // Done after the file is written, so that the memory used for writing it does not hide what
    // the import takes.
    resetPeakMemory();
    const double base = peakMemory();
    m_client.importIcon(path, {160, 160}, 1);
    const QVariantList answer = next(icons);
    EXPECT_LT(peakMemory() - base, 300);

    EXPECT_EQ(answer.mid(2), QVariantList({0, 8000, 8000}));
    // The picture shrinks 50 times, so the block at 6000, 0 with sides of 2000 covers columns 120
    // to 159 and rows 0 to 39. The points 150, 10 and 130, 30 lie inside it, the others outside.
    const QImage icon = answer[1].value<QImage>();
    ASSERT_EQ(icon.size(), QSize(160, 160));
    // The bright block stays in the top right corner, as bright as the rest is dark.
    EXPECT_GT(qGray(icon.pixel(150, 10)), qGray(icon.pixel(10, 150)) + 100);
    EXPECT_EQ(icon.pixel(130, 30), icon.pixel(150, 10));
    EXPECT_EQ(icon.pixel(10, 10), icon.pixel(100, 100));
}

// Under a limit a little above what the test holds, each kind opens at the largest size that fits in what is left
// and is exported at that size, in place of the whole picture, which fits without the limit.
TEST_F(Importing, APictureWhoseCopiesWouldNotFitOpensAtTheLargestSizeThatDoes)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP()
        << "The thread sanitizer holds on to freed memory, so what the test holds is no measure of what is left.";
#endif
    const cv::Size full(3000, 2000);
    const QString exr = scratchPath("wide.exr");
    ASSERT_TRUE(writeFloatExr(exr, full, {0, 0, 1000, 1000}, 0.25f, 4.0f, true));
    const QString pictures[] = {photoFile("wide.png", testPhoto(full)), photoFile("wide.jpg", testPhoto(full)), exr};
    for (const QString& path : pictures) {
        SCOPED_TRACE(path.toStdString());
        // Without a limit the same file opens whole, which shows that the later reduction is due
        // to the limit alone.
        EXPECT_EQ(openFiles(path, Page::Browse).size(), QSize(3000, 2000));
        EXPECT_TRUE(m_client.importReducedFrom().isEmpty());

        // One copy at 8 bits and three channels takes about 17 MiB, so a single one would fit into
        // this but several do not.
        constexpr std::int64_t kLeft = std::int64_t(24) << 20;
        // Measured again for each file, because what the process holds changes from one to the
        // next.
        qputenv(platform::kMemoryLimitVariable, QByteArray::number(platform::residentBytes() + kLeft));
        // Lifts the limit at the end of each round, also when a missing answer throws, so that the
        // next file starts without one.
        const auto unset = qScopeGuard([] { qunsetenv(platform::kMemoryLimitVariable); });
        const QSize opened = openFiles(path, Page::Browse).size();
        EXPECT_EQ(m_client.importReducedFrom(), QSize(3000, 2000));
        EXPECT_LT(opened.width(), 3000);
        // 1024 is the smallest side that a picture is reduced to, however little memory is left.
        EXPECT_GE(opened.width(), 1024);
        EXPECT_NEAR(opened.height(), opened.width() * 2 / 3, 1);
        EXPECT_EQ(exported(Page::Browse).size(), cv::Size(opened.width(), opened.height()));
    }
}

TEST(ImageStore, AReducedSideIsTheLargestThatFitsForItsDepth)
{
    constexpr std::int64_t kFree = std::int64_t(100) << 20;
    // Zero means that no reduction is needed.
    EXPECT_EQ(ImageStore::sideThatFits({3000, 2000}, CV_8U, kFree), 0) << "42 MB fits";
    // A picture already below 1024 gains nothing from being reduced, so the answer is zero even
    // with no memory free.
    EXPECT_EQ(ImageStore::sideThatFits({800, 600}, CV_32F, 0), 0) << "smaller than any reduction";
    for (const int depth : {CV_8U, CV_16U, CV_32F}) {
        for (const cv::Size size : {cv::Size(20000, 15000), cv::Size(9000, 30000), cv::Size(5000, 5000)}) {
            const int side = ImageStore::sideThatFits(size, depth, kFree);
            ASSERT_GT(side, 0);
            // One step more on the side shows that the answer is the largest that fits, not just
            // one that does.
            const double fitting = double(imaging::fittedToScreen(size, side).area()),
                         more = double(imaging::fittedToScreen(size, side + 1).area());
            // The bytes for each pixel that the window keeps of a picture of that depth, between these.
            const auto [least, most] = depth == CV_8U    ? std::pair(4, 10)
                                       : depth == CV_16U ? std::pair(10, 16)
                                                         : std::pair(40, 60);
            // The true cost lies between the two figures, so each check takes the one that is sure
            // to hold. At 8 bits, 100 MiB means at most 26.2 million pixels for the chosen side
            // and more than about 10.5 million for the next.
            EXPECT_LE(fitting * least, double(kFree));
            EXPECT_GT(more * most, double(kFree));
        }
    }
    // The free amount can be negative when the process is already over its limit; the side then
    // stops at its lower bound.
    EXPECT_EQ(ImageStore::sideThatFits({20000, 15000}, CV_32F, -kFree), 1024) << "no memory left";
    EXPECT_GT(ImageStore::sideThatFits({20000, 15000}, CV_8U, kFree),
              ImageStore::sideThatFits({20000, 15000}, CV_16U, kFree));
}

TEST_F(Importing, AMergeIsEditedReducedButAppliedWholeWhateverTheOperator)
{
    // Wider than the 1500 that a merge is edited at, so that reduced and whole results can be told
    // apart by their size.
    const cv::Mat photo = testPhoto({1600, 200});
    const QString paths = photoFile("dark.bmp", photo / 2) + ';' + photoFile("bright.bmp", photo);
    for (const int kind : {0, 3}) {
        EXPECT_EQ(openFiles(paths, Page::HdrMerge).width(), 1500);
        m_client.setPipeline(Page::HdrMerge, E_HDR_ALGORIGHTM_TYPE::GeneralDetails, 10, CommandId::SlowSlider, true);
        m_client.setPipeline(Page::HdrMerge, E_HDR_ALGORIGHTM_TYPE::ToneOperator, kind, CommandId::SlowSlider, true);
        // The settings above are sent without waiting; the answer to this command comes after they
        // have been dealt with, and the working picture is then the whole one.
        EXPECT_TRUE(applies(Page::HdrMerge, Page::Browse));
        EXPECT_EQ(working().size(), photo.size());
    }
    // The radiance is saved whole too, which the width of 1600 confirms when the file is opened on
    // the RAW page.
    EXPECT_TRUE(saves(Page::HdrMerge, scratchPath("radiance.HDR")));

    EXPECT_EQ(openFiles(scratchPath("radiance.HDR"), Page::Raw).width(), 1600);
    m_client._doTOM(Page::Raw, kDefaultToneParameters, CommandId::SlowSlider);
    EXPECT_EQ(exported(Page::Raw).size(), photo.size());

    // A camera's picture is mapped reduced, and a crop of it is made again, larger, on the whole one.
    const QSize sensor(1640, 240);
    const QString raw = writeFile("c.dng", dngFile({sensor.width(), sensor.height()}));
    // Kept for later, since the developed size need not equal the sensor's.
    const QSize developed = openFiles(raw, Page::Raw).size();
    ToneParameters balancer = kDefaultToneParameters;
    balancer[0] = 1;
    m_client._doTOM(Page::Raw, balancer, CommandId::SlowSlider);
    // Until this answer comes, the working picture may still be the one from before the tone
    // mapping.
    previewFor(CommandId::SlowSlider);
    const cv::Mat reduced = working();
    ASSERT_EQ(reduced.cols, 1500);
    // The window is told the size of the whole picture although the one at hand is only 1500 wide.
    EXPECT_EQ(m_client.getResultSize(), developed);
    const cv::Rect part(301, 17, 777, 133);
    // The numbers give the part's place along with the size of the reduced picture it was cut
    // from, so that it can be scaled to the whole one. At a full width of 1640, the 777 columns
    // would become about 850.
    m_client.applyCutImage(
        imaging::toQImage(reduced(part)),
        {0, 0, 777, 133, 90, 60, 301, 17, 777, 133, 0, double(reduced.cols), double(reduced.rows), 0}, Page::Raw);
    previewFor(CommandId::Crop);
    const cv::Mat cropped = exported(Page::Raw);
    EXPECT_GT(cropped.cols, part.width);
    EXPECT_EQ(m_client.getResultSize(), QSize(cropped.cols, cropped.rows));
}

// The RAW page also takes an ordinary photo, which has no radiance: it is described and saved at its own size.
TEST_F(Importing, AnOrdinaryPhotoOnTheRawPageHasItsSize)
{
    const cv::Mat photo = testPhoto({320, 200});
    open(photo, Page::Raw);
    EXPECT_EQ(m_client.getResultSize(), QSize(320, 200));
    const cv::Mat saved = exported(Page::Raw);
    EXPECT_EQ(QSize(saved.cols, saved.rows), m_client.getResultSize());
}

// Nothing converts pictures for a window that a client does not hear; it learns of the import from the small picture.
TEST_F(Importing, AClientThatShowsNothingSavesTheSameAndGetsPicturesOnceItListens)
{
    const cv::Mat photo = testPhoto({300, 200});
    // The id stands first in the small preview's signal and second in the full one's, hence the
    // index; the picture comes last in both.
    const auto answerTo = [](QSignalSpy& spy, int commandId, int idAt) {
        for (QVariantList answer = next(spy);; answer = next(spy)) {
            if (answer[idAt] == commandId)
                return answer.last().value<QImage>();
        }
    };
    const auto exposure = algorithmFor(Page::QuickEdit, Adjustment::Exposure);
    Client quiet;
    // `updatePreview` is deliberately left without a listener here, and the import is awaited
    // through the small picture instead.
    QSignalSpy small(&quiet, &Client::updateSmallPreview), saved(&quiet, &Client::saveOK);
    quiet.import({.page = Page::QuickEdit, .paths = photoFile("quiet.bmp", photo), .keepFullSize = true});
    EXPECT_FALSE(answerTo(small, CommandId::Import, 0).isNull());
    quiet.setPipeline(Page::QuickEdit, exposure, 30, CommandId::Slider, false);
    quiet.save({.page = Page::QuickEdit, .path = scratchPath("quiet.jpg")});
    EXPECT_TRUE(next(saved)[3].toBool());

    open(photo, Page::QuickEdit);
    slide(Page::QuickEdit, Adjustment::Exposure, 30);
    EXPECT_TRUE(saves(Page::QuickEdit, scratchPath("heard.jpg")));
    // Equal bytes in the two files show that the exposure was applied in the same way without any
    // preview being made.
    EXPECT_EQ(readFile(scratchPath("quiet.jpg")), readFile(scratchPath("heard.jpg")));

    // Listening starts only now, so the picture is imported again to get a full-size answer.
    QSignalSpy previews(&quiet, &Client::updatePreview);
    quiet.import({.page = Page::QuickEdit, .paths = photoFile("quiet.bmp", photo), .keepFullSize = true});
    EXPECT_EQ(answerTo(previews, CommandId::Import, 1).size(), QSize(300, 200));
    quiet.getPreview(Page::QuickEdit, {.output = {30, 20}, .region = {0, 0, 300, 200}}, 5000);
    EXPECT_EQ(answerTo(previews, 5000, 1).size(), QSize(30, 20));
}

// The reading thread reduces the photo for the store, which would otherwise reduce it on the window's thread.
TEST(ImageStore, TakesTheReductionMadeElsewhereOnlyForThatPicture)
{
    ImageStore store;
    // The first size is limited by the width of the twin's box, the second by its height, and the
    // third is smaller than the box.
    for (const cv::Size size : {cv::Size(1200, 700), cv::Size(300, 1000), cv::Size(200, 150)}) {
        const cv::Mat photo = testPhoto(size);
        store.clear();
        store.put(photo, {Stored::Working});
        const cv::Mat byTheStore = store.twin(Stored::Working).getImage();

        store.clear();
        const cv::Mat offered = ImageStore::reducedForTwin(photo);
        store.offerReduction(photo, offered);
        // A copy has the same pixels in another buffer, so the offer must not be used for it, nor
        // be lost: the original claims it two lines further on.
        store.put(photo.clone(), {Stored::Result});
        EXPECT_NE(store.twin(Stored::Result).getImage().data, offered.data) << "another picture with the same pixels";
        store.put(photo, {Stored::Working});
        // Equal pixels would not show whose reduction was taken, so the buffers' addresses are
        // compared.
        EXPECT_EQ(store.twin(Stored::Working).getImage().data, offered.data);
        ASSERT_EQ(offered.size(), byTheStore.size()) << size;
        EXPECT_EQ(maxDifference(offered, byTheStore), 0) << size;
    }
}

TEST_F(Importing, AnImportEndsARunningMergeUnseen)
{
    const QString exposure = photoFile("a.bmp", testPhoto({600, 400}));
    const QString other = photoFile("b.bmp", testPhoto({60, 40}));
    // The handler runs in the middle of the merge, as soon as its channel reports. The flag lets
    // it import once, since further reports would otherwise each start another import.
    QObject::connect(&m_client, &Client::pipelineInfo, [&, asked = false](int, int channel) mutable {
        if (channel == 2 && !std::exchange(asked, true))
            m_client.import({.paths = other});
    });
    m_client.import({.page = Page::HdrMerge, .paths = exposure + ';' + exposure});
    // The first preview to arrive must already be the small picture; one of 600 by 400 would mean
    // that the merge had still been shown.
    EXPECT_EQ(next(m_previews)[2].value<QImage>().size(), QSize(60, 40));
}

} // namespace

TEST(ImageStore, EveryTwinKeepsItsBoxAndTheSourceHasOneToo)
{
    ImageStore store;
    // Filling the source directly goes past `put`, so the twins have to be brought up to date by
    // hand.
    store[Stored::Source].cloneImage(testPhoto({1200, 700}));
    store._updateSmallEntities();
    // The reduced source is filled from the source as the other twins are from theirs.
    const cv::Mat reduced = store.twin(Stored::Source).getImage();
    ASSERT_FALSE(reduced.empty());
    EXPECT_LE(reduced.cols, 512);
    EXPECT_LE(reduced.rows, 340);

    // Without a radiance, the merge twin still has the box that one is reduced into.
    const CImageEntity& merged = store.twin(Stored::Merged);
    EXPECT_EQ(merged.getImageCount(), 0);
    EXPECT_EQ(QSize(merged.getWidth(), merged.getHeight()), QSize(1500, 1500));
    // Nothing was stored as a result, so the size reported here is that of the empty box. The
    // filled source twin above only has to fit inside it.
    const CImageEntity& result = store.twin(Stored::Result);
    EXPECT_EQ(QSize(result.getWidth(), result.getHeight()), QSize(512, 340));
}
