// CArrowStyleMenu: the table of the marks each arrowhead item shows and their
// drawing on a 4-pixel band across the item.
#include "engine/render/ArrowStyleMenu.h"

#include <iterator>

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"

namespace {

enum class Mark { None, Filled, Open, Hollow, Circle };

struct ArrowItem {
    UINT nID;
    Mark left;
    Mark right;
};

constexpr ArrowItem kArrowItems[] = {
    {ID_ARROW_1, Mark::Filled, Mark::None},   {ID_ARROW_2, Mark::None, Mark::Filled},
    {ID_ARROW_3, Mark::Filled, Mark::Filled}, {ID_ARROW_4, Mark::Open, Mark::None},
    {ID_ARROW_5, Mark::None, Mark::Open},     {ID_ARROW_6, Mark::Open, Mark::Open},
    {ID_ARROW_7, Mark::Hollow, Mark::None},   {ID_ARROW_8, Mark::None, Mark::Hollow},
    {ID_ARROW_9, Mark::Hollow, Mark::Hollow}, {ID_ARROW_10, Mark::Circle, Mark::None},
    {ID_ARROW_11, Mark::None, Mark::Circle},  {ID_ARROW_12, Mark::Circle, Mark::Circle},
};

// A mark is 10 pixels long and 10 high; the line stops where a closed mark
// begins and runs on to the tip of an open one.
constexpr int kMarkLength = 10;
constexpr int kMarkHalfHeight = 5;

int Inset(Mark mark)
{
    return (mark == Mark::None || mark == Mark::Open) ? 0 : kMarkLength;
}

// Draws a mark whose tip is at (tip, mid); dir is +1 when the mark opens to
// the right (the left end), -1 when it opens to the left.
void DrawMark(CDC& dc, Mark mark, int tip, int mid, int dir)
{
    const int back = tip + dir * kMarkLength;
    switch (mark) {
    case Mark::None:
        break;
    case Mark::Filled:
        dc.BeginPath();
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid + kMarkHalfHeight);
        dc.LineTo(back, mid - kMarkHalfHeight);
        dc.LineTo(tip, mid);
        dc.EndPath();
        dc.FillPath();
        break;
    case Mark::Open:
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid + kMarkHalfHeight);
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid - kMarkHalfHeight);
        break;
    case Mark::Hollow:
        dc.MoveTo(tip, mid);
        dc.LineTo(back, mid + kMarkHalfHeight);
        dc.LineTo(back, mid - kMarkHalfHeight);
        dc.LineTo(tip, mid);
        break;
    case Mark::Circle:
        dc.Ellipse(dir > 0 ? tip : back, mid - kMarkHalfHeight, dir > 0 ? back : tip, mid + kMarkHalfHeight);
        break;
    }
}

}  // namespace

void CArrowStyleMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    const COwnerDrawItemData* data = ItemDataOf(dis.itemData);
    if (data == nullptr || dis.hDC == nullptr)
        return;
    // The command the item was converted with, not the draw record's word.
    const UINT nID = data->m_pItem->m_nID;
    if (nID == ID_ARROW_NONE) {
        DrawItemAs(lpDrawItemStruct, IDS_NO_ARROWS);
        return;
    }
    if (nID == ID_ARROW_MORE) {
        DrawItemAs(lpDrawItemStruct, IDS_MORE_ARROWS);
        return;
    }
    const ArrowItem* arrow = nullptr;
    for (const ArrowItem& entry : kArrowItems)
        if (entry.nID == nID)
            arrow = &entry;
    if (arrow == nullptr) {
        // An item the table does not know shows its text.
        COwnerDrawMenu::DrawItem(lpDrawItemStruct);
        return;
    }

    CDC& dc = *CDC::FromHandle(dis.hDC);
    CDCSaveGuard saved(dc);  // pen, brush and background mode come back
    dc.SetBkMode(TRANSPARENT);
    const RECT& rc = dis.rcItem;
    CBrush frame;
    frame.CreateSolidBrush(FrameColor(dis));
    const RECT rcFrame = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    dc.FrameRect(&rcFrame, &frame);

    const int top = rc.top + (rc.bottom - rc.top - 4) / 2;
    const int bottom = top + 4;
    const int mid = (top + bottom) / 2;
    const int left = rc.left + 4;
    const int right = rc.right - 4;

    CPen pen;
    pen.CreatePen(PS_SOLID, 1, InkColor(dis));
    CBrush ink;
    ink.CreateSolidBrush(InkColor(dis));
    CDCSelectGuard penGuard(dc, &pen);
    CDCSelectGuard brushGuard(dc, &ink);
    DrawMark(dc, arrow->left, left, mid, +1);
    DrawMark(dc, arrow->right, right, mid, -1);
    dc.MoveTo(left + Inset(arrow->left), mid);
    dc.LineTo(right - Inset(arrow->right), mid);
}

void CArrowStyleMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemWidth = 100;
    lpMeasureItemStruct->itemHeight = UINT(m_nItemHeight - 4);
}

void CArrowStyleMenu::InitItemData(COwnerDrawItemData* /*pItemData*/)
{
}
