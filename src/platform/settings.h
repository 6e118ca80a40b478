#pragma once

#include <QByteArray>
#include <QRect>
#include <QStringList>
#include <QVariant>

#include <array>
#include <utility>

namespace platform {

/// Untyped access to one key of the user's settings file. Safe on any thread; writes are on disk when they return, or
/// else said as a warning, the file left as it was.
QVariant readSetting(const QString& key);
void writeSetting(const QString& key, const QVariant& value);
void removeSetting(const QString& key);

/// Counts `key` among the program's own, the only ones that the settings file keeps: whatever else it is found to
/// hold is dropped.
void keepSettingKey(const char* key);

/// One key of the user's settings file with its type and its default.
template <typename T>
struct Setting {
    Setting(const char* key, T fallback = {}) : key(key), fallback(std::move(fallback)) { keepSettingKey(key); }

    const char* key;
    T fallback;

    T get() const
    {
        const QVariant stored = readSetting(key);
        return stored.isValid() ? stored.value<T>() : fallback;
    }
    void set(const T& value) const { writeSetting(key, QVariant::fromValue(value)); }
    bool exists() const { return readSetting(key).isValid(); }
    void remove() const { removeSetting(key); }
};

} // namespace platform

/// Every key of the settings file. The spellings are those of existing files.
namespace settings {

using platform::Setting;

// Window
inline const Setting<bool> garyTheme{"garyTheme", true};
inline const Setting<QRect> mainWindowGeometry{"mainWindowGeometry"};
inline const Setting<bool> mainWindowMaximized{"mainWindowMaximized", false};
inline const Setting<QByteArray> layout{"layout"};
inline const Setting<bool> showStartup{"showstartup", true};
inline const Setting<bool> showStartGuide{"showstartguide", true};

// Opening
inline const Setting<int> precision{"precision", 1};
inline const Setting<QString> lastOpenPath{"lastopenpath"};
inline const Setting<QString> lastOpenDir{"lastopendir"};
inline const Setting<bool> recentlyFileFlag{"recentlyfileflag", false};
inline const Setting<QStringList> lastLoadImages{"lastloadimages"};

// Saving
inline const Setting<int> colorSpace{"colorspce", 0};
inline const Setting<int> intent{"intent", 0};
inline const Setting<int> quality{"quality", 0};
/// The same key as the collage and text pages read it: Middle when none has been chosen.
inline const Setting<int> composedQuality{"quality", 1};
inline const Setting<QString> lastSavePath{"LastSavePath"};

// Sharing
inline const Setting<bool> closeView{"bCloseView", false};
inline const Setting<QString> urlPool{"urlPool"};

// Updates
inline const Setting<bool> needUpdate{"bNeedUpdate", false};
inline const Setting<bool> updateDlgShowAgain{"updateDlgShowAgain", true};

/// The keys under which an earlier version kept the sharing sites' tokens, which are moved from there when first read.
inline constexpr std::array kLeftBehindTokenKeys{"qzoneToken",  "sinaToken",     "renrenToken", "qqToken",
                                                 "flickrToken", "facebookToken", "twitterToken"};

} // namespace settings
