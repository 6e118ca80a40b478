/*
 * Maps picture names to resources of the current skin and keeps widgets dressed in it.
 * installSkin() registers the resources once and then applies a skin; applySkin() sets the flag
 * that resolve() and colours() read, updates palette and style sheet, and emits themeChanged last.
 * Whatever was registered through followSkin() then restyles itself, looking its pictures up again
 * by name.
 */
#include "ui/kit/skin.h"

#include "platform/fonts.h"
#include "ui/kit/signal_pool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QTranslator>

/// The pack that art/skin builds.
extern "C" const uchar velmoraSkinData[];

bool bGaryTheme = true;

namespace ui {
namespace {

constexpr char kRoot[] = ":/res/tarnwick/";

// The answer depends on the skin at the time of the call, so callers that outlive a switch should
// keep the name and not the path.
QString resolve(const QString& name)
{
    const QString file = name.endsWith(".png") ? name : name + ".png";
    if (name.startsWith(':'))
        return file;
    // A name with a leading slash brings its own separator: "/ColorPalette/pressed" becomes
    // ":/res/tarnwick/Images/ColorPalette/pressed.png", while "Other/ok" in the Gray skin lands in
    // Images/GrayTheme/.
    const char* folder = name.startsWith('/') ? "Images" : bGaryTheme ? "Images/GrayTheme/" : "Images/BlackTheme/";
    return QString(kRoot) + folder + file;
}

bool installCatalogue(const QString& name)
{
    // A catalogue that fails to load is deleted on return; one that loads is released to the
    // application object, its parent.
    auto translator = std::make_unique<QTranslator>(qApp);
    return translator->load(kRoot + ("Translations/" + name)) && QApplication::installTranslator(translator.release());
}

/// For what the style sheet leaves to the base style.
QPalette applicationPalette(const Palette& skin)
{
    // The constructor derives the remaining roles from the button and window colours; the calls
    // below replace those that the skin defines itself.
    QPalette palette(skin.raised, skin.panel);
    palette.setColor(QPalette::Base, skin.field);
    palette.setColor(QPalette::AlternateBase, skin.panel);
    palette.setColor(QPalette::ToolTipBase, skin.raised);
    palette.setColor(QPalette::PlaceholderText, skin.dimText);
    palette.setColor(QPalette::Highlight, skin.accent);
    palette.setColor(QPalette::HighlightedText, skin.onAccent);
    palette.setColor(QPalette::Link, skin.accent);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, skin.text);
        // Has to follow the line above, which sets the role for every colour group, Disabled
        // included.
        palette.setColor(QPalette::Disabled, role, skin.disabledText);
    }
    return palette;
}

/// As followSkin(), but replaces what an earlier call arranged for this widget.
void dress(QWidget* widget, const std::function<void()>& restyle)
{
    constexpr char kFollowerName[] = "skinFollower";
    // Deleting the follower also ends its connection, so restyling does not pile up when a widget
    // is dressed again. Only direct children are searched, which spares the followers of nested
    // widgets; on the first call this deletes null, which does nothing.
    delete widget->findChild<QObject*>(kFollowerName, Qt::FindDirectChildrenOnly);
    auto* follower = new QObject(widget);
    follower->setObjectName(kFollowerName);
    followSkin(follower, restyle);
}

} // namespace

void installSkin(bool gray)
{
    static std::once_flag once;
    // Later calls only switch the skin. The resources come first, because the catalogues and the
    // style sheets are read from them.
    std::call_once(once, [] {
        QResource::registerResource(velmoraSkinData);
        QApplication::setStyle("Fusion");
        QApplication::setFont(platform::interfaceFont());
        // The Chinese catalogues exist under a Chinese locale only.
        installCatalogue("qt_zh_CN.qm");
        if (!installCatalogue("tarnwick_zh_CN.qm"))
            installCatalogue("tarnwick_en.qm");
    });
    applySkin(gray);
}

