// CBranchWizardDlg: "Branch Wizard", a tool window over the map in which
// topics are typed and the map is walked level by level. It works on a
// snapshot of the map as a tree, kept in step with its own additions and
// removals. Its modal loop leaves the main window enabled; a press outside
// the wizard closes it (and never reaches the window pressed).
#pragma once

#include <memory>

#include "engine/shapes/ShapeTree.h"
#include "platform/mfc/Button.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/ToolTipCtrl.h"

class CControl;
class CMapViewRole;
class CPaint;

class CBranchWizardDlg : public CDialog {
public:
    // The wizard starts at the node of pStart (null: the tree's root, which
    // then holds no shape; a shape the tree lacks: the root too). A null
    // parent takes the application's main window.
    CBranchWizardDlg(CMapViewRole& view, CShapeTree& tree, CPaint* pStart, CWnd* pParent = nullptr);
    ~CBranchWizardDlg() override;

    // While a wizard object exists, command 1239 does nothing.
    static BOOL IsOpen();

    // The class library's modal run with the owner left enabled: -1 when
    // template 291 is missing or a class-library exception (or no memory) ended
    // the run; any other goes on (the test driver's among them).
    INT_PTR DoModal() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CShapeTreeItem GetCurrentNode() const { return m_current; }

    // The registry value of the placement: 44 bytes, its first field the
    // screen's LOGPIXELSX when it was saved.
    static const char* const kPlacementKey;
    static const char* const kPlacementValue;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The modal loop offers it every message first: a press outside closes
    // the wizard; the rest goes to the wizard's own PreTranslateMessage
    // only (no other window's pre-translation).
    BOOL PreTranslateModal(MSG* pMsg) override;

    afx_msg void OnAddTopic();
    afx_msg void OnRemoveTopic();
    afx_msg void OnDown();
    afx_msg void OnUp();
    afx_msg void OnLevelCloseUp();
    afx_msg void OnTopicSelChange();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    void SelectNode(CShapeTreeItem node);
    void FillLevelCombo();
    void FillTopicList();
    void UpdateButtons();
    void FocusNewTopic();
    void SavePlacement();
    void LoadPlacement();

    CMapViewRole& m_view;
    CShapeTree& m_tree;
    CShapeTreeItem m_current;
    CButton m_btnRemove;
    CButton m_btnAdd;
    CButton m_btnUp;
    CButton m_btnDown;
    CToolTipCtrl m_tips;
    CImageList m_images;
    HICON m_icons[4] = {};  // extracted from the image list; the buttons show them
    std::unique_ptr<CControl> m_pTopics;
    std::unique_ptr<CControl> m_pNewTopic;
    std::unique_ptr<CControl> m_pLevel;
    UINT_PTR m_nTimer = 0;
};

// Command 1239: ends in-place editing, builds the tree of the first
// selected object that may take branches (or one empty root) and runs the
// wizard on it; nothing while a wizard is open.
void RunBranchWizard(CMapViewRole& view);
