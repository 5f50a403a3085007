// CPrintPropPage: the document properties sheet's "Printing" page: the
// order of the sheets of a page printed on several (shown as two pictures
// that a click also chooses), the paper orientation (shared with the
// application's printer through Page Setup), the justification, the print
// size, the cutting marks and the margin in the sheet's unit.
#pragma once

#include <initializer_list>
#include <memory>

#include "dialogs/Control.h"
#include "dialogs/OptionPage.h"
#include "platform/gdi/Gdi.h"

class CPrintPropPage : public COptionPage {
    DECLARE_DYNCREATE(CPrintPropPage)
public:
    CPrintPropPage();
    ~CPrintPropPage() override;

    int m_nPlacement = 1;         // 1 down each column first, 2 across each row first
    int m_nJustification = 1;     // 1 left and top, 2 centre, 3 right and bottom
    int m_nPaperOrientation = 1;  // 1 portrait, 2 landscape
    BYTE m_nPrintSize = 0;        // 0 actual size, 1 fit to pages, 2 zoom
    int m_nFitPages = 0;          // row of the pages list: 1, 2, 4, 8, 16
    int m_bCuttingMarks = 1;
    int m_nMargins = 0;  // page units (0.1 mm)
    int m_nMinMargins = 0;
    int m_nMaxMargins = 100;

protected:
    BOOL OnInitDialog() override;
    // Reads the page back. A margin outside m_nMinMargins..m_nMaxMargins is
    // refused: the message names the range, the field shows the bound that
    // was crossed, selected, and the page stays; m_nMargins keeps its value.
    BOOL OnKillActive() override;
    void DeleteControls() override;
    afx_msg void OnPlaceTopBottom();
    afx_msg void OnPlaceLeftRight();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnJustTopLeft();
    afx_msg void OnJustCentre();
    afx_msg void OnJustRightBottom();
    afx_msg void OnPaperPort();
    afx_msg void OnPaperLand();
    afx_msg void OnActualSize();
    afx_msg void OnZoom();
    afx_msg void OnFitToSize();
    // The paper orientation goes to the application's printer, the main
    // window runs the printer set-up (command ID_FILE_PRINT_SETUP), and the
    // printer's orientation comes back. Without a printer the orientation
    // stays.
    afx_msg void OnPageSetup();
    DECLARE_MESSAGE_MAP()

private:
    int Units() const;
    // Checks the one radio button of the list whose index is nChecked.
    static void CheckOne(std::initializer_list<CControl*> buttons, size_t nChecked);
    void SetPrintSize(BYTE nPrintSize);
    // Shows one of the library's placement pictures in a picture frame.
    void ShowPicture(CControl& frame, UINT nID, HENHMETAFILE& rhPicture);

    std::unique_ptr<CControl> m_pDown;
    std::unique_ptr<CControl> m_pAcross;
    std::unique_ptr<CControl> m_pDownPicture;
    std::unique_ptr<CControl> m_pAcrossPicture;
    std::unique_ptr<CControl> m_pLeftTop;
    std::unique_ptr<CControl> m_pCentre;
    std::unique_ptr<CControl> m_pRightBottom;
    std::unique_ptr<CControl> m_pPortrait;
    std::unique_ptr<CControl> m_pLandscape;
    std::unique_ptr<CControl> m_pActualSize;
    std::unique_ptr<CControl> m_pZoom;
    std::unique_ptr<CControl> m_pFitTo;
    std::unique_ptr<CControl> m_pFitPages;
    std::unique_ptr<CControl> m_pMargin;
    std::unique_ptr<CControl> m_pCuttingMarks;
    // The pictures the frames show; the frames do not own them.
    HENHMETAFILE m_hDownPicture = nullptr;
    HENHMETAFILE m_hAcrossPicture = nullptr;
    // The bound the margin field was last given after a refusal, and its
    // text: that text is taken as the bound itself, whatever its rounding.
    CString m_strShownBound;
    int m_nShownBound = 0;
};