void applySkin(bool gray)
{
    // Set before anything else, since colours() below and every picture lookup depend on it.
    bGaryTheme = gray;
    QFile sheet(QString(kRoot) + (gray ? "StyleSheets/tarnwick.qss" : "StyleSheets/BlackTheme.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        qWarning("Missing style sheet %s", qPrintable(sheet.fileName()));
    QApplication::setPalette(applicationPalette(colours()));
    // Installing a sheet polishes every widget again, which is slow.
    if (const QString rules = QString::fromUtf8(sheet.readAll()); rules != qApp->styleSheet())
        qApp->setStyleSheet(rules);
    // Emitted last, so that each listener finds the new flag, palette and style sheet in place.
    CSignalPool::getSingleton()->emitThemeChanged(gray);
}

void followSkin(QObject* owner, const std::function<void()>& restyle)
{
    // With `owner` as the context, Qt drops the connection when it is destroyed. Calling this
    // twice for one owner keeps both functions; dress() is the variant that replaces.
    QObject::connect(CSignalPool::getSingleton(), &CSignalPool::themeChanged, owner, restyle);
    restyle();
}

const Palette& colours()
{
    return bGaryTheme ? kGrayPalette : kBlackPalette;
}

QString picturePath(const QString& name)
{
    const QString path = resolve(name);
    if (!QFile::exists(path))
        qWarning("Missing picture %s", qPrintable(path));
    return path;
}

QPixmap skinPixmap(const QString& name)
{
    const bool sharp = qApp->devicePixelRatio() > 1;
    // The resolved path contains the skin's folder, so pictures of both skins sit in the cache
    // side by side and a switch need not clear it.
    const QString key = resolve(name) + (sharp ? "@2" : "@1");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    const QString path = picturePath(name);
    if (sharp && pixmap.load(path.chopped(4) + "@2x.png"))
        pixmap.setDevicePixelRatio(2);
    else
        pixmap.load(path);
    // A failed load is not cached, so the next call tries again.
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void paintEmptyHint(QPainter& painter, const QRect& area, bool photosInStrip)
{
    const QPixmap hint = skinPixmap(photosInStrip ? "Canvas/choose" : "Canvas/empty");
    // Measured in device-independent pixels, as the painter's coordinates are. In an area 800
    // wide, a hint 300 wide starts 250 from the left.
    const QSize margins = area.size() - hint.deviceIndependentSize().toSize();
    painter.drawPixmap(area.topLeft() + QPoint(margins.width() / 2, margins.height() / 2), hint);
}

QImage skinImage(const QString& name)
{
    return QImage(picturePath(name));
}

QIcon skinIcon(const QString& name)
{
    return QIcon(picturePath(name));
}

void drawPicture(QPainter& painter, const QPointF& corner, const QString& name)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(corner, skinPixmap(name));
    painter.restore();
}

void setFaces(QAbstractButton* button, const Faces& faces, const QString& accessibleName)
{
    button->setAccessibleName(accessibleName);
    // The size comes from the normal picture and is set once, outside the restyling, so a skin
    // switch does not change it.
    button->setFixedSize(skinPixmap(faces.normal).deviceIndependentSize().toSize());
    dress(button, [button, faces] {
        // The order matters: among equally specific rules the later one wins, so a checked button
        // under the pointer shows its checked face, and pressed overrides both.
        const std::pair<const char*, const QString&> states[] = {{"", faces.normal},
                                                                 {":hover", faces.hover},
                                                                 {":checked", faces.checked},
                                                                 {":pressed", faces.pressed},
                                                                 {":disabled", faces.disabled}};
        QString sheet = "QAbstractButton { border: 0; border-radius: 0; padding: 0; background: transparent; }";
        for (const auto& [state, name] : states) {
            // A state without a name adds no rule, so the first one, which has no state, goes on
            // applying to it.
            if (!name.isEmpty())
                sheet += QString("QAbstractButton%1 { border-image: url(\"%2\"); }").arg(state, picturePath(name));
        }
        button->setStyleSheet(sheet);
    });
}

void setPicture(QLabel* label, const QString& name, const QString& accessibleName)
{
    label->setAccessibleName(accessibleName);
    // The label holds a plain pixmap, so it must be fetched anew at each switch.
    dress(label, [label, name] { label->setPixmap(skinPixmap(name)); });
}

} // namespace ui
