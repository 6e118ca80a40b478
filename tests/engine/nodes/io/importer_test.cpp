/*
 * Imports files into a target entity and checks size, pixels, progress and messages, for the full
 * importer and the preview importer. A test writes its files, names them in a list parted by
 * semicolons and calls import, which sets the properties and runs the node once. A picture may be
 * scaled to a screen limit, to memory or to a thumbnail box, and a RAW file is read from its
 * embedded preview or developed from the sensor data. In a list the first file sets the size for
 * those after it.
 */
#include "engine/nodes/io/image_importer.h"

#include "imaging/core/qimage.h"
#include "support/fixtures.h"
#include "support/picture_files.h"
#include "support/test_engine.h"

#include <QDir>
#include <gmock/gmock.h>

using namespace fixtures;
using namespace IPE;
using testing::ElementsAre;

namespace {

// PNG loses nothing, so tests can compare pixels without tolerance. The path is returned even if
// the save fails, as EXPECT_TRUE does not stop the test.
QString pngFile(const QString& name, const cv::Mat& picture)
{
    EXPECT_TRUE(imaging::toQImage(picture).save(scratchPath(name)));
    return scratchPath(name);
}

template <typename Importer>
class ImporterTest : public testing::Test
{
protected:
    // The importer is built from the engine, so the engine has to stay declared ahead of it; with
    // the target declared there too, the entity exists when target_name is set.
    ImporterTest(const QString& type, const PropertyValueMap& values)
        : importer(engine.add<Importer>(type, "Importer", values))
    {
    }

    /// Runs the importer as the import job does, and answers its code.
    int import(const QString& paths, const std::map<QString, CAny>& settings = {})
    {
        // Setters run the node, so it is held off until the settings and the path are in place.
        // Nothing here puts a setting back: one given to an earlier import holds for later ones in
        // the same test. The log is cleared just before the run, so that it holds this run alone.
        importer.enableWork(false);
        for (const auto& [name, value] : settings)
            importer.getProperty(name)->setValue(value);
        importer.setSourceImagePath(paths);
        importer.enableWork(true);
        engine.lines.clear();
        importer.work(true);
        return importer.getLastError(&message);
    }

    cv::Size sourceSize() const
    {
        return {importer.template value<int>("source_width"), importer.template value<int>("source_height")};
    }

    TestEngine engine;
    CImageEntity& target = engine.addEntity("Target");
    Importer& importer;
    QString message;
};

struct ImageImporter : ImporterTest<CImageImporter> {
    ImageImporter() : ImporterTest("ImageImporter", {{"target_name", {"Target"}}, {"adjust_target_size", {true}}}) {}
};

// Holds the node by its base type, so these tests use just what the importers share.
struct PreviewImporter : ImporterTest<CImporterBase> {
    PreviewImporter() : ImporterTest("PreviewImporter", {{"target_name", {"Target"}}}) {}
};

} // namespace

TEST_F(ImageImporter, FitsThePictureToTheScreenUnlessAskedNotTo)
{
    // With a limit of 300, 600 x 400 becomes 300 x 199, one row short of the exact half. 4000 x 1
    // keeps its single row, a picture below the limit is not enlarged, and 0 means no limit.
    const struct {
        cv::Size size;
        int limit;
        cv::Size fitted;
    } cases[] = {{{600, 400}, 300, {300, 199}},
                 {{200, 200}, 100, {99, 100}},
                 {{4000, 1}, 3000, {3000, 1}},
                 {{60, 40}, 61, {60, 40}},
                 {{60, 40}, 0, {60, 40}}};
    for (const auto& [size, limit, fitted] : cases) {
        const QString path = pngFile("a.png", flatPicture(size, 9, 8, 7));
        for (const bool keep : {false, true}) {
            importer.m_bKeepFullSize = keep;
            ASSERT_EQ(import(path, {{"screen_Width", limit}}), 0);
            EXPECT_EQ(maxDifference(target.getImage(), flatPicture(keep ? size : fitted, 9, 8, 7)), 0) << size;
            // Only a preview read reports the size it read.
            EXPECT_EQ(sourceSize(), cv::Size(-1, -1));
        }
    }
}

