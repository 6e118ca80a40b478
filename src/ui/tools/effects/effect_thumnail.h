#pragma once

#include <QImage>
#include <QLabel>

/// A tile of the effects tab: a picture over its name. It paints nothing until it has a picture. Tab reaches it, and
/// Space or Return presses it as the left button does.
class CEffectThumnail : public QLabel
{
    Q_OBJECT

public:
    static constexpr QSize kSize{95, 105};

    /// `id` is that of the effect or frame, and also the property "src_positionNumbers".
    CEffectThumnail(int id, QWidget* parent);

    int id() const { return property("src_positionNumbers").toInt(); }
    void setEffectName(const QString& name);

    void updateImg(const QImage& image);
    QImage image() const { return m_image; }

    void updateBackground(bool selected);
    bool isSelected() const { return m_selected; }

public slots:
    /// Paints its name in the colour of the new skin.
    void onSwitchThemeSignal() { update(); }

signals:
    void pressClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_selected = false;
};
