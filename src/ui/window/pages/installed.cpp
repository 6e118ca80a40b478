#include "ui/window/extensions.h"

namespace ui {

// Each is defined beside its adapter in this folder.
std::unique_ptr<ToolPage> makeBrowsePage(const PageContext&);

Extensions::ShareOpener makeShareHub(const PageContext&);
QWidget* makeInfoMenu(const PageContext&);
QWidget* makeTicker(const PageContext&);

Extensions installedExtensions()
{
    Extensions extensions{.shareHub = makeShareHub, .infoMenu = makeInfoMenu, .ticker = makeTicker};
    extensions.pages[Page::Browse] = makeBrowsePage;
    return extensions;
}

} // namespace ui
