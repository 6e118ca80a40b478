#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace ui::adjust {

/// The width and height fields of quick edit, with their lock and their OK button.
class ResizeForm : public QWidget
{
    Q_OBJECT

public:
    /// `currentSize` answers the picture whose proportions the lock keeps.
    ResizeForm(std::function<QSize()> currentSize, QWidget* parent);

    void showSize(QSize size);
    void setLocked(bool locked);

signals:
    void requested(QSize size, bool locked);

private:
    QLineEdit* addField(const QString& objectName, const QString& caption);
    QLineEdit* otherField(const QLineEdit* field) const { return field == m_width ? m_height : m_width; }

    /// When locked, makes the other side fit `kept`; `rounding` is added before cutting to whole pixels.
    void follow(const QLineEdit* kept, float rounding);
    void followLongerSide();
    void onTyped(QLineEdit* field);
    void finishTyping(QLineEdit* field);
    void onResizeCurrentImage();
    void refuse();

    std::function<QSize()> m_currentSize;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QCheckBox* m_lock;
    bool m_noticing = false;
    QLineEdit* m_typedIn = nullptr; ///< typed in since the last Return or leaving
};

} // namespace ui::adjust
