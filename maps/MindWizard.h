// CMindWizard: the map assistant, a three-step wizard that starts a new map:
// the central theme's text and picture, the main topics, the form of the
// main branches. Finish leaves a shape tree of master copies for the map
// generation and the chosen form in the document's format map.
#pragma once

#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/PictureChooser.h"
#include "platform/mfc/PropertySheet.h"

class CControl;
class CGroup;
class CMapViewRole;
class CPaint;
class CVelmoraDoc;

// The assistant's document (not owned), shared by its pages; the
// solution-finding assistant sets it too.
CVelmoraDoc* GetMindWizardDoc();
void SetMindWizardDoc(CVelmoraDoc* pDoc);

// A web address in the text becomes the shape's internet link, followed on a
// double-click, unless the shape has a link already. The assistants' rule
// for every text they turn into a shape.
void LinkWebAddress(CPaint& shape, const CString& strText);

// Step 1: the central theme's text and the picture chooser.
class CMindwizStep1 : public CPropertyPage {
    DECLARE_DYNAMIC(CMindwizStep1)
public:
    // The map assistant's template, or another that carries the same
    // controls.
    explicit CMindwizStep1(UINT nIDTemplate = 0);
    ~CMindwizStep1() override;

    // The central theme for the tree: a copy of the chosen master with the
    // text, the chosen picture grouped with a text box, or a text box.
    std::unique_ptr<CPaint> BuildCentralTheme();
    // A "TextBox" copy holding the central text, below pParent (null: none)
    // with its pin at position; null when the master is missing.
    std::unique_ptr<CPaint> MakeCentralText(CGroup* pParent, const CDPoint& position);
    // BuildCentralTheme from a given candidate (not taken: it is copied).
    std::unique_ptr<CPaint> BuildCentralThemeFrom(const CPaint* pCandidate);

    CString m_strCentralText;
    CPictureChooser m_chooser;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnSelchangeTopicalSet();
    afx_msg void OnPickImage();
    afx_msg void OnAddTopicalSet();
    afx_msg void OnRemoveTopicalSet();
    afx_msg void OnBrowseImage();
    DECLARE_MESSAGE_MAP()
};

// Step 2: the main topics, typed one by one into the list.
class CMindwizStep2 : public CPropertyPage {
    DECLARE_DYNAMIC(CMindwizStep2)
public:
    CMindwizStep2();

    // One copy of the chosen form's master per topic, in order, as children
    // of root; web addresses become links.
    void AddMainTopics(CShapeTreeItem root);

    std::vector<CString> m_topics;

protected:
    BOOL OnSetActive() override;
    // Delete in the list removes, Return in the edit adds; such a key is
    // taken.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnAddTopic();
    afx_msg void OnRemoveTopics();
    DECLARE_MESSAGE_MAP()
};

// Step 3: the form of the main branches with a preview of each.
class CMindwizStep3 : public CPropertyPage {
    DECLARE_DYNAMIC(CMindwizStep3)
public:
    CMindwizStep3();
    ~CMindwizStep3() override;

    static constexpr int kFormCount = 11;
    // 0 Curved ... 10 Star, the format map's topic style.
    int m_nForm = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    afx_msg void OnSelchangeForm();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFormBitmap();
    void FreeBitmaps();

    std::unique_ptr<CControl> m_pFormCombo;
    HBITMAP m_bitmaps[kFormCount] = {};
};

class CMindWizard : public CPropertySheet {
    DECLARE_DYNAMIC(CMindWizard)
public:
    CMindWizard(CWnd* pParent, UINT nStartPage, CVelmoraDoc* pDoc);
    ~CMindWizard() override;

    // After Finish: the tree of the central theme and the main topics (the
    // caller owns the tree and the shapes until they are placed), with the
    // document's format map set to the chosen form. Null, after a message,
    // when a master it needs is missing from the branches library.
    std::unique_ptr<CShapeTree> BuildMapTree();

    CMindwizStep1 m_step1;
    CMindwizStep2 m_step2;
    CMindwizStep3 m_step3;

protected:
    afx_msg void OnHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()
};

// The shapes of a tree that were never placed on a page (no parent), each
// deleted once.
void DeleteUnplacedTreeShapes(CShapeTreeItem root);

// The program start's assistant: runs the wizard on the new document's
// view; Finish replaces the page's shapes (without undo) by the generated
// map. FALSE for any other end or a cancelled generation: the caller closes
// the document then.
BOOL RunMapAssistant(CVelmoraDoc& doc, CMapViewRole& view);
