// CViewContext: the mapping between page coordinates (page units times the
// drawing scale, y downwards) and the integer device coordinates of one
// view, printout or export, with the drawing device that shapes draw into
// and the page whose dependency registry and recalculation queue it
// forwards to. The map view owns one; off-screen output uses the render
// context (RenderContext.h).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/cells/FormulaContext.h"
#include "engine/render/CurrentContext.h"
#include "engine/render/DrawDevice.h"
#include "platform/mfc/Geometry.h"

class CCell;
class CCellOwner;
class CDependencyRegistry;
class CDependencySink;
class CDrawingBase;
class CFontFace;
class CIdMap;
class CMapSettings;
class CPageBase;
class CCellOwner;

class CViewContext : public CFormulaContext {
public:
    // Limits of the square to which ClipLine cuts device segments.
    static constexpr int kClipMin = -16000;
    static constexpr int kClipMax = 16000;
    // OutCode bits.
    static constexpr int kOutLeft = 8;
    static constexpr int kOutRight = 4;
    static constexpr int kOutAbove = 2;  // y < kClipMin
    static constexpr int kOutBelow = 1;  // y > kClipMax

    // Page, drawing and device context unset; the resolution from the
    // screen (InitResolution). Usable once the creator has set the drawing,
    // the page, the device context and the zoom (and, for printing or
    // export, the resolution) and called UpdateScale.
    CViewContext();
    CViewContext(const CViewContext&) = delete;
    CViewContext& operator=(const CViewContext&) = delete;

    // The table of virtual operations, in this order; the render context
    // overrides the ones that depend on its page offset and page size.
    // Stops being the current context; ends an open object group; deletes
    // the current device (never its device context).
    ~CViewContext() override;
    virtual void SetExportMode(int nMode);
    virtual int IsExportMode() const;
    virtual double DeviceToPageLength(double dLength, double dAngle) const;
    virtual CDRect DeviceToPageRect(const CRect& rc) const;
    virtual CDPoint DeviceToPageSize(const CDPoint& size) const;
    virtual CSize DeviceToPageSizeInt(const CSize& size) const;
    // In place.
    virtual void DeviceToPagePoint(CDPoint& pt) const;
    virtual double DeviceToPageX(double dValue) const;
    virtual double DeviceToPageY(double dValue) const;
    // The length of a page segment at the angle (radians) in device units.
    // With the same factor along x and y the angle does not matter.
    virtual double PageToDeviceLength(double dLength, double dAngle) const;
    // Each coordinate rounded (RoundToInt), without the drawing offset; the
    // result is not normalised.
    virtual CRect PageToDeviceRect(const CDRect& rc) const;
    // Rounded (RoundToInt), with the drawing offset.
    virtual CPoint PageToDevicePoint(const CDPoint& pt) const;
    virtual CDPoint PageToDeviceSize(const CDPoint& size) const;
    virtual CSize PageToDeviceSizeInt(const CSize& size) const;
    // Not rounded, without the drawing offset.
    virtual CDPoint PageToDevicePointD(const CDPoint& pt) const;
    // Page units to pixels at zoom 1 and drawing scale 1.
    virtual double UnitsToScreenX(double dValue) const;
    virtual double UnitsToScreenY(double dValue) const;
    virtual double PageToDeviceX(double dValue) const;
    virtual double PageToDeviceY(double dValue) const;
    // The page point drawn at the device origin: (0, 0) here.
    virtual CDPoint GetPageOffset() const;
    // The drawing's page size here (0 without a drawing); a side that is
    // negative or not finite (a damaged file) counts as 0.
    virtual double GetPageWidth() const;
    virtual double GetPageHeight() const;
    // The page's centre in page coordinates, moved by the page offset.
    virtual CDPoint GetPageCenter() const;
    // Nothing here.
    virtual void SetPageWidth(double dWidth);
    virtual void SetPageHeight(double dHeight);
    // pCorners: a shape's four corners on the page (null: nothing).
    virtual void FitShape(const CDPoint* pCorners);

