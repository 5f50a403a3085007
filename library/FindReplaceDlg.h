// CFindReplaceDlg: the modal "Find/Replace" dialog (template 427) over the
// search it derives from: the three texts with their histories, the seven
// options, the enabling of the controls, the window cut off above the folder
// rows while In Folder is off, Return as a shortcut on every control, and the
// options, histories and place kept in the registry store.
#pragma once

#include <memory>

#include "dialogs/ParentDlg.h"
#include "library/FindReplaceSearch.h"

class CControl;
class CVelmoraView;

class CFindReplaceDlg : public CParentDlg, public CFindReplaceSearch {
public:
    // The registry store's key and values.
    static constexpr const char* kKey = "Software\\Dunmoor\\Tavolen\\Orbita";
    static constexpr const char* kHistoryKey = "FINDREPLACEDATA";
    static constexpr const char* kPlacementValue = "FINDREPLACEWND";
    // Entries a history keeps, and the lines of the stored history text
    // (find, replacement and path histories, ten lines each).
    static constexpr int kHistoryEntries = 10;
    static constexpr int kHistoryLines = 3 * kHistoryEntries;

    // pView: the map view the search starts from, or null (folders only).
    CFindReplaceDlg(CVelmoraView* pView, CWnd* pParent);
    ~CFindReplaceDlg() override;

    // The flag of a first opening in this run of the program: that opening
    // shows the default options instead of the stored ones. Set when the
    // process starts; tests set it again.
    static void SetFirstOpen(bool bFirst);
    static bool IsFirstOpen();

    // The enabling rules for the find text's and the path's emptiness and
    // In Folder, then the window's height (collapsed without In Folder).
    void UpdateControlState(int bFindEmpty, int bPathEmpty, int bInFolder);
    // The text becomes the newest entry of the combo's list: an equal entry
    // (letter case counts) is removed, the oldest dropped beyond nMax.
    static void AddToHistory(CControl* pCombo, const CString& strText, int nMax);

    // The options and histories in the registry store; 1 when the key could
    // be had. A missing or malformed value leaves its option at 0 (and a
    // history empty).
    int SaveOptions();
    int LoadOptions();
    // The window's place ("FINDREPLACEWND"); restoring keeps the dialog's
    // size and pulls a place off the screen back onto it.
    int SavePlacement();
    int RestorePlacement();

    // The window's heights without and with the folder rows, in pixels.
    int m_nCollapsedHeight = 0;
    int m_nFullHeight = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The search's hooks.
    void ReadSearchControls() override;
    void WriteSearchControls() override;
    void AddSearchHistory(History history, const CString& strText) override;
    CWnd* GetSearchOwner() override { return this; }

    afx_msg void OnFindNext();
    afx_msg void OnReplace();
    afx_msg void OnReplaceAll();
    afx_msg void OnBrowse();
    afx_msg void OnFindSelChange();
    afx_msg void OnFindEditChange();
    afx_msg void OnPathSelChange();
    afx_msg void OnPathEditChange();
    afx_msg void OnInFolder();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The state from the combos' edit texts and In Folder's check box.
    void UpdateFromControls();
    // Whether the combo's text is empty: its selected list entry with
    // bSelected (a selection change, before the edit shows it), else its
    // edit text.
    static bool IsComboEmpty(const CControl* pCombo, bool bSelected);
    // The wrapper of the dialog's control that holds the window (a combo's
    // edit is the combo's), or null.
    CControl* ControlOf(HWND hWnd) const;
    // The history text: each combo's first ten entries, one a line.
    CString BuildHistoryText() const;
    void ReadHistoryText(const CString& strText);

    std::unique_ptr<CControl> m_pFindCombo;
    std::unique_ptr<CControl> m_pReplaceCombo;
    std::unique_ptr<CControl> m_pPathCombo;
    std::unique_ptr<CControl> m_pWholeWord;
    std::unique_ptr<CControl> m_pMatchCase;
    std::unique_ptr<CControl> m_pSearchLinked;
    std::unique_ptr<CControl> m_pInFolder;
    std::unique_ptr<CControl> m_pSubfolders;
    std::unique_ptr<CControl> m_pBrowse;
    std::unique_ptr<CControl> m_pFindNext;
    std::unique_ptr<CControl> m_pReplace;
    std::unique_ptr<CControl> m_pReplaceAll;
    std::unique_ptr<CControl> m_pBackwards;
    std::unique_ptr<CControl> m_pTextNotes;
};
