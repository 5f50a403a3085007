// CLineWidthMenu: the width items' label and sample line, and the words of
// the off and full-dialog items.
#include "app/LineWidthMenu.h"

#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "resources/KestravIds.h"

namespace {

// Numbers below this are too thin to show as a bar: a one-pixel line stands
// for them.
constexpr int kThinnestBar = 3;

}  // namespace

int CLineWidthMenu::SampleHeight(int nWidth)
{
    // Hundredths of a millimetre at 96 pixels an inch (2540 hundredths).
    return nWidth * 10 * 96 / 2540;
}

void CLineWidthMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    if (ItemDataOf(dis.itemData) == nullptr || dis.hDC == nullptr)
        return;
    const CString text = ItemTextOf(dis.itemData);
    if (text == "N") {
        DrawItemAs(lpDrawItemStruct, IDS_NO_LINE);
        return;
    }
    if (text == "M") {
        DrawItemAs(lpDrawItemStruct, IDS_MORE_LINE_WIDTH);
        return;
    }
    const int number = ItemNumberOf(dis.itemData);
    if (number <= 0) {
        COwnerDrawMenu::DrawItem(lpDrawItemStruct);
        return;
    }

    CDC& dc = *CDC::FromHandle(dis.hDC);
    CDCSaveGuard saved(dc);
    const RECT& rc = dis.rcItem;
    const COLORREF ink = InkColor(dis);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ink);

    // The label, in a column as wide as the widest label and a space.
    CString label;
    label.Format("%d:", number);
    RECT rcLabel = rc;
    rcLabel.right = rc.left + dc.GetTextExtent(CString("20: ")).cx;
    dc.DrawText(label, &rcLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    const int left = rcLabel.right;
    const int right = rc.right - 4;
    if (right > left) {
        const int height = SampleHeight(number);
        const int top = rc.top + (rc.bottom - rc.top - height) / 2;
        if (number >= kThinnestBar)
            dc.FillSolidRect(left, top, right - left, height, ink);
        else
            dc.FillSolidRect(left, rc.top + (rc.bottom - rc.top) / 2, right - left, 1, ink);
    }

    CBrush frame;
    frame.CreateSolidBrush(FrameColor(dis));
    dc.FrameRect(&rc, &frame);
}

void CLineWidthMenu::InitItemData(COwnerDrawItemData* /*pItemData*/)
{
}
