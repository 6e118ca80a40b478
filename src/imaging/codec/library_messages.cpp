/*
 * Routes FreeImage's messages, and those given to passOnMessage(), to one replaceable handler
 * behind a mutex.
 */
#include "imaging/codec/library_messages.h"

#include "imaging/codec/detail/bitmap.h"

#include <mutex>

namespace imaging {
namespace {

std::mutex g_handlerMutex;
LibraryMessageHandler g_handler;

void forward(FREE_IMAGE_FORMAT format, const char* message)
{
    // The lock is held while the handler runs, so a handler must not call
    // setLibraryMessageHandler(), which takes the same mutex.
    const std::scoped_lock lock(g_handlerMutex);
    if (g_handler)
        g_handler(QString::fromLatin1(FreeImage_GetFormatFromFIF(format)), QString::fromLocal8Bit(message));
}

} // namespace

void detail::passOnMessage(FREE_IMAGE_FORMAT format, const char* message)
{
    forward(format, message);
}

void setLibraryMessageHandler(LibraryMessageHandler handler)
{
    static std::once_flag installed;
    std::call_once(installed, FreeImage_SetOutputMessage, forward);

    const std::scoped_lock lock(g_handlerMutex);
    g_handler = std::move(handler);
}

} // namespace imaging
