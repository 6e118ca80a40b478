// Every field that takes a number, as it reads what is typed under a locale whose decimal separator is the comma and
// under one whose separator is the point.

#include "imaging/core/qimage.h"
#include "ui/kit/common_edit.h"
#include "ui/kit/typed_numbers.h"
#include "ui/support/ui_test.h"
#include "ui/tools/adjust/resize_form.h"
#include "ui/tools/adjust/slider_row.h"
#include "ui/tools/collage/panel_parts.h"
#include "ui/tools/crop/cut_dlg.h"
#include "ui/tools/crop/cut_view.h"
#include "ui/tools/effects/vignette_field.h"
#include "ui/tools/splash/splash_panel.h"
#include "ui/tools/text/style_controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

using fixtures::child;

/// A field made afresh for a case, and what it has taken.
struct Field {
    std::shared_ptr<QWidget> owner;
    QLineEdit* edit;
    std::function<double()> value;
};

Field cropField(const char* name)
{
    auto dialog = std::make_shared<CCutDlg>();
    dialog->initCutDlg(imaging::toQImage(fixtures::testPhoto({1200, 800})));
    if (name == std::string_view("rotateEdit"))
        child<QPushButton>(*dialog, "pbtShowRotate")->click();
    const CCutView* view = &dialog->cutView();
    const bool angle = name == std::string_view("rotateEdit");
    return {dialog, child<QLineEdit>(*dialog, name),
            [view, angle] { return angle ? view->cropGeometry().angle() : view->shownFrameSize().width(); }};
}

Field sliderRow(ui::adjust::Control control)
{
    const ui::adjust::ControlRow& row = ui::adjust::controlRows()[control];
    auto panel = std::make_shared<ui::adjust::SliderRow>(row, ui::adjust::SliderRow::Options{}, nullptr);
    const QSlider* slider = child<QSlider>(*panel, row.name + QString("Slider"));
    const double perUnit = row.stepsPerUnit > 0 ? row.stepsPerUnit : 1;
    return {panel, child<QLineEdit>(*panel, "lineEdit"), [slider, perUnit] { return slider->value() / perUnit; }};
}

/// The numeric edit `edit` beside a slider that holds its value.
template <typename Widget, typename... Arguments>
Field besideSlider(const char* slider, const char* edit, Arguments... arguments)
{
    auto widget = std::make_shared<Widget>(arguments...);
    const QSlider* held = child<QSlider>(*widget, slider);
    return {widget, child<CCommonEdit>(*widget, edit)->getLineEdit(), [held] { return held->value(); }};
}

Field resizeField()
{
    auto form = std::make_shared<ui::adjust::ResizeForm>([] { return QSize(3000, 2000); }, nullptr);
    form->showSize({3000, 2000});
    QLineEdit* width = child<QLineEdit>(*form, "resizeWidthEdit");
    return {form, width, [width] { return ui::readWholeNumber(width->text()).value_or(-1); }};
}

const std::map<QString, std::function<Field()>> kFields = {
    {"angle", [] { return cropField("rotateEdit"); }},
    {"crop width", [] { return cropField("widthEdit"); }},
    {"resize width", resizeField},
    {"radius", [] { return sliderRow(ui::adjust::SharpenRadius); }},
    {"exposure", [] { return sliderRow(ui::adjust::Exposure); }},
    {"brightness", [] { return sliderRow(ui::adjust::Brightness); }},
    {"vignette",
     [] {
         return besideSlider<ui::VignetteField>("vignetEffectSlider", "vignetEditWidget", QString("Strength"), nullptr);
     }},
    {"brush", [] { return besideSlider<CColorSplesh>("diameterSlider", "diameterWidget"); }},
    {"opacity", [] { return besideSlider<ui::text::OpacityField>("opacitySlider", "lineEditWidget", nullptr); }},
    {"frame",
     [] {
         return besideSlider<ui::FrameSlider>(
             "frameWidthSlider", "frameWidget",
             ui::FrameSlider::Form{.sliderName = "frameWidthSlider",
                                   .editName = "frameWidget",
                                   .captionPicture = "Splice/imageConjunction/frameWidth",
                                   .caption = "Frame",
                                   .maximum = 20,
                                   .digits = "[0-9]{0,2}"});
     }},
};

struct Case {
    const char* field;
    QString keys;
    double german;  ///< what the field takes where the comma is the decimal separator
    double english; ///< and where it is the point
};

