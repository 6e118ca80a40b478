#include "platform/allocator.h"

#include <malloc.h>

namespace platform {

bool mapLargeBlocksOnTheirOwn()
{
    // A bound that is set stays put, and so does the one above which the top of an arena is given back.
    return mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes)) == 1;
}

} // namespace platform
