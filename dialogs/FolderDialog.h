// CFolderDialog: the folder picker, the file dialog in its folder mode. It
// relabels the dialog "Choose folder" and its OK button "Select", hides the
// name and type fields and stretches the list down to the buttons; Select
// gives the folder shown. The current directory is never changed.
#pragma once

#include "platform/mfc/FileDialog.h"

class CFolderDialog : public CFileDialog {
    DECLARE_DYNAMIC(CFolderDialog)
public:
    // The chosen folder is written through pResult (not owned), which also
    // names the folder the dialog starts in (the current directory when it
    // is empty).
    explicit CFolderDialog(CString* pResult);

    // IDOK with the folder in the caller's string (no trailing separator
    // unless it is the root); any other answer leaves the string alone.
    INT_PTR DoModal() override;

protected:
    void OnInitDone() override;

private:
    CString* m_pResult = nullptr;  // not owned
    CString m_strStart;            // the folder to start in, kept for the run
};
