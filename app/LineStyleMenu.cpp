// CLineStyleMenu: the dash patterns of the style items, drawn on a 4-pixel
// bar across the item, and the words of the off and full-dialog items.
#include "app/LineStyleMenu.h"

#include <algorithm>

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "resources/KestravIds.h"

namespace {

struct Segment {
    int start;  // from the start of the period
    int length;
};

// A style's segments repeat every period pixels from the bar's left end; a
// period of 0 is one solid segment.
struct DashPattern {
    UINT nID;
    int period;
    Segment segments[3];
    int count;
};

constexpr DashPattern kPatterns[] = {
    {ID_LINE_STYLE_1, 0, {}, 0},
    {ID_LINE_STYLE_2, 26, {{0, 19}}, 1},                    // dashes
    {ID_LINE_STYLE_3, 15, {{0, 8}}, 1},                     // dots
    {ID_LINE_STYLE_4, 41, {{0, 19}, {26, 8}}, 2},           // dash, dot
    {ID_LINE_STYLE_5, 56, {{0, 19}, {26, 8}, {41, 8}}, 3},  // dash, dot, dot
};

constexpr int kBarHeight = 4;
constexpr int kBarInset = 4;

}  // namespace

void CLineStyleMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    const COwnerDrawItemData* data = ItemDataOf(dis.itemData);
    if (data == nullptr || dis.hDC == nullptr)
        return;
    // The command the item was converted with, not the draw record's word.
    const UINT nID = data->m_pItem->m_nID;
    const CString text = ItemTextOf(dis.itemData);
    if (text == "N") {
        DrawItemAs(lpDrawItemStruct, IDS_NO_LINE);
        return;
    }
    if (text == "M") {
        DrawItemAs(lpDrawItemStruct, IDS_MORE_LINE_STYLE);
        return;
    }
    const DashPattern* pattern = nullptr;
    for (const DashPattern& entry : kPatterns)
        if (entry.nID == nID)
            pattern = &entry;
    if (pattern == nullptr) {
        COwnerDrawMenu::DrawItem(lpDrawItemStruct);
        return;
    }

    CDC& dc = *CDC::FromHandle(dis.hDC);
    CDCSaveGuard saved(dc);
    const RECT& rc = dis.rcItem;
    const int top = rc.top + (rc.bottom - rc.top - kBarHeight) / 2;
    const int left = rc.left + kBarInset;
    const int right = rc.right - kBarInset;

    CBrush frame;
    frame.CreateSolidBrush(FrameColor(dis));
    const RECT rcFrame = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    dc.FrameRect(&rcFrame, &frame);

    const COLORREF ink = InkColor(dis);
    if (pattern->period == 0) {
        if (right > left)
            dc.FillSolidRect(left, top, right - left, kBarHeight, ink);
        return;
    }
    for (int x = left; x < right; x += pattern->period) {
        for (int i = 0; i < pattern->count; ++i) {
            const int start = x + pattern->segments[i].start;
            const int end = std::min(start + pattern->segments[i].length, right);
            if (start < end)
                dc.FillSolidRect(start, top, end - start, kBarHeight, ink);
        }
    }
}

void CLineStyleMenu::InitItemData(COwnerDrawItemData* /*pItemData*/)
{
}
