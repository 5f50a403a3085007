// CHyperLinkDlg: the modal HyperLink dialog (template 146) that edits a
// shape's hyperlink: no link, a document of this program, another program
// or file, or an internet address, with Browse, Go To and help. A text with
// a web address dragged onto it becomes an internet link. The caller fills
// the members before the run and reads them after IDOK.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/FileAlias.h"
#include "library/DropTargetDlg.h"

class CControl;

class CHyperLinkDlg : public CDropTargetDlg {
public:
    // The dialog's help topic in the program's help file.
    static constexpr UINT kHelpTopic = 19;
    // A stream of dragged text is read this far, less its terminator.
    static constexpr int kStreamBuffer = 256;

    explicit CHyperLinkDlg(CWnd* pParent = nullptr);
    ~CHyperLinkDlg() override;

    // The registered message the dialog posts itself after a drop.
    static UINT DropMessage();

    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

    // The link's kind, as CHyperlink's types: -1 none, 1 a document, 2 a
    // program or file, 3 an internet address. A page link (4) opens with no
    // kind checked and stays 4, its address untouched, unless the user
    // picks a kind.
    int32_t m_nKind = -1;
    CString m_strAddress;
    // The browser program (empty: the desktop's) and the page it opens
    // for Browse on an internet link.
    CString m_strBrowser;
    CString m_strSearchAddress;
    // Made from the address when a document or file link is left for
    // another kind.
    CFileAlias m_FileAlias;
    // Where the Browse file dialog starts.
    CString m_strStartFolder;
    int32_t m_bUrlAutoParse = 1;
    // 1 when the dialog was closed with Go To.
    int32_t m_bGoTo = 0;

    // The dragged text waiting for the drop, and whether it held a web
    // address (the drag's effect: 1 copy, 0 none).
    const CString& GetDroppedText() const { return m_strDropped; }
    DROPEFFECT GetDragVerdict() const { return m_dragVerdict; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    UINT GetHelpTopic() const override { return kHelpTopic; }

    afx_msg void OnNoLink();
    afx_msg void OnDocument();
    afx_msg void OnFile();
    afx_msg void OnInternet();
    afx_msg void OnBrowse();
    afx_msg void OnGoTo();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDropValidData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Keeps the text of the kind being left for nNewKind: the address (and
    // for documents and files its alias) from the edit.
    void KeepLeavingText(int nNewKind);
    void ChooseKind(int nKind);
    // Reads the dialog into the members; FALSE (and the user told) for an
    // empty address of a link that needs one.
    BOOL CheckInput();
    void BrowseFile();
    void BrowseInternet();
    // The text of the drag: plain text as a global block or as a stream
    // (its first kStreamBuffer - 1 bytes); empty when there is none.
    static CString ReadDraggedText(COleDataObject* pDataObject);

    std::unique_ptr<CControl> m_pNoLink;
    std::unique_ptr<CControl> m_pDocument;
    std::unique_ptr<CControl> m_pFile;
    std::unique_ptr<CControl> m_pInternet;
    std::unique_ptr<CControl> m_pAddress;
    std::unique_ptr<CControl> m_pBrowse;
    std::unique_ptr<CControl> m_pAutoParse;
    std::unique_ptr<CControl> m_pGoTo;
    CString m_strDropped;
    CDialogDropTarget m_dropTarget;
    DROPEFFECT m_dragVerdict = DROPEFFECT_NONE;
};
