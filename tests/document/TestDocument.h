// The document and map views of the undo engine's tests: CTestDocument plays
// the document class over a real CDrawing (counting what the engine asks of
// it), CTestMapView a map view (its page, context, selection, in-place editor
// and window, logging the calls), and CRecordingShape a shape that logs the
// calls of the operations later shape work builds, and can be told to throw.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/DocumentBase.h"
#include "document/MapViewBase.h"
#include "document/UndoPayloads.h"
#include "engine/shapes/Group.h"

class CTestDocument;

class CTestMapView : public CMapViewBase {
public:
    CTestMapView(CTestDocument& document, CPaint* pRoot, CViewContext* pContext)
        : m_Document(document)
        , m_pRoot(pRoot)
        , m_pContext(pContext)
    {
    }

    CPaint* GetRootShape() const override { return m_pRoot; }
    CViewContext* GetViewContext() const override { return m_pContext; }
    BOOL IsSelected(const CPaint* pObject) const override;
    void SelectShape(CPaint* pObject) override;
    void DeselectShape(CPaint* pObject) override;
    void DeselectAll() override { m_Selection.clear(); }
    void AddSelectedHandle(CPaint* pObject, const CHandleTriple& handle) override;
    void ReplaceInSelection(CPaint* pOld, CPaint* pNew) override;
    void ForgetMultiSelection() override { ++m_nForgotten; }
    void RecheckHandles(CPaint*) override { ++m_nRechecked; }
    void RevalidateSelection() override { ++m_nRevalidated; }
    void InvalidateView() override { ++m_nInvalidated; }
    void UpdateScrollBars() override { ++m_nScrollBars; }
    BOOL IsEditingText() const override { return m_bEditing; }
    BOOL IsTextModified() const override { return m_bModified; }
    // Writes the edit back as a transaction of its own, as the map view
    // does: the object's note text becomes m_strEdited.
    void CommitTextEdit(BOOL bNotify, BOOL bOwnTransaction) override;
    BOOL EndTextEdit(BOOL) override
    {
        m_bEditing = FALSE;
        return TRUE;
    }
    void ReflectCharFormatChange(int nValue, DWORD nMask, int nFirst, int nLast) override;
    void ReflectParaFormatChange(int nKind, double dValue, int nFirst, int nLast) override;
    void ReflectBlockFormatChange(int nKind, double dValue) override;
    void MirrorTextReplace(int nFirst, int nLast, const CString& strText) override;
    void FreezeTextEditor(int n1, int n2) override;
    void RestoreTextEditor(CPaint* pObject, int n1, int n2, int n3, int n4) override;
    // Leaves the document's list: the view is gone.
    void CloseWindow() override;
    // No window; the page operations only log.
    CView* GetViewWindow() override { return nullptr; }
    void ShowPage(int nPage) override { m_Log.push_back("ShowPage " + std::to_string(nPage)); }
    void AttachPage(int nPage) override { m_Log.push_back("AttachPage " + std::to_string(nPage)); }
    void SetRootShape(CPaint* pRoot) override { m_pRoot = pRoot; }
    void PrepareAllPages() override { m_Log.push_back("PrepareAllPages"); }
    double GetPageWidth() const override { return 0.0; }
    double GetPageHeight() const override { return 0.0; }
    void RedrawPage() override { m_Log.push_back("RedrawPage"); }
    void RedrawSelectionMarks() override { m_Log.push_back("RedrawSelectionMarks"); }
    void MarkSheetRefit() override { m_Log.push_back("MarkSheetRefit"); }
    void UpdateZoomRange() override { m_Log.push_back("UpdateZoomRange"); }
    int FindInSelection(const CPaint* pObject) const override;
    int GetSelectionCount() const override { return static_cast<int>(m_Selection.size()); }

    std::vector<CPaint*> m_Selection;
    std::vector<std::string> m_Log;
    int m_nForgotten = 0;
    int m_nRechecked = 0;
    int m_nRevalidated = 0;
    int m_nInvalidated = 0;
    int m_nScrollBars = 0;
    BOOL m_bEditing = FALSE;
    BOOL m_bModified = FALSE;
    CPaint* m_pEditedObject = nullptr;
    CString m_strEdited;

private:
    CTestDocument& m_Document;
    CPaint* m_pRoot = nullptr;
    CViewContext* m_pContext = nullptr;
};

class CTestDocument : public CDocumentBase {
public:
    explicit CTestDocument(CDrawing* pDrawing);
    ~CTestDocument() override;