TEST_F(ImageImporter, ReadsABracketAndPassesOverAFileThatDoesNotMatch)
{
    // Orientation 6 lies on its side: 40 x 20 is stored and 20 x 40 is read. That is why b.png
    // matches and the 9 x 9 file does not.
    const QString first = writeFile("a;1.jpg", jpegFile(testPhoto({40, 20}), cameraExif(6)));
    ASSERT_EQ(import(first + ';' + pngFile("odd.png", testPhoto({9, 9})) + ';' + pngFile("b.png", testPhoto({20, 40}))),
              0);
    EXPECT_TRUE(message.endsWith("b.png successfully!"));
    EXPECT_EQ(target.getImageCount(), 2);
    EXPECT_EQ(maxDifference(target.getImage(1), testPhoto({20, 40})), 0);
    EXPECT_EQ(target.getExifInfo()->m_sMakeModel, "Acme,Box 1");
    // These files report -1 in place of steps, once for each file, the skipped one included.
    EXPECT_THAT(engine.logged(channel::kImport), ElementsAre("-1", "-1", "-1"));
    // The file that does not match is passed over without a word.
    EXPECT_EQ(std::ranges::count(engine.lines, ELogMessageLevel::Warning, &TestEngine::Line::level), 0);
}

TEST_F(ImageImporter, ReadsEveryFileOfABracketAtTheSizeThatTheFirstFitsInMemoryAs)
{
    // The memory left shrinks with each file read; the bracket is counted as the radiance that it is merged into.
    std::vector<int> depths;
    importer.m_bKeepFullSize = true;
    // Answers 300 at the first call and 200 after it. Asking again for the second file would make
    // that one smaller, so a single entry in depths and a second picture 300 wide prove that the
    // first answer holds for the whole bracket.
    importer.m_fitToMemory = [&depths](cv::Size, int depth) {
        depths.push_back(depth);
        return depths.size() == 1 ? 300 : 200;
    };
    const QString bracket =
        pngFile("dark.png", testPhoto({400, 200}) / 2) + ';' + pngFile("b.png", testPhoto({400, 200}));
    ASSERT_EQ(import(bracket), 0);
    EXPECT_EQ(target.getImageCount(), 2);
    EXPECT_EQ(target.getImage(1).size(), cv::Size(300, 149));
    EXPECT_EQ(importer.m_reducedFrom, cv::Size(400, 200));
    EXPECT_THAT(depths, ElementsAre(CV_32F));

    // A single file is counted at its own depth.
    depths.clear();
    // With depths emptied the answer is 300 again, as the function counts its calls by that list.
    ASSERT_EQ(import(scratchPath("b.png")), 0);
    EXPECT_EQ(target.getImage().size(), cv::Size(300, 149));
    EXPECT_THAT(depths, ElementsAre(CV_8U));
}

TEST_F(ImageImporter, MakesQuietEightBitThumbnailsAndReportsTheTrueSize)
{
    // The box is 80 x 60. Orientation 6 makes the first picture 600 x 900, held by the height: 600
    // * 60 / 900 = 40. 900 x 2 would be 0.18 high and is held at 1, and the 4 x 2 radiance is
    // enlarged to fill the width.
    const struct {
        QString path;
        cv::Size size, thumbnail;
    } cases[] = {{writeFile("a.jpg", jpegFile(testPhoto({900, 600}), cameraExif(6))), {600, 900}, {40, 60}},
                 {pngFile("thin.png", testPhoto({900, 2})), {900, 2}, {80, 1}},
                 {writeFile("a.hdr", radianceFile()), {4, 2}, {80, 40}},
                 {writeFile("a.DNG", dngFile({128, 64})), {128, 64}, {80, 40}}};
    for (const auto& [path, size, thumbnail] : cases) {
        ASSERT_EQ(import(path, {{"read_preview", true}, {"target_width", 80}, {"target_height", 60}}), 0);
        EXPECT_TRUE(target.isLDR());
        EXPECT_EQ(target.getImage().size(), thumbnail);
        EXPECT_EQ(sourceSize(), size);
        EXPECT_TRUE(engine.logged(channel::kImport).isEmpty());
    }
}

