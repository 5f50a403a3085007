// CBrainstormDlg: "Brainstorming", ideas collected as an outline in a tree
// whose selected topic is always open for typing, against an optional
// count-down, then turned into a new map in one step. The outline can be
// saved to and loaded from an indented text file. RunBrainstorm is the
// program start's brainstorm on a new document.
#pragma once

#include <memory>
#include <vector>

#include "maps/IdeaOutline.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Static.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/TreeCtrl.h"

class CMapViewRole;
class CShapeTree;
class CVelmoraDoc;
struct NMHDR;

class CBrainstormDlg : public CDialog {
public:
    // pDoc: the new document the map is for (its first central theme and
    // format map choose the masters; null in tests of the outline alone).
    // strMindDataFolder: where "0.tvl" is found when the document has no
    // central theme.
    CBrainstormDlg(CWnd* pParent, CVelmoraDoc* pDoc, const CString& strMindDataFolder = CString());
    ~CBrainstormDlg() override;

    // The tree "Generate Map" built (null when none); the caller owns it
    // and the shapes it holds from then on.
    std::unique_ptr<CShapeTree> DetachResult();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The outline as the tree holds it, in outline order.
    std::vector<CIdeaTopic> GetTopics() const;
    BOOL IsSaved() const { return m_bSaved; }
    BOOL IsTimerRunning() const { return m_bTimerRunning; }
    const CString& GetOutlineFile() const { return m_strOutlineFile; }

    // The counter that numbers the names Save proposes ("Brainstorming1",
    // "Brainstorming2", ...), once per program run; tests set it.
    static int s_nUnnamedOutline;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // "Generate Map".
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnAddTopic();
    afx_msg void OnAddSubtopic();
    afx_msg void OnRemoveTopic();
    afx_msg void OnMoveLeft();
    afx_msg void OnMoveRight();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnOpenOutline();
    afx_msg void OnSaveOutline();
    afx_msg void OnTimerButton();
    afx_msg void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    // Editing.
    bool IsEditing() const;
    // Ends the edit in progress keeping its text.
    void EndEdit();
    void BeginEdit(HTREEITEM hItem);
    // Opens the selected topic's edit again when none is open.
    void ResumeEdit();
    BOOL HandleKey(MSG* pMsg);
    void RemoveTopic(bool bBackwards);
    // Copies the subtree of hItem (a loop, no recursion) to a new item under
    // hParent after hAfter (TVI_FIRST, TVI_LAST or a sibling), deletes the
    // old subtree and selects the copy.
    void MoveSubtree(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hAfter);
    void FillTree(const std::vector<CIdeaTopic>& topics);

    // The count-down.
    void StartTimer();
    void StopTimer();
    void ShowTime(DWORD nSeconds);
    void SetTimeBoxesReadOnly(BOOL bReadOnly);
    void ShowColons(BOOL bShow);

    // The outline file.
    // Asks about unsaved ideas: FALSE when the user cancelled, or answered
    // Yes and the outline was not written.
    BOOL AskToSave();
    // TRUE when the outline was written.
    BOOL SaveOutline();
    void UpdateCaption();

    // "Generate Map": FALSE (after saying why) when a master is missing.
    BOOL BuildResult();

    CVelmoraDoc* m_pDocument = nullptr;  // not owned
    CString m_strMindDataFolder;
    std::unique_ptr<CShapeTree> m_pResultTree;  // with its shapes, until detached
    CString m_strOutlineFile;
    BOOL m_bSaved = TRUE;
    UINT_PTR m_nTimerID = 0;
    BOOL m_bTimerRunning = FALSE;
    BOOL m_bColonsVisible = TRUE;
    DWORD m_nTimeEnd = 0;  // the host's clock (milliseconds) when the count-down ends
    BOOL m_bReopenEdit = FALSE;

    CTreeCtrl m_tree;
    CButton m_btnOpen;
    CButton m_btnSave;
    CButton m_btnAddTopic;
    CButton m_btnAddSubtopic;
    CButton m_btnRemove;
    CButton m_btnLeft;
    CButton m_btnRight;
    CButton m_btnUp;
    CButton m_btnDown;
    CButton m_btnTimer;
    CButton m_btnGenerate;
    CButton m_btnCancel;
    CEdit m_editHours;
    CEdit m_editMinutes;
    CEdit m_editSeconds;
    CStatic m_colon1;
    CStatic m_colon2;
    CToolTipCtrl m_tips;
    CImageList m_images;
    HICON m_icons[12] = {};  // extracted from the image list; the buttons show them
};

// The program start's brainstorm on the new document's map view: "Generate
// Map" replaces the page's shapes (without undo) by the generated map. FALSE
// for any other end or a cancelled generation: the caller closes the
// document then.
BOOL RunBrainstorm(CVelmoraDoc& doc, CMapViewRole& view, const CString& strMindDataFolder);
