#pragma once

#include <QtGlobal>

/// Stops the program, naming the expression, when an invariant of the engine is broken. Never used on outside data.
#define IPE_ASSERT(condition) ((condition) ? void() : qFatal("%s: assertion (%s) failed", Q_FUNC_INFO, #condition))

namespace IPE {

/// The common root of the engine's classes.
class CIPEElement
{
public:
    CIPEElement() = default;
    virtual ~CIPEElement() = default;
    Q_DISABLE_COPY_MOVE(CIPEElement)
};

} // namespace IPE