TEST_F(ImageImporter, DevelopsARawThumbnailWhoseEmbeddedPreviewIsSmallerThanTheBoxWants)
{
    // The preview is a flat grey; the sensor saw something red in the top left quarter. A DNG gives the sensor's size.
    const struct {
        QString path;
        cv::Size box, thumbnail;
        bool developed;
        cv::Size size;
    } cases[] = {{writeFile("tiny.kdc", dngFile({248, 168}, 1, {60, 40})), {80, 60}, {80, 53}, true, {240, 160}},
                 {writeFile("tiny.dng", dngFile({248, 168}, 1, {60, 40})), {80, 60}, {80, 53}, true, {248, 168}},
                 {writeFile("ample.kdc", dngFile({248, 168}, 1, {60, 40})), {50, 40}, {50, 33}, false, {60, 40}},
                 {writeFile("ample.dng", dngFile({248, 168}, 1, {60, 40})), {30, 30}, {30, 20}, false, {248, 168}}};
    // The 60 x 40 preview is too small for a box of 80 x 60, so the sensor data is developed, but
    // it is enough for 50 x 40. A .kdc reports the size it read, 240 x 160 developed or 60 x 40
    // from the preview; a .dng reports 248 x 168 either way.
    for (const auto& [path, box, thumbnail, developed, size] : cases) {
        ASSERT_EQ(import(path, {{"read_preview", true}, {"target_width", box.width}, {"target_height", box.height}}),
                  0);
        EXPECT_TRUE(target.isLDR()) << qPrintable(path);
        ASSERT_EQ(target.getImage().size(), thumbnail) << qPrintable(path);
        // An eighth in from the corner lies inside the red quarter. Pixels are in BGR order, so
        // index 2 is red; the grey preview has equal channels.
        const cv::Vec3b corner = target.getImage().at<cv::Vec3b>(thumbnail.height / 8, thumbnail.width / 8);
        EXPECT_EQ(corner[2] > corner[1] + 40, developed) << qPrintable(path) << corner;
        EXPECT_EQ(sourceSize(), size) << qPrintable(path);
        EXPECT_TRUE(engine.logged(channel::kImport).isEmpty()) << qPrintable(path);
    }
}

TEST_F(ImageImporter, ResamplesIntoTheEntitysSizeWhenNotAdjustingIt)
{
    // This picture fixes the size at 6 x 5. Both files go into that one picture, so the floats of
    // the second are what remains, with a word in the log about the format.
    target.addImage(testPhoto({6, 5}));
    const QString paths = pngFile("a.png", testPhoto({30, 20})) + ';' + writeFile("b.hdr", radianceFile());
    ASSERT_EQ(import(paths, {{"adjust_target_size", false}}), 0);
    EXPECT_EQ(target.getImageCount(), 1);
    EXPECT_LT(maxDifference(target.getImage(), cv::Mat(5, 6, CV_32FC3, cv::Scalar(1, 2, 4))), 1e-5);
    EXPECT_TRUE(engine.logged().last().endsWith("different format with target image entity:Target"));
}

TEST_F(ImageImporter, DevelopsRawFilesOfEverySuffixUnlessThePreviewWillDo)
{
    const QByteArray raw = dngFile({248, 168});
    ASSERT_EQ(import(writeFile("a.nef", raw)), 0);
    EXPECT_TRUE(target.isLDR());

    importer.m_bUseRawPreview = false;
    ASSERT_EQ(import(writeFile("a.nef", raw), {{"screen_Width", 58}, {"screen_Height", 36}}), 0);
    EXPECT_EQ(target.getImage().size(), cv::Size(58, 38));
    EXPECT_EQ(sourceSize(), cv::Size(-1, -1));
    EXPECT_EQ(target.getExifInfo()->m_sExposureTime, "1/125 sec");
    EXPECT_EQ(engine.logged(channel::kImport).join(' '), "10 10 10 30 35 40 60 70 80 100");

    for (const QString& suffix :
         QString("CRW CR2 NEF NRW ARW SRF SR2 PEF ORF RW2 RAW RAF DNG MEF RWL KDC FFF").split(' ')) {
        for (const QString& name : {"b." + suffix, "b." + suffix.toLower()}) {
            EXPECT_TRUE(imaging::hasRawSuffix(name));
            // A limit of 0 keeps the full size, so the pixel read below lies at its place on the
            // sensor; at takes the row first, then the column.
            ASSERT_EQ(import(writeFile(name, raw), {{"screen_Width", 0}}), 0) << qPrintable(name);
            EXPECT_NEAR(target.getImage().at<cv::Vec3w>(130, 200)[1], 30450, 300) << qPrintable(name);
        }
    }
    EXPECT_EQ(import(writeFile("bad.SRF", "not a picture")), -1);
}

