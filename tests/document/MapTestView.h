// The windows of the document class tests: the MDI main frame (of the
// run-time class the document's Edit-menu refresh looks for, or another),
// the child frame "CChildFrame", and a map view that is a real view window
// and a CMapViewBase, logging what the document asks of it.
#pragma once

#include <string>
#include <vector>

#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "tests/support/render/StandInContext.h"

namespace doctest {

// The Edit menu's Undo and Redo items of the main frame.
constexpr UINT kEditUndo = 57643;
constexpr UINT kEditRedo = 57644;

// The main frame as the application makes it: its run-time class name is
// the one the document's Edit-menu refresh looks for.
class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
};

// A main frame of another class (as an in-place frame is).
class CInPlaceFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
};

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;
    static int s_nLive;
};

// The stand-in context with a tool the tests set (SetTool).
class CFixtureContext : public CStandInContext {
public:
    int GetMode() const override { return CViewContext::GetMode(); }
};

// A map view window: shows page n of its document (its root and a view
// context over the drawing and page), keeps a selection and logs the calls.
class CMapTestView : public CView, public CMapViewBase {
    DECLARE_DYNCREATE(CMapTestView)
public:
    CMapTestView();
    ~CMapTestView() override;

    CVelmoraDoc* GetDoc() const;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CPaint* GetRootShape() const override { return m_pRoot; }
    CViewContext* GetViewContext() const override { return const_cast<CFixtureContext*>(&m_Context); }
    BOOL IsSelected(const CPaint* pObject) const override;
    void SelectShape(CPaint* pObject) override;
    void DeselectShape(CPaint* pObject) override;
    void DeselectAll() override;
    void AddSelectedHandle(CPaint* pObject, const CHandleTriple& handle) override;
    void ReplaceInSelection(CPaint* pOld, CPaint* pNew) override;
    void ForgetMultiSelection() override { Log("ForgetMultiSelection"); }
    void RecheckHandles(CPaint*) override { Log("RecheckHandles"); }
    void RevalidateSelection() override { Log("RevalidateSelection"); }
    void InvalidateView() override { Log("InvalidateView"); }
    void UpdateScrollBars() override { Log("UpdateScrollBars"); }
    BOOL IsEditingText() const override { return m_bEditingText ? TRUE : FALSE; }
    BOOL IsTextModified() const override { return FALSE; }
    void CommitTextEdit(BOOL, BOOL) override { Log("CommitTextEdit"); }
    BOOL EndTextEdit(BOOL) override
    {
        Log("EndTextEdit");
        return TRUE;
    }
    void ReflectCharFormatChange(int, DWORD, int, int) override {}
    void ReflectParaFormatChange(int, double, int, int) override {}
    void ReflectBlockFormatChange(int, double) override {}
    void MirrorTextReplace(int, int, const CString&) override {}
    void FreezeTextEditor(int, int) override {}
    void RestoreTextEditor(CPaint*, int, int, int, int) override {}
    // Posts WM_CLOSE to the frame, as the map view does.
    void CloseWindow() override;
    CView* GetViewWindow() override { return this; }
    // ShowPage and AttachPage make page n the view's page (root and
    // context) and log; a page outside the drawing leaves none.
    void ShowPage(int nPage) override;
    void AttachPage(int nPage) override;
    void SetRootShape(CPaint* pRoot) override { m_pRoot = pRoot; }
    void PrepareAllPages() override { Log("PrepareAllPages"); }
    double GetPageWidth() const override { return m_Context.GetPageWidth(); }
    double GetPageHeight() const override { return m_Context.GetPageHeight(); }
    void RedrawPage() override { Log("RedrawPage"); }
    void RedrawSelectionMarks() override { Log("RedrawSelectionMarks"); }
    void MarkSheetRefit() override { Log("MarkSheetRefit"); }
    void UpdateZoomRange() override { Log("UpdateZoomRange"); }
    int FindInSelection(const CPaint* pObject) const override;
    int GetSelectionCount() const override { return static_cast<int>(m_Selection.size()); }
    CPaint* GetSelectedObject(int n) const override
    {
        return n >= 0 && n < GetSelectionCount() ? m_Selection[static_cast<size_t>(n)] : nullptr;
    }
    // The settings a save writes for this view: m_FileSettings when the
    // test gave it (m_bFileSettings), else the record's defaults; the two
    // print doubles stay the caller's.
    void GetFileViewSettings(CLoadedViewSettings& settings) const override;

    // ShowPage steps the drawing's progress sink once per shape of the
    // page (CountShapes of its root), as the map view's recalculation does.
    int m_nPage = -1;
    std::vector<CPaint*> m_Selection;
    std::vector<std::string> m_Log;
    bool m_bEditingText = false;  // IsEditingText's answer
    bool m_bFileSettings = false;
    CLoadedViewSettings m_FileSettings;
    static int s_nLive;

private:
    void Log(std::string strCall) { m_Log.push_back(std::move(strCall)); }
    void Attach(int nPage);

    CFixtureContext m_Context;
    CPaint* m_pRoot = nullptr;
};

}  // namespace doctest
