// CImagePreview: the chooser's preview (a static control the program
// paints): a bitmap or an enhanced metafile fitted into the client area,
// centred, shrunk with its proportions kept and never enlarged.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Static.h"

class CImagePreview : public CStatic {
    DECLARE_DYNAMIC(CImagePreview)
public:
    CImagePreview() = default;

    // The image shown (not owned: the caller keeps it alive while shown).
    // Null keeps the old rectangle and does not repaint.
    void SetImage(HGDIOBJ hImage);
    HGDIOBJ GetImage() const { return m_hImage; }
    DWORD GetImageType() const { return m_nImageType; }
    const CRect& GetDestRect() const { return m_rcDest; }

    // The rectangle an image of iw x ih takes in a client of cw x ch.
    static CRect FitRect(int iw, int ih, int cw, int ch);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    HGDIOBJ m_hImage = nullptr;
    DWORD m_nImageType = 0;
    CRect m_rcDest;
};
