#pragma once

#include <QString>

#include <functional>

namespace imaging {

/// Receives the name of the file format concerned, which may be empty, and the message.
using LibraryMessageHandler = std::function<void(const QString& format, const QString& message)>;

/// Sends the image library's messages to `handler`, one at a time, on whichever thread is reading or writing. An empty
/// handler discards them. Once this returns, the previous handler is not running and never will again.
void setLibraryMessageHandler(LibraryMessageHandler handler);

} // namespace imaging