    CDrawing* GetDrawing() const override { return m_pDrawing; }
    void SetModifiedFlag(BOOL bModified) override
    {
        m_bModified = bModified;
        ++m_nModifiedCalls;
    }
    void UpdateUndoMenu() override { ++m_nMenuUpdates; }
    void BeginWaitCursor() override { ++m_nWaitDepth; }
    void EndWaitCursor() override { --m_nWaitDepth; }
    int GetViewCount() const override { return static_cast<int>(m_Views.size()); }
    CMapViewBase* GetMapView(int n) const override;
    CMapViewBase* GetActiveMapView() const override { return m_pActive; }
    BOOL GetPrintLayout(CPrintLayout&) const override { return FALSE; }
    double GetPrintMargin() const override { return 0.0; }
    void GetFitPagesGrid(int& nAcross, int& nDown) const override { nAcross = nDown = 1; }
    BOOL IsShowingPageBreaks() const override { return m_bShowPageBreaks; }

    // A map view showing the root with the context; the document owns it.
    CTestMapView* AddView(CPaint* pRoot, CViewContext* pContext);
    // Called by a view that closes.
    void RemoveView(CTestMapView* pView);
    CTestMapView* View(int n) const;

    BOOL m_bModified = FALSE;
    int m_nModifiedCalls = 0;
    int m_nMenuUpdates = 0;
    int m_nWaitDepth = 0;
    int m_nClosed = 0;
    CMapViewBase* m_pActive = nullptr;
    BOOL m_bShowPageBreaks = FALSE;

private:
    CDrawing* m_pDrawing = nullptr;  // not owned
    std::vector<std::unique_ptr<CTestMapView>> m_Views;
};

// A shape that logs the calls of the operations still to be built, answers
// 1 to them, and throws from FlipXAbout while m_bThrow is set.
class CRecordingShape : public CGroup {
public:
    // Makes the shape one-dimensional (what Set2D will do).
    void MakeOneDimensional() { m_2D = 0; }

    int RotateInSelection(const CDPoint& centre, double dAngle, const std::vector<CPaint*>& turned) override;
    int SetPinAndSize(const CDPoint& pin, const CDPoint& size, const CDPoint& offset) override;
    int MovePinTo(const CDPoint& point) override;
    int FlipXAbout(double dAxis) override;
    int FlipYAbout(double dAxis) override;
    int MoveWithGlue(const CDPoint& offset, const std::vector<CPaint*>& moved) override;
    int UnglueEndAt(double x, double y, int nEnd) override;
    int MoveConnectionPoint(const CDPoint& point, int nIndex) override;
    int MoveControlPoint(const CDPoint& point, int nIndex) override;
    int InsertConnectionPointAt(std::unique_ptr<CCellPoint>& pPoint, int nIndex) override;
    std::unique_ptr<CCellPoint> RemoveConnectionPointAt(int nIndex, int bDelete) override;
    int InsertControlAt(std::unique_ptr<CShapeControl>& pControl, int nIndex) override;
    std::unique_ptr<CShapeControl> RemoveControlAt(int nIndex) override;
    int SetControlBehaviour(int nIndex, int nValue, int bY) override;
    int Set2D(int b2D) override;
    int ApplyShapeRecord() override;
    int SetOwnerObject(CPaint* pOwner, int bReorder) override;
    int SetLinePatternUndoable(int nValue) override;
    int SetLineWeightUndoable(int nValue) override;
    int SetLineColorUndoable(int nValue) override;
    int SetLineBeginUndoable(int nValue) override;
    int SetLineEndUndoable(int nValue) override;
    int SetLineEndSizeUndoable(int nValue) override;
    int SetShadowPatternUndoable(int nValue) override;
    int SetShadowColorUndoable(int nValue) override;
    int SetShadowPatColorUndoable(int nValue) override;
    int SetFillPatColorUndoable(int nValue) override;
    int SetFillPatternUndoable(int nValue) override;
    int SetFillColorUndoable(int nValue) override;
    int ApplyTextFormat(int nValue, uint32_t nMask, int nFirst, int nLast) override;
    int ApplyParagraphFormat(int nKind, double dValue, int nFirst, int nLast) override;
    int ApplyTextBlockFormat(int nKind, double dValue) override;

    std::vector<std::string> m_Calls;
    bool m_bThrow = false;

private:
    int Log(std::string strCall);
};
