// A data object over data that lives elsewhere (another program's drag): it
// lists a fixed set of formats and brings each one in through a callback
// only when a reader first asks for it, keeping what came for later reads.
#pragma once

#include <functional>
#include <vector>

#include "platform/ole/DataObject.h"

namespace platform {

// fetch answers the data of a listed format (a global block, bitmap,
// palette or metafile as the clipboard holds it, which the object then
// owns), or null when it cannot be brought in; it is called at most once per
// format. Each GetData hands the reader a copy of its own. One reference for
// the caller.
IDataObject* CreateFetchingDataObject(std::vector<UINT> formats, std::function<HANDLE(UINT)> fetch);

}  // namespace platform
