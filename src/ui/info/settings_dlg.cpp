#include "ui/info/settings_dlg.h"

#include "platform/settings.h"
#include "ui/kit/placement.h"

#include <QComboBox>
#include <QPushButton>

namespace {

QComboBox* makeBox(QWidget* dialog, const char* objectName, const QRect& area, const QStringList& entries)
{
    auto* box = ui::place<QComboBox>(dialog, objectName, area);
    box->addItems(entries);
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

QPushButton* makeButton(QWidget* dialog, const char* objectName, int x, const QString& accessibleName)
{
    auto* button = ui::place<QPushButton>(dialog, objectName, {x, 220, 93, 25}, accessibleName);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    return button;
}

/// A stored number that is no entry of the box gives the default.
void showStored(QComboBox* box, const platform::Setting<int>& setting)
{
    const int stored = setting.get();
    box->setCurrentIndex(stored >= 0 && stored < box->count() ? stored : setting.fallback);
}

} // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent)
    : SkinnedDialog("ToolBar/setting_background", parent),
      m_quality(makeBox(this, "qualityComboBox", {95, 100, 219, 24}, {tr("High"), tr("Middle"), tr("Low")})),
      m_precision(makeBox(this, "precisionComboBox", {95, 170, 219, 24},
                          {tr("High precision"), tr("Middle precision"), tr("Low precision")})),
      m_colourSpace(makeBox(this, "colorSpaceComboBox", {10, 260, 173, 24}, {"sRGB", "Adobe RGB", "ProPhoto"})),
      m_intent(makeBox(this, "intentComboBox", {220, 260, 173, 24},
                       {tr("Perceptual"), tr("Relative Colorimetric"), tr("Saturation"), tr("Absolute Colorimetric")}))
{
    setObjectName("SettingsDialog");
    setWindowTitle(tr("Preferences"));
    m_quality->setFocusPolicy(Qt::WheelFocus);
    m_quality->setAccessibleName(tr("JPEG quality"));
    m_precision->setAccessibleName(tr("Processing precision"));
    m_colourSpace->hide();
    m_intent->hide();

    QPushButton* ok = makeButton(this, "okButton", 95, tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CSettingsDlg::onAccept);
    connect(makeButton(this, "cancelButton", 210, tr("Close")), &QPushButton::clicked, this, &CSettingsDlg::onClose);
    initValue();
}

void CSettingsDlg::initValue()
{
    showStored(m_colourSpace, settings::colorSpace);
    showStored(m_intent, settings::intent);
    showStored(m_quality, settings::quality);
    showStored(m_precision, settings::precision);
}

int CSettingsDlg::getPrecisionModeValue() const
{
    return m_precision->currentIndex();
}

void CSettingsDlg::onAccept()
{
    closeDlg();
    emit chosen(m_colourSpace->currentIndex(), m_intent->currentIndex(), m_quality->currentIndex(), false,
                m_precision->currentIndex());
}

void CSettingsDlg::onClose()
{
    initValue();
    closeDlg();
}
