#pragma once

#include "engine/framework/base.h"

extern "C" {

/// A new engine instance that knows every built-in node type. Never null.
IPE::CBase* IPE_CreateBase(const QString& configPath, const QMap<QString, QString>& overrides);

/// Null does nothing.
void IPE_ReleaseBase(IPE::CBase* base);
}
