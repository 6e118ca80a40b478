/*
 * Checks the pictures, style sheets and translations built into the program as resources. The
 * tests switch between the gray and the black skin and between locales, and look at rendered
 * pixels, at warnings or at catalogue entries. The translation test extracts the texts from the
 * sources with lupdate and compares them with the catalogues in both directions. Since the default
 * locale belongs to the whole process, it is put back after each change.
 */
#include "platform/picture_formats.h"
#include "ui/kit/skin.h"
#include "ui/support/ui_test.h"

#include <QDir>
#include <QDomDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTranslator>

namespace {

using Skin = fixtures::UiTest;

// Makes Chinese the default locale for as long as the returned guard lives. The result has to be
// kept in a variable; dropped, it would restore the old locale at once.
[[nodiscard]] auto chineseLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale("zh_CN"));
    return qScopeGuard([before] { QLocale::setDefault(before); });
}

TEST_F(Skin, BothStyleSheetsParseAndEveryUrlResolves)
{
    for (const bool gray : {true, false}) {
        ui::applySkin(gray);
        // Qt parses the application's style sheet when there is a widget to style, so polishing a
        // button brings out any complaint about its syntax.
        QPushButton().ensurePolished();
        int urls = 0;
        // Captures the path between the parenthesis, with or without an opening quote, and the
        // closing quote or parenthesis.
        for (const auto& match : QRegularExpression(R"re(url\("?([^")]*))re").globalMatch(qApp->styleSheet())) {
            EXPECT_FALSE(QImage(match.captured(1)).isNull()) << qPrintable(match.captured(1));
            ++urls;
        }
        // Without this, a sheet that came out empty would pass the loop untested.
        EXPECT_GT(urls, 0);
    }
}

TEST_F(Skin, AMissingPictureWarns)
{
    EXPECT_TRUE(ui::skinPixmap("Other/nothing").isNull());
    // The warning shows how a short name is completed: the folder of the current theme goes in
    // front and ".png" after it.
    EXPECT_THAT(takeWarnings(),
                testing::ElementsAre("Missing picture :/res/tarnwick/Images/GrayTheme/Other/nothing.png"));
}

TEST_F(Skin, PicturesGivenLastFollowASwitch)
{
    QPushButton button;
    QLabel label;
    ui::setFaces(&button, {.normal = "Other/ok"}, "OK");
    // The second call must replace the first, so that a later switch brings back "cancel" and not
    // "ok" as well.
    ui::setFaces(&button, {.normal = "Other/cancel"}, "Cancel");
    ui::setPicture(&label, "Other/cancel");
    for (const bool gray : {false, true}) {
        ui::applySkin(gray);
        EXPECT_EQ(button.grab().toImage().pixelColor(5, 12), ui::colours().raised);
        EXPECT_EQ(label.pixmap().toImage().pixelColor(5, 12), ui::colours().raised);
    }
}

TEST_F(Skin, CaptionsOfButtonsKeepClearOfTheirEdgesAndOnTheirLines)
{
    const struct {
        const char* picture;
        bool wordsAlone; ///< no glyph: all that is drawn is the words, on one line
    } cases[] = {
        {"CutDlg/dorotate_default", true}, // "Confirm straightening"
        {"FastAdjustTab/Seek", true},
        {"FastAdjustTab/Middle", true},
        {"FastAdjustTab/Strong", true},
        {"Algorightm/radiobuttonhdr1_unchecked", false}, // "Compressor", beside two more in the HDR panel
        {"Algorightm/radiobutton1_unchecked", false},
    };
    constexpr int kRoom = 3; ///< at least, between the border and the words
    constexpr int kLineHeight = 16;
    for (const bool gray : {true, false}) {
        ui::applySkin(gray);
        const QColor face = ui::colours().raised;
        for (const auto& [name, wordsAlone] : cases) {
            const QImage picture = ui::skinImage(name).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(picture.isNull()) << name;
            // Ink is what differs from the face, inside the border and clear of the rounded corners.
            QRect ink;
            for (int y = 5; y < picture.height() - 5; ++y) {
                for (int x = 1; x < picture.width() - 1; ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    // The three channel differences are summed, and sums up to 60 are ignored so
                    // that faint smoothing at the edges of letters does not count as ink.
                    const int difference = std::abs(pixel.red() - face.red()) + std::abs(pixel.green() - face.green()) +
                                           std::abs(pixel.blue() - face.blue());
                    if (difference > 60)
                        ink |= QRect(x, y, 1, 1);
                }
            }
            ASSERT_FALSE(ink.isEmpty()) << name;
            // Column 0 is the border. Ink starting in column 4 leaves columns 1 to 3 free, which
            // is just enough.
            EXPECT_GE(ink.left() - 1, kRoom) << name << (gray ? " gray" : " black");
            // The last column inside the border is width - 2: in a picture 50 wide, ink may reach
            // column 45 at most.
            EXPECT_GE(picture.width() - 2 - ink.right(), kRoom) << name << (gray ? " gray" : " black");
            if (wordsAlone) {
                EXPECT_LE(ink.height(), kLineHeight) << name;
            }
        }
    }
}

TEST_F(Skin, ChineseIsUsedUnderAChineseLocaleOnly)
{
    const QString catalogue = ":/res/tarnwick/Translations/tarnwick_zh_CN.qm";
    const QLocale before;
    QLocale::setDefault(QLocale("en_GB"));
    const QImage english = ui::skinImage("Other/cancel");
    // Qt picks among resources of several languages by the default locale; under English, the
    // Chinese catalogue does not even exist at its path.
    EXPECT_FALSE(QFile::exists(catalogue));
    // The old locale has to be back before chineseLocale() runs, since that remembers whichever
    // one it finds.
    QLocale::setDefault(before);

    const auto restore = chineseLocale();
    EXPECT_TRUE(QFile::exists(catalogue));
    EXPECT_NE(ui::skinImage("Other/cancel"), english);
}

TEST_F(Skin, EveryTextOfTheProgramIsTranslated)
{
    const QString found = fixtures::scratchPath("found.ts");
    // The engine's texts go to the log, which is in English.
    QStringList layers = QDir(VELMORA_SOURCE_DIR).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    layers.removeOne("engine");
    QProcess lupdate;
    lupdate.setWorkingDirectory(VELMORA_SOURCE_DIR);
    // Extracts the texts of all the remaining source folders into a scratch file, leaving the
    // catalogues of the source tree alone.
    lupdate.start(VELMORA_LUPDATE, QStringList{"-silent", "-I", "."} + layers + QStringList{"-ts", found});
    // -1 waits without a time limit.
    ASSERT_TRUE(lupdate.waitForFinished(-1));
    QDomDocument texts;
    ASSERT_TRUE(texts.setContent(fixtures::readFile(found)));

    // Needed before the load below, as the Chinese catalogue can be opened under a Chinese locale
    // only.
    const auto restore = chineseLocale();
    QTranslator chinese;
    QTranslator english;
    ASSERT_TRUE(chinese.load(":/res/tarnwick/Translations/tarnwick_zh_CN.qm"));
    ASSERT_TRUE(english.load(":/res/tarnwick/Translations/tarnwick_en.qm"));

    const QDomNodeList messages = texts.elementsByTagName("message");
    ASSERT_GT(messages.size(), 0);
    QSet<QString> known;
    for (int i = 0; i < messages.size(); ++i) {
        const QByteArray context = messages.at(i).parentNode().firstChildElement("name").text().toUtf8();
        const QString source = messages.at(i).firstChildElement("source").text();
        const QByteArray comment = messages.at(i).firstChildElement("comment").text().toUtf8();
        // Source texts are written in either language. One containing a Chinese character needs an
        // English rendering, and any other a Chinese one.
        const QTranslator& catalogue = source.contains(QRegularExpression(R"(\p{Han})")) ? english : chinese;
        EXPECT_FALSE(catalogue.translate(context, source.toUtf8(), comment).isEmpty())
            << "no translation of \"" << qUtf8Printable(source) << "\" in context " << context.constData();
        // Context and source together form the key, because the same text may occur in several
        // contexts. The last loop looks up its entries by this key.
        known << context + '/' + source;
    }
    // The save dialog's list is made from the formats' rows and translated whole, where lupdate does not see it.
    for (const bool withView : {true, false}) {
        // The filters are joined with ";;", as QFileDialog separates them, and this whole string
        // is the source text to be found.
        const QString choices = platform::saveChoices(withView).join(";;");
        EXPECT_FALSE(chinese.translate("CMainWindow", choices.toUtf8()).isEmpty()) << qUtf8Printable(choices);
    }

    // Each English rendering, also of a source text that is poor English, belongs to a text that is still there.
    const QDir catalogues(VELMORA_SOURCE_DIR "/../resources/translations");
    for (const QString& name : catalogues.entryList({"*.en.ts"})) {
        QDomDocument catalogue;
        ASSERT_TRUE(catalogue.setContent(fixtures::readFile(catalogues.filePath(name))));
        const QDomNodeList rendered = catalogue.elementsByTagName("message");
        for (int i = 0; i < rendered.size(); ++i) {
            const QString context = rendered.at(i).parentNode().firstChildElement("name").text();
            const QString source = rendered.at(i).firstChildElement("source").text();
            EXPECT_TRUE(known.contains(context + '/' + source)) << qUtf8Printable(name + ": " + context + '/' + source);
        }
    }
}

} // namespace
