/*
 * Checks what leaves the client: saved files, applied pictures, collages, thumbnails and the
 * pictures handed to other pages. Many commands are sent without waiting and their answers taken
 * from signal spies, so much turns on order: a save or an apply must work on the state at the time
 * it was asked for, not on what came later. Expected pictures come from a second path to the same
 * result, such as encoding the rendered picture or cropping the photo directly. Geometry adds
 * crops and resizes, each of which waits for its preview before the test goes on.
 */
#include "client_test.h"
#include "imaging/codec/picture_writer.h"
#include "imaging/core/turn.h"
#include "support/picture_files.h"

using namespace IPE;
using namespace fixtures;
using Fast = E_FAST_ALGORIGHTM_TYPE;

namespace {

using Output = ClientTest;

TEST_F(Output, AFileThatCannotBeWrittenIsReported)
{
    open(testPhoto({60, 40}), Page::Browse);
    // The first path leads through a plain file as if it were a folder, so it cannot be opened;
    // the second has an ending that the save must refuse. Neither may leave a file behind.
    for (const QString& path : {writeFile("file", "x") + "/below.jpg", scratchPath("unsupported.exr")}) {
        EXPECT_FALSE(saves(Page::Browse, path));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Output, EachSaveHoldsWhatWasAskedForBeforeIt)
{
    const Page page = Page::FineEdit;
    open(testPhoto({300, 200}), page);
    const cv::Mat plain = exported(page);
    slide(page, Adjustment::Exposure, 50);
    const cv::Mat bright = exported(page);

    // Nothing is awaited from here to the import. The slider, the preview and the new photo come
    // after a save was asked for and may not show in its file: first.bmp keeps exposure 50,
    // second.bmp exposure 0.
    m_client.save({.page = page, .path = scratchPath("first.bmp")});
    slide(page, Adjustment::Exposure, 0);
    m_client.save({.page = page, .path = scratchPath("second.bmp")});
    m_client.getPreview(page, {.output = {30, 20}, .region = {0, 0, 30, 20}}, 5000);
    m_client.import({.paths = photoFile("other.bmp", testPhoto({60, 40}))});
    EXPECT_TRUE(next(m_saves)[3].toBool());
    EXPECT_TRUE(next(m_saves)[3].toBool());
    EXPECT_EQ(maxDifference(pictureIn(scratchPath("first.bmp")), bright), 0);
    EXPECT_EQ(maxDifference(pictureIn(scratchPath("second.bmp")), plain), 0);
}

TEST_F(Output, ASavedFileIsTheRenderedPictureEncoded)
{
    // A save leaves its colour pass to the writer unless sharpening, an effect or a frame follows it.
    using enum IPE::Adjustment;
    struct Case {
        std::vector<std::pair<IPE::Adjustment, int>> slides;
        QVector<int> effectAndFrame = {}; ///< on quick edit
    };
    // Colour alone, with a vignette, with sharpening, with an effect and with a frame, so that
    // both ways of saving are taken.
    const Case cases[] = {{{{Exposure, 30}}},
                          {{{Exposure, -20}, {VignetteAmount, 60}}},
                          {{{Exposure, 30}, {SharpenAmount, 40}}},
                          {{{Exposure, 30}}, {3, 0}},
                          {{{Exposure, 30}}, {-1, 2}}};
    for (const Page page : {Page::FineEdit, Page::HdrMerge, Page::QuickEdit}) {
        for (const Case& each : cases) {
            if (!each.effectAndFrame.isEmpty() && page != Page::QuickEdit)
                continue;
            open(testPhoto({301, 530}), page);
            for (const auto& [adjustment, value] : each.slides)
                slide(page, adjustment, value);
            if (!each.effectAndFrame.isEmpty())
                m_client.setPipeline(page, Fast::EffectAndFrame, each.effectAndFrame, IPE::CommandId::Effect, false);
            // Saved before applying, since that replaces the working picture with the rendered
            // one.
            for (const char* name : {"a.jpg", "a.png"})
                ASSERT_TRUE(saves(page, scratchPath(name))) << m_client.lastError().toStdString();
            // Applying renders the whole picture as the window shows it.
            ASSERT_TRUE(applies(page, Page::Browse));
            const cv::Mat rendered = working();
            for (const char* name : {"a.jpg", "a.png"}) {
                const QString path = scratchPath(name), expected = scratchPath(QString("expected-") + name);
                // Whole files are compared below, so colour space and resolution must be the ones
                // that a save writes by itself.
                ASSERT_TRUE(imaging::savePicture(rendered, expected,
                                                 {.colourSpace = imaging::ColourSpace::Srgb, .dotsPerInch = 300}));
                EXPECT_EQ(readFile(path), readFile(expected))
                    << int(page) << " " << name << " " << each.slides.size() << " " << each.effectAndFrame.size();
            }
        }
    }
}

// A client that shows nothing leaves a photo in its file and saves it as it reads it again, band by band; the file is
// the one that the whole picture gives, in every format, and of a photo whose file needs its colours converted or the
// whole picture turned.
TEST_F(Output, APhotoSavedAsItIsReadFromItsFileIsTheFileOfTheWholePicture)
{
    // Of an odd height, so that no band divides it; the last is turned by its EXIF orientation.
    const cv::Mat photo = testPhoto({720, 1001});
    // Orientation 6 asks for a quarter turn clockwise: the 720 by 1001 pixels in the file are seen
    // as 1001 by 720, so a row of the saved picture is a column of the file.
    const QString plain = writeFile("plain.jpg", jpegFile(photo)),
                  turned = writeFile("turned.jpg", jpegFile(photo, cameraExif(6)));
    const QString adobe = scratchPath("adobe.jpg");
    ASSERT_TRUE(imaging::savePicture(photo, adobe, {.colourSpace = imaging::ColourSpace::AdobeRgb}));

    Client quiet;
    QSignalSpy small(&quiet, &Client::updateSmallPreview), saved(&quiet, &Client::saveOK);
    const auto saveQuietly = [&](const QString& input, const SaveRequest& request) {
        quiet.import({.page = request.page, .paths = input, .keepFullSize = true});
        // The save may only follow once the photo is there; previews of other commands are passed
        // over.
        while (next(small)[0] != CommandId::Import) {
        }
        // Must be the same exposure as slide() sets for the whole picture below, or the files
        // would differ by their content and not by the way they were made.
        if (request.page != Page::Browse)
            quiet.setPipeline(request.page, algorithmFor(request.page, Adjustment::Exposure), 30, CommandId::Slider,
                              false);
        quiet.save(request);
        return next(saved)[3].toBool();
    };
    for (const QString& input : {plain, adobe, turned}) {
        for (const Page page : {Page::Browse, Page::HdrMerge}) {
            for (const auto& [ending, sixteenBit] :
                 {std::pair("jpg", false), {"png", false}, {"tif", false}, {"tif", true}}) {
                const QString streamed = scratchPath(QString("streamed.") + ending),
                              whole = scratchPath(QString("whole.") + ending);
                const std::string name = (input + " " + ending + (sixteenBit ? " 16" : "")).toStdString();
                ASSERT_TRUE(saveQuietly(input, {.page = page, .path = streamed, .sixteenBit = sixteenBit})) << name;

                openFiles(input, page);
                if (page != Page::Browse)
                    slide(page, Adjustment::Exposure, 30);
                m_client.save({.page = page, .path = whole, .sixteenBit = sixteenBit});
                ASSERT_TRUE(next(m_saves)[3].toBool()) << name;
                EXPECT_EQ(readFile(streamed), readFile(whole)) << name;
            }
        }
    }
}

// A photo left in its file that another program shortens meanwhile cannot be saved, and the file that was there stays.
TEST_F(Output, APhotoWhoseFileWasShortenedLeavesTheOldFileInPlace)
{
    const QString input = writeFile("shortened.jpg", jpegFile(testPhoto({720, 1001})));
    const QString output = writeFile("kept.png", "the old file");
    Client quiet;
    QSignalSpy small(&quiet, &Client::updateSmallPreview), saved(&quiet, &Client::saveOK);
    quiet.import({.page = Page::Browse, .paths = input, .keepFullSize = true});
    // The preview shows that the import succeeded while the file was still whole, so the failure
    // below belongs to the save.
    EXPECT_FALSE(next(small)[1].value<QImage>().isNull());
    ASSERT_TRUE(QFile::resize(input, 2000));
    quiet.save({.page = Page::Browse, .path = output});
    EXPECT_FALSE(next(saved)[3].toBool());
    EXPECT_EQ(readFile(output), "the old file");
}

TEST_F(Output, APreviewNeverPassesForARenderThatDidNotHappen)
{
    const cv::Mat photo = testPhoto({120, 80});
    for (const Algorithm node : {Algorithm(Fast::Rotate), algorithmFor(Page::QuickEdit, Adjustment::Rerender)}) {
        open(photo, Page::QuickEdit);
        // Gives the page a finished preview, which a save or an apply could wrongly take for its
        // result once a node is switched off.
        show(Page::QuickEdit, {30, 20}, {0, 0, 60, 40});
        m_client.enablePipeline(Page::QuickEdit, node, false);
        EXPECT_FALSE(saves(Page::QuickEdit, scratchPath("out.bmp")));
        EXPECT_FALSE(applies(Page::QuickEdit, Page::Browse));
        EXPECT_EQ(maxDifference(working(), photo), 0);
    }
}

TEST_F(Output, PicturesAreHandedToThePagesOutsideTheEngine)
{
    QSignalSpy toColour(&m_client, &Client::applyToColor), toText(&m_client, &Client::applyToFont);
    QSignalSpy fullScreen(&m_client, &Client::updateFullScreenImage);
    const QImage photo = open(testPhoto({120, 80}), Page::Browse);
    m_client.doFullScreen(Page::Browse);
    EXPECT_EQ(next(fullScreen)[2].value<QImage>(), photo);
    m_client.applyPipeline(Page::Browse, Page::Text);
    EXPECT_EQ(next(toText)[3].value<QImage>(), photo);

    const QImage lettered = imaging::toQImage(testPhoto({50, 30}, 2));
    // Passing the lettered picture on to the colour page is no change to Browse; the original
    // there changes only when a picture is applied to that page.
    m_client.applyFontImg(Page::Text, Page::ColourSplash, lettered);
    EXPECT_EQ(next(toColour)[3].value<QImage>(), lettered);
    EXPECT_EQ(m_client.getOriginalImage(Page::Browse), photo);
    m_client.applyColorSpleshImg(Page::ColourSplash, Page::Browse, lettered);
    EXPECT_EQ(m_client.getOriginalImage(Page::Browse), lettered);
}

TEST_F(Output, OnlyTheFirstAndNewestCollageAreRenderedAndTheNewestIsApplied)
{
    QSignalSpy collages(&m_client, &Client::updateSpliceImg);
    for (const int width : {40, 50, 60}) {
        spliceParam canvas;
        canvas.width = width;
        canvas.height = 30;
        canvas.renderable = true;
        canvas.backgroundColor = Qt::red;
        m_client.doSplice({canvas, spliceParam()}, CommandId::None);
    }
    // The first collage starts at once, the second gives way to the third while waiting, and the
    // apply waits for the third: widths 40 and 60 are rendered, 50 is not.
    EXPECT_TRUE(applies(Page::Collage, Page::Browse));
    ASSERT_EQ(collages.size(), 2);
    EXPECT_EQ(collages[0][1].value<QImage>().width(), 40);
    EXPECT_EQ(maxDifference(working(), flatPicture({60, 30}, 255, 0, 0)), 0);
}

TEST_F(Output, ACollageIsShownAfterTheNewestCellsHaveStartedRendering)
{
    const auto cells = [](int width) {
        spliceParam canvas;
        canvas.width = width;
        canvas.height = 30;
        canvas.renderable = true;
        canvas.backgroundColor = Qt::red;
        return QList<spliceParam>{canvas, spliceParam()};
    };
    QList<int> widths;
    // Connected before the spy, so widths already holds a picture when the spy counts it.
    QObject::connect(&m_client, &Client::updateSpliceImg, [&](int, const QImage& picture) {
        widths << picture.width();
        // Asked for on seeing the first, it comes behind the cells that were waiting, and does not replace them.
        if (widths.size() == 1)
            m_client.doSplice(cells(70), CommandId::None);
    });
    QSignalSpy collages(&m_client, &Client::updateSpliceImg);
    for (const int width : {40, 50, 60})
        m_client.doSplice(cells(width), CommandId::None);
    while (collages.size() < 3)
        ASSERT_TRUE(collages.wait(kLongWait));
    // 60 took the place of 50 while 40 was rendering. 70 would have replaced 60 in turn if the
    // first collage were shown before the waiting cells had started.
    EXPECT_EQ(widths, (QList<int>{40, 60, 70}));
}

TEST_F(Output, AnEffectThumbnailIsBusyFromItsStart)
{
    QSignalSpy icons(&m_client, &Client::updateEffectIcon), refusals(&m_client, &Client::exitThread);
    // With no photo open the answer still comes, with an empty image.
    m_client.importEffectIcon(3, true);
    EXPECT_TRUE(next(icons)[1].value<QImage>().isNull());

    const cv::Mat photo = testPhoto({114, 76});
    open(photo, Page::Effects);
    m_client.importEffectIcon(-1, true);
    // Refused because the one before it is still running: a single exitThread arrives, and the
    // icon that follows is that of -1.
    m_client.importEffectIcon(2, false);
    const QVariantList answer = next(icons);
    EXPECT_EQ(refusals.size(), 1);
    EXPECT_EQ(answer[0], -1);
    // -1 gives the photo without an effect, cut to its middle square: (114 - 76) / 2 = 19 columns
    // go on either side.
    EXPECT_EQ(maxDifference(imaging::toBgr(answer[1].value<QImage>()), photo({19, 0, 76, 76})), 0);

    // A sharper screen gets a source with as many more pixels.
    m_client.importEffectIcon(2, true, 2);
    EXPECT_EQ(next(icons)[1].value<QImage>().size(), QSize(152, 152));

    // A picture that the canvas shows turned has its thumbnails turned with it.
    m_client.importEffectIcon(-1, true, 1, 90);
    EXPECT_EQ(maxDifference(imaging::toBgr(next(icons)[1].value<QImage>()),
                            imaging::turnedForView(photo, 90)({0, 19, 76, 76})),
              0);
}

class Geometry : public ClientTest
{
protected:
    // The caller cuts the pixels out itself and sends them with the numbers that describe the cut:
    // its size, the preview's size, its place in the whole picture and the size of that picture.
    // The part counts from the corner of working(), so it is relative to crops already made there.
    void crop(Page page, cv::Rect part)
    {
        const cv::Mat whole = working();
        const double width = part.width, height = part.height;
        m_client.applyCutImage(imaging::toQImage(whole(part)),
                               {0, 0, width, height, 90, 60, double(part.x), double(part.y), width, height, 0,
                                double(whole.cols), double(whole.rows), 0},
                               page);
        EXPECT_EQ(previewFor(CommandId::Crop).size(), QSize(90, 60));
    }

    void resize(QSize size)
    {
        m_client.doResizeImage(false, size, {0, 0, double(size.width()), double(size.height()), 90, 60});
        previewFor(CommandId::Resize);
    }

    void discard()
    {
        m_client.resetCutImage();
        m_client.resetResizeImage();
    }
};

TEST_F(Geometry, ADiscardBringsBackWhatWasThereBeforeCropsAndResizes)
{
    const cv::Mat photo = testPhoto({300, 200});
    for (const Page page : {Page::QuickEdit, Page::Effects, Page::TiltShift}) {
        open(photo, page);
        crop(page, {10, 10, 200, 150});
        crop(page, {20, 20, 100, 80});
        // The second crop counts from the first: 10 + 20 = 30 in both directions.
        EXPECT_EQ(maxDifference(exported(page), photo({30, 30, 100, 80})), 0);
        discard();
        EXPECT_EQ(maxDifference(working(), photo), 0);
    }

    open(photo, Page::QuickEdit);
    resize({60, 50});
    resize({300, 200});
    // 60 by 50 pixels cannot be blown up into the exact photo, so the second resize has to start
    // from the picture before the first one.
    EXPECT_EQ(maxDifference(working(), photo), 0);
    resize({150, 100});
    crop(Page::QuickEdit, {0, 0, 100, 80});
    resize({70, 50});
    EXPECT_EQ(exported(Page::QuickEdit).size(), cv::Size(70, 50));
    discard();
    EXPECT_EQ(maxDifference(working(), photo), 0);
}

TEST_F(Geometry, ALaterDiscardLeavesAnAppliedResizeAlone)
{
    open(testPhoto({300, 200}), Page::QuickEdit);
    resize({150, 100});
    // The apply makes the resized picture the one that Effects starts from, so the resets that
    // follow have nothing to undo.
    EXPECT_TRUE(applies(Page::QuickEdit, Page::Effects));
    switchPage(Page::QuickEdit, Page::Effects);
    discard();
    EXPECT_EQ(m_client.getLDRCacheImageInfo(), QSize(150, 100));
}

TEST_F(Geometry, AResizedPhotoTakesTheEnhancementAskedForAfterItOnce)
{
    const Page page = Page::QuickEdit;
    const cv::Mat photo = testPhoto({300, 200}) / 2;
    cv::Mat small;
    cv::resize(photo, small, {150, 100}, 0, 0, cv::INTER_LINEAR);
    const auto enhance = [this, page](int level) {
        m_client.setPipeline(page, Fast::Enhance, level, CommandId::Render, false);
        previewFor(CommandId::Render);
    };

    // Whatever the photo was enhanced with before it was resized, it looks as if it had been opened at the new size
    // and enhanced with the level chosen after: neither enhanced twice nor left enhanced.
    for (const int level : {0, 70}) {
        open(small, page);
        enhance(level);
        const cv::Mat expected = exported(page);

        open(photo, page);
        // If this enhancement stayed in the resized pixels, level 0 would still show it and level
        // 70 would show it twice.
        enhance(70);
        resize({150, 100});
        enhance(level);
        EXPECT_LE(maxDifference(exported(page), expected), 1) << level;
    }
}

TEST_F(Geometry, TheCropFrameCutsTheExportUntilItIsCleared)
{
    const cv::Mat photo = testPhoto({300, 200});
    open(photo, Page::QuickEdit);
    // Left, top, width and height of the frame, then the size of the preview. A frame without
    // width and height, as sent further down, lifts the cut.
    m_client.setPipeline(Page::QuickEdit, Fast::Cut, QVector<double>{30, 20, 150, 100, 90, 60}, CommandId::CutFrame,
                         true);
    EXPECT_EQ(previewFor(CommandId::CutFrame).size(), QSize(90, 60));
    EXPECT_EQ(maxDifference(exported(Page::QuickEdit), photo({30, 20, 150, 100})), 0);
    m_client.setPipeline(Page::QuickEdit, Fast::Cut, QVector<double>{0, 0, 0, 0, 90, 60}, CommandId::CutFrame, true);
    EXPECT_EQ(exported(Page::QuickEdit).size(), photo.size());
}

TEST_F(Geometry, TheRawPageRecordsItsCropAndAppliesItWithTheRotation)
{
    const Page page = Page::Raw;
    open(testPhoto({1000, 700}), page);
    crop(page, {100, 50, 800, 600});
    // The crop is only noted: the working picture keeps its 1000 by 700 pixels while the sizes
    // reported are those of the crop. Applying brings crop and turn into the pixels, and 800 by
    // 600 becomes 600 by 800.
    EXPECT_EQ(working().size(), cv::Size(1000, 700));
    EXPECT_EQ(m_client.getLDRCacheImageInfo(), QSize(800, 600));
    EXPECT_EQ(m_client.getOriginalImage(page).size(), QSize(800, 600));

    slide(page, Adjustment::VignetteAmount, -80);
    const cv::Mat shown = show(page, {800, 600}, {0, 0, 800, 600}, 270);
    EXPECT_LE(maxDifference(exported(page), shown), 1);
    EXPECT_TRUE(applies(page, Page::Browse));
    EXPECT_EQ(working().size(), cv::Size(600, 800));
    EXPECT_LE(meanDifference(working(), shown), 0.5);
}

} // namespace