TEST_F(ImageImporter, TakesAnEmbeddedPreviewOnlyWhenItIsAsLargeAsThePictureKept)
{
    const QString path = writeFile("a.dng", dngFile({248, 168}, 1, {60, 40}));
    // This limit is just what the 60 x 40 preview can serve, and the flat 90 is its grey. One
    // pixel more, or no limit at all, and the file is developed to more than 8 bits.
    ASSERT_EQ(import(path, {{"screen_Width", 60}, {"screen_Height", 40}}), 0);
    EXPECT_EQ(maxDifference(target.getImage(), flatPicture({60, 39}, 90, 90, 90)), 0);

    for (const int limit : {61, 0}) {
        ASSERT_EQ(import(path, {{"screen_Width", limit}, {"screen_Height", limit}}), 0);
        EXPECT_FALSE(target.isLDR()) << limit;
        EXPECT_EQ(sourceSize(), cv::Size(-1, -1)) << limit;
    }
}

TEST_F(ImageImporter, ACancelStopsOnlyTheDevelopmentInProgress)
{
    // Cancels from inside the import: the log calls its listeners while the node runs, so the text
    // to wait for picks the exact moment.
    struct Canceller : ILogListener {
        explicit Canceller(CImageImporter& importer) : importer(importer) {}
        void messageLogged(const QString& text, ELogMessageLevel, int, const QString&) override
        {
            if (text == when)
                importer.cancelImporter();
        }
        CImageImporter& importer;
        QString when;
    } canceller(importer);

    importer.m_bUseRawPreview = false;
    const QString path = writeFile("a.dng", dngFile({64, 64}));
    const QString stored = QDir::current().relativeFilePath(path);
    // The listener is a local of this test, so it has to be removed again before the test ends.
    engine.base->getLog()->addListener(&canceller);
    // Two files report half of each step: 15 is the first file's sensor data read, 50 the end of its development.
    for (const auto& [when, code] : {std::pair("15", -1), {"50", 0}}) {
        canceller.when = when;
        EXPECT_EQ(import(path + ';' + path), code) << when;
        if (code < 0) {
            EXPECT_EQ(target.getImage().size(), cv::Size(1, 1));
            EXPECT_THAT(engine.logged(), testing::IsSupersetOf({"Can not load image:" + stored, message}));
        } else {
            EXPECT_EQ(target.getImageCount(), 2) << "a cancel after a development is not carried to the next";
        }
    }
    engine.base->getLog()->removeListener(&canceller);

    importer.cancelImporter();
    EXPECT_EQ(import(path), 0) << "a cancel between imports does nothing";
    EXPECT_EQ(engine.logged(channel::kImport).last(), "100");
}

TEST_F(ImageImporter, AListsProgressMovesOnOnlyByTheFilesThatReportTheirEnd)
{
    importer.m_bUseRawPreview = false;
    const QString raw = writeFile("a.dng", dngFile({64, 64}));
    const QString png = pngFile("a.png", testPhoto({64, 64}));
    // Each of two files has half the scale, with fractions cut off: 35 gives 17, and 50 + 17 = 67
    // for the second. A PNG reports -1 and no end, so a RAW file after it still starts at 5 and
    // stops at 50.
    const std::pair<QString, QString> cases[] = {
        {png + ';' + raw, "-1 5 5 5 15 17 20 30 35 40 50"},
        {raw + ';' + png, "5 5 5 15 17 20 30 35 40 50 -1"},
        {raw + ';' + raw, "5 5 5 15 17 20 30 35 40 50 55 55 55 65 67 70 80 85 90 100"},
    };
    for (const auto& [paths, progress] : cases) {
        ASSERT_EQ(import(paths), 0);
        EXPECT_EQ(engine.logged(channel::kImport).join(' '), progress) << qPrintable(paths);
    }
}

TEST_F(ImageImporter, AFailureLeavesAPlaceholderAndSaysSo)
{
    // An empty list is treated as one file without a name, hence a message that ends at the colon.
    EXPECT_EQ(import(""), -1);
    EXPECT_EQ(message, "Can not load image:");
    EXPECT_EQ(target.getImage().size(), cv::Size(1, 1));

    const QString good = pngFile("a.png", testPhoto({8, 8}));
    // One bad file fails the list though a good one follows, and the next import must start
    // afresh.
    EXPECT_EQ(import(writeFile("bad.tif", "not a picture") + ';' + good), -1);
    EXPECT_EQ(target.getImageCount(), 1);
    EXPECT_EQ(import(good), 0);
    EXPECT_EQ(import(good, {{"target_name", "Nobody"}}), -1);
}

