// COleInsertDialog: the class library's Insert Object dialog, a dialog of
// ours from the platform's template. "Create New" lists the server classes
// of the process's class table (the objects this process can serve);
// "Create from File" takes any file, chosen through the platform's file
// dialog or typed, and makes it a package. Files are never linked, so the
// link box stays disabled. Tests answer it like any other modal dialog.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/Dialog.h"
#include "platform/ole/Com.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleClientItem.h"

class COleClientItem;

// The dialog's flags (m_dwFlags).
#define IOF_SHOWHELP 0x00000001u  // accepted, no Help button
#define IOF_SELECTCREATENEW 0x00000002u
#define IOF_SELECTCREATEFROMFILE 0x00000004u
#define IOF_CHECKLINK 0x00000008u  // accepted: files are not linked
#define IOF_CHECKDISPLAYASICON 0x00000010u
#define IOF_DISABLELINK 0x00000100u  // accepted: the link box is always disabled
#define IOF_DISABLEDISPLAYASICON 0x00000400u

// The dialog's controls, for the caller's tests.
#define IDC_IO_CREATENEW 1521       // "Create New"
#define IDC_IO_CREATEFROMFILE 1522  // "Create from File"
#define IDC_IO_TYPELIST 1523        // the server classes, by their long names
#define IDC_IO_FILE 1524            // the file's path
#define IDC_IO_BROWSE 1525          // "Browse...": the file dialog
#define IDC_IO_LINK 1526            // "Link", disabled
#define IDC_IO_ICON 1527            // "Display As Icon"
#define IDC_IO_RESULT 1528          // what OK would insert

class COleInsertDialog : public CDialog {
public:
    enum Selection {
        createNewItem = 0,   // a new object of a server class
        insertFromFile = 1,  // a file as a package
        linkToFile = 2,      // never: files are not linked
    };

    explicit COleInsertDialog(DWORD dwFlags = IOF_SELECTCREATENEW, CWnd* pParentWnd = nullptr);
    ~COleInsertDialog() override;

    // IDOK with a class or a readable file chosen, else IDCANCEL.
    INT_PTR DoModal() override;

    UINT GetSelectionType() const { return m_nSelectionType; }
    // The chosen class (createNewItem), null otherwise.
    REFCLSID GetClassID() const { return m_clsid; }
    // The chosen file (insertFromFile), empty otherwise.
    CString GetPathName() const { return m_strPath; }
    // DVASPECT_ICON when "Display As Icon" was ticked.
    DVASPECT GetDrawAspect() const { return m_nDrawAspect; }

    // Makes the chosen object in pItem: a new object of the class, or the
    // file's package, shown as an icon when that was chosen. FALSE before
    // OK and when the item could not be made (it stays as it was).
    BOOL CreateItem(COleClientItem* pItem);

    DWORD m_dwFlags = IOF_SELECTCREATENEW;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChooseKind();
    afx_msg void OnBrowse();
    afx_msg void OnTypeChange();
    afx_msg void OnTypeDoubleClick();
    afx_msg void OnIconClicked();
    DECLARE_MESSAGE_MAP()

private:
    bool IsCreateNewChosen() const;
    // Enables the controls of the chosen kind and shows what OK would do.
    void ShowChoice();
    // A message box over the dialog.
    void Tell(const CString& strText) const;

    std::vector<CLSID> m_classes;  // the list's classes, by position
    UINT m_nSelectionType = createNewItem;
    CLSID m_clsid = GUID_NULL;
    CString m_strPath;
    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
};
