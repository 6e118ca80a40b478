/*
 * Opens shared libraries on request, keeps one wrapper for each requested path and looks up
 * symbols in them.
 */
#include "engine/framework/dyn_lib.h"

#include "engine/framework/log.h"

#include <dlfcn.h>

namespace IPE {

void CDynLib::load()
{
    m_log.logMessage("Loading library " + m_name);
    const QString file = m_name.endsWith(".so") ? m_name : m_name + ".so";
    // RTLD_GLOBAL offers the library's symbols to libraries loaded after it.
    m_handle = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_GLOBAL);
    if (!m_handle)
        m_log.logMessage("Could not load dynamic library " + m_name + ".  System Error: " + dynlibError());
}

QString CDynLib::dynlibError()
{
    return QString::fromLocal8Bit(dlerror());
}

void* CDynLib::address(const char* symbol) const
{
    return m_handle ? dlsym(m_handle, symbol) : nullptr;
}

CDynLib* CDynLibManager::load(const QString& path)
{
    // The key is the path as given, so "a" and "a.so" are separate entries. A library that failed
    // to open keeps its entry and is not tried again.
    std::unique_ptr<CDynLib>& library = m_libraries[path];
    if (!library) {
        library = std::make_unique<CDynLib>(path, m_log);
        library->load();
    }
    return library.get();
}

void CDynLibManager::unload(CDynLib* library)
{
    library->unload();
    // This destroys the wrapper, so `library` dangles afterwards.
    std::erase_if(m_libraries, [library](const auto& entry) { return entry.second.get() == library; });
}

} // namespace IPE
