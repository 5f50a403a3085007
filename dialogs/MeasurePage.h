// CMeasurePage: the preferences' "Default" page: how new documents start (a
// template file or the default settings), and the default settings
// themselves: unit of measure, snap sensitivity and page size. The controls
// of the start option not chosen are disabled; while the template is chosen
// a bad default setting is dropped without a word.
#pragma once

#include <memory>

#include "dialogs/Control.h"
#include "dialogs/OptionPage.h"
#include "dialogs/PageSizeChoice.h"

class CMeasurePage : public COptionPage {
    DECLARE_DYNCREATE(CMeasurePage)
public:
    CMeasurePage();
    ~CMeasurePage() override;

    int m_nUnits = 0;          // row of the units list
    int m_nPageSizeKind = 1;   // CPageSizeChoice::kStandard, kMetric or kCustom
    int m_nPageSizeIndex = 0;  // row of the standard or the metric list
    CString m_strPageWidth;    // custom size, text in m_nUnits
    CString m_strPageHeight;
    CString m_strSnap;            // integer text, pixels
    CString m_strTemplateFolder;  // where a relative template name is found
    CString m_strTemplateFile;
    int m_bShowStartDlg = 1;
    int m_bStartWithTemplate = 1;  // 1 the template file, 0 the default settings

protected:
    BOOL OnInitDialog() override;
    // Takes the snap sensitivity (an integer above 0), the page size (a
    // custom side above 0) and the template file (one that opens, named
    // .tvt), and the start dialog's box. A bad snap or side keeps the page
    // (message, old text back, focus) unless the template is chosen; a bad
    // template file is only reported, and only while it is chosen.
    BOOL OnKillActive() override;
    void DeleteControls() override;

    afx_msg void OnStartTemp();
    afx_msg void OnStartNew();
    afx_msg void OnBrowseTemp();
    // A new unit re-expresses the stored custom size in it: text typed into
    // the fields since it was last accepted is replaced.
    afx_msg void OnChangeComboMeasure();
    afx_msg void OnChangeComboStandard();
    afx_msg void OnChangeComboMetric();
    afx_msg void OnStandart();
    afx_msg void OnMetric();
    afx_msg void OnCustom();
    DECLARE_MESSAGE_MAP()

private:
    // The default settings and their labels on (bEnable) or off.
    void EnableDefaults(bool bEnable);
    // The template group on or off.
    void EnableTemplate(bool bEnable);
    // A custom side typed in its field: above 0 it becomes strSide; else
    // FALSE refuses it, unless the template is chosen (dropped, TRUE).
    BOOL AcceptSide(CControl& field, CString& strSide);
    // Checks the template file named in its field (Template file dialog).
    void CheckTemplateFile();

    std::unique_ptr<CControl> m_pStartTemplate;
    std::unique_ptr<CControl> m_pStartDefault;
    std::unique_ptr<CControl> m_pTemplateGroup;
    std::unique_ptr<CControl> m_pTemplateFile;
    std::unique_ptr<CControl> m_pTemplateBrowse;
    std::unique_ptr<CControl> m_pDefaultsGroup;
    std::unique_ptr<CControl> m_pUnitsLabel;
    std::unique_ptr<CControl> m_pUnits;
    std::unique_ptr<CControl> m_pSnapLabel;
    std::unique_ptr<CControl> m_pSnap;
    std::unique_ptr<CControl> m_pSizeLabel;
    std::unique_ptr<CPageSizeChoice> m_pSize;
    std::unique_ptr<CControl> m_pShowStart;
};
