#include "ui/info/start_guide.h"

#include "platform/fonts.h"
#include "platform/settings.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using ui::place;

CStartGuide::CStartGuide(QWidget* parent)
    : SkinnedDialog("/guide/background", parent),
      m_quality(place<QComboBox>(this, "qualityComboBox", {127, 97, 228, 28}, tr("Saving quality"))),
      m_precision(place<QComboBox>(this, "precisionComboBox", {127, 144, 345, 28}, tr("Processing precision"))),
      m_showAgain(place<QCheckBox>(this, "checkBox", {27, 205, 15, 15}, tr("Show this guide again")))
{
    setObjectName("StartGuide");
    setWindowTitle(tr("Guide"));
    setWindowIcon(ui::skinIcon("Other/windowIcon"));
    for (QComboBox* choice : {m_quality, m_precision})
        choice->setFont(platform::mappedFont("宋体", 10));
    m_quality->addItems({tr("High"), tr("Middle"), tr("Low")});
    m_precision->addItems({tr("High Precision"), tr("Middle Precision"), tr("Low Precision")});
    initValue();

    connect(m_showAgain, &QCheckBox::clicked, this, [](bool checked) { settings::showStartGuide.set(checked); });
    connect(place<QPushButton>(this, "okButton", {324, 255, 85, 27}, tr("OK")), &QPushButton::clicked, this,
            &CStartGuide::onOk);
    connect(place<QPushButton>(this, "closeButton", {414, 255, 85, 27}, tr("Close")), &QPushButton::clicked, this,
            &QDialog::reject);
}

void CStartGuide::initValue()
{
    m_quality->setCurrentIndex(std::clamp(settings::quality.get(), 0, m_quality->count() - 1));
    m_precision->setCurrentIndex(std::clamp(settings::precision.get(), 0, m_precision->count() - 1));
    m_showAgain->setChecked(settings::showStartGuide.get());
}

void CStartGuide::onOk()
{
    settings::quality.set(m_quality->currentIndex());
    settings::precision.set(m_precision->currentIndex());
    accept();
}