    // The page, the drawing and the id-pair table; CFormulaContext.
    virtual CPageBase* GetPage() const { return m_pPage; }
    virtual CDrawingBase* GetDrawing() const { return m_pDrawing; }
    CIdMap* GetIdMap() const override { return m_pIdMap; }
    // The page's dependency sink, or null without a page.
    CDependencySink* GetDependencySink() const override;
    virtual double GetScaleOverZoom() const { return m_dScaleOverZoom; }
    // The drawing's scale; 1 without a drawing, and 1 for a scale that is
    // not positive and finite (a damaged file), so that nobody divides by
    // it.
    virtual double GetDrawingScale() const;
    // The drawing's undo history records a transaction; FALSE without a
    // drawing.
    virtual BOOL IsUndoTransactionOpen() const;
    // The drawing's palette and layers (ViewContextDrawing.cpp). Without a
    // drawing every colour is black, no colour is found and every layer is
    // visible and unlocked.
    // The colour of palette entry n; black outside 0..255.
    COLORREF GetPaletteColor(int n) const;
    // The first index 0..255 that holds exactly the colour; -1 when none.
    int FindPaletteIndex(COLORREF color) const;
    // The drawing's font face of a character run's font index (the
    // drawing's answer for an index it does not know); an empty face
    // without a drawing.
    const CFontFace& GetFontEntry(int nFont) const;
    // A font size in points as the in-place editor's twips at this zoom,
    // and back: twips = points x 254 / 72 x pixels per page unit in y x
    // zoom x 1440 / the screen's LOGPIXELSY, each rounded (RoundToInt), so
    // that text in the editor is as large as the view draws it. 0 for a
    // mapping without a positive zoom, resolution or screen resolution.
    int FontSizeToTwips(double dPoints) const;
    int TwipsToFontSize(double dTwips) const;
    // A font size in points as screen pixels at this zoom (RoundToInt of
    // zoom x pixels per page unit in y x 254 / 72 x points).
    int FontSizeToPixels(double dPoints) const;
    // A page length in x as the editor's twips: first whole screen pixels
    // at this zoom (RoundToInt), then twips of the screen's LOGPIXELSX,
    // truncated; 0 without a screen resolution.
    int PageToTwipsX(double dLength) const;
    // What TestLayerFlag asks about a layer.
    static constexpr int kLayerHidden = 1;
    static constexpr int kLayerLocked = 2;
    static constexpr int kLayerHiddenOrLocked = 3;
    // Whether the layer is hidden (kLayerHidden), locked (kLayerLocked) or
    // either (kLayerHiddenOrLocked); 0 for any other test. A layer index
    // outside 0..8 is visible and unlocked.
    int TestLayerFlag(int nLayer, int nTest) const;

    // The current device's MoveTo and LineTo.
    virtual void DeviceMoveTo(int x, int y);
    virtual void DeviceLineTo(int x, int y);
    virtual void DeviceLineWithPen(int x1, int y1, int x2, int y2, int nWidth, COLORREF color);

    // Mapping set-up.
    void SetDocument(CDrawingBase* pDrawing) { m_pDrawing = pDrawing; }
    void SetPage(CPageBase* pPage) { m_pPage = pPage; }
    // The id-pair table of a paste, library drop or load; null afterwards.
    void SetIdMap(CIdMap* pIdMap) { m_pIdMap = pIdMap; }
    // Stores the zoom only; UpdateScale applies it.
    void SetZoom(double dZoom) { m_dZoom = dZoom; }
    // Hands the device context (not owned) to the current device.
    void SetDC(CDC* pDC);
    // Device pixels per page unit for a printer or export target; UpdateScale
    // applies them.
    void SetResolutionX(double dPixelsPerUnit) { m_dResolutionX = dPixelsPerUnit; }
    void SetResolutionY(double dPixelsPerUnit) { m_dResolutionY = dPixelsPerUnit; }
    // The screen's resolution (its pixels per millimetre rounded to a whole
    // number, over 10), zoom 1, the factors for drawing scale 1, tool and
    // interaction mode 0, no invalid or marquee rectangle, no scroll offset,
    // export mode off.
    void InitResolution();
    // Recomputes the factors after a change of zoom, drawing scale or
    // resolution.
    void UpdateScale();
    void SetInvalidRect(const CDRect& rc) { m_InvalidRect = rc; }
    const CDRect& GetInvalidRect() const { return m_InvalidRect; }
    // Exchanges the scroll offset, origin, resolution and zoom with the saved
    // copy: the view does it before and after off-screen rendering.
    void ExchangeSavedMapping();
    // Copies the scroll offset, origin, resolution and zoom into the saved
    // copy (printing saves them before it maps the context to the printer).
    void SaveState();

