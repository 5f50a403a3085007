// The font list: filling it from the font enumeration, looking entries up
// by face and charset, owner-drawing them with their type glyph, and the
// preview tip that follows the highlighted entry of the open list. The list
// sorts with the same key the lookup walks by (bytes with a-z folded), so a
// lookup that stops at the first greater entry misses nothing.
#include "dialogs/FontCombo.h"

#include "dialogs/FontDesc.h"
#include "platform/base/CaseFold.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/WindowTypes.h"
#include "resources/PellomarIds.h"

namespace {

// Glyph places in the bitmap, and the part copied to an item.
constexpr int kDeviceGlyphX = 0;
constexpr int kTrueTypeGlyphX = 16;
constexpr int kMissingGlyphX = 32;
// The glyphs lie side by side at 0, 16 and 32, so a copy wider than 16 would take in part of the
// neighbouring glyph.
constexpr int kGlyphCopyWidth = 16;
constexpr int kGlyphCopyHeight = 18;
// Where an entry's text starts, right of its item's left edge.
constexpr int kTextIndent = 22;
constexpr COLORREF kMissingText = RGB(130, 130, 130);
// The gap between the open list and the tip.
constexpr int kTipGap = 3;

// The common end of both enumeration callbacks. lParam carries the combo, and the LOGFONT handed
// over is the first member of an ENUMLOGFONTEX, which makes the cast to reach the script name
// possible. The record can live on the stack because AddFont copies it. The answer 1 keeps the
// enumeration going; 0 would end it.
int AddEnumerated(const LOGFONT* pLogFont, DWORD dwFlags, LPARAM lParam)
{
    const auto* pEnum = reinterpret_cast<const ENUMLOGFONTEX*>(pLogFont);
    const CFontDesc desc(reinterpret_cast<const char*>(pEnum->elfScript), pLogFont->lfCharSet, dwFlags);
    reinterpret_cast<CFontCombo*>(lParam)->AddFont(pLogFont->lfFaceName, &desc);
    return 1;
}

}  // namespace

IMPLEMENT_DYNCREATE(CFontCombo, CComboEx)

BEGIN_MESSAGE_MAP(CFontCombo, CComboEx)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CFontCombo::CFontCombo()
{
    m_bmpGlyphs.LoadBitmap(IDB_FONT_TYPES);
}

CFontCombo::~CFontCombo()
{
    // When the window has already been destroyed, OnDestroy has emptied the list and there is no
    // control left to ask.
    if (m_hWnd != nullptr)
        EmptyContents();
}

// Returning -1 makes the window's creation fail. A combo attached to an existing control by
// subclassing gets no WM_CREATE, so its owner has to call InitCombo itself.
int CFontCombo::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboEx::OnCreate(lpCreateStruct) == -1)
        return -1;
    return InitCombo() ? 0 : -1;
}

int CFontCombo::InitCombo()
{
    if (!m_tipWnd.Create(this))
        return 0;
    SetTimer(kTipTimer, kTipPeriod);
    return 1;
}

