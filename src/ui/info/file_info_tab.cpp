/*
 * Builds a narrow panel with a name card above a list of facts, and fills it from EXIF texts, a
 * path and a kind. The constructor lays out the cards from kRows and then runs setExifValue() once
 * without data. Each later call of setExifValue() writes all the values anew, finding the labels
 * by object name. The names given at construction and those asked for later therefore have to
 * match.
 */
#include "ui/info/file_info_tab.h"

#include "ui/info/picture_facts.h"
#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>

namespace ui {
namespace {

// The last string of a row is the name that setExifValue() passes to value(), so the two have to
// change together. A trailing true puts a gap below the row.
constexpr InfoRow kRows[] = {
    {"label_6", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Created Time:"), "sCreated"},
    {"label_4", QT_TRANSLATE_NOOP("ui::FileInfoTab", "File Form:"), "sFileType"},
    {"memorySize", QT_TRANSLATE_NOOP("ui::FileInfoTab", "File Size:"), "sSize"},
    {"label_10", QT_TRANSLATE_NOOP("ui::FileInfoTab", "File Site:"), "sWhere", true},
    {"shutter", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Shutter Speed:"), "sShutter"},
    {"cameraFactory", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Manufacturers:"), "sCameraFactory"},
    {"camera", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Camera Type:"), "sCamera"},
    {"aperture", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Aperture Size:"), "sAperture"},
    {"ISOSpeed", QT_TRANSLATE_NOOP("ui::FileInfoTab", "ISO:"), "sIsospeed"},
    {"size", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Original Size:"), "sDimensions"},
    {"lens", QT_TRANSLATE_NOOP("ui::FileInfoTab", "Focus Length:"), "sLensLength"},
};

/// Between the file's own facts and the camera's.
constexpr int kGroupGap = 8;

// The upper margin of 25 pushes the name to the lower part of the card, while the icon beside it
// uses the full height.
QWidget* makeNameCard(QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName("fileNameWidget");
    card->setFixedSize(176, 49);
    auto* icon = new QLabel(card);
    icon->setObjectName("fileIcon");
    icon->setFixedSize(39, 41);

    auto* name = new QHBoxLayout;
    name->setContentsMargins(0, 25, 0, 3);
    name->addWidget(makeValueLabel("sFileNameInfo", card));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(9, 0, 0, 0);
    line->addWidget(icon);
    line->addLayout(name, 1);
    return card;
}

QWidget* makeListCard(QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName("fileInfoBack");
    card->setFixedWidth(176);
    card->setMinimumHeight(337);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(3, 0, 9, 0);
    rows->setSpacing(0);
    rows->addSpacing(24);
    const auto shape = [](QLabel* caption) { caption->setMinimumSize(70, 13); };
    for (const InfoRow& row : kRows) {
        // The class name is "ui::FileInfoTab", the same context as in the QT_TRANSLATE_NOOP texts
        // of kRows.
        QHBoxLayout* line = makeInfoLine(row, FileInfoTab::staticMetaObject.className(), shape, card);
        // Relies on the second item of the line being a widget; itemAt(1)->widget() is null for a
        // layout or a spacer.
        line->itemAt(1)->widget()->setMinimumHeight(24);
        rows->addLayout(line);
        if (row.endsGroup)
            rows->addSpacing(kGroupGap);
    }
    return card;
}

/// "2012:05:01 12:30:00" as "2012/05/01 12:30:00".
QString shootingTime(const QString& text)
{
    // Only the date part has its colons replaced, so the time keeps its own. Empty text is
    // returned early, as the joining would otherwise leave a lone space.
    return text.isEmpty() ? text : text.section(' ', 0, 0).replace(':', '/') + ' ' + text.section(' ', -1);
}

} // namespace

FileInfoTab::FileInfoTab(QWidget* parent) : QWidget(parent)
{
    setObjectName("fileInfo");
    setFixedWidth(200);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 9, 7, 0);
    column->setSpacing(10);
    column->addWidget(makeNameCard(this));
    column->addWidget(makeListCard(this));
    column->addStretch();
    // Puts the labels in the state for no picture until the first real call.
    setExifValue({}, {}, {}, -1);
}

// Searches through all levels, as the labels sit inside the cards. An unknown name gives null.
QLabel* FileInfoTab::value(const char* name) const
{
    return findChild<QLabel*>(name);
}

void FileInfoTab::setExifValue(const QStringList& exif, const QString& path, const QString& dimensions, int kind)
{
    const bool merged = kind == kMergedHdrKind;
    // A merged picture has no file behind it, so its facts are built from nothing and their values
    // come out empty. Name, type and icon are then set apart.
    const PictureFacts facts = merged ? PictureFacts({}, {}) : PictureFacts(exif, path);
    const auto showCut = [this](const char* name, const QString& text) { showValue(value(name), text, text); };

    // The icons are the same in both skins. An ending without a picture of its own leaves the icon blank.
    const QString icon = "/ImageInfo/FileFormat/" + (merged                     ? "HDR"
                                                     : facts.suffix().isEmpty() ? "none"
                                                                                : facts.suffix());
    QLabel* iconLabel = value("fileIcon");
    iconLabel->setAccessibleName(facts.suffix());
    // The check needs the full resource path, while skinPixmap() takes the part below the images
    // folder.
    iconLabel->setPixmap(QFile::exists(":/res/tarnwick/Images" + icon + ".png") ? skinPixmap(icon) : QPixmap());

    // Drops only the last ending: "a.b.jpg" shows as "a.b".
    const QString name = facts.file().completeBaseName();
    showValue(value("sFileNameInfo"), merged ? tr("New HDR Image") : name, name);
    const QString taken = shootingTime(facts[ExifField::DateTime]);
    showValue(value("sCreated"), taken, taken);
    showValue(value("sFileType"), merged ? tr("HDR") : facts.type());
    showValue(value("sSize"), facts.size());
    showValue(value("sWhere"), facts.folder(), facts.folder());

    showCut("sShutter", facts[ExifField::ExposureTime]);
    showCut("sCameraFactory", facts.maker());
    showCut("sCamera", facts.model());
    // "F2.8" shows as "f/2.8", and the last argument keeps the text as it came.
    showValue(value("sAperture"), QString(facts[ExifField::FNumber]).replace('F', "f/"), facts[ExifField::FNumber]);
    const QString iso = facts[ExifField::Iso];
    showValue(value("sIsospeed"), iso.isEmpty() ? iso : "ISO" + iso, iso);
    // Dimensions passed along with a merged picture are not shown.
    showCut("sDimensions", merged ? QString() : dimensions);
    showCut("sLensLength", facts[ExifField::FocalLength]);
}

} // namespace ui
