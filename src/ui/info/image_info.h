#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

/// The image-information popup: file and camera data of the current picture. It is drawn inside its parent.
class CImageInfo : public QDialog
{
    Q_OBJECT

public:
    explicit CImageInfo(QWidget* parent);

    /// The size of the popup where its parent has room for it.
    static constexpr QSize kSize{257, 571};

    /// Places the popup at `wanted` in its parent, or as near as `room` allows, and makes it lower where `room` is:
    /// its values scroll then.
    void placeWithin(QPoint wanted, const QRect& room);

    /// `exif` is ordered as ui::ExifField; `kind` is ui::kMergedHdrKind or anything else for a file.
    void setExifValue(const QStringList& exif, const QString& path, const QString& dimensions, int kind);

    /// The button that toggles the popup: losing the focus to it does not hide the popup.
    void sendInfoButton(QWidget* button) { m_infoButton = button; }

    /// The texts now shown.
    QString getIsospeed() const;
    QString getAperture() const;
    QString getShutter() const;

    /// EXIF texts in the popup's short words. The first three give an empty text for one they do not know.
    static QString getMeteringmode(const QString& text);
    static QString getFlash(const QString& text);
    static QString getWhiteBalance(const QString& text);
    static QString getAperture(const QString& text);
    static QString getShutter(const QString& text);

public slots:
    void onSwitchThemeSignal() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QLabel* value(const char* name) const;

    QPointer<QWidget> m_infoButton;
};
