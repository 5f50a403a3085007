// CCentralImageDlg: "Central Theme", where Change Image picks the central
// theme's new picture: the picture chooser (topical sets, their grid, a
// picture file, the preview) with OK, Cancel and Help.
#pragma once

#include "dialogs/ParentDlg.h"
#include "maps/PictureChooser.h"

class CPaint;
class CVelmoraDoc;

class CCentralImageDlg : public CParentDlg {
public:
    // pParent: the view; pDoc the document the chooser's pictures are for.
    CCentralImageDlg(CWnd* pParent, CVelmoraDoc* pDoc);
    ~CCentralImageDlg() override;

    // The chosen picture (the caller owns it), or null; the dialog keeps
    // none afterwards.
    CPaint* TakeImage();
    CPictureChooser& GetChooser() { return m_chooser; }

protected:
    UINT GetHelpTopic() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeTopicalSet();
    afx_msg void OnPickImage();
    afx_msg void OnAddTopicalSet();
    afx_msg void OnRemoveTopicalSet();
    afx_msg void OnBrowseImage();
    afx_msg void OnHelpButton();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    CPictureChooser m_chooser;
};
