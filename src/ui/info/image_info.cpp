/*
 * Shows the details of a picture in a frameless popup with a fixed title and foot and a scrolling
 * list between them. The constructor makes a line for each row of kRows, and setExifValue() later
 * finds the value labels by name and fills them, turning several EXIF texts into short words or
 * numbers through the static decoders. One background picture is painted in three bands: the popup
 * draws title and foot, the list draws the middle. The popup hides itself when it loses the focus,
 * except where the info button is about to toggle it.
 */
#include "ui/info/image_info.h"

#include "ui/info/picture_facts.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/screen_fit.h"
#include "ui/kit/skin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include <cmath>
#include <span>

namespace {

using ui::ExifField;

// The last string of a row is the object name that setExifValue() and the getters look up. A
// trailing true ends a group, which adds a stretching gap below the row. The captions are source
// texts for translation, so an edit here parts them from their translations.
constexpr ui::InfoRow kRows[] = {
    {"label_info", QT_TRANSLATE_NOOP("CImageInfo", "图片名称:"), "sFileNameInfo"},
    {"label_2_info", QT_TRANSLATE_NOOP("CImageInfo", "文件位置:"), "sWhere"},
    {"label_5_info", QT_TRANSLATE_NOOP("CImageInfo", "文件大小:"), "sSize"},
    {"label_11_info", QT_TRANSLATE_NOOP("CImageInfo", "图片尺寸:"), "sDimensions"},
    {"label_3", QT_TRANSLATE_NOOP("CImageInfo", "文件类型:"), "sFileType", true},
    {"label_2", QT_TRANSLATE_NOOP("CImageInfo", "拍摄时间:"), "cameraTime"},
    {"label_4_info", QT_TRANSLATE_NOOP("CImageInfo", "修改时间:"), "ModifyTime", true},
    {"label_16_info", QT_TRANSLATE_NOOP("CImageInfo", "快门速度:"), "sShutter"},
    {"label_20", QT_TRANSLATE_NOOP("CImageInfo", "焦距:"), "sLensLength"},
    {"label_21", QT_TRANSLATE_NOOP("CImageInfo", "光圈大小:"), "sAperture"},
    {"label_22", QT_TRANSLATE_NOOP("CImageInfo", "曝光补偿:"), "sexposureBias"},
    {"label_23", QT_TRANSLATE_NOOP("CImageInfo", "白平衡:"), "swhiteBalance"},
    {"label_25", QT_TRANSLATE_NOOP("CImageInfo", "闪光灯:"), "sFlash"},
    {"label_26", QT_TRANSLATE_NOOP("CImageInfo", "测光模式:"), "smeteringmode"},
    {"label_6_info", QT_TRANSLATE_NOOP("CImageInfo", "感光度:"), "sIsospeed", true},
    {"label_18_info", QT_TRANSLATE_NOOP("CImageInfo", "相机厂商:"), "sCameraFactory"},
    {"label_17", QT_TRANSLATE_NOOP("CImageInfo", "相机型号:"), "sCamera"},
    {"label_24", QT_TRANSLATE_NOOP("CImageInfo", "镜头:"), "sLens"},
};

/// An EXIF text and its short word.
struct Decoding {
    // Compared whole and with case, so a text that differs by one letter is not found.
    const char* text;
    const char* word;
};

// These words are the keys under which the translations are looked up. A changed spelling has to
// be changed in the translation files too.
constexpr const char* kUnknown = QT_TRANSLATE_NOOP("CImageInfo", "Unknown");
constexpr const char* kAuto = QT_TRANSLATE_NOOP("CImageInfo", "Auto");
constexpr const char* kOff = QT_TRANSLATE_NOOP("CImageInfo", "closed");
constexpr const char* kOn = QT_TRANSLATE_NOOP("CImageInfo", "opend");
constexpr const char* kForced = QT_TRANSLATE_NOOP("CImageInfo", "compulsory");

// The word shown is the EXIF text itself, translated, so one column is enough here.
constexpr const char* kMeteringModes[] = {
    kUnknown,
    QT_TRANSLATE_NOOP("CImageInfo", "Average"),
    QT_TRANSLATE_NOOP("CImageInfo", "Center weighted average"),
    QT_TRANSLATE_NOOP("CImageInfo", "Spot"),
    QT_TRANSLATE_NOOP("CImageInfo", "Multi-spot"),
    QT_TRANSLATE_NOOP("CImageInfo", "Multi-segment"),
    QT_TRANSLATE_NOOP("CImageInfo", "Partial"),
    QT_TRANSLATE_NOOP("CImageInfo", "(Other)"),
};

constexpr Decoding kWhiteBalances[] = {
    {"Auto white balance", kAuto},
    {"Manual white balance", QT_TRANSLATE_NOOP("CImageInfo", "Manual")},
    {"Unknown", kUnknown},
};

// Several texts begin with "Flash fired", but whole texts are compared, so the order of the rows
// does not matter.
constexpr Decoding kFlashes[] = {
    {"Flash did not fire", kOff},
    {"Flash fired", kOn},
    {"Strobe return light not detected", kOff},
    {"Strobe return light detected", kOff},
    {"Flash fired, compulsory flash mode", kForced},
    {"Flash fired, compulsory flash mode, return light not detected", kForced},
    {"Flash fired, compulsory flash mode, return light detected", kForced},
    {"Flash did not fire, compulsory flash mode", kOff},
    {"Flash did not fire, auto mode", kOff},
    {"Flash fired, auto mode", kAuto},
    {"Flash fired, auto mode, return light not detected", kAuto},
    {"Flash fired, auto mode, return light detected", kAuto},
    {"No flash function", kOff},
    {"Flash fired, red-eye reduction mode", kOn},
    {"Flash fired, red-eye reduction mode, return light not detected", kOn},
    {"Flash fired, red-eye reduction mode, return light detected", kOn},
    {"Flash fired, compulsory flash mode, red-eye reduction mode", kForced},
    {"Flash fired, compulsory flash mode, red-eye reduction mode, return light not detected", kForced},
    {"Flash fired, compulsory flash mode, red-eye reduction mode, return light detected", kForced},
    {"Flash fired, auto mode, red-eye reduction mode", kAuto},
    {"Flash fired, auto mode, return light not detected, red-eye reduction mode", kAuto},
    {"Flash fired, auto mode, return light detected, red-eye reduction mode", kAuto},
    {"Unknown", kUnknown},
};

// A text that is not in the table gives an empty string and not the word for unknown, which only
// the text "Unknown" gets.
QString decode(std::span<const Decoding> table, const QString& text)
{
    const auto found = std::ranges::find_if(table, [&](const Decoding& row) { return text == row.text; });
    return found == table.end() ? QString() : CImageInfo::tr(found->word);
}

/// A decimal number or a fraction; 0 for anything else.
float readNumber(const QString& text)
{
    // "1/125" gives 0.008, and "2.8" has no slash and is divided by 1. "5/0" gives infinity and
    // "0/0" no number at all; the check below turns both into 0.
    const float divisor = text.contains('/') ? text.section('/', 1).toFloat() : 1;
    const float number = text.section('/', 0, 0).toFloat() / divisor;
    return std::isfinite(number) ? number : 0;
}

QString exposureBias(const QString& text)
{
    // "-1/3" becomes "-0.3EV". Text that cannot be read becomes "0.0EV", as readNumber() gives 0
    // for it.
    return QString::number(readNumber(text), 'f', 1) + "EV";
}

} // namespace

