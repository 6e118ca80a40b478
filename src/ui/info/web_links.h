#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class WebLink { Home, Microblog, Help, Store, Download };

/// Opens a page in the user's browser; false for anything but an http or https address.
bool openInBrowser(const QString& address);

/// Opens one of the maker's pages, or says that it has no address and answers false.
bool openLink(WebLink link, QWidget* parent);

/// The same for any page below the maker's site.
bool openSitePage(const QString& path, QWidget* parent);

} // namespace ui
