// CFillPatternMenu: the pattern items' sample rectangles (white or a black
// hatch on white) and the words of the off and full-dialog items.
#include "app/FillPatternMenu.h"

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "resources/KestravIds.h"

namespace {

// The hatch of pattern items 2 to 7; item 1 is solid white.
constexpr int kHatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
constexpr int kPatternCount = 1 + int(sizeof(kHatches) / sizeof(kHatches[0]));

}  // namespace

void CFillPatternMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    if (ItemDataOf(dis.itemData) == nullptr || dis.hDC == nullptr)
        return;
    const CString text = ItemTextOf(dis.itemData);
    if (text == "N") {
        DrawItemAs(lpDrawItemStruct, IDS_NO_PATTERN);
        return;
    }
    if (text == "M") {
        DrawItemAs(lpDrawItemStruct, IDS_MORE_PATTERN);
        return;
    }
    const int number = ItemNumberOf(dis.itemData);
    if (number < 1 || number > kPatternCount) {
        COwnerDrawMenu::DrawItem(lpDrawItemStruct);
        return;
    }

    CDC& dc = *CDC::FromHandle(dis.hDC);
    CDCSaveGuard saved(dc);
    const RECT& rc = dis.rcItem;
    CBrush fill;
    if (number == 1)
        fill.CreateSolidBrush(RGB(255, 255, 255));
    else
        fill.CreateHatchBrush(kHatches[number - 2], RGB(0, 0, 0));
    // The hatches lie on white whatever background the menu's DC was given.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 255));
    const RECT rcFill = {rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
    if (rcFill.right > rcFill.left && rcFill.bottom > rcFill.top)
        dc.FillRect(&rcFill, &fill);

    CBrush frame;
    frame.CreateSolidBrush(FrameColor(dis));
    const RECT rcInner = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    dc.FrameRect(&rc, &frame);
    dc.FrameRect(&rcInner, &frame);
}

void CFillPatternMenu::InitItemData(COwnerDrawItemData* /*pItemData*/)
{
}
