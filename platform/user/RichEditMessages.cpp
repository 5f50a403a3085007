// The rich-edit control's messages of text, selection, undo, formats and
// geometry. Every change goes through ApplyChange. Records from the caller
// are read only as far as their cbSize says they reach, and only when it
// names the record this control knows.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/gdi/Gdi.h"
#include "platform/user/Paint.h"
#include "platform/user/RichEditInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::richedit {

namespace {

// The largest character height: 1638 points.
constexpr LONG kMaxHeight = 32760;
// Offsets, indents and tab stops beyond these draw nowhere useful; they are
// kept inside so that pixel arithmetic cannot overflow.
constexpr LONG kMaxOffset = 32760;
constexpr LONG kMaxIndent = 0x00FFFFFF;
// Formatting rectangles stay within this of the client origin.
constexpr LONG kMaxCoordinate = 1000000;

constexpr DWORD kEffectBits = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED
    | CFE_AUTOCOLOR;
constexpr DWORD kParaBits = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS;

std::u16string_view WideView(LPCWSTR lpsz)
{
    if (lpsz == nullptr)
        return {};
    return std::u16string_view(lpsz);
}

void ToRecord(const CharFormat& format, DWORD dwMask, CHARFORMAT& cf)
{
    cf.dwMask = dwMask;
    cf.dwEffects = format.dwEffects & kEffectBits;
    cf.yHeight = format.yHeight;
    cf.yOffset = format.yOffset;
    cf.crTextColor = format.crTextColor;
    cf.bCharSet = format.bCharSet;
    cf.bPitchAndFamily = format.bPitchAndFamily;
    std::memset(cf.szFaceName, 0, sizeof(cf.szFaceName));
    const size_t n = std::min(format.strFace.size(), sizeof(cf.szFaceName) - 1);
    std::memcpy(cf.szFaceName, format.strFace.data(), n);
}

// The format a record sets and the CFM_ bits that count. A face without a
// terminator ends at the record's end; a height of 0 or less sets no size.
CharFormat FromRecord(const CHARFORMAT& cf, DWORD& dwMask)
{
    dwMask = cf.dwMask & CFM_ALL;
    CharFormat format;
    const void* pEnd = std::memchr(cf.szFaceName, 0, sizeof(cf.szFaceName));
    const size_t nFace = pEnd != nullptr ? static_cast<size_t>(static_cast<const char*>(pEnd) - cf.szFaceName)
                                         : sizeof(cf.szFaceName);
    format.strFace.assign(cf.szFaceName, std::min(nFace, sizeof(cf.szFaceName) - 1));
    if (cf.yHeight <= 0)
        dwMask &= ~CFM_SIZE;
    format.yHeight = std::clamp<LONG>(cf.yHeight, 1, kMaxHeight);
    format.dwEffects = cf.dwEffects & kEffectBits;
    format.yOffset = std::clamp<LONG>(cf.yOffset, -kMaxOffset, kMaxOffset);
    format.crTextColor = cf.crTextColor;
    format.bCharSet = cf.bCharSet;
    format.bPitchAndFamily = cf.bPitchAndFamily;
    return format;
}

LONG ClampCoordinate(LONG v)
{
    return std::clamp<LONG>(v, -kMaxCoordinate, kMaxCoordinate);
}

}  // namespace

void CRichEditControl::OnCreate(const CREATESTRUCT* cs)
{
    GetClientRect(m_hwnd, &m_rcFormat);
    m_bRectSet = false;
    // The creation text goes in unannounced and unmodified, as WM_SETTEXT's
    // text would without a parent to tell.
    if (cs != nullptr && cs->lpszName != nullptr && cs->lpszName[0] != '\0') {
        const CharFormat& format = m_model.DefaultFormat();
        m_model.Replace(0, 0, AnsiToText(cs->lpszName, format.bCharSet), format, UndoMode::None);
        m_model.SetSelection(0, 0);
        m_model.EmptyUndo();
        m_model.SetModified(false);
    }
    LayoutAll();
    m_nContentHeight = m_layout.ContentHeight();
}

LRESULT CRichEditControl::OnSetText(LPCSTR lpszText)
{
    // The new text takes the default format and is read in its code page.
    const CharFormat& format = m_model.DefaultFormat();
    const std::u16string text = AnsiToText(lpszText != nullptr ? lpszText : "", format.bCharSet);
    if (text.empty() && m_model.Length() == 0)
        return TRUE;
    Change change;
    change.msg = WM_SETTEXT;
    change.lParam = reinterpret_cast<LPARAM>(lpszText);
    change.nStart = 0;
    change.nEnd = m_model.Length();
    change.text = text;
    change.format = format;
    change.undo = UndoMode::None;
    const HWND hwnd = m_hwnd;
    if (!ApplyChange(change))
        return FALSE;
    // The steps before speak of a text that is gone.
    if (IsWindow(hwnd))
        m_model.EmptyUndo();
    return TRUE;
}

