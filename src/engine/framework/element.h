#pragma once

#include <QtGlobal>

/// Stops the program, naming the expression, when an invariant of the engine is broken. Never used on outside data.
#define IPE_ASSERT(condition) ((condition) ? void() : ::IPE::failAssertion(Q_FUNC_INFO, #condition))

namespace IPE {

/// Stops the program with the failed expression, as written, and where it failed.
[[noreturn]] inline void failAssertion(const char* where, const char* expression)
{
    qFatal("%s: assertion (%s) failed", where, expression);
}

/// The common root of the engine's classes.
class CIPEElement
{
public:
    CIPEElement() = default;
    virtual ~CIPEElement() = default;
    Q_DISABLE_COPY_MOVE(CIPEElement)
};

} // namespace IPE
