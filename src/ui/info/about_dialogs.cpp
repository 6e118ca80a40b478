/*
 * Builds two about windows, both of which take their version from the constants below. The first
 * sets its labels and button at fixed coordinates on a skinned dialog, and the second stacks
 * centred lines in a layout.
 */
#include "ui/info/about_dialogs.h"

#include "platform/fonts.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kMajor = 1;
constexpr int kMinor = 4;
constexpr int kPatch = 1;
constexpr int kBuild = 0;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : SkinnedDialog("ToolBar/set/Info", parent)
{
    setObjectName("CAboutDlg");
    setWindowTitle(tr("About"));
    setDragging({.allowed = false});
    ui::place<QLabel>(this, "version", {224, 64, 121, 16})
        ->setText(QString("%1.%2.%3.%4").arg(kMajor).arg(kMinor).arg(kPatch).arg(kBuild));
    connect(ui::place<QPushButton>(this, "pushButton", {270, 165, 93, 25}, tr("OK")), &QPushButton::clicked, this,
            &QWidget::close);
}

CAboutApplicationDlg::CAboutApplicationDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutApplication");
    auto* column = new QVBoxLayout(this);
    // The window keeps to the size its lines need, so a longer translation widens it and the user
    // cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(30, 20, 30, 20);
    const auto addLine = [this, column](const char* objectName, const QString& text, int size) {
        auto* label = new QLabel(text, this);
        label->setObjectName(objectName);
        label->setFont(platform::interfaceFont(size));
        column->addWidget(label, 0, Qt::AlignHCenter);
        return label;
    };

    // The icon goes through addLine() as a line without text, and the returned label is then given
    // a fixed size and a picture scaled to it.
    QLabel* icon = addLine("graphicsView", {}, 12);
    icon->setFixedSize(100, 100);
    icon->setScaledContents(true);
    ui::setPicture(icon, "Other/windowIcon");
    addLine("label", tr("Brenlow Zizor Ire"), 20);
    addLine("version", tr("Version %1.%2.%3").arg(kMajor).arg(kMinor).arg(kPatch), 12);
    addLine("label_2", tr("Copyright © Corvallen"), 12);
}
