#pragma once

#include "ui/kit/skinned_dialog.h"

class QCheckBox;
class QComboBox;

/// The guide of a first run: saving quality and processing precision, which only OK stores.
class CStartGuide : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CStartGuide(QWidget* parent = nullptr);

    /// Shows what is stored.
    void initValue();

private:
    void onOk();

    QComboBox* m_quality;
    QComboBox* m_precision;
    QCheckBox* m_showAgain;
};
