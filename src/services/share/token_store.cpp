/*
 * Reads and writes tokens through a Keyring, with the memory of this run behind it for what the
 * keyring refuses. A read tries the refused tokens, then the keyring, then the settings file; a
 * token found in the last is passed to the write path. All calls share one Store, made on first
 * use and held without a lock.
 */
#include "services/share/token_store.h"

#include "platform/settings.h"
#include "services/share/sites.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <qt6keychain/keychain.h>
#include <string_view>

namespace services {
namespace {

constexpr bool keptInSettings(std::string_view key)
{
    return std::ranges::find(settings::kLeftBehindTokenKeys, key) != settings::kLeftBehindTokenKeys.end();
}
static_assert(std::ranges::all_of(kSites, [](const Site& site) { return keptInSettings(site.tokenKey); }),
              "the settings file drops a token key that it does not know");

constexpr char kServiceName[] = "com.corvallen.velmoramac";
constexpr std::chrono::seconds kUnlockTimeout(60);

class SystemKeyring : public Keyring
{
public:
    std::optional<QString> read(const QString& key) override
    {
        std::optional<QString> secret;
        auto* job = new QKeychain::ReadPasswordJob(kServiceName);
        run(job, key, [&] { secret = job->textData(); });
        return secret;
    }

    bool write(const QString& key, const QString& secret) override
    {
        bool written = false;
        auto* job = new QKeychain::WritePasswordJob(kServiceName);
        job->setTextData(secret);
        run(job, key, [&] { written = true; });
        return written;
    }

private:
    /// The job deletes itself when it ends, which may be after the wait has been given up.
    static void run(QKeychain::Job* job, const QString& key, const std::function<void()>& onSuccess)
    {
        // The loop is also the context of the connection and of the timer. A job that finishes
        // after the wait was given up therefore cannot reach `onSuccess`, whose captured locals
        // are gone by then.
        QEventLoop wait;
        QObject::connect(job, &QKeychain::Job::finished, &wait, [&] {
            if (job->error() == QKeychain::NoError)
                onSuccess();
            wait.quit();
        });
        QTimer::singleShot(kUnlockTimeout, &wait, &QEventLoop::quit);
        job->setKey(key);
        // Without a usable keyring the job fails instead of storing the secret unprotected.
        job->setInsecureFallback(false);
        job->start();
        // Other events still run during the wait, but clicks and keys are held back until it ends.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
};

struct Store {
    std::shared_ptr<Keyring> keyring = systemKeyring();
    QHash<QString, QString> refused; ///< what the keyring would not take
};

Store& store()
{
    static Store instance;
    return instance;
}

} // namespace

std::unique_ptr<Keyring> systemKeyring()
{
    return std::make_unique<SystemKeyring>();
}

} // namespace services

using services::store;

QString CShareTokenStore::readToken(const QString& key)
{
    // This comes before the keyring, which may still hold an older token after a write that
    // failed.
    if (store().refused.contains(key))
        return store().refused[key];
    if (const std::optional<QString> token = store().keyring->read(key))
        return *token;
    const QVariant leftBehind = platform::readSetting(key);
    if (leftBehind.isValid())
        writeToken(key, leftBehind.toString());
    return leftBehind.toString();
}

void CShareTokenStore::writeToken(const QString& key, const QString& token)
{
    // An older version kept tokens in the settings file, in the clear; without a keyring they last for the run.
    platform::removeSetting(key);
    // A success has to drop the held copy, or readToken() would go on returning it in place of the
    // new token.
    if (store().keyring->write(key, token))
        store().refused.remove(key);
    else
        store().refused[key] = token;
}

void CShareTokenStore::setKeyring(std::shared_ptr<services::Keyring> keyring)
{
    store() = {.keyring = std::move(keyring), .refused = {}};
}
