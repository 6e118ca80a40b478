#include "services/net/configuration.h"

#include "platform/config_file.h"
#include "platform/paths.h"

#include <QHostAddress>

namespace services {
namespace {

constexpr char kFileName[] = "services.cfg";
constexpr double kDefaultTimeoutSeconds = 60;

} // namespace

QString userConfigurationPath()
{
    return platform::settingsDir() + '/' + kFileName;
}

QString configured(const QString& section, const QString& key)
{
    // Addresses may be written with brackets, so only a line that begins with one starts a section here.
    constexpr auto headers = platform::SectionHeaders::LineStart;
    const QString shipped = platform::configValue(platform::configPath(kFileName), section, key, {}, headers);
    return platform::configValue(userConfigurationPath(), section, key, shipped, headers).trimmed();
}

QString configuredAddress(const QString& section, const QString& key, const QString& path)
{
    QString base = configured(section, key);
    if (base.endsWith('/'))
        base.chop(1);
    return base.isEmpty() ? QString() : base + path;
}

std::chrono::milliseconds requestTimeout()
{
    const double seconds = configured("Network", "Timeout").toDouble();
    return std::chrono::milliseconds(
        qRound(1000 * (seconds > 0 ? std::clamp(seconds, 0.01, 3600.0) : kDefaultTimeoutSeconds)));
}

bool isWebAddress(const QUrl& address)
{
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == "https" || address.scheme() == "http");
}

bool mayConnectTo(const QUrl& address)
{
    return isWebAddress(address) && (address.scheme() == "https" || isOnThisMachine(address) ||
                                     configured("Network", "AllowPlainHttp") == "true");
}

bool isOnThisMachine(const QUrl& address)
{
    return address.host() == "localhost" || QHostAddress(address.host()).isLoopback();
}

} // namespace services
