// A CMapViewRole played by the tests: a page group and a selection of their
// own, and a record of the hooks the operations called.
#pragma once

#include <string>
#include <vector>

#include "maps/MapViewRole.h"

class CFakeMapView : public CMapViewRole {
public:
    CVelmoraDoc* GetMapDocument() const override { return m_pDoc; }
    CGroup* GetMapPageGroup() const override { return m_pPageGroup; }
    CViewContext* GetMapContext() const override { return m_pContext; }
    int GetMapSelectionCount() const override { return static_cast<int>(m_selection.size()); }
    CPaint* GetMapSelected(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < GetMapSelectionCount() ? m_selection[nIndex] : nullptr;
    }
    void ClearMapSelection() override { m_selection.clear(); }
    void AddToMapSelection(CPaint* pShape) override { m_selection.push_back(pShape); }
    void RefreshMapViews() override { m_calls.push_back("refresh"); }
    void EndMapTextEdit() override { m_calls.push_back("end edit"); }
    void BeginMapTextEdit(CPaint*) override { m_calls.push_back("begin edit"); }
    void ScrollShapeIntoView(CPaint*) override { m_calls.push_back("scroll"); }
    void LayoutTheme(CPaint*) override { m_calls.push_back("layout"); }
    BOOL StepMapProgress(int, int) override { return m_bContinue; }

    CVelmoraDoc* m_pDoc = nullptr;
    CGroup* m_pPageGroup = nullptr;
    CViewContext* m_pContext = nullptr;
    std::vector<CPaint*> m_selection;
    // The hooks called, in order.
    std::vector<std::string> m_calls;
    BOOL m_bContinue = TRUE;
};
