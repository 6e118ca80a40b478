#include "journey.h"

#include "ui/kit/focus_frame.h"
#include "ui/tools/collage/template_panel.h"
#include "ui/tools/collage/template_view.h"
#include "ui/tools/effects/effect_tab.h"
#include "ui/tools/effects/effect_thumnail.h"
#include "ui/tools/text/material_browser.h"
#include "ui/tools/text/text_canvas.h"
#include "ui/tools/text/text_item.h"
#include "ui/tools/text/text_scene.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QTest>
#include <QToolBar>

using namespace fixtures;

namespace {

/// A user who works the window with the keyboard alone, and sees where the focus is by its frame.
class KeyboardJourney : public Journey
{
protected:
    KeyboardJourney() { ui::FocusFrame::install(); }

    /// Presses a key where a user's press arrives: at the control that has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window(), key, modifiers);
        settle();
    }

    /// Tabs on until the focus is on a control that `wanted` takes, and answers it once its frame shows there.
    template <typename Control = QWidget>
    Control* tabTo(const std::function<bool(Control&)>& wanted, const char* what)
    {
        for (int step = 0; step < kMostTabs; ++step) {
            key(Qt::Key_Tab);
            if (auto* control = qobject_cast<Control*>(QApplication::focusWidget()); control && wanted(*control)) {
                EXPECT_TRUE(ui::FocusFrame::shown() && ui::FocusFrame::shown()->parentWidget() == control) << what;
                return control;
            }
        }
        ADD_FAILURE() << "Tab never reached " << what;
        throw std::runtime_error("the focus did not get there");
    }

    QWidget* tabTo(const QString& objectName)
    {
        return tabTo<QWidget>([&](QWidget& control) { return control.objectName() == objectName; },
                              qPrintable(objectName));
    }

    /// Goes to a page by its button on the bar, with Return.
    void goByKeys(const QString& caption)
    {
        QWidget* button = tabTo<QWidget>(
            [&](QWidget& control) {
                return control.parentWidget() == find("m_pMainToolBar") && control.accessibleName() == caption;
            },
            qPrintable(caption));
        key(Qt::Key_Return);
        // Tab goes on from the button, unless the page gives the keyboard to its canvas, as colour splash does so
        // that Space pans.
        EXPECT_TRUE(window().getToolPage() == ui::Page::ColourSplash || QApplication::focusWidget() == button)
            << qPrintable(caption);
    }

    /// The first control of the current page's side panel that Tab reaches.
    QWidget* tabIntoPanel()
    {
        QWidget* panel = find("m_pAdjustmentWidget")->findChild<QStackedLayout*>()->currentWidget();
        return tabTo<QWidget>([panel](QWidget& control) { return panel->isAncestorOf(&control); },
                              qPrintable(panel->objectName()));
    }

private:
    static constexpr int kMostTabs = 200;
};

TEST_F(KeyboardJourney, appliesALookAFrameAndAVignette)
{
    const cv::Mat photo = testPhoto({360, 240});
    open({photoFile("a.png", photo)});
    goByKeys("Effects");
    EXPECT_EQ(window().getToolPage(), ui::Page::Effects);
    auto* tab = window().findChild<CEffectTab*>();
    const auto chosen = [tab] {
        int effect = 0;
        int vignette = 0;
        int frame = 0;
        tab->getEffectParam(effect, vignette, frame);
        return std::pair(effect, frame);
    };
    tabTo("FXPushButton");
    key(Qt::Key_Space);
    // The arrows walk a group of buttons, and from the checked one they press the next.
    tabTo("classicButton");
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "lomoButton");
    EXPECT_TRUE(find<QPushButton>("lomoButton")->isChecked());
    key(Qt::Key_Up);
    EXPECT_TRUE(find<QPushButton>("classicButton")->isChecked());
    waitUntil([&] { return !tab->findChildren<CEffectThumnail*>().first()->image().isNull(); });
    CEffectThumnail* look = tabTo<CEffectThumnail>([](CEffectThumnail& tile) { return tile.id() == 74; }, "a look");
    key(Qt::Key_Return);
    EXPECT_TRUE(look->isSelected());
    // The busy spell of the rendering leaves the focus where it was, and the frame over it.
    EXPECT_EQ(QApplication::focusWidget(), look);
    EXPECT_EQ(ui::FocusFrame::shown()->parentWidget(), look);
    EXPECT_EQ(chosen(), std::pair(74, ui::kNoFrame));
    const cv::Mat withLook = shownPixels();
    EXPECT_GT(meanDifference(withLook, photo), 2);

    tabTo("framePushButton");
    key(Qt::Key_Return);
    tabTo<CEffectThumnail>([](CEffectThumnail& tile) { return tile.id() == 5; }, "a frame");
    key(Qt::Key_Space);
    EXPECT_EQ(chosen(), std::pair(74, 5));
    const cv::Mat framed = shownPixels();
    EXPECT_GT(meanDifference(framed, withLook), 2);

    tabTo("vignetPushButton");
    key(Qt::Key_Return);
    tabTo<QLineEdit>([](QLineEdit& edit) { return edit.parentWidget()->objectName() == "vignetEditWidget"; },
                     "the vignette strength");
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "80");
    key(Qt::Key_Return);
    EXPECT_EQ(find<QSlider>("vignetEffectSlider")->value(), 80);
    waitUntil([&] { return maxDifference(shownPixels(), framed) > 10; });
    EXPECT_LT(meanDifference(exportAs(), shownPixels()), 0.5);
}

