// The state of one run of the common file dialog and the steps its dialog
// procedure takes: the template, the child dialog's placement, navigation,
// the list, the answers to the child's CDM_ messages and the checks of OK.
#pragma once

#include <string>
#include <vector>

#include "platform/base/ResourceRecords.h"
#include "platform/user/FileDialog.h"
#include "platform/user/FolderListing.h"

namespace platform {

class CFileDialogRun {
public:
    CFileDialogRun(OPENFILENAME& ofn, bool bSave);

    // The explorer dialog's template (texts are set at WM_INITDIALOG).
    const DialogResource& Template();
    // The caller's child template, made a child; null when there is none.
    // False when the template is asked for but missing.
    bool PrepareChildTemplate();

    BOOL OnInitDialog(HWND hDlg);
    void OnCommand(UINT nID, UINT nCode);
    void OnSize(int cx, int cy);
    void OnMinMaxInfo(MINMAXINFO& info) const;
    // CDM_ messages; the answer.
    LRESULT OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam);

    DWORD m_nError = 0;  // CommDlgExtendedError's value for a failed run

private:
    // Navigation and the list.
    bool Navigate(const std::string& fsFolder, bool bReport);
    void FillList();
    void FillLookIn();
    void FillTypes();
    void TakeTypePatterns();
    void OnListSelChange();
    void OnListDoubleClick();
    void OnUp();
    void OnLookIn();
    void OnTypeChange();

    // OK and its checks (FileDialogAccept.cpp).
    void OnOK();
    bool OpenSelectedFolder(bool bFocusOnly);
    std::vector<CString> TypedNames() const;
    bool RefuseUnheldName(const CString& name);
    bool AcceptPaths(const std::vector<std::string>& fsPaths);
    bool WriteResult(const std::vector<std::string>& fsPaths);
    void FinishFolder();
    int Say(UINT nIDFormat, const CString& subject, UINT nType);

    // Placement (FileDialogLayout.cpp).
    void PlaceChild();
    void MoveStandardControls(int dx, int dy, int cxGrow, int cyGrow);
    void GrowChild(int dx, int dy);

    void Notify(UINT nCode);
    CString FolderText() const;    // the folder in the code page ('?' where it has no form)
    CString FilePathText() const;  // what CDM_GETFILEPATH answers
    int SelectedIndex() const;     // the caret item of the list, or -1
    static bool HasWildcard(const CString& text);

    OPENFILENAME& m_ofn;
    bool m_bSave = false;
    bool m_bFolders = false;  // OFN_EX_PICKFOLDER
    bool m_bMulti = false;
    HWND m_hDlg = nullptr;
    HWND m_hChild = nullptr;
    bool m_bArranged = false;  // WM_SIZE lays out once the first placement is done
    SIZE m_szClient{};         // the client size the layout was made for
    SIZE m_szMinWindow{};

    std::string m_folder;                // the folder shown, a file system path
    std::vector<FolderEntry> m_entries;  // in list order
    std::vector<CString> m_patterns;     // of the type chosen, or typed
    std::vector<std::string> m_lookIn;   // the look-in list's folders

    CString m_strTitle;
    DialogResource m_template;
    std::vector<DialogControlResource> m_controls;
    std::vector<std::string> m_texts;  // the templates' texts (UTF-8)
    DialogResource m_childTemplate;
    bool m_bChild = false;
};

// The dialog procedure of the explorer dialog; the run is its WM_INITDIALOG
// parameter.
INT_PTR FileDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