    // Pixels per page unit from a dots-per-inch value: the pixels per
    // millimetre rounded to a whole number, over 10 (96 dpi: 0.4).
    static double ResolutionFromDpi(int nDotsPerInch);

    // Accessors.
    CDrawDevice* GetDevice() const { return m_pDevice.get(); }
    // The device when it has a device context to draw on, else null (the
    // device refuses to draw without one).
    CDrawDevice* GetReadyDevice() const
    {
        return m_pDevice != nullptr && m_pDevice->GetDC() != nullptr ? m_pDevice.get() : nullptr;
    }
    CDrawDevice* GetOwnDevice() { return &m_OwnDevice; }
    CDC* GetDC() const { return m_pDevice->GetDC(); }
    double GetZoom() const { return m_dZoom; }
    double GetPixelsPerUnitX() const { return m_dResolutionX; }
    double GetPixelsPerUnitY() const { return m_dResolutionY; }
    int GetScreenDpiX() const { return m_nScreenDpiX; }
    int GetScreenDpiY() const { return m_nScreenDpiY; }
    // The rubber band or zoom box in progress (page coordinates); empty
    // when there is none. Rows and shapes test their segments against it.
    virtual CDRect* GetMarqueeRect() { return &m_MarqueeRect; }
    // The view's current tool (0 select, 5 sector, 7 arc).
    virtual int GetMode() const { return m_nTool; }
    void SetTool(int nTool) { m_nTool = nTool; }
    // The view's interaction mode (6 while the view places vertices
    // interactively).
    virtual int GetInteractionMode() const { return m_nInteractionMode; }
    void SetInteractionMode(int nMode) { m_nInteractionMode = nMode; }
    CDPoint* GetOrigin() { return &m_Origin; }
    CDPoint* GetScrollOffset() { return &m_ScrollOffset; }
    // The device pixels of the area being drawn (the view's client area);
    // lines that cross the whole view, such as guides, span it.
    void SetDeviceRect(const CRect& rc) { m_DeviceRect = rc; }
    const CRect& GetDeviceRect() const { return m_DeviceRect; }
    // Device pixels per page coordinate (kx, ky).
    double GetPixelsPerScaledUnitX() const { return m_dPageToDeviceX; }
    double GetPixelsPerScaledUnitY() const { return m_dPageToDeviceY; }
    // Device pixels per page unit at the current zoom.
    double GetDeviceScaleX() const { return m_dDeviceScaleX; }
    double GetDeviceScaleY() const { return m_dDeviceScaleY; }
    double GetDeviceScaleCopy() const { return m_dDeviceScaleCopy; }
    // The drawing's shadow offset (0 without a drawing).
    double GetShadowOffsetX() const;
    double GetShadowOffsetY() const;
    // Added (page units) to every page point that PageToDevicePoint maps
    // while a shape draws its shadow; (0, 0) otherwise.
    void SetShadowOffset(double dx, double dy) { m_DrawOffset = CDPoint(dx, dy); }
    const CDPoint& GetDrawOffset() const { return m_DrawOffset; }
    // Printer pixels per screen pixel, rounded: set by the view while it
    // prints (not in print preview), 1 otherwise. Pattern fills on a
    // printer are enlarged by it so that they look as on the screen.
    int GetPrintPatternScale() const { return m_nPrintFactor; }
    void SetPrintPatternScale(int nFactor) { m_nPrintFactor = nFactor; }

