// CVelmoraView: the window a map is shown and edited in. It shows one page
// of its document through its view context, paints every pixel through an
// off-screen picture of the client area, keeps the selection, scrolls with
// the two scroll bars of its frame (and past their ends), zooms and
// remembers zoom and place per page.
#pragma once

#include <array>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/MapViewBase.h"
#include "engine/cells/DRect.h"
#include "engine/shapes/ShapeTree.h"
#include "maps/MapViewRole.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/View.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/user/RichEdit.h"
#include "view/MapTipWnd.h"
#include "view/MoveRecord.h"
#include "view/PageViewState.h"
#include "view/PanOwner.h"
#include "view/SelItem.h"
#include "view/SelectionList.h"
#include "view/TextEditCtrl.h"

class CDrawDevice;
struct CPrintPreviewState;
class CGroup;
class CScrollBar;
class CVelmoraDoc;
class CViewContext;
struct NMHDR;
class CCmdUI;
class CPageBase;
class CBranchSymbols;
class CFontTable;
class CMapBranches;
class CMapTrees;
class CShapeDeletion;
class CTransform;
class CFormatMap;
struct CSortOptions;
struct CHandleTriple;
class CSnapIndex;
class CHyperlink;
class CPage;
class CShape;
class CCharacterRun;
class CTextBlock;
class CTextBlockFormat;
class CGuide;

class CVelmoraView : public CView, public CMapViewBase, public CMapViewRole, public CPanOwner {
    DECLARE_DYNCREATE(CVelmoraView)
public:
    // Ids of the view's child windows, timers and the controls it hears.
    static constexpr UINT kEditorId = 1172;
    static constexpr UINT kZoomComboId = 1171;
    static constexpr UINT_PTR kDelayTimer = 1;
    static constexpr UINT_PTR kAutoScrollTimer = 2;
    // Up to this many selected objects show their own handles.
    static constexpr int kMaxHandleSelection = 25;

    CVelmoraView();
    ~CVelmoraView() override;

    // ---- Window life and accessors (VelmoraView.cpp) ----
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    CVelmoraDoc* GetDocument() const;
    CSelectionList* GetSelection() { return &m_selection; }
    CPoint* GetClientCenter(CPoint* pPoint) const;
    CWnd* GetActiveTextEditor() const;
    void SetActiveTextEditor(CWnd* pEditor);
    static BOOL IsAltDown();
    // 0 none, 1 a one-dimensional object, 2 a two-dimensional object or
    // several objects.
    int GetSelectionKind(BOOL bUseSelectionObject);
    // Sets m_pSelectionObject for the connector tools; 0 when nothing is
    // set.
    int MakeSelectionObject();
    void RefreshAll();
    // The count of selected objects that are not guides; pnFirst (when
    // given) receives the index of the first such entry, -1 when none.
    int CountSelectedNonGuides(int* pnFirst = nullptr) const;
    // Drops the selection object (deleting it when the view made it).
    void ReleaseSelectionObject();
    // The page roots bound to this view's context get another view's
    // context, or none: the view is going.
    void ReleasePageRoots();
    // Where the keyboard opens the context menu: 5 pixels right of and
    // below the client area's top-left corner, screen coordinates.
    CPoint GetContextMenuKeyPoint() const;
    CViewContext* GetContext() const { return m_pContext.get(); }
    CGroup* GetPageGroup() const { return m_pPageGroup; }
    CTextEditCtrl* GetTextEditor() const { return m_pTextEdit.get(); }

