#pragma once

#include <QTimer>
#include <QWidget>

class QLineEdit;
class QPushButton;

/// A small numeric field between a step-down and a step-up button, which repeat while held. The value is the text of
/// the line edit: a step changes it with setText(), and typed text is not checked.
class CCommonEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CCommonEdit(QWidget* parent = nullptr);

    /// Chooses whole or real numbers, and shows `value` as it is.
    void setMinMax(int minimum, int maximum, int value, int step);
    void setMinMax(double minimum, double maximum, double value, double step);

    QLineEdit* getLineEdit() const { return m_lineEdit; }

    void setIsEnabled(bool enabled, bool lineEditOnly = false);

    /// Hides the step buttons, leaving a plain field.
    void setWidgetDisable();

public slots:
    void onSwitchThemeSignal() { update(); }

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* makeStepButton(const char* objectName, const QString& accessibleName, int direction);
    void setRange(bool real, double minimum, double maximum, double value, double step);
    void step();
    void showValue(double value);

    QPushButton* m_leftButton;
    QLineEdit* m_lineEdit;
    QPushButton* m_rightButton;
    QTimer m_repeatTimer;
    double m_minimum = 0;
    double m_maximum = 0;
    double m_step = 0;
    bool m_real = false;
    int m_direction = 0;
};
