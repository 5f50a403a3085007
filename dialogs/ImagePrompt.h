// CImagePrompt: the "Picture Properties" dialog of the picture export: the
// picture's size (the map's own, optionally at the view's zoom, or a size in
// pixels), its colour depth or JPEG quality, which objects to export, and a
// preview. For the preview it sends its owner the registered message of
// ImageExportInfo.h with the options; the bitmap the owner answers is the
// dialog's from then on. The caller fills the public members, runs it
// modally and, after OK, reads them back; after Cancel they are as handed in.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/ParentDlg.h"
#include "dialogs/StaticBmp.h"

class CPageBase;
class CScrollBar;

class CImagePrompt : public CParentDlg {
public:
    explicit CImagePrompt(CWnd* pOwner = nullptr);
    ~CImagePrompt() override;

    // The window that answers the preview message, also the dialog's parent
    // (not owned).
    CWnd* m_pOwner = nullptr;
    // The picture's size in pixels, 1 to 8192 after OK.
    int32_t m_nWidth = 200;
    int32_t m_nHeight = 200;
    // 1, 4, 8 or 24; 0 when the format offers no choice (no depth button
    // can be chosen, and OK gives 24).
    int32_t m_nColorBits = 24;
    // 1 the map's own size, 0 the size in pixels.
    int32_t m_bOriginalSize = 1;
    // 0 the whole page, 1 all objects, 2 the selected objects.
    int32_t m_nObjects = 2;
    // 1: the map's own size is scaled by m_dZoom.
    int32_t m_bUseZoom = 1;
    // What the format group offers: 0 and 8 the depth buttons, 1 the JPEG
    // quality, 2 neither, 3 neither and only the map's own size and the
    // objects; other values leave the group as the template has it.
    int32_t m_nFormat = 0;
    // JPEG quality, 1 to 100.
    int32_t m_nQuality = 75;
    // The page to render, passed on with the preview request (not owned).
    CPageBase* m_pSource = nullptr;
    double m_dZoom = 1.0;
    int32_t m_bShowPreview = 1;
    // The preview; it owns the bitmap it shows.
    CStaticBmp m_Preview;

    // The state of "Show preview"; the member's value without a window.
    BOOL IsShowPreview() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts the members back as handed in: previews read the controls into
    // them while the dialog runs.
    void OnCancel() override;
    UINT GetHelpTopic() const override;
    afx_msg void OnClickOriginalSize();
    afx_msg void OnClickFitToSize();
    afx_msg void SetImagePreview();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The members a run may change, as handed in.
    struct Values {
        int32_t nWidth, nHeight, nColorBits, bOriginalSize, nObjects, bUseZoom, nQuality, bShowPreview;
    };
    Values Current() const;
    void Restore(const Values& values);

    // Reads the controls into the members; a size is clamped and the field
    // shows what was taken.
    void Commit();
    void ApplyFormat();
    // Original size: the size fields read-only and "Use Zoom" on; else the
    // reverse.
    void ShowSizeMode(BOOL bOriginalSize);
    void ShowSize();
    void ShowQuality();

    Values m_handedIn{};
    std::unique_ptr<CControl> m_pOriginalSize;
    std::unique_ptr<CControl> m_pFitToSize;
    std::unique_ptr<CControl> m_pUseZoom;
    std::unique_ptr<CControl> m_pWidth;
    std::unique_ptr<CControl> m_pHeight;
    std::unique_ptr<CControl> m_pFormatGroup;
    std::unique_ptr<CControl> m_pBiLevel;
    std::unique_ptr<CControl> m_p16Color;
    std::unique_ptr<CControl> m_p256Color;
    std::unique_ptr<CControl> m_p24Bit;
    std::unique_ptr<CControl> m_pQuality;
    std::unique_ptr<CControl> m_pQualityValue;
    std::unique_ptr<CControl> m_pSelected;
    std::unique_ptr<CControl> m_pAll;
    std::unique_ptr<CControl> m_pWholePage;
    std::unique_ptr<CControl> m_pShowPreview;
};