LRESULT CRichEditControl::OnGetText(WPARAM nMax, LPSTR lpszBuffer) const
{
    if (lpszBuffer == nullptr || nMax == 0)
        return 0;
    const std::string text = TextToAnsi(0, m_model.Length());
    const size_t n = std::min(text.size(), static_cast<size_t>(nMax) - 1);
    std::memcpy(lpszBuffer, text.data(), n);
    lpszBuffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT CRichEditControl::OnGetTextLength() const
{
    // Every character of the code pages the control reads back in is one
    // byte, so the count of characters is never short.
    return m_model.Length();
}

void CRichEditControl::OnReplaceSel(bool bCanUndo, LPCSTR lpszText)
{
    const CharFormat& format = m_model.InsertionFormat();
    Change change;
    change.msg = EM_REPLACESEL;
    change.wParam = bCanUndo ? TRUE : FALSE;
    change.lParam = reinterpret_cast<LPARAM>(lpszText);
    change.nStart = m_model.SelMin();
    change.nEnd = m_model.SelMax();
    change.text = AnsiToText(lpszText != nullptr ? lpszText : "", format.bCharSet);
    change.format = format;
    change.undo = bCanUndo ? UndoMode::Step : UndoMode::None;
    ApplyChange(change);
}

void CRichEditControl::OnReplaceSelWide(bool bCanUndo, LPCWSTR lpszText)
{
    // Announced as EM_REPLACESEL, the message it is the wide form of.
    Change change;
    change.msg = EM_REPLACESEL;
    change.wParam = bCanUndo ? TRUE : FALSE;
    change.lParam = reinterpret_cast<LPARAM>(lpszText);
    change.nStart = m_model.SelMin();
    change.nEnd = m_model.SelMax();
    change.text = WideView(lpszText);
    change.format = m_model.InsertionFormat();
    change.undo = bCanUndo ? UndoMode::Step : UndoMode::None;
    ApplyChange(change);
}

void CRichEditControl::OnExGetSel(CHARRANGE* pcr) const
{
    if (pcr == nullptr)
        return;
    pcr->cpMin = m_model.SelMin();
    pcr->cpMax = m_model.SelMax();
}

LRESULT CRichEditControl::OnExSetSel(const CHARRANGE* pcr)
{
    if (pcr == nullptr)
        return m_model.SelMax();
    const int nLength = m_model.Length();
    if (pcr->cpMin == -1) {
        // No selection: the caret stays where it is.
        MoveSelection(m_model.Caret(), m_model.Caret());
    } else {
        // The anchor at cpMin and the caret at cpMax, whichever is larger;
        // a negative end is the text's end.
        const int nAnchor = static_cast<int>(std::clamp<LONG>(pcr->cpMin, 0, nLength));
        const int nCaret = pcr->cpMax < 0 ? nLength
                                          : static_cast<int>(std::clamp<LONG>(pcr->cpMax, 0, nLength));
        m_nGoalX = -1;
        MoveSelection(nAnchor, nCaret);
    }
    return m_model.SelMax();
}

LRESULT CRichEditControl::OnSelectionType() const
{
    const int n = m_model.SelMax() - m_model.SelMin();
    if (n == 0)
        return SEL_EMPTY;
    return n == 1 ? SEL_TEXT : SEL_TEXT | SEL_MULTICHAR;
}

void CRichEditControl::OnHideSelection(bool bHide)
{
    if (m_bHideSelection == bHide)
        return;
    m_bHideSelection = bHide;
    InvalidateRange(m_model.SelMin(), m_model.SelMax());
    UpdateCaret();
}

LRESULT CRichEditControl::OnGetSelText(LPSTR lpszBuffer) const
{
    // The caller's buffer holds the selection: the message has no size.
    if (lpszBuffer == nullptr)
        return 0;
    const std::string text = TextToAnsi(m_model.SelMin(), m_model.SelMax());
    std::memcpy(lpszBuffer, text.data(), text.size());
    lpszBuffer[text.size()] = '\0';
    return static_cast<LRESULT>(text.size());
}

void CRichEditControl::OnExLimitText(LPARAM nLimit)
{
    // A text already longer stays; only what would grow it is held.
    if (nLimit <= 0)
        m_model.SetLimit(kDefaultLimit);
    else
        m_model.SetLimit(static_cast<int>(std::min<LPARAM>(nLimit, std::numeric_limits<int>::max())));
}

LRESULT CRichEditControl::OnUndo()
{
    if (m_bInChange || !m_model.CanUndo())
        return FALSE;
    // The step's range is known only once it is undone: no EN_PROTECTED, the
    // tail of the pipeline as for any other change.
    const int nOldAnchor = m_model.Anchor();
    const int nOldCaret = m_model.Caret();
    m_bInChange = true;
    const ChangedRange changed = m_model.Undo();
    m_nGoalX = -1;
    Relayout(changed);
    m_bInChange = false;
    AnnounceChange(nOldAnchor, nOldCaret);
    return TRUE;
}

void CRichEditControl::OnEmptyUndoBuffer()
{
    m_model.EmptyUndo();
}

LRESULT CRichEditControl::OnGetCharFormat(WPARAM nWhich, CHARFORMAT* pcf) const
{
    if (pcf == nullptr || pcf->cbSize != sizeof(CHARFORMAT))
        return 0;
    CharFormat format;
    DWORD dwMask = CFM_ALL;
    if (!(nWhich & SCF_SELECTION))
        format = m_model.DefaultFormat();
    else if (m_model.SelMin() == m_model.SelMax())
        format = m_model.InsertionFormat();
    else
        dwMask = m_model.GetCharFormat(m_model.SelMin(), m_model.SelMax(), format) & CFM_ALL;
    ToRecord(format, dwMask, *pcf);
    return static_cast<LRESULT>(dwMask);
}

LRESULT CRichEditControl::OnSetCharFormat(WPARAM nWhich, const CHARFORMAT* pcf)
{
    if (pcf == nullptr || pcf->cbSize != sizeof(CHARFORMAT))
        return FALSE;
    DWORD dwMask = 0;
    const CharFormat format = FromRecord(*pcf, dwMask);
    if (!(nWhich & (SCF_SELECTION | SCF_ALL))) {
        m_model.SetDefaultFormat(format, dwMask);
        // An empty control shows the default format in its caret and line.
        if (m_model.Length() == 0)
            LayoutAll();
        return TRUE;
    }
    int nStart = m_model.SelMin();
    int nEnd = m_model.SelMax();
    if (nWhich & SCF_ALL) {
        nStart = 0;
        nEnd = m_model.Length();
    }
    if (dwMask == 0)
        return TRUE;  // sets nothing: no change to announce
    if (nStart == nEnd) {
        // Nothing selected: the format of what is typed next.
        m_model.SetInsertionFormat(format, dwMask);
        return TRUE;
    }
    Change change;
    change.kind = Change::Kind::CharFormat;
    change.msg = EM_SETCHARFORMAT;
    change.wParam = nWhich;
    change.lParam = reinterpret_cast<LPARAM>(pcf);
    change.nStart = nStart;
    change.nEnd = nEnd;
    change.format = format;
    change.dwMask = dwMask;
    return ApplyChange(change) ? TRUE : FALSE;
}

LRESULT CRichEditControl::OnGetParaFormat(PARAFORMAT* ppf) const
{
    if (ppf == nullptr || ppf->cbSize != sizeof(PARAFORMAT))
        return 0;
    ParaFormat format;
    const DWORD dwMask = m_model.GetParaFormat(m_model.SelMin(), m_model.SelMax(), format) & kParaBits;
    ppf->dwMask = dwMask;
    ppf->wNumbering = 0;
    ppf->wReserved = 0;
    ppf->dxStartIndent = format.dxStartIndent;
    ppf->dxRightIndent = format.dxRightIndent;
    ppf->dxOffset = format.dxOffset;
    ppf->wAlignment = format.wAlignment;
    const size_t nTabs = std::min<size_t>(format.tabs.size(), MAX_TAB_STOPS);
    ppf->cTabCount = static_cast<SHORT>(nTabs);
    std::fill(std::begin(ppf->rgxTabs), std::end(ppf->rgxTabs), 0);
    std::copy_n(format.tabs.begin(), nTabs, ppf->rgxTabs);
    return static_cast<LRESULT>(dwMask);
}

LRESULT CRichEditControl::OnSetParaFormat(const PARAFORMAT* ppf)
{
    if (ppf == nullptr || ppf->cbSize != sizeof(PARAFORMAT))
        return FALSE;
    const DWORD dwMask = ppf->dwMask & (kParaBits | PFM_OFFSETINDENT);
    if ((dwMask & PFM_ALIGNMENT) && ppf->wAlignment != PFA_LEFT && ppf->wAlignment != PFA_RIGHT
        && ppf->wAlignment != PFA_CENTER)
        return FALSE;
    ParaFormat format;
    format.dxStartIndent = std::clamp<LONG>(ppf->dxStartIndent, -kMaxIndent, kMaxIndent);
    format.dxRightIndent = std::clamp<LONG>(ppf->dxRightIndent, -kMaxIndent, kMaxIndent);
    format.dxOffset = std::clamp<LONG>(ppf->dxOffset, -kMaxIndent, kMaxIndent);
    format.wAlignment = ppf->wAlignment;
    // At most 32 stops; each after the one before it, the rest dropped.
    const int nTabs = std::clamp<int>(ppf->cTabCount, 0, MAX_TAB_STOPS);
    for (int i = 0; i < nTabs; ++i) {
        const LONG x = ppf->rgxTabs[i];
        if (x > 0 && x <= kMaxIndent && (format.tabs.empty() || x > format.tabs.back()))
            format.tabs.push_back(x);
    }
    Change change;
    change.kind = Change::Kind::ParaFormat;
    change.msg = EM_SETPARAFORMAT;
    change.lParam = reinterpret_cast<LPARAM>(ppf);
    change.nStart = m_model.SelMin();
    change.nEnd = m_model.SelMax();
    change.para = std::move(format);
    change.dwMask = dwMask;
    return ApplyChange(change) ? TRUE : FALSE;
}

void CRichEditControl::OnGetRect(RECT* prc) const
{
    if (prc != nullptr)
        *prc = m_rcFormat;
}

void CRichEditControl::OnSetRect(const RECT* prc)
{
    if (prc == nullptr) {
        // Back to the client area.
        GetClientRect(m_hwnd, &m_rcFormat);
        m_bRectSet = false;
    } else {
        // An inverted rectangle is refused; an empty one holds a character
        // a line.
        if (prc->right < prc->left || prc->bottom < prc->top)
            return;
        m_rcFormat = {ClampCoordinate(prc->left), ClampCoordinate(prc->top), ClampCoordinate(prc->right),
                      ClampCoordinate(prc->bottom)};
        m_bRectSet = true;
    }
    LayoutAll();
}

LRESULT CRichEditControl::OnSetBkgndColor(bool bSystem, COLORREF cr)
{
    const COLORREF crOld = m_bSysBackground ? GetSysColor(COLOR_WINDOW) : m_crBackground;
    m_bSysBackground = bSystem;
    if (!bSystem)
        m_crBackground = cr;
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(crOld);
}

LRESULT CRichEditControl::OnPosFromChar(POINTL* ppt, LPARAM nPos) const
{
    if (ppt == nullptr)
        return 0;
    // Past the text: just behind its last character.
    const int n = static_cast<int>(std::clamp<LPARAM>(nPos, 0, m_model.Length()));
    const POINT pt = m_layout.PosFromChar(n);
    ppt->x = pt.x;
    ppt->y = pt.y;
    return 0;
}

LRESULT CRichEditControl::OnExLineFromChar(LPARAM nPos) const
{
    const int n = static_cast<int>(std::clamp<LPARAM>(nPos, 0, m_model.Length()));
    return m_layout.LineFromChar(n);
}

void CRichEditControl::OnSetFont(HFONT hFont, bool bRedraw)
{
    // The font becomes the default character format.
    m_hFont = hFont;
    LOGFONT lf{};
    if (hFont == nullptr || GetObject(hFont, sizeof(lf), &lf) == 0)
        return;
    CharFormat format;
    format.strFace.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE - 1));
    HDC hdc = GetDC(m_hwnd);
    const int nDpi = hdc != nullptr ? std::max(1, GetDeviceCaps(hdc, LOGPIXELSY)) : 96;
    if (hdc != nullptr)
        ReleaseDC(m_hwnd, hdc);
    const long long nPixels = lf.lfHeight < 0 ? -static_cast<long long>(lf.lfHeight) : lf.lfHeight;
    format.yHeight = static_cast<LONG>(std::clamp<long long>(nPixels * 1440 / nDpi, 1, kMaxHeight));
    DWORD dwMask = CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (lf.lfHeight != 0)
        dwMask |= CFM_SIZE;
    format.dwEffects = (lf.lfWeight >= FW_BOLD ? CFE_BOLD : 0) | (lf.lfItalic ? CFE_ITALIC : 0)
        | (lf.lfUnderline ? CFE_UNDERLINE : 0) | (lf.lfStrikeOut ? CFE_STRIKEOUT : 0);
    format.bCharSet = lf.lfCharSet;
    format.bPitchAndFamily = lf.lfPitchAndFamily;
    m_model.SetDefaultFormat(format, dwMask);
    if (m_model.Length() == 0)
        LayoutAll();
    if (bRedraw)
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CRichEditControl::OnSize()
{
    // A rectangle EM_SETRECT gave stays; the client area's follows the window.
    if (!m_bRectSet)
        GetClientRect(m_hwnd, &m_rcFormat);
    LayoutAll();
}

}  // namespace platform::richedit