/// Return presses a page button, every page's panel takes the focus, and Space and Return apply a graphic text and a
/// template.
TEST_F(KeyboardJourney, reachesEveryPanel)
{
    open({photoFile("a.png")});
    const std::pair<const char*, ui::Page> pages[] = {
        {"Tilt-Shift", ui::Page::TiltShift}, {"Colour Splash", ui::Page::ColourSplash},
        {"Edit", ui::Page::QuickEdit},       {"Text", ui::Page::Text},
        {"Collage", ui::Page::Collage},
    };
    const auto placeGraphicTexts = [this] {
        tabTo("gTextBtn");
        key(Qt::Key_Return);
        CFontGraphicsScene& scene = *window().findChild<CFontWidget*>()->getFontGraphicsScene();
        for (const Qt::Key press : {Qt::Key_Return, Qt::Key_Space}) {
            const qsizetype before = scene.textItems().size();
            tabTo<CSourceThumbnaiWidget>([](CSourceThumbnaiWidget&) { return true; }, "a graphic text");
            key(press);
            ASSERT_EQ(scene.textItems().size(), before + 1);
            EXPECT_TRUE(scene.textItems().last()->isGraphic());
        }
    };
    for (const auto& [caption, page] : pages) {
        // The colour splash and text pages ask whether to keep their picture as they are left, and so does the
        // tilt-shift page after its shape was chosen.
        if (const ui::Page left = window().getToolPage();
            left == ui::Page::ColourSplash || left == ui::Page::Text || left == ui::Page::TiltShift)
            expectDialog("btn_No");
        goByKeys(caption);
        ASSERT_EQ(window().getToolPage(), page);
        tabIntoPanel();
        if (page == ui::Page::Text)
            placeGraphicTexts();
        if (page == ui::Page::TiltShift) {
            // Every shape is a Tab stop, though the shapes make a group.
            tabTo("circleTiltShiftPushButton");
            tabTo("lineTiltShiftPushButton");
            key(Qt::Key_Space);
            EXPECT_TRUE(find<QPushButton>("lineTiltShiftPushButton")->isChecked());
            EXPECT_FALSE(find<QPushButton>("circleTiltShiftPushButton")->isChecked());
        }
    }

    // Until a collage is rendered the list takes no other template, from the keyboard as from the pointer.
    const QList<CSpliceTemplate*> templates = window().findChildren<CSpliceTemplate*>();
    ASSERT_GE(templates.size(), 3);
    EXPECT_TRUE(templates[0]->isSelected());
    tabTo<CSpliceTemplate>([&](CSpliceTemplate& tile) { return &tile == templates[2]; }, "a template");
    key(Qt::Key_Space);
    EXPECT_TRUE(templates[2]->isSelected());
    EXPECT_FALSE(templates[0]->isSelected());
}

/// Tab reaches each cell of a template under the focus frame, Right and Left choose the film strip's photo, and Return
/// or Space put it in the cell, which shows it in the collage.
TEST_F(KeyboardJourney, fillsATemplateCollage)
{
    const QStringList paths{photoFile("red.png", flatPicture({400, 300}, 255, 0, 0)),
                            photoFile("green.png", flatPicture({300, 300}, 0, 255, 0)),
                            photoFile("blue.png", flatPicture({300, 400}, 0, 0, 255))};
    open(paths);
    goByKeys("Collage");
    auto* canvas = find<CSpliceView>("SpliceView");
    waitUntil([canvas] { return canvas->cells().size() == 4 && !canvas->renderedImage().isNull(); });
    const auto isCell = [](QWidget& control) { return control.objectName() == "spliceCell"; };
    const auto colourIn = [canvas](int cell) {
        const IPE::spliceParam& area = canvas->cells()[cell];
        return canvas->renderedImage().pixelColor(int(area.x + area.width / 2), int(area.y + area.height / 2));
    };

    // The photo last made current is shown in the strip as a cell takes the focus, and goes in first; each press of
    // Right or Left shows the next choice there.
    const QList<ActionLabel*> strip = tiles();
    EXPECT_FALSE(std::ranges::any_of(strip, &ActionLabel::isCurrent));
    QWidget* first = tabTo<QWidget>(isCell, "the first cell");
    EXPECT_TRUE(strip[0]->isCurrent()) << "shown as soon as a cell has the focus";
    key(Qt::Key_Return);
    EXPECT_TRUE(strip[0]->isCurrent());
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_TRUE(strip[2]->isCurrent() && !strip[0]->isCurrent());
    EXPECT_EQ(QApplication::focusWidget(), first);
    QWidget* second = tabTo<QWidget>(isCell, "the second cell");
    key(Qt::Key_Space);
    key(Qt::Key_Left);
    tabTo<QWidget>(isCell, "the third cell");
    EXPECT_NE(QApplication::focusWidget(), second);
    key(Qt::Key_Return);

    EXPECT_EQ(canvas->getImagePaths(), (QStringList{paths[0], paths[2], paths[1]}));
    waitUntil([&] { return colourIn(3) == QColor(0, 255, 0); });
    EXPECT_EQ(colourIn(1), QColor(255, 0, 0));
    EXPECT_EQ(colourIn(2), QColor(0, 0, 255));
    EXPECT_TRUE(isEnabled("actSaveAs"));
}

} // namespace
