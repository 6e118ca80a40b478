#pragma once

#include "ui/kit/skinned_dialog.h"

class QComboBox;

/// The Preferences window. It shows the stored choices and stores nothing itself.
class CSettingsDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CSettingsDlg(QWidget* parent);

    /// Shows the stored choices.
    void initValue();

    /// 0 high, 1 middle, 2 low.
    int getPrecisionModeValue() const;

public slots:
    void onAccept();
    /// Close and Escape: puts the stored choices back.
    void onClose();
    void closeDlg() { QDialog::reject(); }
    void reject() override { onClose(); }

signals:
    /// OK was pressed and the dialog has closed; the arguments are those of Popups::getColorSpace(), which stores them.
    void chosen(int colourSpace, int intent, int quality, bool skipStartup, int precision);

private:
    QComboBox* m_quality;
    QComboBox* m_precision;
    QComboBox* m_colourSpace;
    QComboBox* m_intent;
};
