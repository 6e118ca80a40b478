/*
 * Shows the pop-ups and dialogs that leave the picture alone, and keeps the text of the image
 * information. describePicture() stores what is known of a picture in m_described, and describe()
 * writes it to the pop-up and to the file information tab; describeSize() repeats that with a new
 * size. The information and skin pop-ups are made in the constructor, the info menu and
 * Preferences at their first use. hideImageInfo() runs before another pop-up drops down, so that
 * they do not overlap.
 */
#include "ui/window/popups.h"

#include "imaging/core/exif_info.h"
#include "platform/settings.h"
#include "ui/info/about_dialogs.h"
#include "ui/info/file_info_tab.h"
#include "ui/info/image_info.h"
#include "ui/info/picture_facts.h"
#include "ui/info/settings_dlg.h"
#include "ui/info/web_links.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/skin.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/widgets/skin_change_dialog.h"
#include "ui/window/widgets/window_form.h"

#include <QScreen>

namespace ui {
namespace {

// Where the help of one page is found; both parts go to openPageOn().
struct HelpPage {
    const char* host;
    const char* path;
};

/// In the order of the pages.
constexpr HelpPage kHelpPages[] = {
    {"Blog", "/photo/exif/"},         {"Site", "/mac/caijian-tiaozheng.html"}, {"Blog", "/guide/mac/fineedit-2/"},
    {"Site", "/mac/shiyongraw.html"}, {"Site", "/mac/hecheng.html"},           {"Site", "/mac/lvjing-biankuang.html"},
    {"Site", "/mac/yizhou.html"},     {"Site", "/mac/jubushangse.html"},       {"Site", "/mac/pintu.html"},
    {"Site", "/mac/wenzi.html"},
};

/// Between the information popup and the film strip.
constexpr int kInfoGap = 4;

} // namespace

// The widgets take the window from m_parts, not from the parameter, which has been moved from by
// then. This relies on m_parts being declared before them.
Popups::Popups(const Ground& ground, Parts parts)
    : m_ground(ground), m_parts(std::move(parts)), m_imageInfo(new CImageInfo(&m_parts.context.window)),
      m_skins(new CSkinChangeDlg(&m_parts.context.window))
{
    m_imageInfo->hide();
    // Leaves an empty path and the kind -1, which is the state in which describeSize() does
    // nothing.
    QObject::connect(&m_ground.state, &DocumentState::closed, m_imageInfo,
                     [this] { describePicture({}, {}, {}, false); });
    m_imageInfo->sendInfoButton(m_parts.context.window.findChild<QWidget*>("actInfo"));
    QObject::connect(m_skins, &CSkinChangeDlg::skinChosen, m_skins, &Popups::chooseSkin);
}

void Popups::chooseSkin(bool gray)
{
    settings::garyTheme.set(gray);
    applySkin(gray);
}

void Popups::hideImageInfo()
{
    m_imageInfo->hide();
    m_skins->hide();
}

void Popups::hideAll()
{
    hideImageInfo();
    m_ground.host.current().closePopups();
}

void Popups::describePicture(const IPE::_ExifInfo& exif, const QString& path, QSize size, bool merged)
{
    // The texts go by position, so their order here has to match the order in which setExifValue()
    // reads them.
    m_described = {.exif = {exif.m_sISOSpeed, exif.m_sExposureTime, exif.m_sFNumber, exif.m_sFocalLength,
                            exif.m_sMakeModel, exif.m_sDateTime, exif.m_sArtist, exif.m_sSpare1, exif.m_sSpare2,
                            exif.m_sSpare3, exif.m_sSpare4, exif.m_sSpare5},
                   .path = path,
                   .kind = merged ? kMergedHdrKind : -1};
    describe(size);
}

void Popups::describeSize(QSize size)
{
    // An emptied display stays empty.
    if (!m_described.path.isEmpty() || m_described.kind == kMergedHdrKind)
        describe(size);
}

// A size without width or height gives an empty text; 4000 by 3000 gives "4000*3000".
void Popups::describe(QSize size)
{
    const auto& [exif, path, kind] = m_described;
    const QString dimensions = size.isEmpty() ? QString() : QString("%1*%2").arg(size.width()).arg(size.height());
    m_imageInfo->setExifValue(exif, path, dimensions, kind);
    // Looked up each time, as the tab may not be there.
    if (auto* tab = m_ground.host.findChild<FileInfoTab*>())
        tab->setExifValue(exif, path, dimensions, kind);
}

void Popups::onShowImageInfo()
{
    // Has to be read before hideImageInfo(), which would make it false each time, and the entry
    // could then no longer close the pop-up.
    const bool wasShown = m_imageInfo->isVisible();
    hideImageInfo();
    if (wasShown)
        return;
    const QWidget& window = m_parts.context.window;
    // Beside the left column, above the film strip and on the screen; lower where that leaves too little room.
    const QWidget* strip = m_ground.form.stripRow;
    // The top edge of the strip in window coordinates, or the window's height if the strip is
    // hidden or absent.
    const int bottom = strip && strip->isVisible() ? strip->mapTo(&window, QPoint()).y() : window.height();
    QRect room(0, 0, window.width(), bottom - kInfoGap);
    if (const QScreen* screen = window.screen())
        room &= QRect(window.mapFromGlobal(screen->availableGeometry().topLeft()), screen->availableGeometry().size());
    const int top = m_ground.state.page() == Page::HdrMerge ? 200 : 140;
    // The left edge is normally 70 from the window's. With the window at -200, 70 would lie off a
    // screen that starts at 0, so 10 + 200 = 210 is used, which is 10 on the screen.
    m_imageInfo->placeWithin({window.geometry().left() + 70 > 0 ? 70 : 10 - window.geometry().left(), top}, room);
    m_imageInfo->show();
    m_imageInfo->raise();
    m_imageInfo->setFocus();
}

// fromRight is the distance from the window's right edge to the popup's left one, but at least the
// popup's width. In a window 1200 wide, with 192 asked for, a popup 150 wide starts at 1008, and
// one 250 wide at 950, ending flush with the window.
void Popups::dropDown(QWidget& popup, int fromRight)
{
    hideImageInfo();
    // Measured from the window's own corner, above its menu bar.
    const QWidget& window = m_parts.context.window;
    popup.move(window.mapToGlobal(QPoint(window.width() - std::max(fromRight, popup.width()), 70)));
    popup.show();
    popup.setFocus();
}

void Popups::skinChanging()
{
    dropDown(*m_skins, 192);
}

void Popups::showInfo()
{
    // Kept after the first use, since each call of the maker builds a new menu.
    if (!m_infoMenu)
        m_infoMenu = m_ground.extensions.infoMenu(m_parts.context);
    dropDown(*m_infoMenu, 110);
}

void Popups::showSettings()
{
    if (m_infoMenu)
        m_infoMenu->hide();
    if (!m_preferences) {
        m_preferences = new CSettingsDlg(&m_parts.context.window);
        // Set before the dialog is shown, because Qt does not apply a change of modality to a
        // visible window. The connection is made in this block too, so that it exists once.
        m_preferences->setWindowModality(Qt::WindowModal);
        QObject::connect(m_preferences, &CSettingsDlg::chosen, m_preferences,
                         std::bind_front(&Popups::getColorSpace, this));
    }
    m_preferences->move(m_parts.context.window.screen()->availableGeometry().center() - m_preferences->rect().center());
    m_preferences->show();
}

void Popups::getColorSpace(int colourSpace, int intent, int quality, bool skipStartup, int precision)
{
    // Compared before the new value is stored; afterwards the two would be equal and the note
    // would never appear.
    const bool precisionChanged = precision != settings::precision.get();
    settings::colorSpace.set(colourSpace);
    settings::intent.set(intent);
    settings::quality.set(quality);
    settings::showStartup.set(!skipStartup);
    settings::precision.set(precision);
    if (precisionChanged)
        m_ground.calls.tell(Note::PrecisionChanged, tr("Precision changed!"));
}

void Popups::onHelp()
{
    hideAll();
    // The page's number is the index, so a new Page value needs an entry at the same place in
    // kHelpPages.
    const HelpPage& page = kHelpPages[int(m_ground.state.page())];
    openPageOn(page.host, page.path, &m_parts.context.window);
}

void Popups::onHomePage()
{
    openLink(WebLink::Home, &m_parts.context.window);
}

void Popups::onAboutDravik()
{
    CAboutApplicationDlg().exec();
}

} // namespace ui
