#include "ui/window/extensions.h"

namespace ui {

// Each is defined beside its adapter in this folder.
std::unique_ptr<ToolPage> makeBrowsePage(const PageContext&);

Extensions installedExtensions()
{
    Extensions extensions;
    extensions.pages[Page::Browse] = makeBrowsePage;
    return extensions;
}

} // namespace ui
