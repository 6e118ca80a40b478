#pragma once

#include "ui/kit/skinned_dialog.h"

class QCheckBox;
class QComboBox;

/// Lets the user begin with pictures or a folder, and choose the precision. It accepts as soon as there is a choice,
/// and with an empty one when it is closed.
class CStartupLayout : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CStartupLayout(QWidget* parent = nullptr);

    /// Whether the choice is chosenFiles() and not chosenFolder().
    bool isNewImage() const { return m_newImage; }
    const QStringList& chosenFiles() const { return m_files; }
    const QString& chosenFolder() const { return m_folder; }

    /// Show the stored precision, and store the shown one.
    void getPrecisionValue();
    void setPrecisionValue();

private:
    void onNewImage();
    void onOpenImages();
    void onCheckBox();
    void onShowLuan();

    QComboBox* m_precision;
    QCheckBox* m_showAgain;
    bool m_newImage = true;
    QStringList m_files;
    QString m_folder;
};
