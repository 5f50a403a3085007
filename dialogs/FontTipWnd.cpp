// The font preview tip. A sample's last two letters are the bytes 0xC0 and
// 0xE0, which the font draws in the code page of its charset, so the tip
// shows that script's letters there (À and à in Western).
#include "dialogs/FontTipWnd.h"

#include <cstdio>

#include "dialogs/FontDesc.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/PellomarIds.h"

namespace {

// The sample's character height, pixels.
constexpr int kSampleHeight = 12;
// The notice's font, points x 10.
constexpr int kNoticePointSize = 80;
// Border and padding round the text, both directions together.
constexpr int kTipPadding = 8;

}  // namespace

BEGIN_MESSAGE_MAP(CFontTipWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CFontTipWnd::Create(CWnd* pParent)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return CreateEx(0, lpszClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                    pParent != nullptr ? pParent->m_hWnd : nullptr, nullptr);
}

void CFontTipWnd::PrepareSample(const CString& strFace, BYTE nCharSet)
{
    if (m_bHaveSample && strFace == m_strFace && nCharSet == m_nCharSet)
        return;
    m_strFace = strFace;
    m_nCharSet = nCharSet;
    m_bHaveSample = true;
    LOGFONT lf{};
    lf.lfHeight = -kSampleHeight;
    lf.lfCharSet = nCharSet;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", static_cast<LPCTSTR>(strFace));
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    m_strText = strFace + " <Aa\xC0\xE0>";
}

void CFontTipWnd::PrepareNotInstalled()
{
    m_font.DeleteObject();
    m_font.CreatePointFont(kNoticePointSize, "MS Sans Serif");
    m_strText.LoadString(IDS_FONT_NOT_INSTALLED);
    // The next installed face is built anew.
    m_bHaveSample = false;
    m_strFace.Empty();
    m_nCharSet = 0;
}

void CFontTipWnd::ShowTips(CPoint ptScreen, const CString& strFace, CFontDesc* pDesc)
{
    if (pDesc == nullptr || m_hWnd == nullptr)
        return;
    if (pDesc->m_dwFlags & CFontDesc::kNotInstalled)
        PrepareNotInstalled();
    else
        PrepareSample(strFace, pDesc->m_nCharSet);

    CDC* pDC = GetDC();
    CSize extent;
    {
        const CDCSelectGuard font(*pDC, &m_font);
        extent = pDC->GetTextExtent(m_strText);
    }
    ReleaseDC(pDC);
    SetWindowPos(nullptr, ptScreen.x, ptScreen.y, extent.cx + kTipPadding, extent.cy + kTipPadding,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
}

BOOL CFontTipWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_INFOBK));
    pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
    return TRUE;
}

void CFontTipWnd::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        CRect rc;
        GetClientRect(&rc);
        {
            const CDCSelectGuard font(dc, &m_font);
            const int nOldMode = dc.SetBkMode(TRANSPARENT);
            dc.DrawText(m_strText, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            dc.SetBkMode(nOldMode);
        }
        dc.Detach();
    }
    EndPaint(m_hWnd, &ps);
}