TEST_F(ImageImporter, RefusesRawFilesThatTheLibraryCannotMeasure)
{
    const std::map<QString, CAny> reads[] = {
        {},
        {{"screen_Width", 0}},
        {{"read_preview", true}, {"target_width", 80}, {"target_height", 60}},
        {{"read_preview", true}, {"target_width", -1}, {"target_height", -1}},
    };
    for (const auto& [name, content] : junkRawFiles()) {
        const QString path = writeFile(name, content);
        for (const auto& settings : reads) {
            // The embedded preview is allowed just for the read without settings; the reads at
            // full size and as thumbnails go without it. The code and the message must be the same
            // for all four.
            importer.m_bUseRawPreview = settings.empty();
            EXPECT_EQ(import(path, settings), -1) << qPrintable(name);
            EXPECT_TRUE(message.startsWith("Can not load image:") && message.endsWith(name)) << qPrintable(message);
        }
    }
}

TEST_F(PreviewImporter, PutsEachFileIntoPictureZeroAtTheFirstOnesSize)
{
    const QString first = writeFile("a.jpg", jpegFile(testPhoto({40, 20}), cameraExif(6)));
    // The first file is 20 x 40 once upright and sets the size; b.png is stretched to it and
    // overwrites the same picture. The size reported is that of the last file read.
    ASSERT_EQ(import(first + ';' + pngFile("b.png", flatPicture({7, 5}, 1, 2, 3))), 0);
    EXPECT_EQ(maxDifference(target.getImage(), flatPicture({20, 40}, 1, 2, 3)), 0);
    EXPECT_EQ(sourceSize(), cv::Size(7, 5));
    // Like every setter, those of the sizes read run the node.
    target.clearImages();
    // The 3 does not last: the setter runs the import, which reports 7 again.
    importer.property<int>("source_width").set(3);
    EXPECT_EQ(target.getImageCount(), 1);
    EXPECT_EQ(sourceSize(), cv::Size(7, 5));

    for (const QString& path : {writeFile("a.hdr", radianceFile()), writeFile("a.dng", dngFile({64, 64}))}) {
        EXPECT_EQ(import(path), 0);
        EXPECT_EQ(target.getImage().type(), CV_8UC3);
    }

    // The trailing semicolon adds a file without a name, which fails the whole list.
    EXPECT_EQ(import(first + ';'), -1);
    EXPECT_EQ(target.getImage().size(), cv::Size(1, 1));
    // Reading nothing for want of a target is no success.
    EXPECT_EQ(import(first, {{"target_name", "Nobody"}}), -1);
}

TEST(Importers, MakeTheirPropertiesInOrderAndEmptyOnlyATargetThatHoldsPictures)
{
    const QStringList shared{"source_width", "source_height", "source_path", "target_name"};
    const QStringList screen{"screen_Width", "screen_Height"};
    const std::pair<const char*, QStringList> cases[] = {
        {"ImageImporter", shared +
                              QStringList{"adjust_target_size", "alignment", "target_width", "target_height",
                                          "read_preview", "read_32f", "colorspace", "intent", "skip"} +
                              screen},
        {"PreviewImporter", shared + screen},
    };
    const QString path = pngFile("a.png", testPhoto({8, 6}));
    for (const auto& [type, expected] : cases) {
        TestEngine engine;
        CImageEntity& target = engine.addEntity("Target");
        // Marks the target. The first run finds no picture in it and leaves the reduced copy
        // alone; the second finds the picture of the first and empties the entity, reduced copy
        // included.
        target.setSmallImage(flatPicture({2, 2}, 1, 2, 3));
        CBaseObject& importer = engine.add(type, "Importer", {{"target_name", {"Target"}}, {"source_path", {path}}});
        QStringList own;
        for (const IPropertyBase* property : importer.getProperties().getPropertyVector())
            own << property->getName();
        // Just the end of the list is compared, so properties that come before these do not
        // matter, but the order of these does.
        EXPECT_EQ(own.mid(own.size() - expected.size()), expected) << type;

        importer.work(true);
        ASSERT_EQ(target.getImageCount(), 1) << type;
        EXPECT_FALSE(target.getSmallImage().empty()) << type;
        importer.work(true);
        EXPECT_TRUE(target.getSmallImage().empty()) << type;
    }
}
