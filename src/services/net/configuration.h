#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

/// The addresses and keys of the online services: config/services.cfg, overridden key by key by the user's own copy.
/// Safe on any thread.
namespace services {

QString userConfigurationPath();

/// The trimmed value of a key; empty when it is not set.
QString configured(const QString& section, const QString& key);

/// `path` below the base address that a key names; empty when the key is not set.
QString configuredAddress(const QString& section, const QString& key, const QString& path);

/// The longest that a request may take.
std::chrono::milliseconds requestTimeout();

/// Whether this is an http or https address with a host.
bool isWebAddress(const QUrl& address);

bool isOnThisMachine(const QUrl& address);

/// Whether anything may be sent there: https, or http to this machine, or any http when the configuration says so.
bool mayConnectTo(const QUrl& address);

} // namespace services
