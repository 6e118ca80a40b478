#pragma once

#include "engine/framework/element.h"

#include <QString>

#include <map>
#include <memory>

namespace IPE {

class CLog;

/// One dynamic library. Once opened it stays mapped, so its code can be called until the process ends.
class CDynLib : public CIPEElement
{
public:
    CDynLib(const QString& name, CLog& log) : m_name(name), m_log(log) {}

    /// The path as it was requested, which may lack ".so".
    const QString& name() const { return m_name; }

    void load();
    /// Leaves the library mapped: code of it may still run while its instance ends, and dlclose would pull it away.
    void unload() {}

    /// The exported function of that name, or null.
    template <typename Function>
    Function* getSymbol(const char* symbol) const
    {
        return reinterpret_cast<Function*>(address(symbol));
    }

    static QString dynlibError();

private:
    void* address(const char* symbol) const;

    QString m_name;
    CLog& m_log;
    void* m_handle = nullptr;
};

/// The libraries of one engine instance, each opened once.
class CDynLibManager : public CIPEElement
{
public:
    explicit CDynLibManager(CLog& log) : m_log(log) {}
    ~CDynLibManager() override
    {
        for (const auto& [path, library] : m_libraries)
            library->unload();
    }

    CDynLib* load(const QString& path);
    void unload(CDynLib* library);

private:
    CLog& m_log;
    std::map<QString, std::unique_ptr<CDynLib>> m_libraries;
};

} // namespace IPE
