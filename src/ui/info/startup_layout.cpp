#include "ui/info/startup_layout.h"

#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/info/web_links.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>

using ui::place;

CStartupLayout::CStartupLayout(QWidget* parent)
    : SkinnedDialog("/startup/startup_brackground", parent),
      m_precision(place<QComboBox>(this, "precisionComboBox", {344, 195, 188, 22}, tr("Processing precision"))),
      m_showAgain(place<QCheckBox>(this, "checkBox", {20, 10, 31, 18}))
{
    setObjectName("StartupLayout");
    // The pointer reaching the precision box or the open buttons ends a drag.
    setDragging({.stopAreas = {QRect(QPoint(344, 195), QPoint(532, 217)), QRect(QPoint(214, 70), QPoint(460, 168))}});
    setWindowTitle(tr("Dialog"));
    setWindowIcon(ui::skinIcon("Other/windowIcon"));
    m_precision->addItems({tr("higher precision"), tr("middle precision"), tr("lower percision")});
    getPrecisionValue();

    const struct {
        const char* objectName;
        QRect area;
        QString caption;
        void (CStartupLayout::*slot)();
    } buttons[] = {
        {"openImageButton", {214, 70, 43, 39}, tr("New image"), &CStartupLayout::onNewImage},
        {"openImageButton2", {257, 70, 119, 39}, tr("New image"), &CStartupLayout::onNewImage},
        {"openImagesButton", {214, 127, 43, 39}, tr("Open Folder"), &CStartupLayout::onOpenImages},
        {"openImagesButton2", {257, 127, 203, 39}, tr("Open Folder"), &CStartupLayout::onOpenImages},
        {"luntanPushButton", {68, 231, 139, 13}, tr("Web site"), &CStartupLayout::onShowLuan},
        {"pushButton", {520, 6, 19, 19}, tr("Close"), &CStartupLayout::accept},
    };
    for (const auto& button : buttons)
        connect(place<QPushButton>(this, button.objectName, button.area, button.caption), &QPushButton::clicked, this,
                button.slot);
    connect(this, &QDialog::accepted, this, &CStartupLayout::setPrecisionValue);

    m_showAgain->setEnabled(false);
    m_showAgain->hide();
    connect(m_showAgain, &QCheckBox::clicked, this, &CStartupLayout::onCheckBox);
    if (settings::showStartup.exists())
        m_showAgain->setChecked(settings::showStartup.get());
    else
        onCheckBox();
}

void CStartupLayout::getPrecisionValue()
{
    m_precision->setCurrentIndex(std::clamp(settings::precision.get(), 0, m_precision->count() - 1));
}

void CStartupLayout::setPrecisionValue()
{
    settings::precision.set(m_precision->currentIndex());
}

void CStartupLayout::onNewImage()
{
    const QString start =
        settings::lastOpenPath.exists() ? QFileInfo(settings::lastOpenPath.get()).path() : platform::documentsDir();
    QWidget* button = findChild<QWidget*>("openImageButton");
    button->setEnabled(false);
    const QStringList files = ui::getMultipleFileNames(start);
    button->setEnabled(true);
    if (files.isEmpty())
        return;
    settings::lastOpenPath.set(files.first());
    settings::recentlyFileFlag.set(false);
    m_newImage = true;
    m_files = files;
    accept();
}

void CStartupLayout::onOpenImages()
{
    const QString start = settings::lastOpenDir.exists() ? settings::lastOpenDir.get() : platform::documentsDir();
    QWidget* button = findChild<QWidget*>("openImagesButton");
    button->setEnabled(false);
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Folder"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    button->setEnabled(true);
    if (folder.isEmpty())
        return;
    settings::lastOpenDir.set(folder);
    settings::recentlyFileFlag.set(true);
    m_newImage = false;
    m_folder = folder;
    accept();
}

void CStartupLayout::onCheckBox()
{
    settings::showStartup.set(m_showAgain->isChecked());
}

void CStartupLayout::onShowLuan()
{
    ui::openLink(ui::WebLink::Home, this);
}
