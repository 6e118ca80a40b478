#pragma once

#include "client/pages/page_thread.h"

namespace IPE {

/// The worker of the browse page, which only cuts out and turns.
class CBrowseThread : public CPageThread
{
public:
    explicit CBrowseThread(bool small)
        : CPageThread({.ids = idsOf<E_BROWSE_ALGORIGHTM_TYPE>(), .config = "browse", .announcesFullScreen = false},
                      small)
    {
    }
};

} // namespace IPE