void CFontCombo::EnumFontFamiliesExA(CDC& dc, unsigned char nCharSet)
{
    EmptyContents();
    // The zeroed structure leaves the face name empty, which asks for all families; the charset
    // alone narrows the result.
    LOGFONT lf{};
    lf.lfCharSet = nCharSet;
    if (dc.GetSafeHdc() != nullptr) {
        ::EnumFontFamiliesEx(dc.GetSafeHdc(), &lf, EnumFamPrinterCallBackEx, reinterpret_cast<LPARAM>(this),
                             0);
        return;
    }
    // The screen DC is borrowed and has to be released after the enumeration.
    HDC hdcScreen = ::GetDC(nullptr);
    ::EnumFontFamiliesEx(hdcScreen, &lf, EnumFamScreenCallBackEx, reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(nullptr, hdcScreen);
}

int CFontCombo::EnumFamScreenCallBackEx(const LOGFONT* pLogFont, const TEXTMETRIC* /*pMetric*/,
                                        DWORD dwFontType, LPARAM lParam)
{
    // Raster faces are passed over on the screen; 1 goes on to the next face. A vector face has
    // neither type bit, so it is listed with flags 0 and drawn without a glyph.
    if (dwFontType & RASTER_FONTTYPE)
        return 1;
    return AddEnumerated(pLogFont, (dwFontType & TRUETYPE_FONTTYPE) ? CFontDesc::kTrueType : 0, lParam);
}

int CFontCombo::EnumFamPrinterCallBackEx(const LOGFONT* pLogFont, const TEXTMETRIC* /*pMetric*/,
                                         DWORD dwFontType, LPARAM lParam)
{
    // TrueType is tested first and wins when both bits are set: such a face gets 0x100 | 0x200 =
    // 0x300. A face with neither bit keeps 0x100 alone and gets no glyph.
    DWORD dwFlags = CFontDesc::kPrinterFont;
    if (dwFontType & TRUETYPE_FONTTYPE)
        dwFlags |= CFontDesc::kTrueType;
    else if (dwFontType & DEVICE_FONTTYPE)
        dwFlags |= CFontDesc::kDeviceFont;
    return AddEnumerated(pLogFont, dwFlags, lParam);
}

int CFontCombo::AddFont(const CString& strFace, const CFontDesc* pDesc)
{
    if (pDesc != nullptr && pDesc->m_nCharSet == kSkippedCharSet)
        return -1;
    // The index comes from the list because sorting decides the place. The record is allocated
    // after the insertion has succeeded, so a failed one leaks nothing.
    const int nIndex = AddString(strFace);
    if (nIndex >= 0)
        SetItemDataPtr(nIndex, pDesc != nullptr ? new CFontDesc(*pDesc) : nullptr);
    return nIndex;
}

CFontDesc* CFontCombo::GetDesc(int nIndex) const
{
    const DWORD_PTR data = GetItemData(nIndex);
    // The list answers CB_ERR for an invalid index, which must not be taken for a pointer. Null
    // can also mean an entry without a record, so callers test for it.
    return data == static_cast<DWORD_PTR>(CB_ERR) ? nullptr : reinterpret_cast<CFontDesc*>(data);
}

int CFontCombo::FindFontName(const CString& strFace, unsigned char nCharSet) const
{
    const int nCount = GetCount();
    CString strItem;
    for (int i = 0; i < nCount; ++i) {
        const CFontDesc* pDesc = GetDesc(i);
        // Other charsets are skipped before the names are compared, so the early stop below is
        // decided by an entry of the wanted charset.
        if (pDesc == nullptr || pDesc->m_nCharSet != nCharSet)
            continue;
        GetLBText(i, strItem);
        const int nOrder = platform::CompareUpperAscii(strItem, strFace);
        if (nOrder == 0)
            return i;
        // Looking for "Courier" in Arial, Courier New, Tahoma stops at Courier New, which already
        // sorts after it.
        if (nOrder > 0)
            return -1;
    }
    return -1;
}

// Without a selection both outputs stay untouched; a selected entry without a record gives charset
// 0.
int CFontCombo::GetCurFontName(CString& rFace, unsigned char& rCharSet) const
{
    const int nSel = GetCurSel();
    if (nSel < 0)
        return 0;
    GetLBText(nSel, rFace);
    const CFontDesc* pDesc = GetDesc(nSel);
    rCharSet = pDesc != nullptr ? pDesc->m_nCharSet : 0;
    return 1;
}

int CFontCombo::SetCurFontName(const CString& strFace, unsigned char nCharSet)
{
    const int nSel = GetCurSel();
    if (nSel >= 0) {
        const CFontDesc* pDesc = GetDesc(nSel);
        CString strItem;
        GetLBText(nSel, strItem);
        // This comparison is case-sensitive, unlike FindFontName. With "Arial" selected, asking
        // for "arial" goes on to select the same entry again and answers 1.
        if (pDesc != nullptr && pDesc->m_nCharSet == nCharSet && strItem == strFace)
            return 0;
    }
    SetCurSel(FindFontName(strFace, nCharSet));
    return 1;
}

void CFontCombo::InitData(const CFontCombo& other)
{
    const int nCount = other.GetCount();
    CString strFace;
    for (int i = 0; i < nCount; ++i) {
        other.GetLBText(i, strFace);
        const CFontDesc* pDesc = other.GetDesc(i);
        // The entries are added to whatever the list holds, without emptying it. Each record is
        // copied because both combos delete their own.
        const int nIndex = AddString(strFace);
        if (nIndex >= 0)
            SetItemDataPtr(nIndex, pDesc != nullptr ? new CFontDesc(*pDesc) : nullptr);
    }
}

void CFontCombo::EmptyContents()
{
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        delete GetDesc(i);
        // Emptying the list can call DeleteItem for its items; the null data keeps that from
        // freeing a record a second time.
        SetItemDataPtr(i, nullptr);
    }
    ResetContent();
}

