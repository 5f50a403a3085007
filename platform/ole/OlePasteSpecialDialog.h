// COlePasteSpecialDialog: the class library's Paste Special dialog, a dialog
// of ours from the platform's template. It lists the entries the caller
// added whose format the data offers, in the order they were added, shows
// what each would paste, and lets the user show an embedded object as an
// icon. "Paste" is the only choice: no link source exists here, so "Paste
// Link" stays disabled. Tests answer it like any other modal dialog.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/mfc/Dialog.h"
#include "platform/ole/DataObject.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"

class COleClientItem;

// The dialog's flags (m_dwFlags).
#define PSF_SHOWHELP 0x00000001u  // accepted, no Help button
#define PSF_SELECTPASTE 0x00000002u
#define PSF_SELECTPASTELINK 0x00000004u  // accepted: Paste is chosen all the same
#define PSF_CHECKDISPLAYASICON 0x00000008u
#define PSF_DISABLEDISPLAYASICON 0x00000010u

// An entry's flags: it may be shown as an icon, it is a link entry (never
// listed here), or a plain paste.
#define OLEUIPASTE_PASTEONLY 0x0000u
#define OLEUIPASTE_LINKTYPE1 0x0001u
#define OLEUIPASTE_PASTE 0x0200u
#define OLEUIPASTE_LINKANYTYPE 0x0400u
#define OLEUIPASTE_ENABLEICON 0x0800u

// The dialog's controls, for the caller's tests.
#define IDC_PS_SOURCE 1501     // where the data comes from
#define IDC_PS_PASTE 1502      // "Paste", checked
#define IDC_PS_PASTELINK 1503  // "Paste Link", disabled
#define IDC_PS_LIST 1504       // the entries
#define IDC_PS_ICON 1505       // "Display As Icon"
#define IDC_PS_RESULT 1506     // what OK would paste

class COlePasteSpecialDialog : public CDialog {
public:
    enum Selection {
        pasteLink = 1,    // never: no link source exists
        pasteNormal = 2,  // an item the data layer makes (an object, a file)
        pasteStatic = 3,  // a picture item
        pasteOther = 4,   // any other format: the caller pastes it itself
    };

    // The data read is pDataObject (the caller keeps it alive), else the
    // clipboard as it is now.
    explicit COlePasteSpecialDialog(DWORD dwFlags = PSF_SELECTPASTE, COleDataObject* pDataObject = nullptr,
                                    CWnd* pParentWnd = nullptr);
    ~COlePasteSpecialDialog() override;

    // An entry: its format and medium, its name in the list and the text
    // describing its result (the string nFormatID holds both, "name\n
    // result"; a result missing takes the name). Link entries are kept and
    // never listed.
    void AddFormat(const FORMATETC& formatEtc, LPCTSTR lpszFormat, LPCTSTR lpszResult, DWORD dwFlags);
    void AddFormat(UINT cf, DWORD tymed, UINT nFormatID, BOOL bEnableIcon, BOOL bLink);
    // The formats the platform's items are made from: an embedded object
    // ("Embed Source"), a file as a package (CF_HDROP), and the pictures
    // (enhanced metafile, metafile, device-independent bitmap, bitmap).
    // bEnableLink is accepted: no link entry is added.
    void AddStandardFormats(BOOL bEnableLink = TRUE);

    // IDOK with an entry chosen; IDCANCEL after Cancel or when the data
    // offers none of the entries (nothing is shown then).
    INT_PTR DoModal() override;

    // The data the dialog reads.
    COleDataObject* GetDataObject() { return m_pDataObject; }
    // The chosen entry's format and description (0 and an empty one before
    // OK), its index among the added entries (-1), and what it pastes.
    CLIPFORMAT GetSelection() const;
    const FORMATETC& GetSelectionFormatEtc() const;
    int GetPasteIndex() const { return m_nSelected; }
    UINT GetSelectionType() const;
    // DVASPECT_ICON when "Display As Icon" was ticked for the entry, else
    // DVASPECT_CONTENT.
    DVASPECT GetDrawAspect() const { return m_nDrawAspect; }

    // Makes the chosen entry's item in pNewItem: the object or package
    // (pasteNormal), or a picture of the chosen format (pasteStatic), shown
    // as an icon when that was chosen. FALSE for the other entries, before
    // OK, and when the item refuses the data (it stays as it was).
    BOOL CreateItem(COleClientItem* pNewItem);

    DWORD m_dwFlags = PSF_SELECTPASTE;

    // An added entry.
    struct Entry {
        FORMATETC fmt{};
        CString strFormat;
        CString strResult;
        DWORD dwFlags = 0;
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChange();
    afx_msg void OnListDoubleClick();
    afx_msg void OnDisplayAsIcon();
    DECLARE_MESSAGE_MAP()

private:
    // Whether the data offers the entry (links never).
    bool IsOffered(const Entry& entry);
    // The entry shown at the list's position, -1 for none.
    int EntryAt(int nListIndex) const;
    // The result text and the icon box for the list's selection.
    void ShowChoice();

    COleDataObject m_clipboardData;           // the clipboard's, when no data was given
    COleDataObject* m_pDataObject = nullptr;  // not owned unless &m_clipboardData
    std::vector<Entry> m_entries;
    std::vector<int> m_shown;  // entries in the list, by index
    int m_nSelected = -1;
    DVASPECT m_nDrawAspect = DVASPECT_CONTENT;
};
