// CPrintInfo: what one print or preview run carries between the view's
// print virtuals and the job loop: the page range, the current page, the
// rectangle to draw in, and the print dialog that chose the printer.
#pragma once

#include <memory>

#include "platform/base/String.h"
#include "platform/mfc/Geometry.h"

class CPrintDialog;
struct CPrintPreviewState;

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The range the user chose (all pages when none was chosen).
    UINT GetFromPage() const;
    UINT GetToPage() const;
    // Pages printed side by side in preview (1 or 2).
    UINT GetOffsetPage() const;

    std::unique_ptr<CPrintDialog> m_pPD;  // the Print dialog behind the run
    BOOL m_bDocObject = FALSE;
    BOOL m_bPreview = FALSE;          // a preview run, not a print
    BOOL m_bDirect = FALSE;           // printed without asking (command line)
    BOOL m_bContinuePrinting = TRUE;  // FALSE ends the job loop after this page
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;  // the preview bar's "Page %u" / "Pages %u-%u" format
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;        // the page's printable area, logical units, set per page
    UINT m_nOffsetPage = 0;  // the preview's second page's offset from the first
};
