// The fixture of the document class's tests: a test application that is the
// class library's application and the document's application services, an
// MDI main frame with an Edit menu, child frames of the run-time class
// "CChildFrame", and a map view that is a real view window and logs what the
// document asks of it, all tied by a multi-document template of CVelmoraDoc.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/AppServices.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ProgressSink.h"
#include "engine/shapes/Group.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/render/StandInContext.h"

class CFontCombo;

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
    BOOL IsEditingText() const override { return FALSE; }
    BOOL IsTextModified() const override { return FALSE; }
    void CommitTextEdit() override { Log("CommitTextEdit"); }
    void EndTextEdit() override { Log("EndTextEdit"); }
    void SyncEditorCharFormat(int, DWORD, int, int) override {}
    void SyncEditorParagraphFormat(int, double, int, int) override {}
    void SyncEditorBlockFormat(int, double) override {}
    void SyncEditorText(int, int, const CString&) override {}
    void OnEditorUndoMark(int, int) override {}
    void OnEditorRedoMark(CPaint*, int, int, int, int) override {}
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

    // ShowPage steps the drawing's progress sink once per shape of the
    // page (CountShapes of its root), as the map view's recalculation does.
    int m_nPage = -1;
    std::vector<CPaint*> m_Selection;
    std::vector<std::string> m_Log;
    static int s_nLive;

private:
    void Log(std::string strCall) { m_Log.push_back(std::move(strCall)); }
    void Attach(int nPage);

    CFixtureContext m_Context;
    CPaint* m_pRoot = nullptr;
};

// A progress sink that records its range and text, counts steps and throws
// CCancelException at step m_nCancelAt (1-based; 0: never).
class CTestProgress : public CProgressSink {
public:
    void StepIt() override;
    void SetRange(int nLower, int nUpper) override;
    void SetText(const CString& strText) override { m_strText = strText; }

    int m_nLower = 0;
    int m_nUpper = 0;
    int m_nSteps = 0;
    int m_nCancelAt = 0;
    CString m_strText;
    CWnd* m_pParent = nullptr;
};

// The application: the class library's CWinApp and the services a document
// reaches, each with fields the tests set and read.
class CDocTestApp : public CWinApp, public CAppServices {
public:
    CDocTestApp();
    ~CDocTestApp() override;

    int GetMeasureIndex() const override { return m_nMeasureIndex; }
    BOOL GetPrinterMetrics(CPrinterMetrics& metrics) const override;
    BOOL IsLoadingDocument() const override { return m_bLoading; }
    void AddOpenDocument(CVelmoraDoc* pDoc) override;
    void RemoveOpenDocument(CVelmoraDoc* pDoc) override;
    CFontCombo* GetFontNameCombo() const override { return m_pCombo; }
    BOOL GetPrintOutsidePage() const override { return m_bPrintOutside; }
    CProgressSink* CreateProgress(CWnd* pParent) override;
    void DestroyProgress(CProgressSink* pProgress) override;
    CVelmoraDoc* OpenFileByType(const CString& strPath, int n1, int n2) override;
    void SetCreationHint(UINT nFlags, const RECT& rcNormal) override;
    void AddRestoredFrame(CFrameWnd* pFrame, int nOrder) override;

    // A font-name combo on the main frame holding these faces (charset of
    // each), as the text bar lists them; replaces any earlier one.
    struct Face {
        const char* pszName;
        BYTE nCharSet;
    };
    CFontCombo* MakeFontCombo(const std::vector<Face>& faces);
    void DestroyFontCombo();

    int m_nMeasureIndex = 0;
    bool m_bHasPrinter = false;
    CPrinterMetrics m_Printer;
    BOOL m_bLoading = FALSE;
    BOOL m_bPrintOutside = FALSE;
    std::vector<CVelmoraDoc*> m_OpenDocs;
    // Progress sinks: the live one (null when none), how many were made and
    // destroyed, the step the next one cancels at, and whether making one
    // fails.
    std::unique_ptr<CTestProgress> m_pProgress;
    CTestProgress m_LastProgress;  // a copy of the last one destroyed
    int m_nProgressMade = 0;
    int m_nProgressDestroyed = 0;
    int m_nCancelAt = 0;
    bool m_bNoProgress = false;
    // What OpenFileByType answers; null without one. Each call is logged.
    std::function<CVelmoraDoc*(const CString&, int, int)> m_onOpen;
    std::vector<std::string> m_OpenCalls;
    UINT m_nHintFlags = 0;
    RECT m_rcHint = {};
    int m_nHints = 0;
    std::vector<std::pair<CFrameWnd*, int>> m_RestoredFrames;

private:
    CFontCombo* m_pCombo = nullptr;  // a child of the main frame
};

// A document outside any template (no views) whose protected state the
// tests set: the embedded flags, the kept chunks, and a first page whose
// root group runs out of memory.
class CProbeDoc : public CVelmoraDoc {
public:
    enum class Failure { None, BadAlloc, MemoryException };
    void SetEmbeddedDoc(BOOL bEmbedded) { m_bEmbeddedDoc = bEmbedded; }
    void SetClassEmbedded(BOOL bEmbedded) { m_bEmbedded = bEmbedded; }
    std::vector<HGLOBAL>& KeptChunks() { return m_KeptChunks; }
    std::unique_ptr<CGroup> NewRootGroup() override;
    Failure m_Failure = Failure::None;
    int m_nRootsMade = 0;
};

class DocFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the main frame is a "CMainFrame" (else a "CInPlaceFrame").
    virtual bool MainIsCMainFrame() const { return true; }

    // A new document through the template, in a new child frame with one
    // view; null when none was made.
    CVelmoraDoc* NewDoc();
    // A further child frame with a view on the document; its view.
    CMapTestView* NewWindow(CVelmoraDoc* pDoc);
    // View n of the document in the class library's order, or null.
    static CMapTestView* View(const CVelmoraDoc* pDoc, int n);
    // Runs the queued messages until none is left.
    void Pump();
    // The text of the main frame's menu item with the command; "" when it
    // has none.
    std::string MenuText(UINT nID) const;
    // The state of a command as the command-update route sets it through
    // the document: enabled and checked.
    struct CmdState {
        bool bHandled = false;
        bool bEnabled = false;
        int nCheck = 0;
    };
    CmdState UpdateCommand(CVelmoraDoc* pDoc, UINT nID);
    // Sends the command to the document's command route; whether a handler
    // took it.
    BOOL SendCommand(CVelmoraDoc* pDoc, UINT nID);

    platform::CTestDriver m_driver;
    CDocTestApp* m_pApp = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;  // owned by the application
    CMDIFrameWnd* m_pMain = nullptr;           // deletes itself with its window
};

}  // namespace doctest
