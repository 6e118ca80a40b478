/*
 * Checks the two views of a picture's facts, CImageInfo and ui::FileInfoTab, and the choices made
 * in CSettingsDlg. The picture tests hand a view a positional list of camera texts, a path, a size
 * text and a kind through setExifValue, then find its labels by object name and compare what they
 * show. Where a place or a cut text matters, the widget is shown and events are processed first,
 * because label widths are settled only by layout. The preference tests work the dialog by keys
 * and clicks and count its chosen signals to tell a stored choice from a dropped one.
 */
#include "platform/settings.h"
#include "ui/info/file_info_tab.h"
#include "ui/info/image_info.h"
#include "ui/info/picture_facts.h"
#include "ui/info/settings_dlg.h"
#include "ui/support/ui_test.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

using fixtures::child;
using PictureInfo = fixtures::UiTest;
using Preferences = fixtures::UiTest;

// The entries are read by position, so their order matters: entry 0 comes out as "ISO100" and
// entry 7 as the exposure bias. The list has twelve entries, as do the blank lists,
// QStringList(12), used below to empty the fields. The camera entry holds maker and model parted
// by a comma, which the popup shows in two labels.
const QStringList kExif{"100",
                        "1/125 sec",
                        "F2.8",
                        "50.0 mm",
                        "Acme,Acme Model 5",
                        "2012:05:01 12:30:00",
                        "Ann",
                        "-0.666",
                        "Auto white balance",
                        "Flash fired, auto mode",
                        "Center weighted average",
                        "Long zoom 24-105mm"};

// Compares texts exactly, so it suits only values short enough never to be cut; longer ones go
// through expectFitted.
void expectTexts(const QWidget& parent, std::initializer_list<std::pair<QString, QString>> expected)
{
    for (const auto& [name, text] : expected)
        EXPECT_EQ(child<QLabel>(parent, name)->text(), text) << name.toStdString();
}

/// A value is shown whole where its label has room for it, else cut to the label's width with an ellipsis.
void expectFitted(const QWidget& parent, std::initializer_list<std::pair<QString, QString>> values)
{
    // The room is read from the label as it stands, so the parent must be laid out before this is
    // called.
    for (const auto& [name, whole] : values) {
        const QLabel* label = child<QLabel>(parent, name);
        const int room = label->contentsRect().width();
        if (label->fontMetrics().horizontalAdvance(whole) <= room) {
            EXPECT_EQ(label->text(), whole) << name.toStdString();
        } else {
            const QString shown = label->text();
            // chopped(1) takes off the ellipsis, and what is left must be the beginning of the
            // whole text: "Long zo…" passes for "Long zoom 24-105mm", while a cut in the middle or
            // at the front fails.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && whole.startsWith(shown.chopped(1)))
                << name.toStdString() << ": " << shown.toStdString();
            // The ellipsis counts towards the width too, so a text cut to the room and then
            // lengthened by it would fail here.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), room) << name.toStdString();
        }
    }
}

TEST_F(PictureInfo, DecodesShutterAndAperture)
{
    // Fractions are reduced, as 10/1250 to 1/125, and a decimal below one becomes a fraction, as
    // 0.04 to 1/25. A zero denominator or a word before "sec" gives N/A, but a text without "sec"
    // passes through unchanged.
    const std::pair<QString, QString> shutters[] = {
        {"1/125 sec", "1/125"}, {"10/1250 sec", "1/125"}, {"0.04 sec", "1/25"}, {"2 sec", "2.0"},
        {"0.8 sec", "1"},       {"1/0 sec", "N/A"},       {"long sec", "N/A"},  {"bulb", "bulb"}};
    for (const auto& [text, shown] : shutters)
        EXPECT_EQ(CImageInfo::getShutter(text), shown);
    EXPECT_EQ(CImageInfo::getAperture("2.83"), "F2.8");
    // A flash text that is not recognised gives an empty string here, whereas "Flash fired, auto
    // mode" ends up as "Auto" in the popup.
    EXPECT_EQ(CImageInfo::getFlash("flash fired"), "");
}

