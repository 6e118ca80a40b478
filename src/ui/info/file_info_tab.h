#pragma once

#include <QWidget>

class QLabel;

namespace ui {

/// The panel of the browse page: a shorter list than that of CImageInfo, from the same arguments.
class FileInfoTab : public QWidget
{
    Q_OBJECT

public:
    explicit FileInfoTab(QWidget* parent = nullptr);

    void setExifValue(const QStringList& exif, const QString& path, const QString& dimensions, int kind);

private:
    QLabel* value(const char* name) const;
};

} // namespace ui
