// CBenchDocument: a document around one CBenchPage for the benchmarks that
// run the undo engine and the structure operations on the real drawing: a
// single map view that selects nothing, and hooks that do nothing. Undo and
// Redo batch their recalculation through that view. AddShape adds a plain
// group to the page.
#pragma once

#include <memory>

#include "bench/BenchPage.h"
#include "document/DocumentBase.h"
#include "document/Drawing.h"
#include "document/MapViewBase.h"
#include "document/UndoHistory.h"

// The one map view: nothing is ever selected in it.
class CBenchView : public CMapViewBase {
public:
    CBenchView(CPaint* pRoot, CViewContext* pContext)
        : m_pRoot(pRoot)
        , m_pContext(pContext)
    {
    }
    CPaint* GetRootShape() const override { return m_pRoot; }
    CViewContext* GetViewContext() const override { return m_pContext; }
    BOOL IsSelected(const CPaint*) const override { return FALSE; }
    void SelectShape(CPaint*) override {}
    void DeselectShape(CPaint*) override {}
    void DeselectAll() override {}
    void AddSelectedHandle(CPaint*, const CHandleTriple&) override {}
    void ReplaceInSelection(CPaint*, CPaint*) override {}
    void ForgetMultiSelection() override {}
    void RecheckHandles(CPaint*) override {}
    void RevalidateSelection() override {}
    void InvalidateView() override {}
    void UpdateScrollBars() override {}
    BOOL IsEditingText() const override { return FALSE; }
    BOOL IsTextModified() const override { return FALSE; }
    void CommitTextEdit(BOOL, BOOL) override {}
    BOOL EndTextEdit(BOOL) override { return FALSE; }
    void ReflectCharFormatChange(int, DWORD, int, int) override {}
    void ReflectParaFormatChange(int, double, int, int) override {}
    void ReflectBlockFormatChange(int, double) override {}
    void MirrorTextReplace(int, int, const CString&) override {}
    void FreezeTextEditor(int, int) override {}
    void RestoreTextEditor(CPaint*, int, int, int, int) override {}
    void CloseWindow() override {}
    CView* GetViewWindow() override { return nullptr; }
    void ShowPage(int) override {}
    void AttachPage(int) override {}
    void SetRootShape(CPaint* pRoot) override { m_pRoot = pRoot; }
    void PrepareAllPages() override {}
    double GetPageWidth() const override { return 0.0; }
    double GetPageHeight() const override { return 0.0; }
    void RedrawPage() override {}
    void RedrawSelectionMarks() override {}
    void MarkSheetRefit() override {}
    void UpdateZoomRange() override {}
    int FindInSelection(const CPaint*) const override { return -1; }
    int GetSelectionCount() const override { return 0; }

private:
    CPaint* m_pRoot;
    CViewContext* m_pContext;
};

class CBenchDocument : public CDocumentBase, public CBenchPage {
public:
    CBenchDocument()
    {
        m_pView = std::make_unique<CBenchView>(GetRoot(), &m_Context);
        m_Drawing.GetUndoHistory()->SetMaxDepth(1000);
    }

    CDrawing* GetDrawing() const override { return const_cast<CDrawing*>(&m_Drawing); }
    void SetModifiedFlag(BOOL) override {}
    void UpdateUndoMenu() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    int GetViewCount() const override { return 1; }
    CMapViewBase* GetMapView(int n) const override { return n == 0 ? m_pView.get() : nullptr; }
    CMapViewBase* GetActiveMapView() const override { return nullptr; }
    BOOL GetPrintLayout(CPrintLayout&) const override { return FALSE; }
    double GetPrintMargin() const override { return 0.0; }
    void GetFitPagesGrid(int& nAcross, int& nDown) const override { nAcross = nDown = 1; }

    // A new group of 10 x 4 on the page's root, with an id; no pin or parent
    // transform of its own.
    CGroup* AddShape()
    {
        auto pShape = std::make_unique<CGroup>();
        CGroup* pRaw = pShape.get();
        pRaw->GetTransformCells()->Width.SetValue(10.0);
        pRaw->GetTransformCells()->Height.SetValue(4.0);
        pRaw->SetParent(m_pPage->GetRootGroup());
        pRaw->SetViewContext(&m_Context);
        pRaw->AllocateID();
        m_pPage->GetRootGroup()->AddChild(std::move(pShape));
        return pRaw;
    }

private:
    std::unique_ptr<CBenchView> m_pView;
};
