#pragma once

#include <QPushButton>

/// The title bar of a group of controls. The style sheet paints it, by its object name. Its reset button is a sibling,
/// placed over the title's right end on the assumption that the title stands at its parent's top-left corner.
class CCommonButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CCommonButton(QWidget* parent);

    QPushButton* getResetBtn() const { return m_pResetBtn; }

public slots:
    void onSwitchThemeSignal() { update(); }

private:
    QPushButton* m_pResetBtn;
};

namespace ui {

struct Faces;

/// The pictures of a reset button at the right end of a group's title.
Faces resetFaces();

} // namespace ui
