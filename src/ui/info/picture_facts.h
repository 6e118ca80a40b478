#pragma once

#include <QFileInfo>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace ui {

/// The places in the list of twelve EXIF texts.
enum class ExifField {
    Iso,
    ExposureTime,
    FNumber,
    FocalLength,
    Camera, ///< maker and model, joined by ","
    DateTime,
    Artist,
    ExposureBias,
    WhiteBalance,
    Flash,
    MeteringMode,
    Lens,
};

/// The kind of picture that has just been merged and so has no file.
inline constexpr int kMergedHdrKind = 20;

/// What the information popup and the file-information tab both tell about a picture. Unknown facts are empty.
class PictureFacts
{
public:
    PictureFacts(const QStringList& exif, const QString& path) : m_exif(exif), m_file(path) {}

    QString operator[](ExifField field) const { return m_exif.value(static_cast<int>(field)); }
    const QFileInfo& file() const { return m_file; }

    QString maker() const;
    QString model() const;
    QString suffix() const { return m_file.suffix().toUpper(); }
    /// "LDR", "HDR" or "RAW"; empty without a suffix.
    QString type() const;
    /// In whole hundredths of a megabyte: "2.35M".
    QString size() const;
    QString folder() const;

private:
    QStringList m_exif;
    QFileInfo m_file;
};

/// One line of an information list: a caption and the label of its value, by object name.
struct InfoRow {
    const char* captionName;
    const char* caption; ///< untranslated
    const char* valueName;
    bool endsGroup = false;
};

/// The caption, translated in `context`, right-aligned and shaped by `shape`, beside a new value label.
QHBoxLayout* makeInfoLine(const InfoRow& row, const char* context, void (*shape)(QLabel*), QWidget* parent);

/// A label for a value. File names and EXIF texts are foreign, so it never reads its text as HTML. It shows as much of
/// its value as its width holds, and "..." for the rest.
QLabel* makeValueLabel(const char* objectName, QWidget* parent);

/// Shows `text` as it is on a label of makeValueLabel(), or on any other.
void showText(QLabel* label, const QString& text);

/// Shows `text`, or "N/A" when it is empty, with `toolTip` taken literally.
void showValue(QLabel* label, const QString& text, const QString& toolTip = {});

} // namespace ui
