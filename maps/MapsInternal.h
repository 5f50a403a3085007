// Helpers that the map sources share; nothing outside maps/ includes this
// header.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCell;
class CPaint;
class CViewContext;

namespace map_support {

// The library the branch masters come from, as the messages name it.
inline constexpr const char* kBranchesLibrary = "Branches.tvl";
// The colour that stands for transparency in the dialogs' button images.
inline constexpr COLORREF kIconMask = RGB(192, 192, 192);

// A resource string (empty when the module lacks it).
inline CString LoadText(UINT nID)
{
    CString strText;
    strText.LoadString(nID);
    return strText;
}

// Queues the cell of the shape and tells the shape; inside a recalculation.
void Touch(CViewContext& context, CPaint& shape, CCell& cell);

// The shape's text (in the character set, or none), reported to the
// context's recalculation when there is one.
void SetShapeText(CPaint& shape, const CString& strText, const BYTE* pCharSet, CViewContext* pContext);

}  // namespace map_support
