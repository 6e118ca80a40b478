#pragma once

#include "ui/kit/skin.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace ui::adjust {

/// A group of a panel: a title that may fold it, a reset button, and a body.
class Section : public QWidget
{
    Q_OBJECT

public:
    struct Title {
        QString name; ///< the title is `name` + "Button", the reset button `name` + "Reset"
        QString caption;
        Faces faces; ///< without a checked face the section is always open
        bool resettable = true;
        bool plain = false; ///< a narrow title, with the reset button in the body
    };

    Section(const Title& title, QWidget* parent);

    QVBoxLayout* body() const { return m_bodyLayout; }
    /// The room around the body's rows and between them.
    void setBodySpacing(const QMargins& margins, int spacing);
    /// A title of another height than its picture's, which it stretches to.
    void setTitleHeight(int height);
    /// The room between the title and the open body.
    void setTitleGap(int gap);
    int bodyHeight() const { return m_body->sizeHint().height(); }
    QPushButton* resetButton() const { return m_reset; }

    /// Emits nothing.
    void setOpen(bool open);

    /// The reset buttons of the plain panel, which stand in the bodies.
    static constexpr QSize kPlainResetSize{24, 24};

    /// A reset button like a section's own, at the size of its picture unless `size` is given.
    static QPushButton* makeResetButton(const QString& objectName, QWidget* parent, QSize size = {});

signals:
    /// The user has opened or closed the section.
    void toggled(bool open);

private:
    QWidget* m_header;
    QPushButton* m_title;
    QPushButton* m_reset = nullptr;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
};

} // namespace ui::adjust
