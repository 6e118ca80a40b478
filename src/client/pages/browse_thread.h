#pragma once

#include "client/pages/page_thread.h"

namespace IPE {

/// The worker of the browse page, which only cuts out and turns.
class CBrowseThread : public CPageThread
{
public:
    explicit CBrowseThread(bool small)
        : CPageThread({.family = PageFamily::Browse,
                       .config = "browse",
                       .preview = E_BROWSE_ALGORIGHTM_TYPE::Preview,
                       .apply = E_BROWSE_ALGORIGHTM_TYPE::Apply,
                       .announcesFullScreen = false},
                      small)
    {
    }
};

} // namespace IPE