const Case kCases[] = {
    // A real number takes the locale's separator and the point alike; where the comma is no decimal separator it is
    // refused with the digits typed after it.
    {"angle", "2,5", 2.5, 2},
    {"angle", "-1,5", -1.5, -1},
    {"angle", "2.5", 2.5, 2.5},
    {"angle", "-0,5", -0.5, 0},
    {"radius", "2,5", 2.5, 2},
    {"radius", "7.25", 7.25, 7.25},
    {"exposure", "-1,2", -1.2, -1},
    // A whole number refuses any separator where it is typed, and the digits typed after it there.
    {"crop width", "1000,5", 1000, 1000},
    {"crop width", "1000.5", 1000, 1000},
    {"resize width", "1248,5", 1248, 1248},
    {"resize width", "1.248,5", 1, 1},
    {"brightness", "5,5", 5, 5},
    {"brightness", "-2.5", -2, -2},
    {"vignette", "5,5", 5, 5},
    {"brush", "50.5", 50, 50},
    {"opacity", "7,5", 7, 7},
    {"frame", "1,5", 1, 1},
};

class NumberFields : public fixtures::UiTest, public testing::WithParamInterface<const char*>
{
protected:
    NumberFields() { QLocale::setDefault(QLocale(GetParam())); }
    ~NumberFields() override { QLocale::setDefault(QLocale::c()); }

    bool german() const { return QLocale().decimalPoint() == ","; }
};

TEST_P(NumberFields, TakeWhatIsTyped)
{
    for (const Case& typed : kCases) {
        const Field field = kFields.at(typed.field)();
        field.edit->selectAll();
        QTest::keyClicks(field.edit, typed.keys);
        EXPECT_NEAR(field.value(), german() ? typed.german : typed.english, 1e-6)
            << typed.field << " " << typed.keys.toStdString() << " shows " << field.edit->text().toStdString();
    }
}

TEST_P(NumberFields, StepFromWhatIsTyped)
{
    const Field field = sliderRow(ui::adjust::SharpenRadius);
    field.edit->selectAll();
    QTest::keyClicks(field.edit, german() ? "2,5" : "2.5");
    QPushButton* up = child<QPushButton>(*field.owner, "rightButton");
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(field.edit->text(), "2.6");
    EXPECT_NEAR(field.value(), 2.6, 1e-6);
}

TEST_P(NumberFields, TakeDigitsAgainAfterARefusal)
{
    // The digits after a refused separator are refused only while they go on from it: not after a refused paste, nor
    // once the field has lost the focus.
    const Field field = kFields.at("crop width")();
    field.edit->selectAll();
    QTest::keyClicks(field.edit, "100");
    QGuiApplication::clipboard()->setText("2,5");
    field.edit->paste();
    EXPECT_EQ(field.edit->text(), "100");
    QTest::keyClicks(field.edit, "0");
    EXPECT_EQ(field.value(), 1000);

    field.edit->selectAll();
    QTest::keyClicks(field.edit, "80,");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(field.edit, &out);
    QTest::keyClicks(field.edit, "0");
    EXPECT_EQ(field.value(), 800);
}

INSTANTIATE_TEST_SUITE_P(, NumberFields, testing::Values("de_DE", "en_US"));

TEST(TypedNumbers, ReadPlainNumbersOnly)
{
    const QLocale german("de_DE");
    const QLocale english("en_US");
    const std::tuple<QString, std::optional<double>, std::optional<double>> cases[] = {
        {"2,5", 2.5, {}},    {"-1,5", -1.5, {}},   {"2.5", 2.5, 2.5}, {".5", 0.5, 0.5}, {"7", 7, 7},
        {"1.248,5", {}, {}}, {"1,248", 1.248, {}}, {"", {}, {}},      {"-", {}, {}},    {"1e5", {}, {}},
        {"+2", {}, {}},      {" 2", {}, {}},       {"2,5,", {}, {}},  {"inf", {}, {}},
    };
    for (const auto& [text, inGerman, inEnglish] : cases) {
        EXPECT_EQ(ui::readNumber(text, german), inGerman) << text.toStdString();
        EXPECT_EQ(ui::readNumber(text, english), inEnglish) << text.toStdString();
    }
    EXPECT_EQ(ui::readWholeNumber(u"-12"), -12);
    EXPECT_EQ(ui::readWholeNumber(u"12,0"), std::nullopt);
    EXPECT_EQ(ui::readWholeNumber(u"99999999999"), std::nullopt);
}

} // namespace
