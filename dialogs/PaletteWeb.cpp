// The palette grid: its border, its cells and the highlight frames, drawn
// through a drawing device on the control's context, and the mapping from
// a point to a cell. Cells start at (4, 4) with a pitch of 18 pixels; the
// hit area's right and bottom edges lie outside it, so a cell index is
// always 0 to 255.
#include "dialogs/PaletteWeb.h"

#include <cstdlib>

#include "engine/render/DeviceSelectGuard.h"
#include "engine/render/DrawDevice.h"
#include "platform/mfc/ColorDialog.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/GdiObject.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"

namespace {

// Shows 256 colours as a grid and lets the owner track and replace one of them. Painting and hit
// testing share one geometry, so CellCorner and CellAt must stay in step. Two indices decide the
// frames: m_nHover, moved by OnMouseMove and used by ChangeColor, and m_nCurrent, set by
// SetCurColor. OnMouseMove redraws just the cell left and the cell entered, while OnPaint rebuilds
// the whole control from the same members.
constexpr int kGridOrigin = 4;
constexpr int kPitch = 18;
constexpr int kColumns = 16;
constexpr int kHitEnd = kGridOrigin + kPitch * kColumns;  // 292, outside the cells
constexpr UINT kPaletteId = 0xFFFF;
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The contrast colour of a highlight frame: each component's distance from
// this level.
constexpr int kContrastLevel = 220;

// The inverse of CellAt: index 18 is row 1, column 2, whose corner is (40, 22).
CPoint CellCorner(int nIndex)
{
    return {kGridOrigin + (nIndex % kColumns) * kPitch, kGridOrigin + (nIndex / kColumns) * kPitch};
}

// The differences are ints that may be negative before abs: RGB(255, 0, 100) gives RGB(35, 220,
// 120).
COLORREF Contrast(COLORREF color)
{
    return RGB(std::abs(GetRValue(color) - kContrastLevel), std::abs(GetGValue(color) - kContrastLevel),
               std::abs(GetBValue(color) - kContrastLevel));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPaletteWeb, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CPaletteWeb::Create(int x, int y, CDialog* pOwner)
{
    m_pOwner = pOwner;
    CStatic::Create("", WS_CHILD | WS_VISIBLE, CRect(x, y, x + kSize, y + kSize), pOwner, kPaletteId);
    return TRUE;
}

void CPaletteWeb::SetCurColor(int nIndex)
{
    if (nIndex >= -1 && nIndex < kColorCount)
        m_nCurrent = nIndex;
}

int CPaletteWeb::CellAt(CPoint point)
{
    if (point.x < kGridOrigin || point.y < kGridOrigin || point.x >= kHitEnd || point.y >= kHitEnd)
        return -1;
    // Integer division drops the offset inside a cell: (45, 25) gives row 1 and column 2, so 18.
    // The test above must come first, since a slightly negative offset would round to 0 and count
    // as a cell.
    return (point.y - kGridOrigin) / kPitch * kColumns + (point.x - kGridOrigin) / kPitch;
}

void CPaletteWeb::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    const int nCell = CellAt(point);
    // A point off the cells leaves m_nHover alone, so it remains a valid index into m_Colors.
    if (nCell < 0 || nCell == m_nHover || m_hWnd == nullptr)
        return;
    CDC* pDC = GetDC();
    {
        // The inner scope destroys the device before its context is released.
        CDrawDevice device(pDC);
        DrawButton(&device, m_nHover, 0);
        DrawButton(&device, nCell, 1);
    }
    ReleaseDC(pDC);
    m_nHover = nCell;
}

void CPaletteWeb::DrawRect(const CRect* pRect, COLORREF color, CDrawDevice* pDevice)
{
    CPen pen(PS_SOLID, 1, color);
    // Declared after the pen, so the guard is destroyed while the pen still exists.
    CDeviceSelectGuard selectPen(pDevice);
    selectPen.SelectPen(&pen);
    CDeviceSelectGuard selectPattern(pDevice);
    selectPattern.SetLinePattern(1);
    pDevice->MoveTo(pRect->left, pRect->top);
    pDevice->LineTo(pRect->right, pRect->top);
    pDevice->LineTo(pRect->right, pRect->bottom);
    pDevice->LineTo(pRect->left, pRect->bottom);
    pDevice->LineTo(pRect->left, pRect->top);
}

void CPaletteWeb::DrawButton(CDrawDevice* pDevice, int nIndex, int bHighlight)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return;
    const CPoint corner = CellCorner(nIndex);
    const COLORREF color = m_Colors[nIndex];
    const COLORREF frame = (bHighlight || nIndex == m_nCurrent) ? Contrast(color) : color;
    // The two outlines cover the outer two pixels of the 17-pixel colour area. The black lines at
    // offset 17 stay untouched, and a frame in the cell's own colour restores the cell.
    const CRect outer(corner.x, corner.y, corner.x + 16, corner.y + 16);
    const CRect inner(corner.x + 1, corner.y + 1, corner.x + 15, corner.y + 15);
    DrawRect(&outer, frame, pDevice);
    DrawRect(&inner, frame, pDevice);
}

void CPaletteWeb::DrawBorder(CDrawDevice* pDevice) const
{
    CRect rc(0, 0, kSize, kSize);
    pDevice->Draw3dRect(rc, RGB(223, 223, 223), kBlack);
    // Each step moves in one pixel; the four rings fill offsets 0 to 3, and the cells start at 4.
    rc.DeflateRect(1, 1);
    pDevice->Draw3dRect(rc, RGB(225, 225, 225), RGB(127, 127, 127));
    rc.DeflateRect(1, 1);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    pDevice->Draw3dRect(rc, face, face);
    rc.DeflateRect(1, 1);
    pDevice->Draw3dRect(rc, kBlack, kBlack);
}

void CPaletteWeb::DrawCells(CDrawDevice* pDevice) const
{
    for (int i = 0; i < kColorCount; ++i) {
        const CPoint corner = CellCorner(i);
        pDevice->FillSolidRect(corner.x, corner.y, kPitch - 1, kPitch - 1, m_Colors[i]);
        pDevice->FillSolidRect(corner.x + kPitch - 1, corner.y, 1, kPitch, kBlack);
        pDevice->FillSolidRect(corner.x, corner.y + kPitch - 1, kPitch, 1, kBlack);
    }
}

void CPaletteWeb::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        {
            CDrawDevice device(&dc);
            DrawBorder(&device);
            DrawCells(&device);
            // The flag can be 0 because DrawButton gives the current cell its contrast frame
            // anyway.
            DrawButton(&device, m_nCurrent, 0);
            if (m_nHover != m_nCurrent)
                DrawButton(&device, m_nHover, 1);
        }
        // Without this the CDC's destructor would delete the handle that EndPaint still needs.
        dc.Detach();
    }
    EndPaint(m_hWnd, &ps);
}

void CPaletteWeb::ChangeColor()
{
    CColorDialog dlg(RGB(0, 0, 0), 0, m_pOwner);
    if (dlg.DoModal() != IDOK)
        return;
    m_Colors[m_nHover] = dlg.GetColor();
    // No erase is needed, because OnPaint covers the control's full square.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}
