// CRulerBar: one of the two rulers of a map view's child frame, a control
// bar 18 pixels thick along the top (horizontal) or the left (vertical). It
// shows the page coordinates in the document's unit at the view's zoom,
// scroll position and drawing scale, a marker line that follows the pointer
// over the view, and lets a guide be dragged out of it into the view.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/GdiObject.h"

class CDC;
class CVelmoraView;

class CRulerBar : public CControlBar {
public:
    static constexpr int kThickness = 18;
    // m_nGuideState of a ruler made without guide support.
    static constexpr int kNoGuides = 2;

    // What DrawScale draws along a band: the major spacing in pixels, the
    // value of one major step, the ruler position of the value 0, and
    // whether a step is divided in eighths (else tenths).
    struct Scale {
        double dSpacing = 0.0;
        double dValueStep = 0.0;
        double dZeroAt = 0.0;
        BOOL bEighths = FALSE;
    };

    CRulerBar();
    ~CRulerBar() override;

    // Keeps dwStyle's bar bits (CBRS_ALL) as the bar style and creates the
    // window with WS_CLIPSIBLINGS added. nGuide 1: guides can be dragged out
    // of the ruler; anything else: they cannot, ever.
    virtual BOOL CreateRuler(CWnd* pParentWnd, DWORD dwStyle, int nGuide, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The ruler has no commands.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Moves the marker line to a screen point (XOR on the window, erasing
    // the old one); (-1, -1) only erases it.
    void DrawMarker(CPoint ptScreen);

    BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)) != 0; }
    int GetGuideState() const { return m_nGuideState; }
    CPoint GetMarker() const { return m_ptMarker; }
    // The frame's active view when it is a map view, else null.
    CVelmoraView* GetActiveView() const;

    // A major tick's label: the C locale's digits, at most 7 characters (8
    // with a minus), trailing zeros dropped; "2E6" from a million upward;
    // empty for a value that is not finite.
    static CString FormatLabel(double dValue);
    // The scale of the view along one axis: its grid metrics recomputed.
    static Scale ScaleOf(CVelmoraView& view, BOOL bHorz, int nViewStart);
    // The scale from the metrics: the document's unit (an index outside
    // the table counts as millimetres), the zoom, the drawing scale's
    // step, the major spacing in pixels, the page margin plus the scroll
    // origin (pixels) and where the view starts on the ruler.
    static Scale MakeScale(int nUnit, double dZoom, double dScaleStep, double dSpacing, double dOffset,
                           int nViewStart);
    // Ticks and labels along rcBand (ruler coordinates; the band's far
    // edge is where ticks start). Returns the number of tick positions
    // visited, never more than the band's length in pixels plus the
    // divisions of two major steps: a spacing that is not positive and
    // finite, or below a pixel, draws nothing; minor ticks closer than a
    // pixel are left out.
    // pLabels, when given, receives the labels drawn.
    static int DrawScale(CDC* pDC, const Scale& scale, const CRect& rcBand, BOOL bHorz, CFont* pFont,
                         std::vector<CString>* pLabels = nullptr);

protected:
    // The band along the view: fill, unit abbreviation (horizontal ruler),
    // ticks and labels.
    void DrawBackground(CDC* pDC, const CRect& rcBand, CVelmoraView& view);
    void DrawTicks(CDC* pDC, const CRect& rcBand, CVelmoraView& view);
    void RecreateBuffer();
    // The cursor of the drag-out rule: whether a guide can be dragged now.
    BOOL CanDragGuide(CVelmoraView* pView) const;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CFont> m_pFontHorz;
    std::unique_ptr<CFont> m_pFontVert;
    std::unique_ptr<CFont> m_pFontUnits;
    CBitmap m_bmpBuffer;
    CRect m_rcBuffer{0, 0, 0, 0};
    CPoint m_ptMarker{-1, -1};
    int m_nGuideState = -1;
};
