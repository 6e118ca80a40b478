#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace ui {

/// The style sheets of a widget for when the pointer has entered and left.
struct HoverSheets {
    QString enter;
    QString leave;

    /// Does nothing without a widget.
    void applyTo(QWidget* widget, bool entered) const;
};

} // namespace ui

/// A button that restyles itself and a companion as the pointer comes and goes. Each "image path" is a whole sheet.
class CCustomButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    void setWidget(QWidget* companion) { m_companion = companion; }
    void setEnterImagePath(const QString& sheet) { m_companionSheets.enter = sheet; }
    void setLeaveImagePath(const QString& sheet) { m_companionSheets.leave = sheet; }
    void setBtnEnterImagePath(const QString& sheet) { m_ownSheets.enter = sheet; }
    void setBtnLeaveImagePath(const QString& sheet) { m_ownSheets.leave = sheet; }

    /// With false the button stays highlighted after the pointer has left.
    void setIsLeave(bool restoreOnLeave) { m_restoreOnLeave = restoreOnLeave; }
    bool getIsLeave() const { return m_restoreOnLeave; }

    void changeSlefBackgroundImage(const QString& sheet) { setStyleSheet(sheet); }
    void changeBackgroundImage(QWidget* widget, const QString& widgetSheet, const QString& ownSheet);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle(bool entered);

    ui::HoverSheets m_ownSheets;
    ui::HoverSheets m_companionSheets;
    QPointer<QWidget> m_companion;
    bool m_restoreOnLeave = true;
};

/// A label that restyles itself, a companion and a cancel widget as the pointer comes and goes.
class CCustomLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    void setWidget(QWidget* companion) { m_companion = companion; }
    void setCancelWidget(QWidget* cancel) { m_cancel = cancel; }
    void setEnterImagePath(const QString& sheet) { m_companionSheets.enter = sheet; }
    void setLeaveImagePath(const QString& sheet) { m_companionSheets.leave = sheet; }
    void setLblEnterImagePath(const QString& sheet) { m_ownSheets.enter = sheet; }
    void setLblLeaveImagePath(const QString& sheet) { m_ownSheets.leave = sheet; }
    void setEnterCancelImagePath(const QString& sheet) { m_cancelSheets.enter = sheet; }
    void setLeaveCancelImagePath(const QString& sheet) { m_cancelSheets.leave = sheet; }
    void setSuccessLblEnterImagePath(const QString& sheet) { m_successSheets.enter = sheet; }
    void setSuccessLblLeaveImagePath(const QString& sheet) { m_successSheets.leave = sheet; }

    /// While true the label takes its success sheets in place of its own.
    void setIsSuccess(bool success) { m_success = success; }

    void changeBackgroundImage(QWidget* widget, const QString& widgetSheet, const QString& ownSheet);

protected:
    void enterEvent(QEnterEvent*) override { restyle(true); }
    void leaveEvent(QEvent*) override { restyle(false); }

private:
    void restyle(bool entered);

    ui::HoverSheets m_ownSheets;
    ui::HoverSheets m_successSheets;
    ui::HoverSheets m_companionSheets;
    ui::HoverSheets m_cancelSheets;
    QPointer<QWidget> m_companion;
    QPointer<QWidget> m_cancel;
    bool m_success = false;
};
