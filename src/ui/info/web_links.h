#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class WebLink { Home, Microblog, Help, Store, Download };

/// Opens a page in the user's browser; false for anything but an http or https address.
bool openInBrowser(const QString& address);

/// Opens one of the maker's pages, or says that it has no address and answers false.
bool openLink(WebLink link, QWidget* parent);

/// The same for a page below one of the hosts in the section "Links" of the configuration.
bool openPageOn(const QString& host, const QString& path, QWidget* parent);

} // namespace ui
