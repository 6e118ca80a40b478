#pragma once

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <initializer_list>

namespace ui {

/// Keeps mouse moves from an enabled answer, so that a press stays down until its release however the pointer goes.
class SwallowMoves : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::MouseMove && static_cast<QWidget*>(watched)->isEnabled();
    }
};

/// A button of a notice or question. The style sheet gives it its face by `objectName`; Tab reaches it, a click
/// leaves the focus where it was.
inline QPushButton* makeAnswerButton(QWidget* dialog, const char* objectName, const QString& accessibleName)
{
    auto* button = new QPushButton(dialog);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setFixedSize(82, 25);
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(new SwallowMoves(button));
    return button;
}

/// The spacings of a notice or question: its picture stands above a centred row of answers.
struct AnswerLayout {
    int answerSpacing;
    QMargins margins;
    int spacing;
};

inline void layOutAnswers(QWidget* dialog, QLabel* picture, std::initializer_list<QPushButton*> answers,
                          const AnswerLayout& layout)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(layout.answerSpacing);
    row->addStretch();
    for (QPushButton* answer : answers)
        row->addWidget(answer);
    row->addStretch();

    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(layout.margins);
    column->setSpacing(layout.spacing);
    column->addWidget(picture, 1, Qt::AlignCenter);
    column->addLayout(row);
}

} // namespace ui