    // Clipping. OutCode: the kOut bits of the point against the square
    // -16000..16000. ClipLine cuts the device segment to that square in
    // place (Cohen-Sutherland); 1 when a part remains, 0 when none. With
    // bDraw set the remaining part is drawn through the current device.
    static int OutCode(const POINT& pt);
    int ClipLine(POINT& pt1, POINT& pt2, BOOL bDraw);

    // The object group: a temporary shape list between BeginUndoGroup and
    // EndUndoGroup. BeginUndoGroup ends an open group first; EndUndoGroup
    // does nothing without one.
    void BeginUndoGroup();
    void EndUndoGroup();
    std::vector<CCellOwner*>* GetObjectGroup() const { return m_pObjectGroup.get(); }

    // The process's current context (GetCurrentViewContext); null when
    // none is current.
    static CViewContext* GetCurrent();
    void MakeCurrent() { SetCurrentViewContext(this); }

    // Recalculation forwarders to the page. While all-pages mode is on
    // (the document sets it around undo and redo), QueueRecalc, BeginRecalc,
    // EndRecalc, SetShapesChanged and QueueShapeUpdate go to every page of
    // the drawing whose all-pages pending flag is set, instead of the
    // context's page. Without a page they do nothing (and answer 0).
    void SetAllPagesMode(int nMode) { m_nAllPagesMode = nMode; }
    int GetAllPagesMode() const { return m_nAllPagesMode; }
    // The page queues the cell and notes its shape: 0 when refused (the
    // cell is already in the running recalculation); 1 in all-pages mode.
    virtual int QueueRecalc(CCell* pCell, CCellOwner* pShape);
    // The page clears its update-pending and change flags and empties its
    // recalculation queues.
    void BeginRecalc();
    // Makes this context the current one, then the page runs its queue and
    // updates the changed area. An exception of the run reaches the caller;
    // the page's queue is then cleared.
    void EndRecalc();
    // Sets the page's update-pending flag.
    void SetShapesChanged(int nChanged);
    // The shape's glue is recomputed after the next run.
    void QueueShapeUpdate(CCellOwner* pShape);
    int GetPageNeedsUpdate() const;
    void SetPageChangeFlag(int nFlag);
    int GetPageChangeFlag() const;

    // Registry forwarders: the operation of the same meaning of the page's
    // dependency registry (engine/cells/DependencyRegistry.h), with the
    // same arguments and result. Without a page or a registry they do
    // nothing and answer 0 or null.
    // Whether the cell may be queued: 0 while the running recalculation
    // already holds it.
    int CanQueueRecalc(const CCell* pCell) const;
    virtual void EndCellRecalc(const CCell* pCell);
    // The registry's RemoveNameReferences and RemoveCellEntry.
    void RemoveNameReference(CCell* pDependent);
    void RemoveCellDependency(CCell* pTarget, int bFreeze);
    void AddReference(CCellOwner* pReferencing, CCellOwner* pTarget);
    int RemoveTarget(CCellOwner* pTarget);
    void RemoveReference(CCellOwner* pReferencing, CCellOwner* pTarget, int nFlags);
    void RemoveCellReferences(CCellOwner* pTarget, int nPoint);
    void MarkDependentsForRecalc(CCellOwner* pTarget);
    int NotifyReferences(CCellOwner* pTarget, int nArgument);
    // Into each list, the shapes joined to A (to B) by a line whose two
    // ends are both shape-glued, one on A (on B), the other on that shape.
    void FindConnectorEnds(CCellOwner* pA, std::vector<CCellOwner*>& listA, CCellOwner* pB,
                           std::vector<CCellOwner*>& listB);
    int CheckConnection(CCellOwner* pShape, std::vector<CCellOwner*>& list);
    void CollectConnected(CCellOwner* pShape, std::vector<CCellOwner*>& list);
    void RemoveConnection(CCellOwner* pA, CCellOwner* pB);
    // Registers pChild under pParent as a connected branch. With bReorder,
    // when both are members of one group and pParent stands before pChild,
    // pChild moves to pParent's index (just below it in drawing order),
    // recording its old index (undo kind 118) while the drawing records;
    // then pChild's level is recomputed.
    void AddConnection(CCellOwner* pParent, CCellOwner* pChild, int bReorder);
    // Makes the page the drawing's current page.
    void SetCurrentPage(CPageBase* pPage);
    // The drawing's map arrangement style (MapLayout, DrawingBase.h),
    // radial without a drawing; setting it records the former style (undo
    // kind 130) while the drawing records.
    int GetArrangeStyle() const;
    void SetArrangeStyle(int nStyle);
    int RemoveConnections(CCellOwner* pC);
    const std::vector<CCellOwner*>* GetConnections(const CCellOwner* pC) const;

