#include "ui/kit/information_dialog.h"

#include "ui/kit/answer_button.h"
#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

enum class Buttons { None, Ok, YesNo };

struct NoteRow {
    Note note;
    const char* picture;
    Buttons buttons;
};

constexpr NoteRow kNotes[] = {
    {Note::Saved, "savesucess", Buttons::None},       {Note::SaveFailed, "savefailed", Buttons::None},
    {Note::Processing, "processing", Buttons::Ok},    {Note::LeaveHdr, "leaveHDR", Buttons::YesNo},
    {Note::SizesDiffer, "sizenosame", Buttons::Ok},   {Note::SameNameLoaded, "sameexists", Buttons::Ok},
    {Note::CannotLoad, "unload", Buttons::Ok},        {Note::ClearHdrList, "emptyHDRIcon", Buttons::YesNo},
    {Note::NoImage, "noneimage", Buttons::Ok},        {Note::UpdateAvailable, "updateimage", Buttons::YesNo},
    {Note::Apply, "apply", Buttons::YesNo},           {Note::PrecisionChanged, "setting", Buttons::Ok},
    {Note::HdrFileNotMergeable, "HDR", Buttons::Ok},  {Note::AuthorisationExpired, "anthexpired", Buttons::Ok},
    {Note::LoadSingleHdr, "loadHDR", Buttons::YesNo}, {Note::WrongSize, "resizewrong", Buttons::Ok},
    {Note::CollageLimit, "spliceLimi", Buttons::Ok},  {Note::NoUpdate, "noUpdate", Buttons::Ok},
};

} // namespace

CInformationDlg::CInformationDlg(QWidget* parent, const QString& text)
    : SkinnedDialog("Other/infoWindowBg", parent), m_picture(new QLabel(this)), m_reason(new QLabel(this)),
      m_yes(ui::makeAnswerButton(this, "yes_btn", tr("Yes"))), m_no(ui::makeAnswerButton(this, "no_btn", tr("No"))),
      m_ok(ui::makeAnswerButton(this, "ok_btn", tr("OK")))
{
    setObjectName("InfomationDialog");
    m_picture->setObjectName("noteImageLabel");
    m_picture->setAccessibleName(text);
    m_picture->setFixedSize(237, 47);
    // Tab and Space, or Return, press the answer that has the focus; with none focused Return keeps to the notice's
    // own rule below.
    for (QPushButton* button : {m_yes, m_no, m_ok})
        button->setAutoDefault(false);

    ui::layOutAnswers(this, m_picture, {m_yes, m_no, m_ok},
                      {.answerSpacing = 15, .margins = {0, 22, 0, 25}, .spacing = 0});
    m_reason->setObjectName("noteReasonLabel");
    m_reason->setFixedWidth(m_picture->width());
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setWordWrap(true);
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->hide();
    static_cast<QBoxLayout*>(layout())->insertWidget(1, m_reason, 0, Qt::AlignHCenter);

    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
}

bool CInformationDlg::ask(QWidget* parent, Note note, const QString& text)
{
    CInformationDlg dialog(parent, text);
    dialog.setNoteImage(note);
    return dialog.exec() == Accepted;
}

void CInformationDlg::tell(QWidget* parent, const QString& message)
{
    CInformationDlg dialog(parent, message);
    dialog.m_yes->hide();
    dialog.m_no->hide();
    dialog.m_picture->setFixedSize(255, 80);
    dialog.m_picture->setAlignment(Qt::AlignCenter);
    dialog.m_picture->setWordWrap(true);
    dialog.m_picture->setTextFormat(Qt::PlainText);
    dialog.m_picture->setText(message);
    dialog.exec();
}

void CInformationDlg::setNoteImage(Note note)
{
    const auto row = std::ranges::find(kNotes, note, &NoteRow::note);
    const bool known = row != std::end(kNotes);
    const Buttons buttons = known ? row->buttons : Buttons::None;
    m_ok->setVisible(buttons == Buttons::Ok);
    m_yes->setVisible(buttons == Buttons::YesNo);
    m_no->setVisible(buttons == Buttons::YesNo);
    if (known) {
        m_note = note;
        ui::setPicture(m_picture, QString("Other/attention_") + row->picture, m_picture->accessibleName());
    }
}

void CInformationDlg::setReason(const QString& reason)
{
    m_reason->setText(reason);
    m_reason->setVisible(!reason.isEmpty());
    m_picture->setAccessibleDescription(reason);
    adjustSize();
}

QString CInformationDlg::reason() const
{
    return m_reason->text();
}

void CInformationDlg::keyPressEvent(QKeyEvent* event)
{
    if (pressFocusedButton(event))
        return;
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_ok->isVisible() && m_yes->isHidden())
        accept();
}
