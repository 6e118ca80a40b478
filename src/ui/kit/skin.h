#pragma once

#include "ui/kit/palette.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>

class QAbstractButton;
class QLabel;
class QPainter;
class QRect;

/// True in the Gray skin, false in the Black. Changed by ui::applySkin().
extern bool bGaryTheme;

/// Pictures are named as in the tables of art/skin: "Other/ok" is the current skin's, and "/ColorPalette/pressed"
/// lies below Images/ in both skins. ".png" may be added, and a whole resource path is taken as it is.
namespace ui {

/// Makes the compiled-in resources available and installs the font, the translations and a skin. Needs the application
/// object.
void installSkin(bool gray);

/// Switches the skin, then emits CSignalPool::themeChanged.
void applySkin(bool gray);

/// Calls `restyle` now, and after every skin switch for as long as `owner` lives.
void followSkin(QObject* owner, const std::function<void()>& restyle);

/// The colours of the current skin.
const Palette& colours();

/// The resource path of a picture; warns when there is none.
QString picturePath(const QString& name);

/// A picture for painting, at the sharpness of the screen. Its size on screen is `deviceIndependentSize()`. Cached.
QPixmap skinPixmap(const QString& name);

/// What an empty canvas shows in the middle of `area`: where photos come from or, while the strip holds some, that one
/// of them is to be chosen.
void paintEmptyHint(QPainter& painter, const QRect& area, bool photosInStrip);

/// A picture at 1x, for reading its pixels or composing it into a photo.
QImage skinImage(const QString& name);

QIcon skinIcon(const QString& name);

/// Draws a picture at its own size.
void drawPicture(QPainter& painter, const QPointF& corner, const QString& name);

/// The names of a button's pictures; a state without one shows the normal picture.
struct Faces {
    QString normal;
    QString hover{};
    QString checked{};
    QString pressed{};
    QString disabled{};
};

/// Makes a button show its pictures, at their size and in whichever skin is current. May be called again.
void setFaces(QAbstractButton* button, const Faces& faces, const QString& accessibleName);

/// Makes a label show a picture in whichever skin is current. May be called again.
void setPicture(QLabel* label, const QString& name, const QString& accessibleName = {});

} // namespace ui
