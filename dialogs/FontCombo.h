// CFontCombo: the sorted owner-drawn font list of the text toolbar and the
// text dialogs. One entry per face and charset, each with a heap CFontDesc
// the combo owns; glyphs mark device, TrueType and missing faces, and a tip
// beside the open list previews the highlighted face. Dynamically creatable.
#pragma once

#include "dialogs/ComboEx.h"
#include "dialogs/FontTipWnd.h"
#include "platform/gdi/GdiText.h"
#include "platform/mfc/GdiObject.h"

class CDC;
class CFontDesc;

class CFontCombo : public CComboEx {
    DECLARE_DYNCREATE(CFontCombo)
public:
    // The preview's timer and its period.
    static constexpr UINT_PTR kTipTimer = 1;
    static constexpr UINT kTipPeriod = 500;
    // Entries of this charset (the Macintosh one) are never listed.
    static constexpr BYTE kSkippedCharSet = 77;

    CFontCombo();
    ~CFontCombo() override;

    // Creates the tip window and starts the preview timer; 0 when the tip
    // cannot be made.
    int InitCombo();
    // Empties the list and lists every family of the charset (1: all of
    // them) on dc's device, or on the screen when dc holds none.
    void EnumFontFamiliesExA(CDC& dc, unsigned char nCharSet);
    static int EnumFamScreenCallBackEx(const LOGFONT* pLogFont, const TEXTMETRIC* pMetric, DWORD dwFontType,
                                       LPARAM lParam);
    static int EnumFamPrinterCallBackEx(const LOGFONT* pLogFont, const TEXTMETRIC* pMetric, DWORD dwFontType,
                                        LPARAM lParam);
    // Adds the face with a copy of desc, in sorted place; the index, or -1
    // for a skipped charset.
    int AddFont(const CString& strFace, const CFontDesc* pDesc);
    // The entry with the face (any case) and charset, or -1.
    int FindFontName(const CString& strFace, unsigned char nCharSet) const;
    // 0 when nothing is selected; else the selected face and charset, and 1.
    int GetCurFontName(CString& rFace, unsigned char& rCharSet) const;
    // 0 when that exact entry is already selected; else selects the entry
    // FindFontName gives (none when it gives -1) and answers 1.
    int SetCurFontName(const CString& strFace, unsigned char nCharSet);
    // Appends the other list's entries with copies of their records.
    void InitData(const CFontCombo& other);
    // Frees every record and empties the list.
    void EmptyContents();
    CFontDesc* GetDesc(int nIndex) const;
    CFontTipWnd& GetTipWnd() { return m_tipWnd; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Frees the record of an item the list deletes by itself (DeleteString,
    // or its list going away before the combo box hears WM_DESTROY).
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // Hides the tip; FALSE, so that the parent hears the close-up too.
    afx_msg BOOL OnCloseUp();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bmpGlyphs;
    CFontTipWnd m_tipWnd;
};