void CFontCombo::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    // EmptyContents clears the data before it empties the list.
    delete reinterpret_cast<CFontDesc*>(lpDeleteItemStruct->itemData);
}

void CFontCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
    // An item id of -1 means there is no item to paint, as in an empty list that has the focus.
    if (nItem == -1)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    // Restores the text colour and background mode changed below when the function returns.
    const CDCSaveGuard save(*pDC);
    const CRect rc(lpDrawItemStruct->rcItem);
    COLORREF back = pDC->GetBkColor();
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    pDC->FillSolidRect(&rc, back);

    const CFontDesc* pDesc = GetDesc(nItem);
    const DWORD dwFlags = pDesc != nullptr ? pDesc->m_dwFlags : 0;
    if (dwFlags & (CFontDesc::kDeviceFont | CFontDesc::kTrueType | CFontDesc::kNotInstalled)) {
        // One glyph is drawn even if several bits are set: device comes before TrueType, and
        // TrueType before missing.
        const int nGlyphX = (dwFlags & CFontDesc::kDeviceFont) ? kDeviceGlyphX
            : (dwFlags & CFontDesc::kTrueType)                 ? kTrueTypeGlyphX
                                                               : kMissingGlyphX;
        CDC dcGlyphs;
        dcGlyphs.CreateCompatibleDC(pDC);
        // Declared after the DC, the guard is destroyed first and so takes the shared bitmap out
        // before the DC is deleted.
        const CDCSelectGuard glyphs(dcGlyphs, &m_bmpGlyphs);
        // SRCAND lets the item's background show through the white parts of the glyph.
        pDC->BitBlt(rc.left, rc.top, kGlyphCopyWidth, kGlyphCopyHeight, &dcGlyphs, nGlyphX, 0, SRCAND);
    }

    CString strText;
    GetLBText(nItem, strText);
    if (pDesc != nullptr && !pDesc->m_strScript.IsEmpty())
        strText += " (" + pDesc->m_strScript + ")";
    // Set after the highlight's text colour, so a missing face stays grey even when highlighted.
    if (dwFlags & CFontDesc::kNotInstalled)
        pDC->SetTextColor(kMissingText);
    // The fill is the item's background, highlighted ones included.
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(rc.left + kTextIndent, rc.top, strText);
}

void CFontCombo::OnTimer(UINT_PTR nIDEvent)
{
    const int nSel = GetCurSel();
    if (nIDEvent == kTipTimer && GetDroppedState() && nSel >= 0) {
        CRect rcList;
        GetDroppedControlRect(&rcList);
        // The lower edge of the highlighted item, measured from the list's top. With items 18
        // high, top index 10 and selection 12 it is 18 * 3 = 54. Selection 9 would give 0, and the
        // test below drops it, like an item below the visible part, so no tip is placed for an
        // entry scrolled out of sight.
        const int nOffset = GetItemHeight(0) * (nSel - GetTopIndex() + 1);
        if (nOffset > 0 && nOffset < rcList.Height()) {
            CString strFace;
            GetLBText(nSel, strFace);
            m_tipWnd.ShowTips(CPoint(rcList.right + kTipGap, rcList.top + nOffset), strFace, GetDesc(nSel));
        }
    }
    CComboEx::OnTimer(nIDEvent);
}

BOOL CFontCombo::OnCloseUp()
{
    // Closing up may come when no tip window exists, for instance if InitCombo has not run.
    if (m_tipWnd.m_hWnd != nullptr)
        m_tipWnd.ShowWindow(SW_HIDE);
    return FALSE;
}

void CFontCombo::OnDestroy()
{
    m_tipWnd.DestroyWindow();
    // The records are freed before the base class handles the destruction, while the list can
    // still be asked for its items.
    EmptyContents();
    CComboEx::OnDestroy();
}