    // Selection handles. The view selects the handle bitmap into a memory DC
    // and hands it to the glyph device before it draws the selection (no DC:
    // no glyph is drawn); the glyph size is that of one cell of the bitmap.
    void SetGlyphDC(CDC* pDC) { m_GlyphDevice.SetDC(pDC); }
    CDrawDevice* GetGlyphDevice() { return &m_GlyphDevice; }
    void SetGlyphSize(const CSize& size) { m_GlyphSize = size; }
    const CSize& GetGlyphSize() const { return m_GlyphSize; }
    // The update rectangle. Shapes join the page areas they change into it
    // (CPaint::Invalidate); the view repaints it after the operation, and a
    // shape draws only when its frame or stored boxes meet it. One device
    // pixel in page coordinates along x and y, for the marks that are
    // measured in pixels.
    void JoinInvalidRect(const CDRect& rc);
    double GetPixelSizeX() const { return DeviceToPageX(1.0); }
    double GetPixelSizeY() const { return DeviceToPageY(1.0); }

    // Glue. The view's switches ("Glue On / Off", and the glue to guide
    // lines), both on by default, and the extra glue candidates: shapes the
    // view offers to dragged line ends besides the members of the end's own
    // group (the active members of the selected groups), emptied when the
    // drag ends.
    BOOL IsGlueOn() const { return m_bGlueOn; }
    void SetGlueOn(BOOL bOn) { m_bGlueOn = bOn; }
    BOOL IsGuideGlueOn() const { return m_bGuideGlueOn; }
    void SetGuideGlueOn(BOOL bOn) { m_bGuideGlueOn = bOn; }
    std::vector<CCellOwner*>& GetExtraGlueCandidates() { return m_ExtraGlueCandidates; }
    // The five glue options a saved map keeps with its view (32-bit each,
    // their meaning is the glue code's); index outside 0..4: 0 / ignored.
    static constexpr int kGlueOptionCount = 5;
    int GetGlueOption(int nIndex) const;
    void SetGlueOption(int nIndex, int nValue);
    // The kind of connector the connector tools make: 0 none, 1 smart,
    // 2 direct.
    static constexpr int kConnectNone = 0;
    static constexpr int kConnectSmart = 1;
    static constexpr int kConnectDirect = 2;
    int GetConnectMode() const { return m_nConnectMode; }
    void SetConnectMode(int nMode) { m_nConnectMode = nMode; }
    // Stores the value in the drawing's scale cell (a locked cell keeps its
    // value); nothing without a drawing. UpdateScale applies it. FALSE when
    // nothing was stored.
    BOOL SetDrawingScale(double dScale);

    // Map marks: the view selects the note-mark or hyperlink-mark bitmap
    // into a memory DC and hands it here before it draws the marks (no DC:
    // no mark is drawn).
    void SetMarkSourceDC(CDC* pDC) { m_MarkSourceDevice.SetDC(pDC); }
    CDrawDevice* GetMarkSourceDevice() { return &m_MarkSourceDevice; }

