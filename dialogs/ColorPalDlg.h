// CColorPalDlg: the "Choose Color" dialog, a window just large enough for
// one palette grid, closed with OK by a click on a cell. ChooseColorIndex
// runs it the way every colour button of the library does.
#pragma once

#include <memory>

#include "dialogs/PaletteWeb.h"
#include "dialogs/ParentDlg.h"

class CColorPalDlg : public CParentDlg {
public:
    explicit CColorPalDlg(CWnd* pParent = nullptr);
    ~CColorPalDlg() override;

    // The palette: its colours and current cell are the caller's to set
    // before the run, its GetColor the choice after OK.
    std::unique_ptr<CPaletteWeb> m_pPalette = std::make_unique<CPaletteWeb>();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// Runs the dialog on nCount colours of the table (at most 256; the other
// cells stay black) with rnIndex as the current cell. On OK rnIndex takes
// the chosen cell and the answer is TRUE; Cancel changes nothing. A dialog
// that runs it passes itself as the parent, so that the dialog, not the
// main window, is disabled meanwhile and active again afterwards.
BOOL ChooseColorIndex(const COLORREF* pColors, int nCount, int& rnIndex, CWnd* pParent = nullptr);

// The colour at the index of a table of nCount colours; black for an index
// outside it or no table.
COLORREF PaletteColor(const COLORREF* pColors, int nCount, int nIndex);
