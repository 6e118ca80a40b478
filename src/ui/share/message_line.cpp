#include "ui/share/message_line.h"

namespace ui {

MessageLine::MessageLine(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

void MessageLine::setWarning(bool warning)
{
    setStyleSheet(warning ? "color:rgb(217, 26, 26)" : "");
}

void MessageLine::showLoggingIn()
{
    setText(tr("loading web page..."));
}

void MessageLine::showMissingDescription()
{
    setWarning(true);
    setText(tr("please input description"));
}

void MessageLine::showResult(services::UploadResult result)
{
    using enum services::UploadResult;
    if (result == Repeated) {
        setWarning(true);
        setText(tr("Uploaded failed,can't send repeat content."));
    } else if (result == Posted || result == Accepted) {
        setText(tr("Uploaded success."));
    } else if (result == Failed || result == TlsError) {
        setText(tr("Uploaded failed."));
    }
}

} // namespace ui