TEST_F(PictureInfo, PopupAndTabTellTheSameFileEachInItsOwnWay)
{
    // 10486 bytes are just over a hundredth of 1048576, hence "0.01M" below. The two dots in the
    // name show that the tab drops only the last ending, giving "a.b", while the popup keeps the
    // name whole.
    const QString path = fixtures::writeFile("a.b.JPG", QByteArray(10486, 'x'));
    QWidget window;
    // Declared after its parent, the popup is destroyed first and takes itself off the window,
    // which would otherwise try to delete an object on the stack.
    CImageInfo popup(&window);
    ui::FileInfoTab tab;
    popup.setExifValue(kExif, path, "1200*800", -1);
    tab.setExifValue(kExif, path, "1200*800", -1);
    // Laid out, as they are when they show.
    window.show();
    popup.show();
    tab.show();
    QCoreApplication::processEvents();
    const QString folder = QFileInfo(path).absolutePath();

    // The popup shortens what it is given: "-0.666" is rounded to "-0.7EV", and the time is
    // dropped from the date, whose colons become slashes.
    expectTexts(popup, {{"sFileNameInfo", "a.b.JPG"},
                        {"sSize", "0.01M"},
                        {"sFileType", "LDR"},
                        {"cameraTime", "2012/05/01"},
                        {"sShutter", "1/125"},
                        {"sAperture", "F2.8"},
                        {"sexposureBias", "-0.7EV"},
                        {"swhiteBalance", "Auto"},
                        {"sFlash", "Auto"},
                        {"sIsospeed", "ISO100"},
                        {"sCameraFactory", "Acme"},
                        {"sCamera", "Acme Model 5"},
                        {"label_info", "Name:"}});
    expectFitted(popup,
                 {{"sWhere", folder}, {"smeteringmode", "Center weighted average"}, {"sLens", "Long zoom 24-105mm"}});
    // From the same entries the tab keeps the unit of the shutter and writes the aperture as
    // f/2.8.
    expectTexts(
        tab,
        {{"sFileNameInfo", "a.b"}, {"sShutter", "1/125 sec"}, {"sAperture", "f/2.8"}, {"sDimensions", "1200*800"}});
    expectFitted(tab, {{"sCreated", "2012/05/01 12:30:00"}, {"sCamera", "Acme Model 5"}, {"sWhere", folder}});

    // Only the kind differs from the calls above, so each changed text below comes from it alone.
    popup.setExifValue(kExif, path, "1200*800", ui::kMergedHdrKind);
    tab.setExifValue(kExif, path, "1200*800", ui::kMergedHdrKind);
    // A merged picture has no folder of its own: the popup still tells the folder of its sources.
    expectTexts(popup, {{"sFileNameInfo", "New HDR Image"}, {"sIsospeed", "ISO100"}});
    expectFitted(popup, {{"sWhere", folder}});
    expectTexts(tab, {{"sFileType", "HDR"}, {"sWhere", "N/A"}, {"sIsospeed", "N/A"}, {"sDimensions", "N/A"}});
    // No tooltip goes on telling about the picture before.
    for (const QWidget* shown : {static_cast<QWidget*>(&popup), static_cast<QWidget*>(&tab)})
        EXPECT_EQ(child<QLabel>(*shown, "sFileNameInfo")->toolTip(), "");
    // The path stays and the camera texts go blank, so a tooltip left on the creation time could
    // only be the earlier picture's.
    tab.setExifValue(QStringList(12), path, {}, -1);
    EXPECT_EQ(child<QLabel>(tab, "sCreated")->toolTip(), "");

    popup.setExifValue(QStringList(12), {}, {}, -1);
    // Labels with the "caption" property hold fixed wording and are passed over; each other label
    // must say N/A and have no tooltip.
    for (const QLabel* label : popup.findChildren<QLabel*>())
        EXPECT_TRUE(label->property("caption").toBool() || (label->text() == "N/A" && label->toolTip().isEmpty()));

    // Every empty field says so in the language of the window.
    const QLocale before;
    QLocale::setDefault(QLocale("zh_CN"));
    QTranslator chinese;
    const bool loaded = chinese.load(":/res/tarnwick/Translations/tarnwick_zh_CN.qm");
    // The default locale is put back before the assertion, because ASSERT_TRUE leaves the test at
    // once on failure and would carry zh_CN into later tests.
    QLocale::setDefault(before);
    ASSERT_TRUE(loaded);
    QCoreApplication::installTranslator(&chinese);
    // The translator is installed for this call alone. The labels are read after its removal, so
    // they must keep the words they were given here.
    popup.setExifValue(QStringList(12), {}, {}, -1);
    QCoreApplication::removeTranslator(&chinese);
    for (const QLabel* label : popup.findChildren<QLabel*>())
        EXPECT_TRUE(label->property("caption").toBool() || label->text() == "无") << qPrintable(label->objectName());
}

