// CFontTipWnd: the bordered popup beside an open font list that shows the
// highlighted face's name and a sample in that face and charset, or the
// notice that the face is not installed.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"

class CFontDesc;

class CFontTipWnd : public CWnd {
public:
    CFontTipWnd() = default;

    // A hidden popup with a border, no caption and no size, owned by the
    // parent.
    BOOL Create(CWnd* pParent);
    // Shows the tip for the entry at the screen point, sized to its text
    // plus 8 pixels each way, without activating it, and redraws it at
    // once. Nothing for a null desc.
    void ShowTips(CPoint ptScreen, const CString& strFace, CFontDesc* pDesc);

    const CString& GetTipText() const { return m_strText; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Builds the sample font and text for an installed face, unless they
    // are those shown last.
    void PrepareSample(const CString& strFace, BYTE nCharSet);
    void PrepareNotInstalled();

    CFont m_font;
    CString m_strFace;  // the face and charset m_font was built for
    BYTE m_nCharSet = 0;
    bool m_bHaveSample = false;
    CString m_strText;
};
