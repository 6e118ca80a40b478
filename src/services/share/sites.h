#pragma once

#include <array>

/// A site as the web API's posts number it.
enum class E_SERVER_TYPE { RenRen = 0, Tencent = 1, Qzone = 2, Sina = 3, Flickr = 4, Facebook = 5, Twitter = 6 };

namespace services {

/// The site index: a site as the hub, the login and the tabs number it.
enum class SiteIndex { Qzone = 0, Sina = 1, RenRen = 2, Tencent = 3, Flickr = 4, Facebook = 5, Twitter = 6 };

enum class ApiHost { Main, Second };

struct Site {
    SiteIndex index;
    E_SERVER_TYPE type;
    const char* word; ///< in the web API's paths and in the configuration
    const char* tokenKey;
    ApiHost loginHost = ApiHost::Main; ///< of the login page, the callback page and the album list
    ApiHost postHost = ApiHost::Main;
    bool hasAlbums = false;
};

inline constexpr std::array<Site, 7> kSites{{
    {.index = SiteIndex::Qzone,
     .type = E_SERVER_TYPE::Qzone,
     .word = "qzone",
     .tokenKey = "qzoneToken",
     .hasAlbums = true},
    {.index = SiteIndex::Sina, .type = E_SERVER_TYPE::Sina, .word = "sina", .tokenKey = "sinaToken"},
    {.index = SiteIndex::RenRen,
     .type = E_SERVER_TYPE::RenRen,
     .word = "renren",
     .tokenKey = "renrenToken",
     .hasAlbums = true},
    {.index = SiteIndex::Tencent, .type = E_SERVER_TYPE::Tencent, .word = "qq", .tokenKey = "qqToken"},
    {.index = SiteIndex::Flickr,
     .type = E_SERVER_TYPE::Flickr,
     .word = "flickr",
     .tokenKey = "flickrToken",
     .postHost = ApiHost::Second,
     .hasAlbums = true},
    {.index = SiteIndex::Facebook,
     .type = E_SERVER_TYPE::Facebook,
     .word = "facebook",
     .tokenKey = "facebookToken",
     .loginHost = ApiHost::Second,
     .postHost = ApiHost::Second,
     .hasAlbums = true},
    {.index = SiteIndex::Twitter,
     .type = E_SERVER_TYPE::Twitter,
     .word = "twitter",
     .tokenKey = "twitterToken",
     .loginHost = ApiHost::Second,
     .postHost = ApiHost::Second},
}};

/// An index that names no site counts as Tencent Weibo.
constexpr const Site& siteAt(SiteIndex index)
{
    return kSites[std::size_t(index) < kSites.size() ? std::size_t(index) : std::size_t(SiteIndex::Tencent)];
}

/// Null for a value that names no site.
constexpr const Site* siteOf(E_SERVER_TYPE type)
{
    for (const Site& site : kSites) {
        if (site.type == type)
            return &site;
    }
    return nullptr;
}

} // namespace services