TEST_F(PictureInfo, TabKeepsItsCardsAndRowsInTheirPlaces)
{
    ui::FileInfoTab tab;
    tab.resize(200, 600);
    tab.show();
    QCoreApplication::processEvents();
    const QWidget* name = child<QWidget>(tab, "fileNameWidget");
    const QWidget* list = child<QWidget>(tab, "fileInfoBack");
    // Equal minimum and maximum make the width fixed, which leaves 200 - 2 * 12 = 176 for the
    // cards between the side margins.
    EXPECT_EQ(tab.minimumWidth(), 200);
    EXPECT_EQ(tab.maximumWidth(), 200);
    EXPECT_EQ(name->geometry(), QRect(12, 9, 176, 49));
    // The sum is the top margin, the height of the name card and the gap below it: the list starts
    // at y 68.
    EXPECT_EQ(list->pos(), QPoint(12, 9 + 49 + 10));
    EXPECT_EQ(list->width(), 176);
    EXPECT_GE(list->height(), 337);
    const QLabel* created = child<QLabel>(tab, "label_6");
    const QLabel* shutter = child<QLabel>(tab, "shutter");
    const QLabel* site = child<QLabel>(tab, "label_10");
    EXPECT_EQ(created->minimumSize(), QSize(70, 13));
    EXPECT_EQ(created->x(), 3);
    EXPECT_EQ(created->y(), 24);
    EXPECT_GE(child<QLabel>(tab, "sCreated")->height(), 24);
    // A little room, and no blank row, parts the file's own facts from the camera's.
    EXPECT_EQ(shutter->y() - site->y(), child<QLabel>(tab, "sWhere")->height() + 8);
}

TEST_F(PictureInfo, TabIconIsThePictureOfTheEndingAndBlankForAnEndingWithoutOne)
{
    // An absent ending still has a picture, an unknown one has none, and the merged kind gets its
    // picture even with the unknown ending. One tab serves all cases, so an icon left over from
    // "b" would show up at "c.xyz".
    ui::FileInfoTab tab;
    const struct {
        QString name;
        int kind;
        bool drawn;
    } cases[] = {{"a.jpg", -1, true}, {"b", -1, true}, {"c.xyz", -1, false}, {"d.xyz", ui::kMergedHdrKind, true}};
    for (const auto& [name, kind, drawn] : cases) {
        tab.setExifValue(QStringList(12), "/photos/" + name, {}, kind);
        EXPECT_EQ(!child<QLabel>(tab, "fileIcon")->pixmap().isNull(), drawn) << name.toStdString();
    }
}

TEST_F(PictureInfo, PopupCaptionsAreAtMost120WideAnd21High)
{
    QWidget window;
    CImageInfo popup(&window);
    popup.show();
    QCoreApplication::processEvents();
    for (const QLabel* label : popup.findChildren<QLabel*>()) {
        if (!label->property("caption").toBool())
            continue;
        // 120 is a cap, so a caption may be narrower, but its height is exactly 21.
        EXPECT_EQ(label->maximumWidth(), 120) << qPrintable(label->objectName());
        EXPECT_LE(label->width(), 120) << qPrintable(label->objectName());
        EXPECT_EQ(label->height(), 21) << qPrintable(label->objectName());
        EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    }
}

TEST_F(PictureInfo, PopupLiesWhollyInItsRoomAndScrollsItsValuesWhereItIsLowerThanThem)
{
    QWidget window;
    window.resize(1920, 1080);
    CImageInfo popup(&window);
    popup.setExifValue(kExif, {}, "1200*800", -1);
    window.show();
    popup.show();
    // The popup asks for y 140 and is 571 high. In a room of 975 it fits, as 140 + 571 = 711. In
    // one of 600 it moves up to 600 - 571 = 29. In one of 436 it cannot fit, so it starts at 0 and
    // is cut to 436.
    const struct {
        QRect room;
        QRect place;
    } cases[] = {
        {{0, 0, 1920, 975}, {70, 140, 257, 571}}, // 1x: where it always stood
        {{0, 0, 1280, 600}, {70, 29, 257, 571}},  // 1.5x or 144 dpi: moved up, off the film strip
        {{0, 0, 960, 436}, {70, 0, 257, 436}},    // 2x: lower than its picture
    };
    for (const auto& [room, place] : cases) {
        popup.placeWithin({70, 140}, room);
        QCoreApplication::processEvents();
        EXPECT_EQ(popup.geometry(), place) << room.height();
        const auto* values = child<QAbstractScrollArea>(popup, "imageInfoScroll");
        QScrollBar* bar = values->verticalScrollBar();
        // The bar has a range only in the third room; in the other two all values fit and its
        // maximum must be 0.
        EXPECT_EQ(bar->maximum() > 0, place.height() < CImageInfo::kSize.height()) << room.height();
        // The title stays in sight above the values, and the last value can be brought into sight.
        EXPECT_GE(values->y(), 40);
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QLabel* lens = child<QLabel>(popup, "sLens");
        // The label is mapped into the viewport's coordinates, and its whole rectangle must lie
        // inside, not just its top.
        EXPECT_TRUE(values->viewport()->rect().contains(QRect(lens->mapTo(values->viewport(), QPoint()), lens->size())))
            << room.height();
        bar->setValue(0);
    }
}

