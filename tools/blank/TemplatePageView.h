// CTemplatePageView: the map operations' view over the blank template's
// page, with no window: a render context over page 0, the page's root as
// the map's group, no selection that outlives a call and no progress
// window. The template tool places its central theme through it as the
// map builders place theirs.
#pragma once

#include <vector>

#include "engine/render/RenderContext.h"
#include "maps/MapViewRole.h"

class CVelmoraDoc;

class CTemplatePageView : public CMapViewRole {
public:
    // The document must hold its first page.
    explicit CTemplatePageView(CVelmoraDoc& doc);
    ~CTemplatePageView() override;
    CTemplatePageView(const CTemplatePageView&) = delete;
    CTemplatePageView& operator=(const CTemplatePageView&) = delete;

    CVelmoraDoc* GetMapDocument() const override { return &m_Doc; }
    CGroup* GetMapPageGroup() const override { return m_pRoot; }
    CViewContext* GetMapContext() const override { return &m_Context; }
    int GetMapSelectionCount() const override { return static_cast<int>(m_Selection.size()); }
    CPaint* GetMapSelected(int nIndex) const override;
    void ClearMapSelection() override { m_Selection.clear(); }
    void AddToMapSelection(CPaint* pShape) override { m_Selection.push_back(pShape); }
    CDPoint GetMapViewCentre() const override { return GetMapPageCentre(); }
    CDPoint GetMapPageCentre() const override;
    BOOL IsMapShiftDown() const override { return FALSE; }
    void ShowBranchLevels(int /*nLevels*/) override {}
    void RefreshMapViews() override {}
    void ViewEntireMap() override {}
    void EndMapTextEdit() override {}
    void BeginMapTextEdit(CPaint* /*pShape*/) override {}
    void ScrollShapeIntoView(CPaint* /*pShape*/) override {}
    void LayoutTheme(CShapeTreeItem /*root*/, CProgressSink* /*pProgress*/) override {}
    CProgressSink* CreateMapProgress() override { return nullptr; }
    void DestroyMapProgress(CProgressSink* /*pProgress*/) override {}

private:
    CVelmoraDoc& m_Doc;
    CGroup* m_pRoot = nullptr;
    mutable CRenderContext m_Context;
    std::vector<CPaint*> m_Selection;
};
