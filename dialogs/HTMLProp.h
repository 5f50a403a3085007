// CHTMLProp: the "HTML Properties" dialog that the HTML export asks first:
// the picture format (GIF, PNG, or JPEG with a quality), which objects to
// export, the picture size, the page's background colour and the link
// switches. The caller fills the public members, runs it modally and, after
// OK, remembers and uses them; after Cancel they are as it set them.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"
#include "platform/base/StringArray.h"

class CHTMLProp : public CParentDlg {
public:
    explicit CHTMLProp(CWnd* pParent = nullptr);
    ~CHTMLProp() override;

    // 0 GIF, 1 JPEG, 2 PNG.
    int m_nFormat = 0;
    // JPEG quality, 1 to 100.
    int m_nQuality = 75;
    // 0 the whole page, 1 all objects, 2 the selected objects.
    int m_nObjects = 0;
    // The map's own size scaled by the view's zoom.
    int m_bUseZoom = 0;
    // 1: the map's own size; 0: m_nWidth x m_nHeight pixels.
    int m_bOriginalSize = 1;
    // The picture's size in pixels; OK gives them back within 1 to 8192.
    int m_nWidth = 200;
    int m_nHeight = 200;
    COLORREF m_crBackground = RGB(255, 255, 255);
    // The entries of m_pPageList; the dialog does not change it.
    int m_nPageCount = 0;
    // The objects' hyperlinks become links of the picture.
    int m_bHyperlinks = 1;
    // Kept for the HTML writer; the dialog does not change it.
    int m_nWriterFlag = 1;
    // The documents the map links to are exported too.
    int m_bLinkedDocs = 1;
    // The output goes into a new folder named after the HTML file.
    int m_bNewFolder = 1;
    // The document's page names: with more than one, "Selected" is off.
    CStringArray m_arrPageNames;
    // The caller's page choices, one per page (not owned, not touched).
    int* m_pPageList = nullptr;

    // The controls' wrappers, while the window lives. Those of the two
    // export switches exist only when the template holds them.
    std::unique_ptr<CControl> m_pGIF;
    std::unique_ptr<CControl> m_pPNG;
    std::unique_ptr<CControl> m_pJPEG;
    std::unique_ptr<CControl> m_pQualityGroup;
    std::unique_ptr<CControl> m_pQualityValue;
    std::unique_ptr<CControl> m_pQuality;
    std::unique_ptr<CControl> m_pSelected;
    std::unique_ptr<CControl> m_pAll;
    std::unique_ptr<CControl> m_pWholePage;
    std::unique_ptr<CControl> m_pOriginalSize;
    std::unique_ptr<CControl> m_pUseZoom;
    std::unique_ptr<CControl> m_pFitToSize;
    std::unique_ptr<CControl> m_pWidth;
    std::unique_ptr<CControl> m_pHeight;
    std::unique_ptr<CControl> m_pBackground;
    std::unique_ptr<CControl> m_pHyperlinks;
    std::unique_ptr<CControl> m_pLinkedDocs;
    std::unique_ptr<CControl> m_pNewFolder;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts back what the run changed as it went (format, quality, colour).
    void OnCancel() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnDestroy();
    afx_msg void OnClickGIF();
    afx_msg void OnClickJPEG();
    afx_msg void OnClickPNG();
    afx_msg void OnClickOriginalSize();
    afx_msg void OnClickFitToSizeSize();
    afx_msg void OnChangeBackgnd();
    afx_msg void OnKillFocusSize();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The quality's slider, value and group are on for JPEG only.
    void EnableQuality();
    // Original size: the size fields read-only and "Use zoom" on; fitting
    // to a size the reverse.
    void EnableSize(BOOL bOriginalSize);
    void ShowQuality();

    int m_nFormatIn = 0;
    int m_nQualityIn = 0;
    COLORREF m_crBackgroundIn = 0;
};
