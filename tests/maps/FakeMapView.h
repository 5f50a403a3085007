// A CMapViewRole played by the tests: a page group and a selection of their
// own, and a record of the hooks the operations called.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ProgressSink.h"
#include "engine/shapes/Group.h"
#include "maps/MapLayout.h"
#include "maps/MapViewRole.h"
#include "platform/base/Exceptions.h"

// A progress window that counts its steps and cancels at a chosen one.
class CFakeProgress : public CProgressSink {
public:
    // Counts before comparing, so m_nCancelAt = 3 throws on the third call, when m_nSteps has just
    // become 3. The exception passes out through the operation under test, as a user's cancel
    // would.
    void StepIt() override
    {
        ++m_nSteps;
        if (m_nSteps == m_nCancelAt)
            throw CCancelException();
    }
    void SetRange(int nLower, int nUpper) override
    {
        m_nLower = nLower;
        m_nUpper = nUpper;
    }
    void SetText(const CString& strText) override { m_strText = strText; }

    int m_nSteps = 0;
    // The count starts at 0 and only grows, so -1 is never matched and the run goes to its end.
    int m_nCancelAt = -1;
    int m_nLower = 0;
    int m_nUpper = 0;
    CString m_strText;
};

class CFakeMapView : public CMapViewRole {
public:
    CVelmoraDoc* GetMapDocument() const override { return m_pDoc; }
    CGroup* GetMapPageGroup() const override { return m_pPageGroup; }
    CViewContext* GetMapContext() const override { return m_pContext; }
    int GetMapSelectionCount() const override { return static_cast<int>(m_selection.size()); }
    // An index outside the selection gives null instead of reading past the vector. With two
    // shapes, 0 and 1 return them, and 2 or -1 returns null.
    CPaint* GetMapSelected(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < GetMapSelectionCount() ? m_selection[nIndex] : nullptr;
    }
    void ClearMapSelection() override { m_selection.clear(); }
    // Shapes are appended without a check for duplicates, so adding one twice makes the count 2.
    void AddToMapSelection(CPaint* pShape) override { m_selection.push_back(pShape); }
    CDPoint GetMapViewCentre() const override { return m_ViewCentre; }
    CDPoint GetMapPageCentre() const override { return m_PageCentre; }
    BOOL IsMapShiftDown() const override { return m_bShift; }
    void ShowBranchLevels(int nLevels) override
    {
        // The call is recorded before the group is looked at, as "levels 2" for 2, so a test sees
        // it even with no page group set.
        m_calls.push_back("levels " + std::to_string(nLevels));
        if (m_pPageGroup != nullptr)
            m_pPageGroup->SetBranchLevels(nLevels);
    }
    void RefreshMapViews() override { m_calls.push_back("refresh"); }
    void ViewEntireMap() override { m_calls.push_back("entire map"); }
    void EndMapTextEdit() override { m_calls.push_back("end edit"); }
    void BeginMapTextEdit(CPaint*) override { m_calls.push_back("begin edit"); }
    void ScrollShapeIntoView(CPaint*) override { m_calls.push_back("scroll"); }
    void LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress) override
    {
        // The hook is recorded whether or not a layout follows. The real one needs both m_bLayout
        // and a context; with either missing the tree stays as it is.
        m_calls.push_back("layout");
        if (m_bLayout && m_pContext != nullptr)
            CMapLayout(*m_pContext).LayoutTheme(root, pProgress);
    }
    CProgressSink* CreateMapProgress() override
    {
        m_calls.push_back("progress");
        // The window is a member and stays owned by the view. Nothing resets its step count, so a
        // second operation counts on from the first.
        return &m_Progress;
    }
    void DestroyMapProgress(CProgressSink* pProgress) override
    {
        // Nothing is deleted here. Only the pointer that CreateMapProgress gave out is recorded,
        // so a null or foreign one leaves no entry.
        if (pProgress == &m_Progress)
            m_calls.push_back("progress gone");
    }

    void SetMapActiveShape(CPaint* pShape) override
    {
        m_pActive = pShape;
        m_calls.push_back(pShape != nullptr ? "active" : "no active");
    }

    // These pointers are borrowed: the test sets them and keeps their objects alive while the view
    // is used.
    CVelmoraDoc* m_pDoc = nullptr;
    CGroup* m_pPageGroup = nullptr;
    CPaint* m_pActive = nullptr;
    CViewContext* m_pContext = nullptr;
    std::vector<CPaint*> m_selection;
    CDPoint m_ViewCentre{500.0, 400.0};
    CDPoint m_PageCentre{1485.0, 1050.0};
    BOOL m_bShift = FALSE;
    // Whether LayoutTheme runs the real layout.
    bool m_bLayout = false;
    CFakeProgress m_Progress;
    // The hooks called, in order.
    std::vector<std::string> m_calls;
};
