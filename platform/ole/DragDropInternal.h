// What the drag-and-drop files of platform/ole share: the registry's entries,
// found and checked again before every call, so that a target revoked (and
// perhaps destroyed) while a drag hovers over it is never called.
#pragma once

#include <optional>

#include "platform/ole/DataObject.h"

namespace platform::ole {

struct DropTargetEntry {
    HWND hwnd = nullptr;
    IDropTarget* pTarget = nullptr;  // the registry's reference
    unsigned nSerial = 0;            // distinct for every registration
};

// The nearest registration at or above hwnd (through parents).
std::optional<DropTargetEntry> FindDropTargetEntry(HWND hwnd);
// Whether that registration still stands (its window alive, not revoked).
bool IsStillRegistered(const DropTargetEntry& entry);

}  // namespace platform::ole
