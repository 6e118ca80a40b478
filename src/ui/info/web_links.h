#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class WebLink { Home, Microblog, Help, Store, Download };

/// Opens a page in the user's browser, or says over `parent` that it could not be opened, and where it is. False for
/// anything but an http or https address, which is passed over in silence, and when the page was not opened.
bool openInBrowser(const QString& address, QWidget* parent);

/// Opens one of the maker's pages, or says that it has no address and answers false.
bool openLink(WebLink link, QWidget* parent);

/// The same for a page below one of the hosts in the section "Links" of the configuration.
bool openPageOn(const QString& host, const QString& path, QWidget* parent);

} // namespace ui
