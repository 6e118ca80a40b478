#pragma once

#include "ui/window/extensions.h"
#include "ui/window/window_parts.h"

#include <QCoreApplication>

class CImageInfo;
class CSettingsDlg;
class CSkinChangeDlg;

namespace IPE {
struct _ExifInfo;
}

namespace ui {

/// The entries that show something and change no picture: image information, skins, the info menu, Preferences, help.
class Popups
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        PageContext context; ///< of the window, the canvas and the client, for the info menu
    };

    Popups(const Ground& ground, Parts parts);

    /// Hides the image information and the skin pop-up.
    void hideImageInfo();

    /// Those two, and the pop-ups of the current page.
    void hideAll();

    void describePicture(const IPE::_ExifInfo& exif, const QString& path, QSize size, bool merged);

    /// Tells the picture described last again, at the size that the working picture has now.
    void describeSize(QSize size);

    void onShowImageInfo();
    void skinChanging();
    /// Switches to the Gray skin, or the Black one, and keeps the choice.
    static void chooseSkin(bool gray);
    void showInfo();
    void showSettings();
    void onHelp();
    void onHomePage();
    static void onAboutDravik();

private:
    void getColorSpace(int colourSpace, int intent, int quality, bool skipStartup, int precision);
    void dropDown(QWidget& popup, int fromRight);

    void describe(QSize size);

    const Ground m_ground;
    const Parts m_parts;
    CImageInfo* m_imageInfo;
    struct Described {
        QStringList exif;
        QString path;
        int kind = -1;
    } m_described;
    CSkinChangeDlg* m_skins;
    CSettingsDlg* m_preferences = nullptr;
    QWidget* m_infoMenu = nullptr;
};

} // namespace ui
