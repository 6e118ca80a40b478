#pragma once

#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "services/net/configuration.h"
#include "services/share/token_store.h"
#include "stand_in/server.h"

#include <QDir>
#include <QTest>
#include <gmock/gmock.h>

namespace fixtures {

/// Keeps the tests away from the user's keyring.
struct FakeKeyring : services::Keyring {
    std::optional<QString> read(const QString& key) override
    {
        return available && entries.contains(key) ? std::optional(entries[key]) : std::nullopt;
    }

    bool write(const QString& key, const QString& secret) override
    {
        if (available)
            entries[key] = secret;
        return available;
    }

    bool available = true;
    QMap<QString, QString> entries;
};

/// Mixed into a fixture, points every online service at a stand-in server of its own.
struct StandInServices {
    StandInServices()
    {
        configure({});
        CShareTokenStore::setKeyring(keyring);
    }

    /// Writes the user's configuration: the stand-in's, of which `overrides` replaces single keys.
    void configure(const QByteArray& overrides) const
    {
        QDir().mkpath(platform::settingsDir());
        ASSERT_TRUE(platform::writeFileAtomically(services::userConfigurationPath(),
                                                  overrides + '\n' + server.configuration()));
    }

    /// Makes a stalled request end soon.
    void beImpatient() const { configure("[Network]\nTimeout=0.5"); }

    static void unconfigure() { QFile::remove(services::userConfigurationPath()); }

    standin::Server server;
    std::shared_ptr<FakeKeyring> keyring = std::make_shared<FakeKeyring>();
};

/// Runs the event loop until `condition` holds; false when it never does.
template <typename Condition>
[[nodiscard]] bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 30'000);
}

} // namespace fixtures