namespace {

/// Draws `height` rows of the background picture from its row `top` at the popup's row `at`.
void drawBand(QPainter& painter, int top, int height, int at)
{
    const QPixmap picture = ui::skinPixmap("ToolBar/ImageInfo");
    // The source rectangle counts the picture's own pixels, the target those of the widget. At a
    // ratio of 2, row 50 of the popup is row 100 of the picture.
    const qreal scale = picture.devicePixelRatio();
    const int width = CImageInfo::kSize.width();
    painter.drawPixmap(QRectF(0, at, width, height), picture, QRectF(0, top * scale, width * scale, height * scale));
}

/// The rows of the background that lie behind the values, drawn on the values so that its lines between the groups
/// scroll with them where the popup is lower than its picture.
class ValueRows : public QWidget
{
public:
    // With the title and foot this adds up to the full height of the popup, so at full size the
    // three bands join without a gap.
    ValueRows() { setMinimumHeight(CImageInfo::kSize.height() - kTitleHeight - kFootHeight); }

    static constexpr int kTitleHeight = 50;
    static constexpr int kFootHeight = 40;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawBand(painter, kTitleHeight, height(), 0);
    }
};

} // namespace

CImageInfo::CImageInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName("ImageInfo");
    setWindowTitle("I");
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(kSize);
    // The popup has to be able to hold the focus, as losing it is what closes it.
    setFocusPolicy(Qt::ClickFocus);

    auto* values = new ValueRows;
    values->setObjectName("imageInfoValues");
    auto* rows = new QVBoxLayout(values);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const ui::InfoRow& row : kRows) {
        rows->addLayout(ui::makeInfoLine(
            row, staticMetaObject.className(),
            [](QLabel* caption) {
                caption->setFixedHeight(21);
                caption->setMaximumWidth(120);
            },
            values));
        // The gaps can grow, so height that the rows leave over goes between the groups and the
        // lines stay together.
        if (row.endsGroup)
            rows->addSpacerItem(new QSpacerItem(20, 25, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
    QScrollArea* area = ui::verticalScrollArea(values, this);
    area->setObjectName("imageInfoScroll");
    area->setFrameShape(QFrame::NoFrame);
    // If the area took the focus on a click, a press in the list would take it from the popup, and
    // focusOutEvent() would hide it.
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea turns background filling on for the widget it is given, so this has to come
    // after the area is made.
    values->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    // Leaves free the strips at the top and bottom that paintEvent() draws.
    column->setContentsMargins(0, ValueRows::kTitleHeight, 0, ValueRows::kFootHeight);
    column->addWidget(area);
    ui::followSkin(this, [this] { onSwitchThemeSignal(); });
}

void CImageInfo::placeWithin(QPoint wanted, const QRect& room)
{
    // Starts from kSize and not from the present size, so that a popup made smaller for one place
    // gets its full size back when there is room again.
    const QRect place = ui::frameOnScreen(QRect(wanted, kSize), room);
    setFixedSize(place.size());
    move(place.topLeft());
}

// Searches through all levels, as the labels lie inside the scroll area. An unknown name gives
// null, which the getters below would dereference.
QLabel* CImageInfo::value(const char* name) const
{
    return findChild<QLabel*>(name);
}

void CImageInfo::setExifValue(const QStringList& exif, const QString& path, const QString& dimensions, int kind)
{
    const ui::PictureFacts facts(exif, path);
    const auto showCut = [this](const char* name, const QString& text) { ui::showValue(value(name), text, text); };
    // The parameter is a plain function taking a text, which makes the compiler choose the static
    // getShutter() and getAperture() over the getters of the same name.
    const auto showDecoded = [&](const char* name, ExifField field, QString (*decoder)(const QString&),
                                 bool withToolTip = false) {
        const QString text = facts[field];
        // The value is emptied first, with the undecoded text as tooltip where that is asked for.
        // An empty field stops there, since a decoder such as exposureBias() would make "0.0EV" of
        // it.
        ui::showValue(value(name), {}, withToolTip ? text : QString());
        if (!text.isEmpty())
            ui::showText(value(name), decoder(text));
    };

    if (kind == ui::kMergedHdrKind) {
        ui::showValue(value("sFileNameInfo"), tr("New HDR Image"));
        ui::showValue(value("sFileType"), tr("HDR"));
    } else {
        ui::showValue(value("sFileNameInfo"), facts.file().fileName(), facts.file().fileName());
        ui::showValue(value("sFileType"), facts.type());
        ui::showValue(value("sWhere"), facts.folder(), facts.folder());
    }
    ui::showValue(value("sSize"), facts.size());
    showCut("sDimensions", dimensions);

    // "2012:05:01 12:30:00" becomes "2012/05/01 12/30/00", and the first ten characters are the
    // date.
    const QString taken = facts[ExifField::DateTime].replace(':', '/').left(10);
    ui::showValue(value("cameraTime"), taken);
    // Comes from the file on disk and not from EXIF. A file that does not exist has no valid time,
    // which gives an empty text.
    ui::showValue(value("ModifyTime"), path.isEmpty() ? QString() : facts.file().lastModified().toString("yyyy/MM/dd"));

    showDecoded("sShutter", ExifField::ExposureTime, getShutter, true);
    showDecoded("sAperture", ExifField::FNumber, getAperture, true);
    showDecoded("sexposureBias", ExifField::ExposureBias, exposureBias);
    showDecoded("swhiteBalance", ExifField::WhiteBalance, getWhiteBalance);
    showDecoded("sFlash", ExifField::Flash, getFlash);
    showDecoded("smeteringmode", ExifField::MeteringMode, getMeteringmode);
    showCut("sLensLength", facts[ExifField::FocalLength]);

    const QString iso = facts[ExifField::Iso];
    // The prefix is added only to a value that exists, so that a missing one does not show as a
    // bare "ISO".
    ui::showValue(value("sIsospeed"), iso.isEmpty() ? iso : "ISO" + iso, iso);
    showCut("sCameraFactory", facts.maker());
    showCut("sCamera", facts.model());
    ui::showValue(value("sLens"), facts[ExifField::Lens]);
}

// This getter and the two after it read the label and not the EXIF field, so they return the text
// in its shown form, as the last setExifValue() left it.
QString CImageInfo::getIsospeed() const
{
    return value("sIsospeed")->text();
}

QString CImageInfo::getAperture() const
{
    return value("sAperture")->text();
}

QString CImageInfo::getShutter() const
{
    return value("sShutter")->text();
}

QString CImageInfo::getMeteringmode(const QString& text)
{
    const auto* found = std::ranges::find_if(kMeteringModes, [&](const char* mode) { return text == mode; });
    // As with decode(), an unlisted mode gives an empty string.
    return found == std::end(kMeteringModes) ? QString() : tr(*found);
}

QString CImageInfo::getFlash(const QString& text)
{
    return decode(kFlashes, text);
}

QString CImageInfo::getWhiteBalance(const QString& text)
{
    return decode(kWhiteBalances, text);
}

QString CImageInfo::getAperture(const QString& text)
{
    // A text with an F in it is taken as finished. Otherwise "28/10" becomes "F2.8", and
    // unreadable text becomes "F0.0".
    return text.contains('F') ? text : 'F' + QString::number(readNumber(text), 'f', 1);
}

// "10/1250 sec" is 0.008 seconds and becomes "1/125", while "2 sec" becomes "2.0". Text without "
// sec" is returned as it is.
QString CImageInfo::getShutter(const QString& text)
{
    if (!text.contains(" sec"))
        return text;
    const float seconds = readNumber(QString(text).remove(" sec"));
    // Also catches text that is not a number, and keeps the division below from dividing by zero.
    if (seconds == 0)
        return "N/A";
    if (seconds >= 1)
        return QString::number(seconds, 'f', 1);
    // The float is not exact, so the reciprocal is rounded to a whole number. For "0.8 sec" it is
    // 1.25, which rounds to 1 and shows as "1" instead of "1/1".
    const double parts = std::round(1.0 / seconds);
    return parts == 1 ? "1" : "1/" + QString::number(parts, 'f', 0);
}

void CImageInfo::paintEvent(QPaintEvent*)
{
    // The title and the foot of the picture; the values draw the rows between them.
    QPainter painter(this);
    drawBand(painter, 0, ValueRows::kTitleHeight, 0);
    // The foot is taken from the bottom of the picture but drawn at the bottom of the popup, which
    // placeWithin() may have made lower than the picture.
    drawBand(painter, kSize.height() - ValueRows::kFootHeight, ValueRows::kFootHeight,
             height() - ValueRows::kFootHeight);
}

void CImageInfo::focusOutEvent(QFocusEvent* event)
{
    // The focus has moved to the button itself, so the popup stays and the button's own toggle
    // decides.
    if (m_infoButton && QApplication::focusWidget() == m_infoButton)
        return;
    // A press on the button hands the focus on to the window before the button sees it, as the button takes none from
    // the pointer. The button toggles the popup itself, so the press is let through first.
    if (event->reason() == Qt::MouseFocusReason) {
        // A delay of 0 runs once the events at hand are handled, when isDown() tells whether the
        // press was on the button. With this as context the call is dropped if the popup is
        // deleted first.
        QTimer::singleShot(0, this, [this] {
            const auto* button = qobject_cast<const QAbstractButton*>(m_infoButton.data());
            // Without a button, or with one that is not pressed, the press was elsewhere and
            // closes the popup.
            if (!button || !button->isDown())
                hide();
        });
        return;
    }
    hide();
}
