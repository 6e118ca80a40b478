/*
 * Gathers the functions that make the tool pages and the window's other add-ons into one
 * Extensions value. Nothing is built here: the functions themselves are stored, and the holder of
 * the value calls them later with a PageContext. They are declared by hand above the table, so a
 * signature that changes beside its adapter has to change here as well.
 */
#include "ui/window/extensions.h"

namespace ui {

// Each is defined beside its adapter in this folder.
std::unique_ptr<ToolPage> makeBrowsePage(const PageContext&);
std::unique_ptr<ToolPage> makeQuickEditPage(const PageContext&);
std::unique_ptr<ToolPage> makeFineEditPage(const PageContext&);
std::unique_ptr<ToolPage> makeRawPage(const PageContext&);
std::unique_ptr<ToolPage> makeHdrPage(const PageContext&);
std::unique_ptr<ToolPage> makeEffectsPage(const PageContext&);
std::unique_ptr<ToolPage> makeTiltShiftPage(const PageContext&);
std::unique_ptr<ToolPage> makeSplashPage(const PageContext&);
std::unique_ptr<ToolPage> makeCollagePage(const PageContext&);
std::unique_ptr<ToolPage> makeTextPage(const PageContext&);

void runCropDialog(const PageContext&, const QImage& picture);
Extensions::ShareOpener makeShareHub(const PageContext&);
QWidget* makeInfoMenu(const PageContext&);
QWidget* makeTicker(const PageContext&);

Extensions installedExtensions()
{
    Extensions extensions{
        .cropDialog = runCropDialog, .shareHub = makeShareHub, .infoMenu = makeInfoMenu, .ticker = makeTicker};
    // Makers are filed under their Page value, so the order of these lines has no meaning, but a
    // second line for the same value would replace the first.
    extensions.pages[Page::Browse] = makeBrowsePage;
    extensions.pages[Page::QuickEdit] = makeQuickEditPage;
    extensions.pages[Page::FineEdit] = makeFineEditPage;
    extensions.pages[Page::Raw] = makeRawPage;
    extensions.pages[Page::HdrMerge] = makeHdrPage;
    extensions.pages[Page::Effects] = makeEffectsPage;
    extensions.pages[Page::TiltShift] = makeTiltShiftPage;
    extensions.pages[Page::ColourSplash] = makeSplashPage;
    extensions.pages[Page::Collage] = makeCollagePage;
    extensions.pages[Page::Text] = makeTextPage;
    return extensions;
}

} // namespace ui
