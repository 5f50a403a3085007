// The limits of what the view takes from the clipboard or a drag.
#include "view/TransferLimits.h"

#include <cmath>

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/DroppedFiles.h"

// Checks picture sizes and offered data against the view's limits. The two data checks ask for the
// format before fetching it, release what they fetched, and answer false when it is missing or
// cannot be read, so false alone does not prove that the data fits.
bool IsSensiblePictureSize(double w, double h)
{
    return std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0 && w <= kMaxPictureBoxSide
        && h <= kMaxPictureBoxSide;
}

bool IsMetafileFrameTooLarge(COleDataObject* pData, double dScale)
{
    if (pData == nullptr || !pData->IsDataAvailable(CF_ENHMETAFILE))
        return false;
    FORMATETC format{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    STGMEDIUM medium{};
    if (!pData->GetData(CF_ENHMETAFILE, &medium, &format))
        return false;
    bool bTooLarge = false;
    ENHMETAHEADER header{};
    if (medium.tymed == TYMED_ENHMF && medium.hEnhMetaFile != nullptr
        && ::GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(medium.hEnhMetaFile), sizeof header, &header)
            != 0) {
        // The frame counts in 0.01 mm, page units in 0.1 mm.
        const RECT& frame = header.rclFrame;
        // Widening to double before the subtraction keeps far-apart edges from overflowing a LONG.
        // A frame 20000 wide at dScale 1 gives 2000 page units.
        const double w = (double(frame.right) - frame.left) * dScale / 10.0;
        const double h = (double(frame.bottom) - frame.top) * dScale / 10.0;
        // The absolute value measures a frame with swapped edges too; a side exactly at the limit
        // still passes.
        bTooLarge = std::isfinite(w) && std::isfinite(h)
            && (std::fabs(w) > kMaxPictureBoxSide || std::fabs(h) > kMaxPictureBoxSide);
    }
    ::ReleaseStgMedium(&medium);
    return bTooLarge;
}

bool IsFileListTooLong(COleDataObject* pData)
{
    if (pData == nullptr || !pData->IsDataAvailable(CF_HDROP))
        return false;
    // The caller owns the returned block, so it is freed once the list has been checked.
    HGLOBAL hDrop = pData->GetGlobalData(CF_HDROP);
    if (hDrop == nullptr)
        return false;
    const bool bOver = platform::IsDropListOverLimit(hDrop);
    ::GlobalFree(hDrop);
    return bOver;
}
