#pragma once

#include "services/share/sites.h"

#include <QtGlobal>

namespace ui {

/// How a site is shown: its button in the hub, whose normal picture is also its logo in the share dialog.
struct SiteFace {
    services::SiteIndex site;
    const char* button;
    const char* logo;
    const char* hover;
    const char* name;
    const char* chineseName;
    const char* glyph;
};

/// From top to bottom. The artwork is drawn from this table too.
inline constexpr SiteFace kSiteFaces[] = {
    {services::SiteIndex::Qzone, "qzoneBtn", "qzone", "qzone_hover", QT_TRANSLATE_NOOP("CShareDlg", "Qzone"), "QQ空间",
     "journal-album"},
    {services::SiteIndex::Tencent, "tencentBtn", "tencent", "tencent_hover",
     QT_TRANSLATE_NOOP("CShareDlg", "Tencent Weibo"), "腾讯微博", "chat-left-text"},
    {services::SiteIndex::Sina, "sinaBtn", "sina", "sina_hover", QT_TRANSLATE_NOOP("CShareDlg", "Sina Weibo"),
     "新浪微博", "chat-square-text"},
    {services::SiteIndex::RenRen, "renrenBtn", "renren", "renren_hover", QT_TRANSLATE_NOOP("CShareDlg", "RenRen"),
     "人人网", "people"},
    {services::SiteIndex::Twitter, "twitterBtn", "twitter", "twitter_hover", QT_TRANSLATE_NOOP("CShareDlg", "Twitter"),
     "Twitter", "chat-dots"},
    {services::SiteIndex::Flickr, "flickrBtn", "flitter", "flickr_hover", QT_TRANSLATE_NOOP("CShareDlg", "Flickr"),
     "Flickr", "images"},
    {services::SiteIndex::Facebook, "facebookBtn", "facebook", "facebook_hover",
     QT_TRANSLATE_NOOP("CShareDlg", "Facebook"), "Facebook", "person-lines-fill"},
};

constexpr const SiteFace& faceOf(services::SiteIndex site)
{
    for (const SiteFace& face : kSiteFaces) {
        if (face.site == site)
            return face;
    }
    return kSiteFaces[0];
}

} // namespace ui