TEST_F(PictureInfo, ForeignTextsAreNeverReadAsMarkup)
{
    QWidget window;
    CImageInfo popup(&window);
    // Every camera text and the file name look like markup. The labels show them as plain text,
    // but the tooltip is itself rich text because of its nobr tag, so the name has to be escaped
    // inside it.
    popup.setExifValue(QStringList(12, "<b>x"), "/photos/<img src=a>.xyz", {}, -1);
    EXPECT_EQ(child<QLabel>(popup, "sCamera")->textFormat(), Qt::PlainText);
    EXPECT_EQ(child<QLabel>(popup, "sFileNameInfo")->toolTip(), "<nobr>&lt;img src=a&gt;.xyz</nobr>");
}

TEST_F(PictureInfo, PopupHidesWhenTheFocusGoesAnywhereButToItsButton)
{
    QWidget window;
    QWidget button(&window);
    QWidget other(&window);
    CImageInfo popup(&window);
    popup.sendInfoButton(&button);
    window.show();
    // Focus changes reach the widgets only in an active window, so without this wait the popup
    // would see none.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The button comes first, since the popup must outlast that round; the popup takes the focus
    // each time so that it has one to lose.
    for (QWidget* target : {&button, &other}) {
        popup.show();
        popup.setFocus();
        target->setFocus();
        EXPECT_EQ(popup.isVisible(), target == &button);
    }
}

TEST_F(Preferences, OnlyOkHandsOnTheChoices)
{
    settings::colorSpace.set(2);
    settings::intent.set(1);
    CSettingsDlg dialog(nullptr);
    QSignalSpy chosen(&dialog, &CSettingsDlg::chosen);
    // Each call first checks that the dialog shows 1 again, which proves that the 0 picked before
    // Escape or cancelButton was dropped.
    const auto chooseHighPrecision = [&] {
        dialog.show();
        EXPECT_EQ(dialog.getPrecisionModeValue(), 1);
        child<QComboBox>(dialog, "precisionComboBox")->setCurrentIndex(0);
    };

    chooseHighPrecision();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    chooseHighPrecision();
    fixtures::click(child(dialog, "cancelButton"));
    EXPECT_TRUE(chosen.isEmpty());

    chooseHighPrecision();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(chosen.size(), 1);
    // The first two values are the stored colour space and intent, passed on untouched; the third
    // is the precision picked here, 0 instead of 1.
    EXPECT_EQ(chosen[0], (QVariantList{2, 1, 0, false, 0}));
}

TEST_F(Preferences, ReturnPressesTheFocusedButtonAndOnlyOkStores)
{
    const std::tuple<const char*, Qt::Key, bool> cases[] = {
        {"cancelButton", Qt::Key_Return, false},
        {"cancelButton", Qt::Key_Enter, false},
        {"okButton", Qt::Key_Return, true},
        {"okButton", Qt::Key_Enter, true},
    };
    for (const auto& [button, key, stores] : cases) {
        // Each round starts from a stored 1, so a 0 read at its end can come only from the
        // okButton of that round.
        settings::precision.set(1);
        CSettingsDlg dialog(nullptr);
        QSignalSpy chosen(&dialog, &CSettingsDlg::chosen);
        dialog.show();
        child<QComboBox>(dialog, "precisionComboBox")->setCurrentIndex(0);
        EXPECT_EQ(fixtures::pressOnFocused(child(dialog, button), key), QStringList{button});
        EXPECT_FALSE(dialog.isVisible()) << button;
        EXPECT_EQ(chosen.size(), stores ? 1 : 0) << button;
        // What Close leaves is shown again as it is stored.
        EXPECT_EQ(dialog.getPrecisionModeValue(), stores ? 0 : 1) << button;
    }
}

TEST_F(Preferences, TabWalksEveryControlInTurn)
{
    CSettingsDlg dialog(nullptr);
    dialog.show();
    child(dialog, "qualityComboBox")->setFocus(Qt::TabFocusReason);
    QStringList walked;
    // Four steps lead through the other three controls and back to the start, so the circle is
    // shown to be closed.
    for (int tab = 0; tab < 4; ++tab) {
        QTest::keyClick(&dialog, Qt::Key_Tab);
        walked << dialog.focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"precisionComboBox", "okButton", "cancelButton", "qualityComboBox"}));
}

} // namespace