    // ---- In-place text editing: starting, placing and ending an edit, the
    // formats exchanged with the editor and its notifications
    // (VelmoraViewTextEdit.cpp, VelmoraViewTextEditPlace.cpp,
    // VelmoraViewTextEditFormats.cpp) ----
    // (EDIT)
    CPaint* IsEditingTextShape() const { return m_pTextEditShape; }
    // An edit of the object's text (null: the first selected object), with
    // the range selected (null: all of it); bZoomIn lets a small text zoom
    // the view in. TRUE when an edit started.
    BOOL BeginTextEdit(CPaint* pObject, const CHARRANGE* pSelection, BOOL bZoomIn);
    // Ends a running edit, writing a pending step back; bRestoreZoom takes a
    // zoom-in back now, else at the next mouse release. FALSE when none ran.
    BOOL EndTextEdit(BOOL bRestoreZoom) override;
    // The branch Add Branch made, its first text in, moved clear of the
    // topics its text now covers (one undo step).
    void KeepNewBranchClear();
    // The editor over the text block (pRect null) or at a rectangle of the
    // view's client area; TRUE when the view scrolled to keep it in sight.
    BOOL PlaceTextEditor(CTextBlock* pText, const CRect* pRect, UINT nSwpFlags);
    void SetTextEditorMargins(CTextBlock* pText);
    void SetTextEditorBackground(int nTextBkgnd);
    void RealignTextEditor();
    // A character run as the editor's format (dwMask 0: every attribute),
    // a paragraph run as its paragraph format, and back.
    void MakeCharFormat(CHARFORMAT& cf, const CCharacterRun* pRun, DWORD dwMask = 0) const;
    void MakeParaFormat(PARAFORMAT& pf, const class CParagraphRun* pRun) const;
    void CharFormatToRun(CCharacterRun* pRun, const CHARFORMAT& cf) const;
    int ClampedFontSizeToTwips(double dPoints) const;
    // The text tools Edit Text and Draw Text Box.
    static constexpr int kToolEditText = 2;
    static constexpr int kToolTextBox = 3;
    // The edited object's text block; null without an edit.
    CTextBlock* GetEditedTextBlock() const;
    // The zoom at which a text whose smallest size is nMinSize points no
    // longer looks too small (dZoom when it does not), in steps of 0.25 and
    // never past the page's largest zoom.
    double GetSmallTextZoom(int nMinSize, double dZoom) const;
    // The text and every run of the block into the editor.
    void LoadTextEditor(CTextBlock* pText);
    void SelectTextTool(int nTool);
    afx_msg void OnTextEditRequestResize(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnTextEditSelChange(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnEditText();
    afx_msg void OnUpdateEditText(CCmdUI* pCmdUI);
    afx_msg void OnToolEditText();
    afx_msg void OnUpdateToolEditText(CCmdUI* pCmdUI);
    afx_msg void OnToolTextBox();
    afx_msg void OnUpdateToolTextBox(CCmdUI* pCmdUI);
    // (EDIT end)

    // ---- Tracking the editor's changes and writing them back
    // (VelmoraViewTextTrack.cpp, VelmoraViewTextWriteBack.cpp) ----
    // (TRACK)
    afx_msg void OnTextEditProtected(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnTextEditChange();
    // The one-record "Set Text" transaction of a step being typed.
    void PushTextEditMarker();
    // Writes the pending step back; bNotify checks the text for web
    // addresses afterwards; bOwnTransaction lets it record a transaction of
    // its own (it joins one that is open).
    void CommitTextEdit(BOOL bNotify, BOOL bOwnTransaction) override;
    BOOL WriteBackEditedText(int nStart, int nOldEnd, int nNewEnd, BOOL bFinalRecord);
    BOOL ApplyEditorFormatsToBlock(int nStart, int nEnd, const CString& strText);
    // Plain text from the clipboard or a drop: into the edit, the selected
    // object's text, or a new text object at the device point.
    BOOL InsertPlainText(const CString& strText, BYTE nCharSet, CPoint point);
    void ReplaceShapeText(CTextBlock* pText, const CString& strText, BYTE nCharSet);
    // The object (or a group holding it) leaves the page: an edit of its
    // text ends at once, its pending step dropped, since every transaction
    // and every Undo wrote it back before.
    void EndEditOfLeavingObject(const CPaint* pObject) override;
    // (TRACK end)

    // ---- Text-format commands and the text-format bar
    // (VelmoraViewTextCommands.cpp, VelmoraViewTextBar.cpp) ----
    // (FORMAT)
    // Each command works on the editor's selection during an edit (the
    // range way: one bracketed undo step; the caret way: the format of what
    // is typed next, unrecorded), else on the whole text of every selected
    // object (the object way: one undo step). The value also becomes the
    // drawing's default text format.
    // Style bit 1, 2 or 4: set unless all of the selection (without an
    // edit: the first selected text) has it.
    void ToggleCharEffect(DWORD dwBit);
    // Each run's size one standard size up or down.
    void StepFontSize(BOOL bUp);
    // Palette index (outside 0 .. 255: 0) of the text.
    void SetTextColor(int nIndex);
    // Palette index (outside 0 .. 255: 15) of the background; the block
    // stores it plus 1, 0 being transparent.
    void SetTextBackground(int nIndex);
    // The block's background value itself (0 transparent).
    void ApplyTextBackgroundValue(int nValue);
    // 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
    void SetTextHAlign(int nAlign);
    void SetTextVAlign(int nAlign);
    // The object way: a record of the kind over the whole text of each
    // selected object (its active member in its place), one transaction.
    void ApplyToSelectedTexts(int nKind, double dValue, DWORD dwMask);
    // The range way on the editor's selection.
    void ApplyToEditorRange(int nKind, double dValue, DWORD dwMask, int nStart, int nEnd);
    // The caret way: m_charFormat with only the mask's attribute to the
    // editor.
    void SetCaretAttribute(DWORD dwMask);
    // The editor's selection, ordered.
    void GetEditorRange(int& nStart, int& nEnd) const;
    // The text whose format the bar shows without an edit: the first
    // selected object's that has one (its active member in its place), or
    // null for the drawing's defaults.
    CTextBlock* GetFirstSelectedText() const;
    afx_msg void OnTextBold();
    afx_msg void OnTextItalic();
    afx_msg void OnTextUnderline();
    afx_msg void OnTextGrow();
    afx_msg void OnTextShrink();
    afx_msg void OnTextAlignLeft();
    afx_msg void OnTextAlignCenter();
    afx_msg void OnTextAlignRight();
    afx_msg void OnTextAlignTop();
    afx_msg void OnTextAlignMiddle();
    afx_msg void OnTextAlignBottom();
    afx_msg void OnSelectTextColor();
    afx_msg void OnSelectTextBackground();
    afx_msg void OnMoreTextColors();
    afx_msg void OnMoreTextBkColors();
    afx_msg void OnTransparentTextBk();
    // The bar (VelmoraViewTextBar.cpp): the combos' choices, taken when
    // they lose the focus, and the buttons' and combos' states.
    afx_msg void OnFontComboSelEndOk();
    afx_msg void OnFontNameChosen();
    afx_msg void OnFontSizeChosen();
    afx_msg void OnUpdateTextBold(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextItalic(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextUnderline(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextAlignLeft(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextAlignCenter(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextAlignRight(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextAlignTop(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextAlignMiddle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextAlignBottom(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatText(CCmdUI* pCmdUI);
    void UpdateCharEffect(CCmdUI* pCmdUI, DWORD dwBit);
    void UpdateHAlign(CCmdUI* pCmdUI, WORD wAlign);
    void UpdateVAlign(CCmdUI* pCmdUI, int nAlign);
    // The size a typed text asks for, in whole points (a unit word after
    // the number converts it): 0 when it is no usable size, -1 when it is
    // negative.
    static int ParseTypedFontSize(const CString& strText);
    // Both combos from the editor's selection or the first selected text.
    void RefreshFontCombos();
    // Nothing while the combo has the focus; a value outside the mask
    // shows no selection.
    void ShowFontNameInCombo(const CString& strFace, BYTE nCharSet, DWORD dwMask);
    void ShowFontSizeInCombo(int nSize, DWORD dwMask);
    // (FORMAT end)

    void DeleteTemporaryShapes();

    // ---- CMapViewBase (VelmoraViewBase.cpp) ----
    CPaint* GetRootShape() const override;
    CViewContext* GetViewContext() const override { return m_pContext.get(); }
    BOOL IsSelected(const CPaint* pObject) const override;
    void SelectShape(CPaint* pObject) override;
    void SelectTopShape(CPaint* pObject) override { SelectShape(pObject, TRUE); }
    void DeselectShape(CPaint* pObject) override;
    void DeselectAll() override;
    void AddSelectedHandle(CPaint* pObject, const CHandleTriple& handle) override;
    void ReplaceInSelection(CPaint* pOld, CPaint* pNew) override;
    void ForgetMultiSelection() override;
    void RecheckHandles(CPaint* pObject) override;
    void RevalidateSelection() override;
    void InvalidateView() override;
    void UpdateScrollBars() override;
    BOOL IsEditingText() const override { return m_pTextEditShape != nullptr; }
    BOOL IsTextModified() const override;
    // What Undo and Redo apply reaches a running edit (TRACK: the text and
    // the marks; FORMAT: the formats).
    void ReflectCharFormatChange(int nValue, DWORD nMask, int nFirst, int nLast) override;
    void ReflectParaFormatChange(int nKind, double dValue, int nFirst, int nLast) override;
    void ReflectBlockFormatChange(int nKind, double dValue) override;
    void MirrorTextReplace(int nFirst, int nLast, const CString& strText) override;
    void FreezeTextEditor(int nStart, int nEnd) override;
    void RestoreTextEditor(CPaint* pObject, int nStart, int nEnd, int nReapply, int nPage) override;
    void CloseWindow() override;
    CView* GetViewWindow() override { return this; }
    void ShowPage(int nPage) override;
    void AttachPage(int nPage) override;
    void SetRootShape(CPaint* pRoot) override;
    void PrepareAllPages() override;
    double GetPageWidth() const override;
    double GetPageHeight() const override;
    void RedrawPage() override;
    void RedrawSelectionMarks() override;
    void MarkSheetRefit() override;
    void UpdateZoomRange() override;
    int FindInSelection(const CPaint* pObject) const override;
    int GetSelectionCount() const override { return static_cast<int>(m_selection.size()); }
    CPaint* GetSelectedObject(int n) const override
    {
        return n >= 0 && n < GetSelectionCount() ? m_selection[static_cast<size_t>(n)]->m_pShape : nullptr;
    }
    void GetFileViewSettings(CLoadedViewSettings& settings) const override;

    // ---- Printing (VelmoraViewPrint.cpp: the print virtuals and sheet
    // drawing; VelmoraViewPreview.cpp: preview; VelmoraViewPageBreaks.cpp;
    // VelmoraViewPrintCheck.cpp) ----
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Prints the sheet of pInfo's current page.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView) override;
    // The class library's preview start with the frame's title refreshed
    // and, when the print view refuses, the context saved before it closes.
    BOOL DoPrintPreview(UINT nToolbarId, CView* pPrintView, CRuntimeClass* pPreviewClass,
                        CPrintPreviewState* pState);
    // The sheet grid over the map (screen only), while page breaks are on.
    void DrawPageBreaks(CDrawDevice* pDev);
    // At actual size, asks whether sheets are added for shapes outside the
    // printable area (the answer goes to the add-pages switch); 1 always.
    int CheckPrintableArea();
    // Prints without asking (the command line's print): FALSE when no job
    // could be made.
    BOOL PrintDirect();
    // Set while the direct print's job runs: its preparation asks nothing.
    BOOL m_bPrintingDirect = FALSE;

    // ---- Drawing (VelmoraViewDraw.cpp) ----
    void OnDraw(CDC* pDC) override;
    void DrawBuffered(CDrawDevice* pScreen, CDrawDevice* pMem, CRect* prc, CRgn* pClip);
    void DrawGrid(CDrawDevice* pDev, CRect* prc);
    void DrawPageContents();
    void DrawSelection(CDrawDevice* pDev, BOOL bCopyChanged);
    void DrawConnectionMarks(CDrawDevice* pDev);
    void DrawNoteIcons();
    void DrawLinkIcons();
    // bCopyChanged: the changed area copied to pScreen; else the picture
    // and the window follow a scroll and what it uncovered is composed,
    // with bStrips as the two strips of a scroll along both axes rather
    // than their bounding box (which drag feedback redrawn after a scroll
    // relies on).
    void UpdateFromBuffer(BOOL bCopyChanged, CDrawDevice* pScreen, BOOL bStrips = FALSE);
    void CollectMarks();
    void InvalidateChanged();
    void CalcPageDeviceSize();
    // The glue-target frame moved from m_rcGlueFeedbackPrev to
    // m_rcGlueFeedback on the device (VelmoraViewFeedback.cpp); a full
    // paint empties the previous one first, so the frame shows again.
    void DrawGlueTargetFeedback(CDrawDevice* pDev);
    // The frame that shows (m_rcGlueFeedbackPrev) inverted once more: a
    // repaint of part of the window takes it off before and puts it back
    // after, so the part repainted shows it too.
    void InvertShownGlueFrame(CDrawDevice* pDev);
    // The page rectangle in device pixels at the current zoom and scroll.
    CRect GetPageDeviceRect() const;
    // The document's drawing flag is set: a paint is already drawing.
    BOOL IsPaintBlocked() const;
    // The document's grid and page-break switches (off without a document).
    BOOL IsShowingGrid() const;
    BOOL IsShowingPageBreaks() const;
    // Desk, page, grid and page border of the area rc of the picture; the
    // border as four sides cut to rc, or with bClosedBorder as one closed
    // rectangle (the grid then covers only the page part of rc); bGrid
    // FALSE leaves the grid out.
    void ComposeBackground(CDrawDevice* pMem, const CRect& rc, BOOL bClosedBorder, BOOL bGrid = TRUE);
    // The in-place editor's window redrawn with its frame.
    void RedrawEditor();

    // ---- Selection (VelmoraViewSelection.cpp) ----
    void SelectShape(CPaint* pObject, BOOL bTopGroup);
    // The entry at nIndex (none when negative) taken out for pObject.
    void RemoveSelectionEntry(int nIndex, CPaint* pObject);
    void SelectWithRemembered(CPaint* pObject);
    int DeselectAll(int nFilter);
    void MakePrimarySelection(CPaint* pObject);
    CPaint* GetSelectedSubShape(const CPaint* pObject) const;
    BOOL SetSelectedSubShape(CPaint* pGroup, CPaint* pMember);
    int HitTestSelectedShape(CPaint* pObject, const CDPoint& pt);
    CDPoint* GetShapesPinCenter(CDPoint* pResult, const std::vector<CPaint*>& list);
    CDPoint* GetRotationCenter(CDPoint* pResult, const std::vector<CPaint*>& list);
    CDPoint* GetExtentsCenter(CDPoint* pResult, const std::vector<CPaint*>& list);
    void GetSelectionExtents(CDPoint& ptMin, CDPoint& ptMax);
    // The selection's top objects, in selection order.
    std::vector<CPaint*> GetSelectedTopShapes() const;
    // Marks the object's marks for repaint with the tool.
    void MarkForRepaint(CPaint* pObject, int nTool);

    // ---- Rotation and the move and size undo records (VelmoraViewRotate.cpp) ----
    int RotateShapes(double dAngle, const CDPoint& ptCenter, const std::vector<CPaint*>* pList);
    // Those of the shapes that RotateShapes turns (a branch keeps the
    // direction the map gives it, a line glued into the list follows its
    // ends): only they may have a turn recorded for Undo.
    static std::vector<CPaint*> ShapesTurned(const std::vector<CPaint*>& shapes);
    int AddRotateUndo(double dAngle, const CDPoint& ptCenter, const std::vector<CPaint*>* pList);
    int AddMoveSizeUndo(const CDPoint& offset, const std::vector<CPaint*>& list);

    // ---- Picked points (VelmoraViewPick.cpp) ----
    // Points picked inside selected objects live in the object's selection
    // entry (the entry whose m_pShape is the object; none: nothing is done).
    // Kinds 0 (vertices) and 8 (connection points) collect several items,
    // the others hold one. Shift is read from m_nMouseFlags.
    void PickPoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind);
    // A release on a vertex or a connection point without a move: Shift
    // toggles the item, a plain click picks it alone.
    void PickHandlePoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind);
    // The start of a handle drag: a picked item keeps every pick (the hit
    // numbers become -1 so that the drag moves them all).
    void PickDragPoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind);
    BOOL IsPointPicked(int nHandle, int nRow, int nPoint, const CPaint* pObject, int nKind) const;
    BOOL UnpickPoint(int nHandle, int nRow, int nPoint, CPaint* pObject, int nKind);
    // FALSE when the object is not selected.
    BOOL ClearPickedPoints(CPaint* pObject);
    // The object lost point nPoint of a row (a connection point or a
    // control): picks of it go, later ones move down by one.
    void RemovePickedPoint(int nPoint, CPaint* pObject, int nKind) override;
    // The object got a vertex (kind 0) or a connection point (kind 8)
    // back: picks of the kind behind it move up by one; with bPick it is
    // picked.
    void InsertPickedPoint(const CHandleTriple& point, CPaint* pObject, int nKind, BOOL bPick) override;
    // Drops the picks the object (null: every entry's) no longer allows or
    // no longer has, and those of entries whose object left the page.
    void ValidatePickedPoints(CPaint* pObject);
    // The entry whose top object is the object; null when none.
    CSelItem* FindPickEntry(const CPaint* pObject) const;
    // Every entry's picks emptied (the flag is left to the caller).
    void ClearAllPicks();
    // The point picked in the entry under the kind (a pick of another kind
    // goes first), once.
    void AddPick(CSelItem& item, int nKind, const CSelPoint& point);

    // ---- Click steps (VelmoraViewPickClick.cpp) ----
    // Inserts a vertex into, or with Ctrl and the Insert Vertex tool splits,
    // the selected path or connector under m_ptCurRaw; FALSE when the click
    // is not one of these.
    BOOL ClickInsertVertex();
    // Whether the pressed object ends up selectable by the click (it is
    // then m_pClickedShape).
    BOOL PrepareClickSelection(CPaint* pObject);

    // ---- Handle-drag preparation (VelmoraViewHandleDrags.cpp) ----
    // m_handleDrags for the picks of the kind: per element its offset from
    // m_ptDown, or the rotation centre for kinds 2 and 6.
    void PrepareHandleDrags(int nKind);

    // ---- Shared editing operations (VelmoraViewEditOps.cpp) ----
    // In: a client point. Out: the scroll position at which the point (and
    // the device rectangle, when given) is visible with a 4-pixel margin.
    // TRUE when that needs a scroll.
    BOOL ScrollPointIntoView(CSize& position, const CRect* pRect) const;
    // The mean of the extents' centres of the listed objects that are not
    // guides nor on hidden or locked layers; FALSE (result untouched) when
    // none counts.
    BOOL GetShapesCenter(const std::vector<CPaint*>& list, CDPoint& result) const;
    // m_bPointSelection from the entries; when nothing is picked above 25
    // selected objects, their marks are restyled.
    void UpdatePointSelectionFlag();

    // ---- Page placement, extents and page states (VelmoraViewPlacement.cpp) ----
    void UpdateScrollSizes();
    // The scroll extent of the page, its margins and the objects outside it.
    CSize CalcScrollExtent() const;
    // OnSize's placement: centres the page in a larger window and rebuilds
    // the extents.
    void PlacePage();
    void SavePageState(CPageBase* pPage);
    CPageViewState* FindPageState(const CPageBase* pPage) const;
    void RestorePageState();
    // Extents, ranges and positions stay within this many pixels either way,
    // so that an object far off the page cannot overflow an int.
    static constexpr int kMaxScrollPixels = 1 << 30;
    // A pixel value truncated toward zero and held within ±kMaxScrollPixels
    // (NaN gives 0).
    static int ClampScrollPixels(double dValue);

    // ---- Bringing objects onto the page and into view (VelmoraViewShapePlacement.cpp) ----
    // Drops 1-D objects glued at both ends to objects of the list (they
    // follow their targets), then moves the rest, with undo records, so that
    // the centre of their boxes is the page centre. 0 when nothing moved.
    int CenterShapesOnPage(std::vector<CPaint*> list);
    // Scrolls so that the object (a map object with its branch) is visible;
    // 0 when nothing had to be scrolled.
    int EnsureShapeVisible(CPaint* pShape);

    // ---- Grid and ruler spacing (VelmoraViewGrid.cpp) ----
    void UpdateGridSpacing();
    static double GetGridStep(double dUnitFactor, double dZoom);
    double GetScaleStep() const;
    static double GetScaleStepOf(double dScale);
    // Whether the document's unit is divided in eighths.
    BOOL IsEighthsUnit() const;

    // ---- Snapping (VelmoraViewSnap.cpp: points; VelmoraViewSnapDrag.cpp:
    // dragged selections, text blocks and dropped objects) ----
    // Pulls the point (page units) to the nearest grid, ruler, guide or
    // object feature within the snap distance: 0 none (the point unchanged),
    // 1 along a line, 3 to a point.
    BYTE SnapPoint(CDPoint& pt);
    // The offset a moved selection or a dragged text block is shifted by
    // since the previous call so that its best point snaps.
    CDPoint SnapDragOffset();
    CDPoint SnapTextDragOffset();
    // The step of an OLE drag from m_ptPrev to the snapped current point;
    // m_ptCur gets that point.
    CDPoint SnapDropOffset();
    // Snapping is on: the snap switch, inverted while Alt is held.
    BOOL IsSnapActive() const;
    // m_ptCur snapped while snapping is on; the snap code (0 when off).
    BYTE SnapCurrentPoint();
    // Drags snap many points against one page: they look up the objects
    // near each point in an index made once per call. Tests turn it off to
    // compare with the plain walk over the page.
    static void SetSnapIndexEnabled(bool bEnabled);
    static bool IsSnapIndexEnabled();
    // The snap distance in page units: the drawing's sensitivity (pixels)
    // at the zoom and scale; 0 when it snaps nothing (no drawing, or a
    // sensitivity, zoom or scale that is not positive and finite).
    double GetSnapDistance() const;
    // The index of the drag under way (null: SnapPoint walks the page).
    const CSnapIndex* m_pSnapIndex = nullptr;
    // A move of objects keeps its index from step to step: only the moved
    // objects, which the index leaves out, change until the release. It
    // goes with the move's snapshots (DeleteTemporaryShapes), or when the
    // snap distance, what snaps or the page's members change.
    std::shared_ptr<const CSnapIndex> m_pMoveSnapIndex;
    double m_dMoveSnapReach = 0.0;
    bool m_bMoveSnapObjects = false;
    const CPaint* m_pMoveSnapRoot = nullptr;
    int m_nMoveSnapMembers = 0;

    // ---- Pointer constraints (VelmoraViewConstrain.cpp; the two Shift
    // rules VelmoraViewConstrainRules.cpp) ----
    // The gesture's points adjusted for the mode (snapped, constrained while
    // Shift is held) at a tracked move and at the release; the offset since
    // the previous point, or for a move of objects or of a text block the
    // offset of the move.
    CDPoint ConstrainDragPoint();
    CDPoint ConstrainReleasePoint();
    // The square rule: the smaller side of the box from origin to pt grows
    // to the larger (a difference of 0 counts as positive).
    static void ApplySquareRule(CDPoint& pt, const CDPoint& origin);
    // The 45-degree rule: pt moved onto the nearest of the horizontal,
    // vertical and diagonal lines through the anchor. Nothing moves when
    // either point is not finite.
    static void ApplyDiagonalRule(CDPoint& pt, const CDPoint& anchor);
    // Modes 26 and 30 at a move and at the release: the 45-degree rule of
    // the line and arc tools, and a point snapped back onto the press that
    // still moves.
    void ConstrainPathPoint(BOOL bShift, int nTool);

    // ---- Tools and interaction modes (VelmoraViewConstrainModes.cpp) ----
    // The drag mode a press mode becomes at the first move that leaves the
    // dead zone; modePressNew goes by the tool (bNewSection: a path tool
    // with Ctrl while a path or connector is selected). A mode without a
    // drag mode answers itself.
    static int DragModeOf(int nPressMode, int nTool, BOOL bNewSection);
    // The press mode of a handle hit of that kind (HANDLE_HIT_* and the
    // vertex, control and text-block kinds of the shapes); a rotation
    // handle turns the whole selection with Ctrl and two or more selected.
    static int PressModeOfHandle(int nHandleKind, BOOL bCtrl, int nSelected);
    // The gesture's members as a press leaves them before its hit tests:
    // every point at pt (page units), the key flags, modeIdle, no clicked
    // object, nothing moved, no tracked objects.
    void BeginGesture(UINT nFlags, const CDPoint& pt);
    // The gesture's members as every release leaves them: modeIdle, no hit
    // object or indexes, no move snapshots, handle drags or attach target,
    // and the context's active sub-objects emptied.
    void EndGesture();
    // Every entry's picked points dropped (its marks restyled above 25
    // selected objects) and the point selection ended; a tool change calls
    // it.
    void ResetHandles();

    // ---- Rotation steps (VelmoraViewAngleSnap.cpp) ----
    // The angle step (radians) of a lever from a to b (page units): coarser
    // the shorter the lever is on screen.
    double GetRotationStep(const CDPoint& a, const CDPoint& b) const;
    // The sweep of ptCur about ptPivot since ptDown, in whole steps of the
    // lever from the pivot to ptCur; 0 when the sweep is not finite.
    double SnapRotationAngle(const CDPoint& ptPivot, const CDPoint& ptCur, const CDPoint& ptDown) const;
    // How far the object's angle (its text block's while a text-block
    // corner is pressed) lies from the nearest step of the lever a to b; 0
    // without an object or angle, or for an angle that is not finite.
    double GetAngleSnapCorrection(CPaint* pObject, const CDPoint& a, const CDPoint& b) const;

    // ---- Page attachment, saved settings, tool change (VelmoraViewAttach.cpp) ----
    void ApplySavedViewSettings() override;
    int BeginToolChange();
    void EndToolChange();
    // The first zoom of a page W × H units at ppx, ppy pixels per unit: as
    // large as keeps the page and 100 units either side within 32767
    // pixels, two decimals, at least 0.01 and never above 1.
    static double GetFirstZoom(double W, double H, double ppx, double ppy);

    // ---- Scrolling (VelmoraViewScroll.cpp, VelmoraViewWheel.cpp, VelmoraViewAutoScroll.cpp) ----
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void SetScrollSizes(int nMapMode, const CSize& sizeTotal);
    void UpdateBars();
    BOOL AdjustScrollPosition(CSize& sizeScroll);
    BOOL ScrollBy(CSize sizeScroll);
    BOOL ScrollToPosition(int x, int y, BOOL bMoveEditor);
    BOOL DoScroll(UINT nScrollCode, int nPos);
    // The pan window's steps (clamped to the ranges), and its end: the
    // text editor shown again and the bars recomputed.
    BOOL PanScroll(int dx, int dy) override;
    void OnPanEnded() override;
    BOOL HasScrollBarCtrl(CPoint pt) const;
    BOOL DoMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void AutoScrollStep();
    void StartAutoScroll();
    void StopAutoScroll();
    // Redraws the frame's horizontal and vertical rulers at once.
    void RedrawRulers();
    // The frame's scroll bar (0 horizontal, 1 vertical) when it exists and
    // is enabled; null otherwise.
    CScrollBar* GetActiveBar(int nBar) const;
    // The frame's scroll bar (0 horizontal, 1 vertical) when its window
    // exists, enabled or not; null otherwise.
    CScrollBar* GetFrameBar(int nBar) const;
    // Whether the frame holding the view is the in-place editing frame.
    BOOL IsInPlaceFrameParent() const;
    // m_pageDev and m_lineDev from the client size.
    void UpdateScrollSteps();
    // Moves the in-place editor window by (dx, dy), its rectangle clamped to
    // the drawing limits when bClamp is set.
    void MoveEditorBy(int dx, int dy, BOOL bClamp);
    // Shows the in-place editor again, with the keyboard when hiding it
    // left that to the view, and sets its selection back, so its caret
    // shows after a scroll.
    void ReshowEditor();
    // Draws the feedback of the interaction mode on the device (XOR pen
    // selected by the caller), after an auto-scroll step.
    void DrawAutoScrollFeedback(CDrawDevice* pDev);

    // ---- Zoom (VelmoraViewZoom.cpp, VelmoraViewZoomCommands.cpp) ----
    BOOL SetZoomFactor(double dZoom);
    BOOL ClampZoom(double* pZoom);
    // The upper zoom limit for the page (steps 1 and 2 of ClampZoom).
    double GetZoomLimit() const;
    double GetNextZoomStep(BOOL bUp) const;
    double FitZoomToUnits(double dZoom);
    BOOL ZoomCenterOn(const CDPoint* pPoint, int nKeepScreenPosition);
    struct CScrollState {
        CDPoint margin;
        CSize positions;
    };
    BOOL RestoreScrollState(const CScrollState& state);
    void ZoomAndCenter(int nForce);
    void UpdateZoomPreset(int nForce);
    void UpdateZoomCombo();
    void ZoomToRect(const CDRect& rc, BOOL bZoomIn);
    void OnZoomBoxRelease();
    BOOL SetZoomAndScale(double dZoom, double dScale);
    void ResetZoom();
    // Preset and ladder commands: an exact factor, re-centred.
    void ApplyExactZoom(double dZoom);
    // The numeric value of a zoom combo text: leading digits with an
    // optional fraction, over 100; anything else 0.
    static double ParseZoomText(const char* pszText);
    // The page size and the drawing scale as the zoom divides by them: a
    // side that is negative or not finite counts as 0, a scale that is not
    // positive and finite as 1.
    double GetZoomPageWidth() const;
    double GetZoomPageHeight() const;
    double GetZoomDrawingScale() const;
    // The percentage shown for m_dZoom: floor(m_dZoom × 100 + 0.5).
    int GetZoomPercent() const;
    // The tool last chosen in this view.
    int m_nTool = 0;

    // ---- The mind-map operations (VelmoraViewMaps.cpp: they forward to
    // maps/, which reaches the view through CMapViewRole) ----
    // FALSE when the page refused the shape: the caller keeps it.
    BOOL InsertBranchShape(CPaint* pShape, CFontTable* pFonts, CPaint* pParent);
    CPaint* MakeCentralTheme(CPaint* pShape);
    void AddBranch(BOOL bFromKey);
    void GenerateMap(CShapeTreeItem root, BOOL bAllValues);
    int CreateSubBranches(CShapeTreeItem item, const CTransform* pTransform, int& rnStep, BOOL bAllValues);
    void PlaceMapTree(CShapeTreeItem root);
    // The Solution Finding Assistant's map on this view's page (command
    // 34828 calls it on a new document); CCancelException when cancelled.
    void BuildSolutionMap(CShapeTreeItem root, CPaint* pGoal, const std::vector<CString>& barriers,
                          const std::vector<CString>& solutions);
    void FormatBranch(CPaint* pShape, BOOL bAllItems);
    // Shows the page's branches down to nLevels (-1: all).
    void ShowBranchLevels(int nLevels) override;
    // The deepest branch level on the view's page (0 without branches).
    int GetDeepestBranchLevel() const;
    std::unique_ptr<CShapeTree> BuildMapTree(CPaint* pShape);
    std::unique_ptr<CShapeTree> BuildSortedMapTree(CPaint* pShape, const CSortOptions& options);
    void DeleteBranchTree(CPaint* pShape);
    void AttachObjectToBranch(CPaint* pSymbol, CGroup* pSymbolGroup, BOOL bUndo);
    void AddSymbolToSelection(int nCode);
    void RemoveSymbolFromSelection(int nCode);
    void GetSymbolCounts(BOOL& rbNoBranch, int& rnBranches, std::vector<int>& rCounts) const;
    int DeleteShape(CPaint* pShape, BOOL bUndo);
    void DetachObjects(CPaint* pShape);
    void DetachObject(CPaint* pShape);
    CMapBranches& GetMapBranches();
    CMapTrees& GetMapTrees();
    CBranchSymbols& GetBranchSymbols() const;
    CShapeDeletion& GetShapeDeletion();
    // Makes the map the drawing's and applies it to the page's branches, or
    // the selection's, in one undo step (VelmoraViewFormatMap.cpp). Throws
    // CCancelException when the user cancels; nothing is left changed.
    void ApplyFormatMap(const CFormatMap& map, BOOL bSelectionOnly);

    // CMapViewRole (VelmoraViewMaps.cpp).
    CVelmoraDoc* GetMapDocument() const override;
    CGroup* GetMapPageGroup() const override;
    CViewContext* GetMapContext() const override;
    int GetMapSelectionCount() const override;
    CPaint* GetMapSelected(int nIndex) const override;
    void ClearMapSelection() override;
    void AddToMapSelection(CPaint* pShape) override;
    void RefreshMapViews() override;
    void EndMapTextEdit() override;
    void BeginMapTextEdit(CPaint* pShape) override;
    void ScrollShapeIntoView(CPaint* pShape) override;
    void LayoutTheme(CShapeTreeItem root, CProgressSink* pProgress) override;
    CDPoint GetMapViewCentre() const override;
    CDPoint GetMapPageCentre() const override;
    BOOL IsMapShiftDown() const override;
    void ViewEntireMap() override;
    CProgressSink* CreateMapProgress() override;
    void DestroyMapProgress(CProgressSink* pProgress) override;
    // The Branch Wizard (VelmoraViewBranchWizard.cpp): the active object,
    // and the wizard on the page's central theme (a new map's).
    void SetMapActiveShape(CPaint* pShape) override;
    void StartBranchWizard() override;

    // ---- Hyperlinks, shape actions and the double click
    // (VelmoraViewLinks.cpp, VelmoraViewActions.cpp) ----
    // Follows the object's link (null: the first selected object that is
    // not a guide, its active sub-object when it has one). An object
    // without a usable link goes to EditHyperlink.
    void OpenHyperlink(CPaint* pObject);
    // Removes the object's link (null: the first selected object's) in one
    // undo step, with a double click that followed it reset.
    void RemoveHyperlink(CPaint* pObject);
    // Opens the search address of the settings in the browser.
    void SearchInternet();
    // Runs action n (1 to 10, separators not counted) of the first selected
    // object under undo; nothing when it has no such action.
    void RunShapeAction(int n);
    // Runs the object's next usable action (from its next-action index,
    // passing separators and disabled rows) and moves the index on.
    void RunNextAction(CPaint* pObject);
    // The Prompt text of an action command's action (ids 33049 to 33058);
    // FALSE, the text untouched, for other ids and missing actions.
    BOOL GetActionPrompt(UINT nID, CString& strText) const;
    // The Actions row from which the object's next run of the following
    // action starts: 0 for an object that ran none, never stored.
    // FIXME: a member of CPaint, as the shapes' other runtime state.
    static int GetNextActionIndex(const CPaint* pObject);
    static void SetNextActionIndex(const CPaint* pObject, int nRow);
    // The double click's search down the page's objects at m_ptCur.
    void DoubleClickAt(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSearchInternet();
    afx_msg void OnRemoveHyperlink();

private:
    // The tool's shape for StartRectangleDraw and its siblings.
    enum NewShapeKind { kNewRectangle, kNewEllipse, kNewTextBox };
    CShape* StartShapeDraw(int nKind);
    // The folder of the document's file (empty for a document never saved)
    // and a link's path made absolute against it (empty when it cannot be).
    CString GetLinkBaseFolder() const;
    CString MakeLinkPathAbsolute(const CString& strPath) const;
    void OpenDocumentLink(const CString& strAddress, const CHyperlink& link);
    void OpenFileLink(const CString& strAddress);
    // The browser (the settings' or the desktop's) on the address; a failure
    // tells the user and opens the preferences at the browser's page.
    void StartBrowser(CString strAddress);
    // One message naming the target and the reason for the opener's code.
    void ReportLinkFailure(const CString& strTarget, int nResult);
    // TRUE, after a message, for an address a browser would run as script.
    BOOL RefuseScriptAddress(const CString& strAddress);
    // The first selection entry's active sub-object, else its object.
    CPaint* GetActionSubject() const;
    // One action row run in the view context's recalculation, recorded as
    // undo kind 36 with the object.
    void RunActionRow(CPaint* pObject, int nRow);
    // A first layout that ran short of memory (ShowPage,
    // VelmoraViewShowPage.cpp).
    void ReportLayoutShortage(CPage* pPage);

public:
    // ---- The object context menu (VelmoraViewContextMenu.cpp) ----
    // Menu 220's first popup, narrowed and completed for the first selected
    // object (its role's mind-map items and its actions on top), tracked at
    // the screen point on the view's top-level owner; nothing while the
    // view holds the capture or a gesture runs.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // Completes menu 220's first popup for the selection as OnContextMenu
    // shows it; the branch forms' popup inserted belongs to it alone.
    void BuildContextMenu(HMENU hPopup);
    // At most this many actions are listed, Action1 to Action10.
    static constexpr int kMaxMenuActions = 10;
    // Longer action texts are cut (control characters become blanks).
    static constexpr int kMaxMenuActionText = 256;

    // ---- The view's core commands (VelmoraViewCoreCommands.cpp) ----
    // The first selected object that is not a guide (its active sub-object
    // when it has one); null when there is none.
    CPaint* GetFirstNonGuideSubject() const;
    // The selection as one group on the clipboard with its offset and a
    // picture rendered when asked for. Nothing to copy (only guides): nothing
    // happens; a copy or item that cannot be made: message 33197, the
    // clipboard unchanged; another program holding the clipboard: the
    // data-transfer layer's message. TRUE once the clipboard holds the copy.
    BOOL CopyObjectCommand(BOOL bLink);
    // Branch levels: the text edit committed, the page shows levels down to
    // n (-1: all), every view deselects and is refreshed.
    void SetBranchLevels(int n);
    BOOL IsBranchLevelShown(int n) const;
    afx_msg void OnOpenHyperlink();
    afx_msg void OnUpdateOpenHyperlink(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveHyperlink(CCmdUI* pCmdUI);
    afx_msg void OnPaletteButton();
    afx_msg void OnUpdateEnable(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDrawPageBreaks(CCmdUI* pCmdUI);
    afx_msg void OnCancelInPlace();
    afx_msg void OnCopyObject();
    afx_msg void OnChangeMapStyle();
    // The list's current format map applied to the page (a cancel leaves it
    // as it was).
    void ApplyCurrentFormatMap();
    afx_msg void OnFormatMapRange(UINT nID);
    afx_msg void OnUpdateFormatMapRange(CCmdUI* pCmdUI);
    afx_msg void OnBranchLevelsRange(UINT nID);
    afx_msg void OnUpdateBranchLevelsRange(CCmdUI* pCmdUI);

    // ---- Hover tips (VelmoraViewTips.cpp) ----
    // Hides the map tooltip at once (a key, a press, leaving or activating
    // the view); nothing when none is asked for or shown.
    void HideMapTip();
    // The tip under the page point, searched in this order: a comment of a
    // control of a selected object (with the selection and shape tools
    // only), a symbol's name, a map object's note or link address; the
    // first found is asked for, and with none the tip is hidden.
    void UpdateMapTip(const CDPoint& pt);
    // The view's tooltip window (created with the view's window).
    CMapTipWnd m_tipWnd;
    // The pointer over the view without a button operation: the current
    // point and the tips follow it (VelmoraViewMouseMove.cpp).
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    // ---- The right button and leaving the view (VelmoraViewRightButton.cpp) ----
    // Selects what lies under the pointer before the context menu comes;
    // ignored while a left-button gesture runs. A text edit is committed
    // and a keyboard operation ended first.
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    // The selection step of the right press (client point): an unselected
    // object replaces the selection (with Shift it joins it as the first
    // entry); a selected one becomes the first entry (with Ctrl the whole
    // object its entry's active one); empty page clears the selection.
    void RightClickSelect(UINT nFlags, double x, double y);
    // Hides the tip. While non-guides are moved, the move goes to the drag
    // and drop of the selection (StartOleDrag) with the button still
    // down; a button released outside unheard ends the move at the last
    // point seen. The pointer is never moved. 1.
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    // ---- Cursor and status prompt (VelmoraViewCursor.cpp: the captured
    // modes and the hover rules; VelmoraViewCursorRules.cpp: the rules as
    // tables; VelmoraViewGlueSearch.cpp: what a connector end would glue
    // to; VelmoraViewMeasure.cpp: the status bar's measurements) ----
    // Chooses the cursor for the page point (the gesture's mode while the
    // view holds the capture, else what lies under the point), installs it
    // as the window class's cursor (and shows it at once under capture),
    // and puts "Ready" or the address of the link under the point into the
    // main frame's status bar. The connector tools' search leaves
    // m_pGlueTarget and m_rcGlueFeedback for the press and the feedback.
    void UpdateCursor(const CDPoint& pt);
    // The cursor a tool shows before anything under the pointer counts.
    static int GetToolCursor(int nTool, BOOL bAlt);
    // The cursor of a size handle (bControl FALSE) or a one-axis control
    // handle (TRUE) at the angle a (radians) on the page, offset included.
    static int GetAngleCursor(double a, BOOL bControl);
    // The angle rule's angle of a size handle (index nHandle, kind 6 or 7)
    // or of a control handle (row nHandle, kind 15) of the object.
    static double GetHandleAngle(const CPaint* pObject, int nKind, int nHandle);
    // A status text as one line: line breaks and other control characters
    // become blanks, and a text past kMaxStatusText bytes is cut with "...".
    // Menu texts are cut the same way at nMax.
    static constexpr int kMaxStatusText = 512;
    static CString MakeStatusLine(const CString& strText, int nMax = kMaxStatusText);
    // The glue search of the connector tools at the point: m_pGlueTarget,
    // m_rcGlueFeedback and the cursor id (0 when nothing glues, and always
    // while glue is off).
    int FindGlueTargetAt(const CDPoint& pt);
    // Modes 15 and 36: the dragged end's glue object and its feedback.
    int UpdateDraggedEndGlue();
    // The device rectangle of the object's whole-object glue frame (its
    // corner handle points 0, 2, 4, 6), or of the ±5-pixel square around a
    // page point; a side without extent gets one more pixel, normalised.
    CRect GetGlueFrameRect(const CPaint* pObject) const;
    CRect GetGlueSquareRect(const CDPoint& ptPage) const;
    // The two measurement texts of the status bar (pane 1: size or angle
    // of what the gesture changes, or of the first selected object at rest;
    // pane 2: the pointer), handed to the application's status bar.
    void ShowMeasurements();
    void GetMeasurementTexts(CString& strSize, CString& strMouse);
    // The loaded cursor of m_nCursorId (null until one loads).
    HCURSOR m_hCursor = nullptr;

    // ---- Automatic links and the selection as one group
    // (VelmoraViewAutoLink.cpp, VelmoraViewCloneGroup.cpp) ----
    // When the object's text holds an internet address, the object links to
    // that address (marked automatic) and a double click follows it, inside
    // the open transaction (one of its own when none is open). A link the
    // user set is never replaced; null or a shape without text: nothing.
    void AutoLinkText(CPaint* pShape);
    // A new group of copies of the selected objects that are not guides (in
    // the page's stacking order; the active sub-object alone with
    // bUseSubObject and one object), its origin at their extent's top-left
    // corner, on no page and independent of the drawing scale. pPosition
    // (may be null) gets the extent's corner in unscaled page units. Null
    // when nothing can be copied. The caller owns the group.
    std::unique_ptr<CGroup> CloneSelectionToGroup(BOOL bUseSubObject, CDPoint* pPosition);
    // With a drawing scale other than 1, the plain-valued size and position
    // cells of the group's members are divided by it.
    void UnscaleShapes(CGroup* pGroup);

    // ---- The keyboard (VelmoraViewKeys.cpp: dispatch, rotation and the
    // end of an operation; VelmoraViewNudge.cpp: objects and text blocks
    // nudged; VelmoraViewNudgePoints.cpp: picked points nudged) ----
    // The keyboard operation under way (m_nKeyState).
    enum KeyState : BYTE { keyIdle = 0, keyNudgeObjects = 1, keyRotate = 2, keyNudgePoints = 3 };
    // The scan code of the left Shift key.
    static constexpr UINT kLeftShiftScan = 0x2A;
    // One step of the keyboard state machine per key-down message.
    void ProcessKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Ends the keyboard operation under way: its undo records, the final
    // re-glue and the transaction; nothing but the move list emptied when
    // idle. The arguments are not used.
    void CommitKeyboardMove(UINT nChar, UINT nRepCnt, UINT nFlags);
    // One pixel at the zoom, in object units, across (x) and down (y).
    CDPoint GetNudgeStep() const;
    // One nudge of the move list or of m_pHitShape's text block
    // (direction: 0 left, 1 up, 2 right, 3 down); bFirst aligns the leading
    // edge to the pixel lattice.
    void NudgeObjects(int nDirection, BOOL bFirst);
    // The point of what a nudge moves that leads in the direction.
    CDPoint GetLeadingEdge(int nDirection);
    // The first press's offset on the axis of the direction: the leading
    // edge e onto the lattice of step s (at least a step away when it is on
    // a line, one step more when the move is half a unit or less).
    static double LatticeOffset(double e, double s, BOOL bForward);
    // One step of the picked points, and their records at the end.
    void NudgePoints(int nDirection, BOOL bFirst);
    void CommitPointNudge();
    // Scrolls by (cx, cy) pixels after a nudge, the rulers and every view
    // of the document brought up to date.
    void FollowNudgeScroll(int cx, int cy);
    // The vertices picked in each object at the first press of a point
    // nudge: its record names them as they were then.
    std::vector<std::pair<CPaint*, std::vector<CSelPoint>>> m_keyFirstVertices;

    // A command (not an update) routed through the view first ends the
    // keyboard operation, so that it never runs inside its transaction.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    // ---- The mouse gesture's frame: the press and its hit tests
    // (VelmoraViewPress.cpp, VelmoraViewHitTests.cpp), the moves
    // (VelmoraViewMouseMove.cpp), the release and its completion, and a
    // gesture ended early (VelmoraViewRelease.cpp), hand panning
    // (VelmoraViewHandPan.cpp) ----
    // The view takes mouse gestures once it shows a page and has computed
    // its grid spacing (the snap distance and the moves' steps follow it).
    BOOL IsMouseReady() const;
    // A gesture runs: a press mode or a drag mode is set.
    BOOL IsGestureRunning() const;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Another window took the capture, or a modal loop cancels the mouse
    // mode: the gesture under way is completed where it stands.
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    // Resets the gesture, opens its transaction and runs the hit tests
    // (the point in client pixels).
    void BeginMouseOperation(UINT nFlags, double x, double y);
    // The hit tests in the press's order; each answers TRUE when it set the
    // interaction mode. They read m_ptCur and m_nMouseFlags.
    BOOL HitTestPan();
    BOOL HitTestConnectorTools();
    BOOL HitTestHandles();
    BOOL HitTestSelected();
    BOOL HitTestObjects();
    void HitTestEmpty();
    // The common part of a move (ptDevice: client pixels); bCaptured: a
    // button operation runs.
    void TrackMouseMove(UINT nFlags, const CDPoint& ptDevice, BOOL bCaptured);
    // Completes the gesture at the client point; non-zero when the
    // document changed and its changed area needs a repaint.
    int CompleteMouseOperation(UINT nFlags, double x, double y);
    // The rubber band's selection or Zoom Box's zoom at the release
    // (ptLastDrawn: where the band was last drawn, for its erasure).
    void CompleteRubberBand(const CDPoint& ptLastDrawn);
    // Completes the gesture under way as if the button came up at the last
    // point (the press point within the dead zone), the capture released;
    // nothing when none runs. Deactivation, a lost capture, a press that
    // comes during a gesture and the window going end it so.
    void FinishDragOnDeactivate();
    // Hand panning: scrolls by the pointer's last step, shifting the
    // window's pixels, and paints the uncovered strips (client pixels) with
    // the desk, the page and the page's border only.
    void ScrollByHand();
    void PaintScrolledStrip(const CRect& rcStrip);
    // The delayed-action timer of a paused drag: started by the steps of
    // the modes that show a delayed picture, killed (its picture erased)
    // when the gesture ends. (VelmoraViewDelayTimer.cpp)
    void StartDelayTimer();
    void StopDelayTimer();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    // ---- Drags: the first movement of a press (VelmoraViewDragStart.cpp),
    // the steps (VelmoraViewDragSteps.cpp) ----
    // The press mode becomes its drag mode at the first real movement (the
    // start of a move, new objects by tool); TRUE when the mode's step runs
    // in this move (always for a mode that is already a drag).
    BOOL StartDragFromPress(const CDPoint& offset);
    // The step of the current drag mode for a move by offset.
    void RunDragStep(const CDPoint& offset);
    // The steps by family, each with the drags' XOR pen on the context's
    // device: a step erases the figure the previous step drew and draws
    // its own, so exactly one shows; the first step of a drag
    // (m_bFirstDraw) erases nothing (VelmoraViewDragSteps.cpp: moves,
    // handles, picked points, paths and connectors; VelmoraViewDragTurns.cpp:
    // turns and controls).
    void StepMoveObjects(const CDPoint& offset);
    // A move's attach target under m_ptCurRaw (a branch the dropped
    // objects would hang on) and its anchor frame in m_rcGlueFeedback.
    void UpdateAttachTarget();
    void StepMoveHitShape(const CDPoint& offset, BOOL bDrawAtPress);
    void StepHandleDrags(int nFlags);
    void StepPickedPoints(const CDPoint& offset);
    void StepTrackedPoint(int nFlags);
    // The spline tool's freehand rule: a knot where the stroke bends 20
    // away from the line between the last knot and the pointer, or once
    // kPolyPoints points are buffered.
    void AddFreehandKnot();
    void StepRotation();
    void StepSelectionRotation();
    void StepControlDrag();
    // The ±5-pixel square of the first connection point of another object
    // of the page near the page point, in m_rcGlueFeedback (emptied when
    // none is near or glue is off); FALSE when none.
    BOOL FindControlSnapTarget(const CPaint* pShape, const CDPoint& pt);
    // The delayed-action timer started unless it runs.
    void EnsureDelayTimer();
    // With Ctrl on control 0 of a branch: control 0 of every other selected
    // branch on the same parent joins the drag.
    void LinkSiblingControls();
    // The first movement's parts (VelmoraViewDragStart.cpp): the start of
    // a move of the selection, a new object by tool, the drag of a path's
    // end vertex, the handle-drag entries of a pick kind begun in a state,
    // and the rows a path tool appends at a and b.
    void StartMoveObjects();
    BOOL StartNewObject();
    void StartVertexDrag();
    void BeginPickedDrags(int nKind, int nState, BOOL bTurn);
    void AppendPathRows(CPaint* pShape, const CDPoint& a, const CDPoint& b);

    // ---- Completions of the release (VelmoraViewComplete*.cpp) ----
    // The click selection of modes 1, 10 and 5.
    void CompleteClickSelection();
    // Move or, with Ctrl, copy of the moved objects by offset.
    void CompleteMoveObjects(const CDPoint& offset);
    // Modes 20 and 22: the rotations by handle commit with their undo.
    void CompleteRotation(int nMode);
    void CompleteSelectionRotation();
    void CompleteControlDrag();
    void CompleteEndPointDrag();

    // ---- Undo records of handle drags (VelmoraViewDragUndo.cpp) ----
    // Each answers 1 when it wrote records, 0 when there was nothing.
    int AddSizeUndo();
    int AddTextBlockSizeUndo();
    int AddVertexDragUndo();
    int AddGeometryHandleUndo();
    // Puts control points of the listed objects back at their points
    // (object coordinates) and records each; objects glued to unselected
    // objects are left alone.
    void UpdateGluedConnectors(const std::vector<CGluedControl>& controls,
                               const std::vector<CPaint*>& objects);

    // The keys' states as the release read them.
    std::array<BYTE, 256> m_keyboardState{};
    // The object whose hyperlink mark a click or a rubber band hit; its
    // link is followed when the completion ends.
    CPaint* m_pLinkToFollow = nullptr;
    // Set while a completion runs: the capture released inside it, or a
    // modal loop it opens, does not complete it again.
    int m_bCompleting = 0;
    // Set while a move of objects gives the capture up on purpose: that
    // loss does not end it.
    int m_bGivingUpCapture = 0;

    // ---- New shapes from the drawing tools and from text
    // (VelmoraViewNewShapes.cpp) ----
    // A closed rectangle, ellipse or text box (no line, no fill) with the
    // corners given (page units), on the drawing's active layer and upright
    // on the page, idle; not yet a member of the page group. The ellipse
    // leaves the interaction mode at modeDrawPath. Null without a page.
    std::unique_ptr<CShape> BuildRectangleShape(const CDPoint& pt1, const CDPoint& pt2);
    std::unique_ptr<CShape> BuildEllipseShape(const CDPoint& pt1, const CDPoint& pt2);
    std::unique_ptr<CShape> BuildTextBoxShape(const CDPoint& pt1, const CDPoint& pt2);
    // The drag from m_ptDown to m_ptCur (held at least one drawing unit
    // apart along each axis) made into the tool's shape, added to the page
    // group and selected alone; null when the drag has no extent.
    CShape* StartRectangleDraw();
    CShape* StartEllipseDraw();
    CShape* StartTextBoxDraw();
    // A text box fitted round the text and centred on the point; the
    // character format, charset and block format may each be null (the
    // defaults). The caller adds it to a group.
    std::unique_ptr<CShape> CreateTextShape(const CDPoint& ptCentre, const CString& strText,
                                            const CCharacterRun* pFormat, const BYTE* pCharSet,
                                            const CTextBlockFormat* pBlockFormat = nullptr);
    // The shape of a plain text dropped or pasted at the point, centred on
    // it; a text holding an internet address links to that address and
    // follows it on a double click. The caller adds it to a group.
    std::unique_ptr<CShape> CreateDroppedTextShape(const CDPoint& ptDrop, const CString& strText,
                                                   const CCharacterRun* pFormat, const BYTE* pCharSet);

    // ---- Deleting the selection (VelmoraViewDelete.cpp) ----
    // Deletes the picked points of the selected objects, or the selected
    // objects when none is picked (bObjectsOnly: always the objects), in
    // one undo step with bUndo (without, deleted objects are destroyed and
    // the history emptied). Central themes go only after a Yes; refused
    // objects stay selected and are reported once. 0 for an empty
    // selection, else 1.
    int DeleteSelection(BOOL bUndo, BOOL bObjectsOnly);
    // The message of refusal code 2 (the only member of a group), 4
    // (delete-locked) or both; nothing for any other code.
    void ReportDeleteRefusal(int nCode);

    // ---- Drag feedback (VelmoraViewFeedback.cpp) and a guide pulled out
    // of a ruler (VelmoraViewGuideDrag.cpp) ----
    // The rubber band of a new rectangle, text box or ellipse, or of a
    // selection, on the context's device (the caller gives it a DC): the
    // figure to m_ptPrev erased (unless it is the press point) and the one
    // to m_ptCur drawn. Other modes draw nothing.
    void DrawTrackingShape();
    // The delayed picture of a paused move, resize, rotation or text-block
    // move on a client DC: drawn, then with bUpdate FALSE erased. bUpdate
    // first brings the dragged objects to where the drag has taken them.
    // Nothing while m_bDragFeedback is 0; a text block whose picture cannot
    // be made clears it.
    void DrawDragFeedback(BOOL bUpdate);
    // The frame of m_rcRubberBand on the context's device with its own
    // pen: a band narrower or flatter than half a pixel is one line.
    void DrawRubberBand();
    // The picture of what a move of objects or of a text block drags
    // (m_pTextDragBitmap, m_sizeTextDrag, m_ptTextDragOrigin): the material
    // as the drag shows it, on white, at the view's zoom; 1 when made. None
    // for an empty text, an extent not finite or without area, or
    // 2,000,000 pixels or more (VelmoraViewDragPreview.cpp).
    int BuildDragPreview();
    // A ruler hands its drag over: a new guide across the page at the
    // client point (horizontal from the horizontal ruler), pressed and
    // dragged, in an open transaction, with the pointer captured. Null,
    // nothing changed, while the drawing hides guides. The caller has
    // stored the mouse message's key flags in m_nMouseFlags.
    CGuide* BeginGuideFromRuler(int x, int y, BOOL bHorizontal);
    // The picture of a dragged text block and where it is shown.
    std::unique_ptr<CBitmap> m_pTextDragBitmap;
    CSize m_sizeTextDrag{0, 0};
    CDPoint m_ptTextDragOrigin;
    CPoint m_ptTextDragPos{0, 0};

private:
    // The outline of what moves: each moved object's, m_pHitShape's, or
    // above twelve the frame of all of them.
    void DrawMovedOutline();
    // Whether a moved object follows the drag (not on a hidden or locked
    // layer).
    static BOOL IsDragFollower(CPaint* pShape);

public:
    // ---- Members (names and defaults as the view's code uses them) ----
    // In-place text editing.
    std::unique_ptr<CTextEditCtrl> m_pTextEdit;
    // The object whose text is edited (the owner of the text block); null
    // when no edit runs.
    CPaint* m_pTextEditShape = nullptr;
    // The branch Add Branch just made, while its first text is typed: once
    // the text is in, the branch keeps its topic clear of the others.
    CPaint* m_pNewBranch = nullptr;
    // The formats on their way to and from the editor.
    PARAFORMAT m_paraFormat{};
    CHARFORMAT m_charFormat{};
    // The charset of what is typed; 255 for none.
    BYTE m_nInputCharSet = 255;
    // The editor changed its height: the next change is written back at once.
    BYTE m_bTextResized = 0;
    // The scroll state to return to when a zoom-in for small text is undone.
    CScrollState m_ptSavedScroll;

    // Scrolling.
    int m_nMapMode = 0;
    CSize m_totalLog{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    CDPoint m_ptScrollPos;
    CRect m_rcScrollExposed{0, 0, 0, 0};
    CWnd* m_pScrollFrame = nullptr;
    BYTE m_bExtendScroll = 1;
    BYTE m_bZoomUpdate = 1;
    int m_bIgnoreScrollMsg = 0;
    int m_bInPlace = 1;

    // Page, zoom and context.
    std::unique_ptr<CViewContext> m_pContext;
    int m_nCurPage = 0;
    CGroup* m_pPageGroup = nullptr;
    int m_nZoomPreset = 9;
    int m_bNoAutoFit = 0;
    double m_dZoomPrev = 1.0;
    double m_dZoom = 1.0;
    double m_dZoomBase = 1.0;
    double m_dZoomSaved = 1.0;
    CDPoint m_sizePageDev;
    std::vector<std::unique_ptr<CPageViewState>> m_pageStates;

    // Grid and snapping.
    double m_dGridBaseX = 0.0;
    double m_dGridBaseY = 0.0;
    double m_dGridOriginX = 0.0;
    double m_dGridOriginY = 0.0;
    double m_dGridSpacingX = 0.0;
    double m_dGridSpacingY = 0.0;
    double m_dRulerStepX = 0.0;
    double m_dRulerStepY = 0.0;
    int m_bGridFlagA = 1;
    int m_bGridFlagB = 1;
    int m_bShowFineGrid = 1;
    int m_bPrintGrid = 0;
    int m_bSnap = 1;
    std::array<int, 7> m_snapFlags{0, 1, 0, 1, 0, 0, 1};

    // Selection and object lists.
    CSelectionList m_selection;
    // Per moved object, the object (not owned) and its position snapshot.
    std::vector<CMoveRecord> m_tempShapes;
    std::vector<CPaint*> m_dropShapes;  // owned
    BYTE m_bPointSelection = 0;
    CPaint* m_pSelectionObject = nullptr;
    int m_bSelectionObjectOwned = 0;
    CPaint* m_pActiveShape = nullptr;

    // Mouse and keyboard interaction.
    UINT m_nMouseFlags = 0;
    CPoint m_ptMouseDev{0, 0};
    CPoint m_ptMouseDevPrev{0, 0};
    CDPoint m_ptDownRaw;
    CDPoint m_ptDown;
    CDPoint m_ptCurRaw;
    CDPoint m_ptCur;
    CDPoint m_ptPrevRaw;
    CDPoint m_ptPrev;
    CDPoint m_ptMoveOffset;
    CDPoint m_ptPivot;
    double m_dRotateAngle = 0.0;
    std::array<CDPoint, 4> m_ptFrame{};
    CPoint m_ptAutoScroll{0, 0};
    CDRect m_rcRubberBand;
    CPaint* m_pHitShape = nullptr;
    CPaint* m_pClickedShape = nullptr;
    CPaint* m_pGlueTarget = nullptr;
    CPaint* m_pFirstUnlocked = nullptr;
    int m_nHitHandle = -1;
    int m_nHitRow = -1;
    int m_nHitPoint = -1;
    int m_nTrackCount = 0;
    std::unique_ptr<CDPoint[]> m_pPolyPoints;  // kPolyPoints points
    static constexpr int kPolyPoints = 100;
    int m_nPolyPoints = 0;
    std::vector<CPaint*> m_keyMoveShapes;
    std::vector<CHandleDrag> m_handleDrags;
    std::vector<double> m_dragAngles;
    std::vector<double> m_dragStartAngles;
    int m_bMoved = 0;
    int m_bFeedbackShown = 0;
    int m_bFirstDraw = 0;
    BYTE m_nAttachKind = 0;
    CPaint* m_pAttachTarget = nullptr;
    BYTE m_nKeyState = 0;
    BYTE m_nKeyDirection = 0;
    BYTE m_bLeftShiftDown = 0;
    int m_bTrackingLeave = 0;
    UINT_PTR m_nHoverTimer = 0;
    UINT_PTR m_nAutoScrollTimer = 0;
    int m_bSkipNextClick = 0;
    int m_nCursorId = 0;
    CRect m_rcGlueFeedback{0, 0, 0, 0};
    CRect m_rcGlueFeedbackPrev{0, 0, 0, 0};
    int m_bDragFeedback = 1;
    int m_nOleDragState = 0;

    // Window and drawing resources.
    CDC m_dcMem;
    CBitmap m_bmpMem;
    HBITMAP m_hOldBitmap = nullptr;
    CDRect m_rcMarks;
    int m_bRedrawAll = 0;
    COleDropTarget m_dropTarget;

    // The mind-map operations, made when first used.
    std::unique_ptr<CMapBranches> m_pMapBranches;
    std::unique_ptr<CMapTrees> m_pMapTrees;
    mutable std::unique_ptr<CBranchSymbols> m_pBranchSymbols;
    std::unique_ptr<CShapeDeletion> m_pShapeDeletion;

protected:
    // ---- Message handlers ----
    // VelmoraView.cpp
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnBarReturn(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnEditorReturn(NMHDR* pNotifyStruct, LRESULT* pResult);
    // VelmoraViewScroll.cpp, VelmoraViewWheel.cpp
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    // VelmoraViewZoomCommands.cpp
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnZoom400();
    afx_msg void OnZoom200();
    afx_msg void OnZoom150();
    afx_msg void OnZoom125();
    afx_msg void OnZoom100();
    afx_msg void OnZoom75();
    afx_msg void OnZoom50();
    afx_msg void OnUpdateZoomPreset(CCmdUI* pCmdUI);
    afx_msg void OnZoomLast();
    afx_msg void OnUpdateZoomLast(CCmdUI* pCmdUI);
    afx_msg void OnZoomActualSize();
    afx_msg void OnZoomCustom();

public:
    afx_msg void OnZoomPageWidth();
    afx_msg void OnZoomWholePage();
    afx_msg void OnZoomWholeMap();
    afx_msg void OnZoomBox();

protected:
    afx_msg void OnUpdateZoomBox(CCmdUI* pCmdUI);
    afx_msg void OnZoomComboDropDown();
    afx_msg void OnZoomComboCloseUp();
    afx_msg void OnZoomComboKillFocus();
    // Command 33294: the Format Map dialog on the drawing's format map
    // (VelmoraViewFormatMapDlg.cpp).
    afx_msg void OnFormatMap();
    // VelmoraViewPrint.cpp, VelmoraViewPreview.cpp
    afx_msg void OnFilePrint();
    // The class library's job loop without the view's preparation steps.
    afx_msg void OnFilePrintDirect();
    afx_msg void OnFilePrintPreview();
    afx_msg void OnUpdateFilePrint(CCmdUI* pCmdUI);
    // VelmoraViewUndoCommands.cpp
    afx_msg void OnEditUndo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // VelmoraViewMaps.cpp
    afx_msg void OnAddBranchKey();
    afx_msg void OnAddBranch();
    afx_msg void OnUpdateAddBranch(CCmdUI* pCmdUI);
    // VelmoraViewOutline.cpp: Export to Outline.
    afx_msg void OnExportOutline();
    // Arrange Map: the menu's five styles and the toolbar's (one handler
    // for both), their check marks and the toolbar's drop-down button.
    void ArrangeMap(int nStyle);
    afx_msg void OnArrange(UINT nID);
    afx_msg void OnUpdateArrange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateArrangeButton(CCmdUI* pCmdUI);
    // Sort Branches, with the options the application keeps for the run.
    afx_msg void OnSortBranches();
    afx_msg void OnBranchWizard();
    afx_msg void OnUpdateBranchWizard(CCmdUI* pCmdUI);
    afx_msg void OnUpdateChangeImage(CCmdUI* pCmdUI);
    // Change Image (1241): the selected central theme takes a new picture.
    afx_msg void OnChangeImage();

public:
    // ---- Map editing: detach, central theme, attached objects, legend
    // and the list operations (VelmoraViewMapEdit.cpp, forwarding to
    // maps/) ----
    // Attaches the suitable objects of the list to m_pAttachTarget and
    // places them above its text; the others leave the list.
    int AttachShapesToBranch(std::vector<CPaint*>& list);
    // Builds a legend of the page (taking pOld's place and frame look);
    // TRUE when one was built. pOld stays for the caller.
    BOOL BuildLegend(CPaint* pOld);
    void RemoveBranchDescendants(std::vector<CPaint*>& list);
    void DeleteAllShapes();

protected:
    afx_msg void OnDetachBranch();
    afx_msg void OnUpdateDetachBranch(CCmdUI* pCmdUI);
    afx_msg void OnRemoveSymbols();
    afx_msg void OnUpdateRemoveSymbols(CCmdUI* pCmdUI);
    afx_msg void OnTurnIntoCentralTheme();
    afx_msg void OnUpdateTurnIntoCentralTheme(CCmdUI* pCmdUI);
    afx_msg void OnDetachObject();
    afx_msg void OnUpdateDetachObject(CCmdUI* pCmdUI);
    afx_msg void OnInsertLegend();
    afx_msg void OnUpdateInsertLegend(CCmdUI* pCmdUI);
    afx_msg void OnRefreshLegend();

    // ---- Branch forms (VelmoraViewBranchForm.cpp) ----
public:
    // The shape that stands for the branch afterwards; a missing master is
    // reported at once. The caller opens the transaction.
    CPaint* ChangeBranchForm(CPaint* pShape, int nRole);
    void SetBranchForm(int nRole);
    // Every view's entry of pOld holds pNew; this view's picks are dropped.
    void ReplaceMapSelected(CPaint* pOld, CPaint* pNew) override;

protected:
    // The fifteen form commands (menus 511 and 512).
    afx_msg void OnBranchForm(UINT nID);

    // ---- Tools, Snap and Glue, Select All, Delete and Backspace, activation
    // (VelmoraViewToolCommands.cpp, VelmoraViewEditCommands.cpp) ----
public:
    // The tool change every tool command makes: the marks of the old tool
    // go, the context and m_nTool take the code, the picked points are
    // dropped (not with bResetHandles FALSE) and the marks of the new tool
    // are drawn at once (a text edit ends).
    void SetDrawingTool(int nTool, BOOL bResetHandles);
    // The command that shows a tool on the drawing toolbar's drop-down
    // button; 0 for the tools the button does not hold (0, 1, 17 and the
    // tools of other commands).
    static UINT GetDrawingToolCommand(int nTool);
    // The tool code of a tool command; -1 for other ids.
    static int GetToolOfCommand(UINT nID);
    // Activation: the view takes the root's context, the drawing toolbar
    // shows the tool, the next scroll notification is ignored and the
    // arrow cursor is installed. Deactivation: the text edit, a keyboard
    // operation and a gesture (not during the program's own drag and
    // drop) end. Both hide the tip and rebind or release the text-note
    // bar.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // The cursor installed as the window class's cursor, shown at once with
    // bShowNow; FALSE (nothing changed) when it does not load.
    BOOL InstallCursor(int nCursorId, BOOL bShowNow);
    // Select All: the editor's whole text while a text is edited; else
    // every top-level object, the first selected one staying first, with
    // the handles drawn at once.
    void SelectAllObjects();
    // The selection marks drawn on the window now (bCopyChanged: the
    // changed part of the picture first), over the whole client area.
    void DrawSelectionNow(BOOL bCopyChanged);
    // Delete (nDirection +1) and Backspace (-1): in the edited text one
    // character (or the editor's selection), else the selection's objects
    // in one undo step.
    void DeleteInView(int nDirection);
    // The editor's selection cleared; an empty one first extended by one
    // character in the direction (nothing before the text's start or past
    // its end). Nothing without a text edit.
    void DeleteCharacter(int nDirection);

protected:
    afx_msg void OnDrawingTool(UINT nID);
    afx_msg void OnUpdateDrawingTool(CCmdUI* pCmdUI);
    afx_msg void OnSnapToggle();
    afx_msg void OnUpdateSnapToggle(CCmdUI* pCmdUI);
    afx_msg void OnGlueToggle();
    afx_msg void OnUpdateGlueToggle(CCmdUI* pCmdUI);
    afx_msg void OnShowGridLines();
    afx_msg void OnEditSelectAll();
    afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnEditDelete();
    afx_msg void OnEditBackspace();
    afx_msg void OnUpdateEditDelete(CCmdUI* pCmdUI);
    afx_msg void OnEditCtrlDelete();
    afx_msg void OnEditCtrlBackspace();

    // ---- Drawing order, flips, quarter turns, centring and the scroll keys
    // (VelmoraViewArrangeCommands.cpp, VelmoraViewScrollKeys.cpp) ----
public:
    // The axes CenterShapesOnPage moves along.
    static constexpr int kCentreX = 1;
    static constexpr int kCentreY = 2;
    static constexpr int kCentreBoth = kCentreX | kCentreY;
    // The centring of CenterShapesOnPage on the page's centre along the
    // axes given (nothing moves along the others); 0 when nothing moved.
    // Lines glued at both ends into the list follow their targets; a mean
    // or an offset that is not finite moves nothing.
    int CenterShapesOnPage(std::vector<CPaint*> list, int nAxes);
    // Turns the selection by dAngle about its mean pin point, in a
    // transaction of its own with bOwnTransaction; nothing while a gesture
    // runs or when the point is not finite.
    void RotateSelectionBy(double dAngle, BOOL bOwnTransaction);
    // The sense a quarter turn takes on the shown page: -1 per mirrored
    // axis of the root's parent transform and per set flip cell of the
    // root (any value but 0 counts as set), else 1.
    int GetPageOrientationSign() const;
    // Whether the arrange commands may change objects now: no text is
    // being edited and no mouse gesture holds them.
    BOOL CanArrangeSelection() const;

protected:
    // 32783, 32782, 33034, 33035: the drawing order.
    afx_msg void OnSendToBack();
    afx_msg void OnBringToFront();
    afx_msg void OnSendStepBack();
    afx_msg void OnBringStepFront();
    afx_msg void OnUpdateDrawingOrder(CCmdUI* pCmdUI);
    // 32792, 32793: flips about the mean pin point.
    afx_msg void OnFlipHorizontal();
    afx_msg void OnFlipVertical();
    afx_msg void OnUpdateFlip(CCmdUI* pCmdUI);
    // 32785, 32784: quarter turns.
    afx_msg void OnRotateLeft();
    afx_msg void OnRotateRight();
    afx_msg void OnUpdateRotate(CCmdUI* pCmdUI);
    // 32822 and its one-axis twins 33230 (onto the vertical centre line)
    // and 33229 (onto the horizontal one); one update rule.
    afx_msg void OnCentrePage();
    afx_msg void OnCentrePageHorizontally();
    afx_msg void OnCentrePageVertically();
    afx_msg void OnUpdateCentrePage(CCmdUI* pCmdUI);
    // 1201 to 1204: Ctrl+Home, Ctrl+End, PageUp, PageDown.
    afx_msg void OnScrollHome();
    afx_msg void OnScrollEnd();
    afx_msg void OnPageUp();
    afx_msg void OnPageDown();

private:
    // The four drawing-order commands' workers.
    void MoveSelectionToEnd(BOOL bFront);
    void StepDrawingOrder(BOOL bFront);
    void FlipSelection(BOOL bHorizontal);
    // The centring commands' frame: the transaction, the move along the
    // axes and the page centre scrolled into view on them.
    void CentreSelection(int nAxes);
    // Ctrl+Home and Ctrl+End: scrolls by (dx, dy) with the range held, the
    // editor kept visible, the window and rulers redrawn when it moved.
    void ScrollKeyBy(int dx, int dy);

protected:
    // ---- Group and Ungroup, and objects rescaled between drawing scales
    // (VelmoraViewGroupCommands.cpp, VelmoraViewRescale.cpp) ----
public:
    // The selected top-level objects of the page that are whole (no active
    // member), no guides and plain (role 0) become one new group on top of
    // the page, its members in drawing order whatever the order of
    // selection; the group is selected. With bUndo one step "Group". 1 when
    // a group was made, 0 when nothing qualified.
    int GroupSelection(BOOL bUndo);
    // Every selected group (and metafile picture, converted first) that is
    // no mind-map object and no legend is dissolved into the page: its
    // members go on top (below guides), selected, mirrored as the group
    // was; windows showing it close. Central themes only after a Yes. One
    // step "Ungroup". 0 with nothing selected, else 1.
    int UngroupSelection();
    // The metafile picture, a top-level object of the page, converted into
    // a group of editable shapes put at the picture's place in the page's
    // list, recorded as added in the open transaction
    // (VelmoraViewConvertMetafile.cpp); the caller takes the picture off.
    // Null when nothing was converted: the picture and the page are as they
    // were, nothing is recorded, and a failure (not the user's cancel) has
    // been told.
    CGroup* ConvertMetafileToGroup(class CVectorPictureMF* pPicture);
    // A transfer group made of page objects brought to drawing scale 1, its
    // box moved to start at (0, 0); the members' position and size cells
    // end as plain values.
    void NormalizeGroupScale(CGroup* pGroup);
    // The members of a transfer group read at scale 1 brought to the page's
    // drawing scale (a single member only re-evaluates its automatic size),
    // each left with the page's root group as parent and the given parent
    // transform; the members stay in the group's list for the caller to
    // move into the page.
    void RescaleGroupToPage(CGroup* pGroup, const CTransform& transform);

protected:
    // Whether the group commands may run: no text edited, no mouse gesture
    // under way (its transaction holds the objects).
    BOOL CanRunGroupCommand() const;
    // The drawing scale the rescaling works with: not positive and finite
    // counts as 1.
    double GetRescaleDrawingScale() const;
    // One group of the page dissolved into the page's root group under its
    // record (kind 2, which keeps the group).
    void DissolveGroup(CGroup* pGroup);
    // A top-level object leaves every selection and gives its id back;
    // when the page's root still holds it, it leaves the root too, kept by
    // pOwner or, without one, by a deletion record of its own.
    void TakeOffPage(CPaint* pObject, class CUndoRecord* pOwner = nullptr);
    afx_msg void OnGroup();
    afx_msg void OnUngroup();
    afx_msg void OnGroupItems();
    afx_msg void OnUngroupItems();
    afx_msg void OnUpdateGroup(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUngroup(CCmdUI* pCmdUI);

    // ---- Connecting the selection, the Grid dialog and the action commands
    // (VelmoraViewConnectCommands.cpp, VelmoraViewGridDlg.cpp,
    // VelmoraViewActionCommands.cpp) ----
public:
    // Joins the first object of the list to each following one that is not
    // a connector, guide or mind-map object, by a new connector (bStraight:
    // a straight line, else a smart connector) glued to both as a whole and
    // drawn on the active layer. With bUndo it records kinds 48, 115 and 116
    // into the open transaction. An object whose place is not finite gets
    // none.
    void ConnectShapes(const std::vector<CPaint*>& list, BOOL bStraight, BOOL bUndo = TRUE);
    // The selected objects Connect joins, in selection order: not guides,
    // connectors or mind-map objects.
    std::vector<CPaint*> GetConnectableSelection() const;
    // The object a new object is joined to: the first selected object
    // Connect would join, in a connect mode (or, with bConnectorTools, while
    // a connector tool is chosen); null otherwise.
    CPaint* GetConnectionPartner(BOOL bConnectorTools) const;
    // Smart Connect's and Direct Connect's state: more than one object to
    // join, no text edited and no mouse gesture running.
    BOOL CanConnectSelection() const;
    // Whether action n (from 1) of the action commands' object exists and
    // is not disabled.
    BOOL IsActionAvailable(int n) const;
    // The counting of the action commands, shared by RunShapeAction, the
    // status prompt, IsActionAvailable and the context menu: a row whose
    // Action value is not 0 (nor NaN) is passed over. FindActionRow answers
    // the row of counted action n (from 1), or -1 past the last row.
    static bool IsCountedActionValue(double dAction);
    static int FindActionRow(const CPaint& object, int n);

protected:
    void ConnectSelection(BOOL bStraight);
    afx_msg void OnSmartConnect();
    afx_msg void OnDirectConnect();
    afx_msg void OnUpdateConnect(CCmdUI* pCmdUI);
    afx_msg void OnGridSettings();
    afx_msg void OnAction(UINT nID);
    afx_msg void OnUpdateAction(CCmdUI* pCmdUI);

    // ---- Keyboard selection, the rotate toggle and the text-note commands
    // (VelmoraViewNavigation.cpp, VelmoraViewTextNotes.cpp) ----
public:
    // Tab and Shift+Tab: the next (previous) selectable object of the page
    // in drawing order, or of the active member's group, which stays
    // selected; nothing during a gesture.
    void StepSelection(BOOL bForward);
    // An arrow key (VK_LEFT to VK_DOWN): the neighbour in its direction
    // (CPaint::FindArrowKeyTarget), selected and scrolled into view; with
    // nothing selected a central theme, else the first or last object.
    void SelectNeighbour(int nKey);
    // A click on a selected object's frame: Select and Rotate swap, a
    // drawing tool goes to Select and is remembered (m_nPrevTool).
    void ToggleRotateTool();
    // The toggle's rule: the tool chosen (-1 none) and the tool remembered.
    struct RotateToggle {
        int nTool;
        int nPrevTool;
    };
    static RotateToggle NextRotateToggle(int nTool, int nPrevTool);
    // The tool remembered by the toggle (0 when the view is made).
    int m_nPrevTool = 0;
    // The text-note bar shown and bound to the first selected map node
    // (the node's note, or the nick name and ": " for an empty one); with
    // bFocus its edit takes the keyboard. 0 when there is no bar.
    int ShowTextNote(BOOL bFocus);
    // Delete Text Note: the first entry's note emptied in one step.
    void DeleteTextNote();
    // The first selection entry's object when it is a map node; else null.
    CPaint* GetFirstNoteOwner() const;

protected:
    // A page with objects and no gesture running.
    BOOL IsKeyboardWalkReady() const;
    // Where a step starts: the active member of the first entry (bInGroup)
    // or the entry's object; null with nothing selected.
    CPaint* GetKeyboardStart(BOOL& bInGroup) const;
    // The step's selection change, then the object brought into view.
    void StepSelectionTo(CPaint* pStart, CPaint* pCandidate, BOOL bInGroup);
    // An arrow command: the editor's key while a text is edited.
    void ArrowCommand(UINT nKey);
    afx_msg void OnSelectNextObject();
    afx_msg void OnSelectPreviousObject();
    afx_msg void OnArrowLeft();
    afx_msg void OnArrowUp();
    afx_msg void OnArrowRight();
    afx_msg void OnArrowDown();
    afx_msg void OnEditTextNote();
    afx_msg void OnUpdateEditTextNote(CCmdUI* pCmdUI);
    afx_msg void OnTextNoteWindow();
    afx_msg void OnUpdateTextNoteWindow(CCmdUI* pCmdUI);
    afx_msg void OnDeleteTextNote();
    afx_msg void OnUpdateDeleteTextNote(CCmdUI* pCmdUI);

    // ---- Line, arrow, fill, colour and shadow styles, Page Breaks and the Line and
    // Fill & Shadow dialogs (VelmoraViewStyleCommands.cpp, VelmoraViewFormatDialogs.cpp) ----
public:
    // (STYLE)
    // The objects a format command or dialog changes, in selection order:
    // each entry's active member when it is another object, else the
    // entry's object.
    std::vector<CPaint*> GetFormatTargets() const;
    // The style workers: the drawing's default takes the value and every
    // target takes it as one undo step. A value its kind refuses
    // (IsFormatValueAccepted) changes neither.
    void ApplyLineWeight(int nWeight);
    void ApplyLinePattern(int nPattern);
    void ApplyArrowheads(int nBegin, int nEnd);
    // Switching between a solid and a hatched fill swaps the fill and
    // pattern colours, so the colour seen stays (groups swap nothing).
    void ApplyFillPattern(int nCode);
    // A hatched fill takes the colour as its pattern colour, any other as
    // its fill colour; no fill becomes solid.
    void ApplyFillColor(int nColor);
    // The Line and Fill & Shadow dialogs on the first selected object (a
    // map object shows its text holder's format) or the defaults; the
    // properties changed go to every target and the defaults. The argument
    // is the list opened at once (see the dialogs' m_nFocus).
    void RunLineDialog(int nInitialDropDown);
    void RunFillShadowDialog(int nInitialDropDown);

protected:
    // The pickers' rows and the "No ..." items of the colour popups, by
    // their tables.
    afx_msg void OnStylePicker(UINT nID);
    afx_msg void OnMoreLineColors();
    afx_msg void OnMoreFillColors();
    afx_msg void OnSelectLineColor();
    afx_msg void OnSelectFillColor();
    afx_msg void OnNoShadow();
    afx_msg void OnSelectShadowColor();
    afx_msg void OnPageBreaks();
    // The Line and Fill & Shadow commands and the pickers' "M" items.
    afx_msg void OnFormatDialog(UINT nID);
    afx_msg void OnDocumentProperties();

private:
    // The colour index a colour popup put in the high word of the command
    // being dispatched; -1 when no command is.
    static int GetCommandColorIndex();
    // A format change of the kind on one object through the document's
    // undo engine, recorded in the open transaction.
    void ApplyFormatRecord(int nKind, CPaint* pTarget, int nValue);
    // After a change of the objects' extent: the page's changed area, the
    // scroll bars and every view.
    void FinishExtentChange();

    // ---- The Text format sheet and its records (VelmoraViewTextFormat.cpp) ----
public:
    // (TEXT)
    // Command 32926: the text format sheet on the editor's selection during
    // an in-place edit, else on the whole text of every selected object; the
    // changed values also become the drawing's default text formats.
    afx_msg void OnFormatText();
    // The pages filled from a character run (the drawing's font entry of
    // its index), from the editor's selection format (an attribute outside
    // the mask shows mixed), from a paragraph run and from a block format
    // (VelmoraViewTextFormatPages.cpp).
    void FillFontPageFromRun(class CFontPage* pPage, const CCharacterRun* pRun);
    void FillFontPageFromCharFormat(class CFontPage* pPage, const CHARFORMAT& cf);
    void FillParagraphPage(class CParagraphPage* pPage, const class CParagraphRun* pRun);
    void FillTextBlockPage(class CTextBlockPage* pPage, const CTextBlockFormat* pFormat);
    // The rich-edit mask of what the font page changed (style bits, face
    // and charset, size, colour) and in dwEffects the style bits it sets.
    DWORD GetFontPageChanges(const class CFontPage* pPage, DWORD& dwEffects) const;
    // The changed values applied to the characters nFirst .. nEnd (-1: to
    // the end) of the shape's text through the document's undo engine, one
    // record per value in the order style, face, size, colour; with nFirst
    // equal to nEnd the editor's caret format instead, unrecorded. 1.
    int ApplyFontPage(CPaint* pShape, const class CFontPage* pPage, int nFirst, int nEnd, DWORD dwMask,
                      DWORD dwEffects);
    // The same for the paragraphs the range touches (alignment, left,
    // first-line and right indents, the spacings) and for the block format
    // (alignment, top, bottom, left, right margins, background). 1.
    int ApplyParagraphPage(CPaint* pShape, const class CParagraphPage* pPage, int nFirst, int nEnd);
    int ApplyTextBlockPage(CPaint* pShape, const class CTextBlockPage* pPage);
    // The changed values written into the drawing's default formats of new
    // text, without undo. 1.
    int SetDefaultCharFormat(CCharacterRun* pRun, const class CFontPage* pPage);
    int SetDefaultParagraphFormat(class CParagraphRun* pRun, const class CParagraphPage* pPage);
    int SetDefaultBlockFormat(CTextBlockFormat* pFormat, const class CTextBlockPage* pPage);
    // The bracket of a format change during an edit: one recalculation and
    // one undo transaction that also hold the editor's range before (kind
    // 90) and after (kind 89), so that Undo gives the range back to the
    // editor. The end does nothing when no transaction is open.
    void BeginTextFormatChange(int nStart, int nEnd);
    void EndTextFormatChange(int nStart, int nEnd);

    // ---- Hyperlink editing and the picture-export preview (VelmoraViewHyperlinkEdit.cpp,
    // VelmoraViewExportPreview.cpp) ----
public:
    // (LINK)
    // Insert/Edit HyperLink on the object (null: the first selected object
    // that is not a guide, its active sub-object when it has one): the
    // HyperLink dialog, the chosen link stored (a branch's on the shape
    // holding its text and a copy on its symbol) with the double click
    // following it, or back to the class's default for "No HyperLink", in
    // one undo step; after Go To the link is followed. Cancel stores
    // nothing.
    void EditHyperlink(CPaint* pObject);
    // The picture options dialog's preview request (lParam a
    // CImageExportInfo*): a new CBitmap of the export's rendering at the
    // request's colour depth, which the sender then owns; 0 for no record
    // or when nothing could be rendered.
    afx_msg LRESULT OnImageExportPreview(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditHyperlink();
    afx_msg void OnUpdateEditHyperlink(CCmdUI* pCmdUI);
    // The number of the preview request's registered message.
    static const UINT s_nImageExportPreview;

private:
    // The object's double click made to follow its link (bLinked) or, when
    // it followed one that is gone, put back to its class's default;
    // recorded (kind 68) in the open transaction.
    void MatchDblClickToLink(CPaint& shape, BOOL bLinked);
    // Where the HyperLink dialog's file chooser starts: the document's
    // folder, else the one the last map was loaded from.
    CString GetHyperlinkDialogFolder() const;

    // ---- Pictures inserted from files (VelmoraViewInsertPicture.cpp, VelmoraViewPictureCommands.cpp) ----
public:
    // (PICTURE)
    // Puts the picture file on the page's root group, centred on position
    // (root units; null: the middle of the window), selected, joined to the
    // first plain selected object in a connect mode, all in one undo step.
    // Kinds: 1 BMP, 2 WMF, 3 EMF, 4 JPEG or GIF, 5 PICT (a group of shapes),
    // 9 PNG; any other kind is refused with "Cannot open the file". A file
    // that gives no picture is reported (after any message of its reader),
    // a cancelled PICT conversion silently; nothing changes then. TRUE when
    // a picture was placed.
    BOOL InsertPictureFile(CString strPath, int nKind, const CDPoint* pPosition);
    // TRUE for a kind InsertPictureFile takes; otherwise "Cannot open the
    // file" with the path, over pOwner (null: the main window).
    static BOOL CheckPictureKind(const CString& strPath, int nKind, const CWnd* pOwner);
    // The shapes of the PICT converter's picture in a new group (not yet in
    // the root) placed with its frame's centre on position under the root's
    // transform; the fonts the conversion added are offered to the font
    // combo. Null, with nothing left behind, when the conversion fails or is
    // cancelled (bCancelled tells which).
    std::unique_ptr<CGroup> ConvertPictToGroup(class CPictConverter* pConverter, const CTransform& transform,
                                               CDPoint position, BOOL& bCancelled);
    // Insert Picture: the raster formats (32794) and every format (33060;
    // the raster one in a window showing a group of another page), Insert
    // metafile (33043), and their state (with 32925): off while a text is
    // edited.
    afx_msg void OnInsertPicture();
    afx_msg void OnInsertPictureAnyFormat();
    afx_msg void OnInsertMetafile();
    afx_msg void OnUpdateInsertObject(CCmdUI* pCmdUI);

private:
    // The picture dialog run with the filter and preview mask, its folder
    // kept as the program's last picture folder; the chosen path inserted
    // by the extension's kind from the table (a name outside it refused).
    void ChooseAndInsertPicture(const CString& strFilter, int nPreviewTypes,
                                int (*pKindOf)(const CString& strExtension));
    // The new object (its id given), added to the root, selected and recorded (kind
    // 48), joined to pPartner when given, in one transaction; then the
    // page's updates and the repaint.
    void AddInsertedObject(std::unique_ptr<CPaint> pObject, CPaint* pPartner);
    // The middle of the client area in the root group's units.
    CDPoint GetClientCenterInRoot() const;
    // The message that a file does not give a picture ("Failed to insert
    // picture").
    void ReportPictureFailure() const;

    // ---- Convert to metafile and a metafile picture converted into shapes
    // (VelmoraViewConvertMetafile.cpp) ----
public:
    // (CONVERT)
    // Command 33044: each selected whole object that is no raster or
    // metafile picture and no embedded object written to an enhanced
    // metafile "<title>_<id>.emf" (drawn at drawing scale 1, the drawing's
    // scale put back) in a folder asked for once; an existing file replaced
    // after Yes only (No skips it, Cancel ends the command); a file that
    // cannot be written named in a message, which ends the command. The
    // page and the document do not change.
    afx_msg void OnConvertToMetafile();
    // The folder the last Convert to metafile wrote to: the folder dialog
    // starts there (else in the document's folder).
    CString m_strMetafileFolder;

protected:
    // One object's metafile written to strPath: 1 written, 0 skipped (no
    // display or metafile device, or too large; told when too large), -1 a
    // failed write (told, naming the file).
    int WriteObjectMetafile(CPaint* pObject, const CString& strPath);
    // The group's fonts that the conversion appended after the first
    // nFontsBefore entries of the drawing's list, told to the font box.
    void RegisterConvertedFonts(size_t nFontsBefore);

public:
    // ---- Library objects placed, new objects added, Copy Library Item
    // (VelmoraViewLibraryPlacement.cpp) ----
public:
    // (PLACE)
    // A copy of the library bar's selected master added to the page's root
    // (its fonts mapped, auto-sized to the drawing scale), neither selected
    // nor recorded; null when no master is selected or it cannot be copied.
    CPaint* CreateFromLibraryItem();
    // A copy of the selected master with the centre of its bounds (shadow
    // included) on the page point, selected, recorded into the caller's
    // transaction, and joined to the first plain selected object in a
    // connect mode or with a connector tool. 1 placed; 0 (the page
    // unchanged) without a master or when it cannot be copied.
    int PlaceLibraryMasterAt(CDPoint point);
    // A new shape sized to the drag from m_ptDown to m_ptCur (at least one
    // drawing unit each way), upright on the page and centred in the
    // dragged rectangle.
    void SizeNewShapeToDrag(CPaint* pShape);
    // The held object's copy on the page, or the held group on the page
    // with copies of its members in place of them; neither selected nor
    // recorded. Null when a copy fails: a held group is then deleted and
    // the page is unchanged.
    CPaint* CloneHeldObject();
    // CloneHeldObject's result centred on the page point, selected,
    // recorded into the caller's transaction and joined to the object the
    // press remembered in a connect mode; 0 when nothing could be copied.
    int PlaceHeldObjectAt(CDPoint point);
    // A new object on top of the page's root, selected alone, attached to
    // the branch it was dropped on and joined in a connect mode; with
    // bRecordUndo recorded into the caller's transaction. The root owns it.
    CPaint* AddNewObject(std::unique_ptr<CPaint> pObject, BOOL bRecordUndo);
    // A new group holding a copy of the object made at drawing scale 1, its
    // box from (0, 0) round the copy (at least one unit each way) and no
    // page, view or parent; null when it cannot be made. The caller owns it.
    std::unique_ptr<CGroup> WrapCloneInGroup(CPaint* pObject);
    // 32886: the selected master placed in the middle of the window as one
    // undo step; "not enough memory" when there is nothing to place.
    afx_msg void OnGetObjectFromLibrary();
    // 32978: the selected master on the clipboard as a library item, with
    // its record and its library's fonts; on an error the clipboard keeps
    // what it holds.
    afx_msg void OnCopyLibraryItem();

    // The held object the mouse interaction copies: one object (not owned),
    // or a temporary group (owned) whose members are the objects to copy;
    // the group wins when both are set.
    CPaint* m_pHeldObject = nullptr;
    std::unique_ptr<CGroup> m_pHeldGroup;

private:
    // The copy joined to the page's root as CreateFromLibraryItem makes it,
    // inside an open undo group of the context.
    CPaint* AddLibraryCopy(std::unique_ptr<CPaint> pCopy);
    // The placed object's bounds centred on the page point, its shape glue
    // kept out of the move.
    void CenterPlacedObject(CPaint* pObject, const CDPoint& point);
    // The placed object recorded (kind 48, and 115 and 116 for glued ends
    // of a line) and selected alone.
    void RecordPlacedObject(CPaint* pObject);
    // The page's changed area and the scroll bars after a placement.
    void FinishPlacement();
    CPaint* CloneHeldGroup(const CTransform& placement);
    CPaint* CloneHeldSingle(const CTransform& placement);

public:
    // ---- Clipboard commands, Duplicate and the paste routines
    // (VelmoraViewClipboard*.cpp, VelmoraViewPaste*.cpp) ----
    // (CLIP)
    // Copy, Cut, Paste, the context Paste, Paste in Place and Duplicate, and
    // their states. Copy and Cut work on the editor's text while a text is
    // edited; Cut deletes only once the copy reached the clipboard.
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnContextPaste();
    afx_msg void OnEditPasteInPlace();
    afx_msg void OnEditDuplicate();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditDuplicate(CCmdUI* pCmdUI);
    // The editor's selected text, or the selection's objects (an active
    // sub-object standing for its entry only with bSubObjects), put on the
    // clipboard; TRUE once the clipboard holds them. A failure has been
    // told.
    BOOL CopySelection(BOOL bSubObjects);
    // The editor's selected text as CF_TEXT with its locale and as
    // CF_UNICODETEXT, a carriage return before each line feed; TRUE when
    // set.
    BOOL CopyEditorText();
    // The clipboard's text into the edit (Unicode preferred); the device
    // point places a new text object when no edit takes it.
    BOOL PasteClipboardText(CPoint point);
    // The paste routines, each TRUE (or the new picture) when it inserted
    // something as one undo step, selected and joined to the connection
    // anchor in a connect mode. Points: page units, or client pixels.
    // Native data that cannot be read is told once and changes nothing.
    BOOL PasteNativeData(COleDataObject* pData, CDPoint point);
    BOOL PasteText(COleDataObject* pData, CDPoint point);
    BOOL PasteOleObject(COleDataObject* pData, int x, int y);
    class CRasterPicture* PasteBitmap(COleDataObject* pData, int x, int y);
    class CVectorPictureMF* PasteMetafile(COleDataObject* pData, int x, int y);
    // The record's objects added to the page centred on the page point, or
    // with their box's least corner on it with bCorner (bDrawing: rescaled
    // from scale 1 to the page's; else a library item sized by its
    // formulas), selected, as one undo step joined to pAnchor; the
    // record's group is left empty. The pasted objects.
    std::vector<CPaint*> InsertClipRecord(class CDrawingClipRecord& record, BOOL bDrawing,
                                          const CDPoint& point, CPaint* pAnchor, BOOL bCorner = FALSE);
    // "The clipboard data cannot be read", once.
    void ReportUnreadableClipboard();
    // The first selected plain object in a connect mode: what a paste
    // joins its objects to.
    CPaint* GetPasteAnchor() const;
    // Whether a paste command has something to paste.
    BOOL CanPasteClipboard();

private:
    // Paste and the context Paste: the clipboard at the device point, the
    // fallbacks in the context menu's order with bContext.
    void PasteClipboardAt(CPoint ptDevice, BOOL bContext);

public:
    // (CLIP end)

    // ---- The view as a drop target, the readers of dragged data, the
    // drag feedback and timers (VelmoraViewDrop*.cpp) ----
    // (DROP)
    // The class library's drop-target calls (client points). A drag of
    // data some reader takes makes temporary objects that follow the
    // pointer as outlines (a frame above 12 of them), over a branch framed
    // as the attach target, and as a picture once the pointer rests; the
    // drop inserts them as one undo step, the leave discards them.
    DWORD OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    DWORD OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pData, DWORD dropEffect, CPoint point) override;
    // The platform's scroll near the border is left out: the view scrolls
    // on its own border timer while a drag hovers.
    DWORD OnDragScroll(DWORD dwKeyState, CPoint point) override;
    // The effect of the kind under the pointer for the keys (the private
    // 0x10 copy, 0x20 move, 0x40 library item, else the standard ones),
    // with the copy or move cursor for shapes and library items.
    DWORD ComputeDropEffect(DWORD dwKeyState);
    // Reads the data into temporary objects by the readers' order; the
    // kind (also m_nDropKind), 0 when none took it.
    int PrepareDrop(COleDataObject* pData, int x, int y);
    // The temporary objects into the page at the client point, selected,
    // joined in a connect mode and attached to the framed branch, as one
    // undo step (inside the drag source's when it is a view of this
    // document). TRUE.
    BOOL CommitDrop(int x, int y);
    // The readers: each makes objects parented to the page root (not yet
    // its members), appends them to m_dropShapes and answers its kind, or
    // makes nothing and answers 0.
    int ReadNativeDropData(COleDataObject* pData, int x, int y, CLIPFORMAT cf);
    int ReadBitmapDropData(COleDataObject* pData, int x, int y);
    int ReadMetafileDropData(COleDataObject* pData, int x, int y);
    int ReadOleObjectDropData(COleDataObject* pData, int x, int y);
    int ReadTextDropData(COleDataObject* pData, int x, int y);
    // Deletes the temporary objects of a drag and empties the list.
    void DeleteDropObjects();
    // The border timer's tick: the outlines erased, one line scrolled
    // toward the border the pointer rests at.
    void OnDragScrollTimer();
    // The picture of the dragged objects shown or taken off (the same
    // inverting copy); its first show builds it.
    void ShowDragPicture(BOOL bShow);
    // The picture of the temporary objects at the view's zoom; FALSE (none)
    // for an extent that is not finite and positive or of 2,000,000
    // pixels or more.
    BOOL BuildDragPicture();
    // The hover's timers stopped and their ids cleared; none fires after.
    void KillDropTimers();
    // A hover the drag never ends (the window goes): what a leave does.
    void AbandonDrop();
    // The kind of the data under the pointer (0 none, 1 shapes, 2 text,
    // 3 bitmap, 4 embedded object, 5 library item, 6 enhanced metafile),
    // the last effect answered, and the guard against re-entering the
    // hover's work from inside it (never waited on).
    int m_nDropKind = 0;
    DWORD m_dwDropEffect = 0;
    int m_bDragBusy = 0;
    // The outlines (or the frame) of the temporary objects are on screen.
    int m_bOutlinesDrawn = 0;
    // The picture of the temporary objects, its size (pixels), the page
    // offset from its corner to the pointer and where it is shown; pictures
    // are refused for the rest of a drag once one could not be built.
    std::unique_ptr<CBitmap> m_pDragPicture;
    CSize m_szDragPicture{0, 0};
    CDPoint m_ptPictureOffset;
    CPoint m_ptPicturePos{0, 0};
    int m_bPictureAllowed = 1;
    // The view is between an enter and its leave or drop; the hover's
    // timers use m_nHoverTimer and m_nAutoScrollTimer then.
    int m_bDropHover = 0;

private:
    // The feedback step of a move over the view.
    void StepDropFeedback(CPoint point);
    // The framed branch under the tracking point brought up to date on the
    // drag device.
    void UpdateDropBranchFrame(CDrawDevice* pDev);
    // The outlines of the temporary objects, or above 12 the frame, drawn
    // (or, drawn again, erased); bSkipObjects leaves embedded objects out.
    void DrawDropOutlines(BOOL bSkipObjects);
    // The erase at the leave: outlines and branch frame off the window.
    void EraseDropFeedback();
    // The transform from the page root's space to the page.
    CTransform GetRootTransform() const;
    // Appends a reader's object, on the active layer.
    void AppendDropObject(std::unique_ptr<CPaint> pObject);
    // The embedded-object shape of a new item, its pin at the page point,
    // sized by the item's extent.
    std::unique_ptr<class COleObj> MakeDroppedOleObject(const CDPoint& ptDrop, class CVelmCntrItem* pItem);

public:
    // (DROP end)

    // ---- The view as a drag source and Esc cancelling a mouse operation
    // (VelmoraViewDragOut.cpp, VelmoraViewCancel.cpp) ----
    // (SOURCE)
    // A move of selected objects that left the window with the button down
    // becomes a drag and drop of copies of them: the move is taken back,
    // the copies are dragged in one undo step with the deletion of the
    // originals after a move, and a drag back over this view and page goes
    // on as the move. Returns when the drag has ended.
    void StartOleDrag();
    // The moved objects put back as the move found them (offset: how far
    // the move has taken them), with what their next recalculation must
    // do; their drags end. The caller draws nothing and records nothing.
    void PutMovedObjectsBack(const CDPoint& offset);
    // Esc (command 33237): the mouse operation under way is abandoned:
    // its feedback goes, what it changed is taken back, an object it made
    // is discarded, its transaction dropped and the capture released; the
    // view is idle and repainted. Nothing while idle.
    afx_msg void OnCancelOperation();
    // (SOURCE end)

    // ---- Paste Special, Insert New Object and embedded-object shapes
    // (VelmoraViewOleObjects.cpp) ----
    // (OLEDLG)
    // 57639 Paste Special: the clipboard's entries in the platform's dialog
    // (the map's own shapes, a library item, an object or file the platform
    // embeds, the pictures, text). With the map's or the library's data on
    // the clipboard every entry but a picture pastes those shapes; text and
    // pictures go through the paste routines at the window's centre; an
    // object or a file becomes an embedded object there, selected alone and
    // joined to the connection partner in one undo step. A failure says
    // "Failed To Create Object" and leaves the page as it was.
    afx_msg void OnEditPasteSpecial();
    // 57639's state: off while text is edited in place; on when the
    // clipboard offers the map's data, an item the platform can make, text,
    // or a library item.
    afx_msg void OnUpdateEditPasteSpecial(CCmdUI* pCmdUI);
    // 32985's state: off while text is edited in place; on when an object
    // is selected whole (not a member inside a group).
    afx_msg void OnUpdateCopyObject(CCmdUI* pCmdUI);
    // 32925 Insert New Object: a new object of a server class (its server
    // then shows it for editing) or a file as a package, placed as Paste
    // Special places an embedded object; a failure says "Failed To Create
    // Object" and leaves the page as it was.
    afx_msg void OnInsertObject();
    // Closes the item active in place in this view, saving a changed
    // object; FALSE when no item of this view is active in place.
    BOOL CloseInPlaceItem();

private:
    // The embedded-object shape of the item at the middle of the window,
    // without outline or shadow, added, selected, recorded and joined as an
    // inserted picture is (AddInsertedObject). The page then keeps the item.
    class COleObj* AddEmbeddedItem(class CVelmCntrItem* pItem);
    // The same at a page point, joined to pPartner when not null; a paste
    // also makes its cells relative to the page's root.
    // A pasted picture kept (its id, its cells relative to the page's root)
    // and added as an inserted object; FALSE, and nothing added, when its
    // size is not sensible.
    BOOL AddPastedPicture(std::unique_ptr<CPaint> pPicture);
    class COleObj* AddEmbeddedItemAt(class CVelmCntrItem* pItem, const CDPoint& page, CPaint* pPartner,
                                     BOOL bMakeRelative);
    // The Paste Special entries pasted as shapes: the map's or library's
    // data (cf of those formats), text, or a picture, at the page point or
    // the client point. 1 when pasted, 0 when nothing was, -1 when the data
    // could not be read and the user has been told.
    int PasteSpecialShapes(class COleDataObject* pData, UINT cf, CDPoint page, CPoint client);
    // "Failed To Create Object" over the main window.
    void ReportObjectFailure() const;

public:
    // (OLEDLG end)

protected:
    DECLARE_MESSAGE_MAP()
};

// The lines one wheel notch scrolls: the platform's setting, computed once
// and cached (bForce computes it again); 3 when the platform has none.
UINT GetMouseScrollLines(BOOL bForce);
// Puts a value into that cache, as if the platform had answered it (tests
// use it; the next forced call reads the platform again).
void SetCachedMouseScrollLines(UINT nLines);
