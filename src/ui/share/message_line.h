#pragma once

#include "services/share/upload_thread.h"

#include <QLabel>

namespace ui {

/// The line in which a share dialog or tab reports.
class MessageLine : public QLabel
{
    Q_OBJECT

public:
    explicit MessageLine(QWidget* parent);

    /// Whether this text and the following ones are red.
    void setWarning(bool warning);

    void showLoggingIn();
    void showMissingDescription();

    /// An unknown result leaves the line as it is.
    void showResult(services::UploadResult result);
};

} // namespace ui
