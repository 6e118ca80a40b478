/*
 * Builds the modal questions asked before work is saved, applied or left. CIsSave supplies the
 * note and three answer buttons, and CApplyDlg reuses them with its own picture and connections.
 * CApplyForHDRDlg places its own buttons on a background that carries the question. In both apply
 * dialogs a click records the answer and ends the exec() that ask() is waiting in.
 */
#include "ui/kit/question_dialogs.h"

#include "ui/kit/answer_button.h"
#include "ui/kit/skin.h"

#include <QCoreApplication>
#include <QLabel>

CIsSave::CIsSave(QWidget* parent)
    : SkinnedDialog("Other/saveWindowBg", parent), noteTip(new QLabel(this)),
      btn_Yes(ui::makeAnswerButton(this, "btn_Yes", tr("Yes"))), btn_No(ui::makeAnswerButton(this, "btn_No", tr("No"))),
      btn_Close(ui::makeAnswerButton(this, "btn_Close", tr("Cancel")))
{
    setObjectName("IsSave");
    setWindowTitle(QCoreApplication::translate("IsSave", "Information"));
    noteTip->setObjectName("noteTip");
    noteTip->setFixedSize(337, 44);
    noteTip->setAlignment(Qt::AlignCenter);
    btn_Yes->setDefault(true);

    ui::layOutAnswers(this, noteTip, {btn_Yes, btn_No, btn_Close},
                      {.answerSpacing = 20, .margins = {0, 26, 0, 32}, .spacing = 15});

    // CApplyDlg inherits this connection and adds none for the button: closing leaves the Cancel
    // that ask() stored before it ran the dialog.
    connect(btn_Close, &QPushButton::clicked, this, &CIsSave::closeDlg);
}

void CIsSave::setQuestion(SaveQuestion question)
{
    // Indexed by SaveQuestion, so the order must match the enum: NewHdr is 4 and picks
    // "saveandnewhdr". A new question needs its picture at the same position.
    constexpr const char* kPictures[] = {"save", "switchHDR", "switchcollage", "switchcolorspalsh", "saveandnewhdr"};
    ui::setPicture(noteTip, QString("Other/attention_") + kPictures[static_cast<int>(question)],
                   tr("Save the current picture?"));
}

CApplyDlg::CApplyDlg(QWidget* parent) : ApplyQuestion(parent)
{
    ui::setPicture(noteTip, "Other/attention_apply", tr("Apply the current operation?"));
    connect(btn_Yes, &QPushButton::clicked, this, &CApplyDlg::onOK);
    connect(btn_No, &QPushButton::clicked, this, &CApplyDlg::onNO);
}

CApplyForHDRDlg::CApplyForHDRDlg(QWidget* parent) : ApplyQuestion("Other/HDRToApllyBack", parent)
{
    setObjectName("ApplyForHDR");
    setWindowTitle(QCoreApplication::translate("ApplyForHDR", "Dialog"));
    setAccessibleName(CApplyDlg::tr("Apply the current operation?"));
    setFixedSize(425, 294);

    const auto addAnswer = [this](const char* objectName, const QString& name, int y, auto slot) {
        QPushButton* button = ui::makeAnswerButton(this, objectName, name);
        button->move(60, y);
        // Keeps the dialog from making an answer its default button merely because it has the
        // focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
    };
    // The names are looked up in the context of CIsSave, so both dialogs share one translation of
    // each answer.
    addAnswer("btn_Yes", CIsSave::tr("Yes"), 112, &CApplyForHDRDlg::onOK);
    addAnswer("btn_No", CIsSave::tr("No"), 152, &CApplyForHDRDlg::onNO);
    addAnswer("btn_Cancel", CIsSave::tr("Cancel"), 192, &CApplyForHDRDlg::onCancel);
}

void CApplyForHDRDlg::setRawBackImage()
{
    setBackground("Other/RAWToApllyBack");
}
