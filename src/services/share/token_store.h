#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace services {

/// Protected storage for secrets.
class Keyring
{
public:
    virtual ~Keyring() = default;

    /// Nothing when there is no entry or access is refused.
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& secret) = 0;
};

/// The desktop's keyring. Its calls wait, for a bounded time, while the user unlocks it.
std::unique_ptr<Keyring> systemKeyring();

/// A shorter text means that the user is not logged in.
inline bool isValidToken(const QString& token)
{
    return token.size() > 20;
}

} // namespace services

/// One access token per site, kept in the keyring. Where there is none, tokens last for this run only: they are never
/// written to a file. For the window's thread only.
class CShareTokenStore
{
public:
    /// Empty when there is none. A token that an earlier version left in the settings file moves into the keyring.
    static QString readToken(const QString& key);
    static void writeToken(const QString& key, const QString& token);

    /// Replaces the desktop's keyring, and forgets the tokens that were held for this run.
    static void setKeyring(std::shared_ptr<services::Keyring> keyring);
};