    // Mind-map branch placement (ViewContextMapSettings.cpp).
    // The application settings the placement reads (not owned; null: the
    // defaults). GetBranchDistance: the gap between branches in page units,
    // the drawing scale times the setting "DistanceBetweenBranches"
    // (kDefaultBranchDistance unless the settings hold a length that is not
    // negative).
    static constexpr double kDefaultBranchDistance = 65.0;
    void SetMapSettings(const CMapSettings* pSettings) { m_pMapSettings = pSettings; }
    const CMapSettings* GetMapSettings() const { return m_pMapSettings; }
    // The settings of every context that was given none: the application's
    // (not owned; null: the defaults).
    static void SetDefaultMapSettings(const CMapSettings* pSettings);
    static const CMapSettings* GetDefaultMapSettings();
    double GetBranchDistance() const;

    // Mind-map levels (ViewContextLevels.cpp).
    // 1 when a mind-map level is shown: no page, a page without a root
    // group or a negative branch-level limit show every level, else the
    // levels up to the limit.
    int IsLevelShown(int nLevel) const;

protected:
    // The conversions with the page offset P of a render context.
    CPoint MapPagePoint(const CDPoint& pt, const CDPoint& offset) const;
    CDPoint MapPagePointD(const CDPoint& pt, const CDPoint& offset) const;
    CRect MapPageRect(const CDRect& rc, const CDPoint& offset) const;
    void MapDevicePoint(CDPoint& pt, const CDPoint& offset) const;
    CDRect MapDeviceRect(const CRect& rc, const CDPoint& offset) const;
    // The pages the all-pages forwarders reach: the context's page, or in
    // all-pages mode every flagged page of the drawing.
    std::vector<CPageBase*> RecalcPages() const;
    // The page's registry, or null.
    CDependencyRegistry* GetRegistry() const;

    CDRect m_InvalidRect;
    std::unique_ptr<std::vector<CCellOwner*>> m_pObjectGroup;
    CDRect m_MarqueeRect;
    int m_nInteractionMode = 0;
    int m_nTool = 0;
    CPageBase* m_pPage = nullptr;        // not owned
    CDrawingBase* m_pDrawing = nullptr;  // not owned
    CIdMap* m_pIdMap = nullptr;          // not owned
    std::unique_ptr<CDrawDevice> m_pDevice = std::make_unique<CDrawDevice>();
    CDrawDevice m_OwnDevice;
    int m_nScreenDpiX = 96;
    int m_nScreenDpiY = 96;
    double m_dInitialResolutionX = 0.4;
    double m_dInitialResolutionY = 0.4;
    double m_dResolutionX = 0.4;
    double m_dResolutionY = 0.4;
    double m_dDeviceToPageX = 2.5;
    double m_dDeviceToPageY = 2.5;
    double m_dPageToDeviceX = 0.4;
    double m_dPageToDeviceY = 0.4;
    double m_dDeviceScaleX = 0.4;
    double m_dDeviceScaleY = 0.4;
    double m_dScaleOverZoom = 1.0;
    double m_dDeviceScaleCopy = 0.4;
    double m_dZoom = 1.0;
    CDPoint m_Origin;
    CDPoint m_ScrollOffset;
    CRect m_DeviceRect{0, 0, 0, 0};
    CDPoint m_DrawOffset;
    // The saved mapping of ExchangeSavedMapping.
    CDPoint m_SavedScrollOffset;
    CDPoint m_SavedOrigin;
    double m_dSavedResolutionX = 0.4;
    double m_dSavedResolutionY = 0.4;
    double m_dSavedZoom = 1.0;
    int m_nExportMode = 0;
    int m_nAllPagesMode = 0;
    int m_nPrintFactor = 1;
    // Selection handles: the device on the view's handle bitmap and the
    // size of one glyph.
    CDrawDevice m_GlyphDevice;
    CSize m_GlyphSize{16, 16};
    BOOL m_bGlueOn = TRUE;
    BOOL m_bGuideGlueOn = TRUE;
    std::vector<CCellOwner*> m_ExtraGlueCandidates;  // not owned
    std::array<int, kGlueOptionCount> m_GlueOptions{0, 1, 0, 0, 1};
    int m_nConnectMode = kConnectNone;
    // Map marks: the device on the view's mark bitmap.
    CDrawDevice m_MarkSourceDevice;
    // The settings of branch placement.
    const CMapSettings* m_pMapSettings = nullptr;  // not owned
};
