// Test doubles for the view context and line-end tests: a drawing with a
// settable scale, page size and page list; a page that logs the
// recalculation calls it receives; and an owner of cells placed by pin and
// angle that owns line ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/cells/CellOwner.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/LineEndOwner.h"
#include "engine/render/ViewContext.h"
#include "tests/support/cells/StandInOwner.h"
#include "tests/support/render/StandInDrawing.h"
#include "tests/support/render/StandInPage.h"

namespace ctxtest {

class CMapDrawing : public CStandInDrawing {
public:
    double GetDrawingScale() const override { return m_dScale; }
    double GetPageWidth() const override { return m_dPageWidth; }
    double GetPageHeight() const override { return m_dPageHeight; }
    int GetPageCount() const override { return static_cast<int>(m_Pages.size()); }
    CPageBase* GetPageAt(int n) const override;
    double GetShadowOffsetX() const override { return 20.0; }
    double GetShadowOffsetY() const override { return 30.0; }

    double m_dScale = 1.0;
    double m_dPageWidth = 2970.0;
    double m_dPageHeight = 2100.0;
    std::vector<CPageBase*> m_Pages;  // not owned
};

// Logs every recalculation call as "<name>:<call>" into a shared log.
class CLogPage : public CStandInPage {
public:
    CLogPage(const char* pszName, std::vector<std::string>* pLog);
    int QueueRecalc(CCell* pCell, CCellOwner* pShape) override;
    void BeginRecalc() override;
    void EndRecalc() override;
    void QueueShapeUpdate(CCellOwner* pShape) override;
    void SetNeedsUpdate(int nFlag) override;

    std::string m_strName;
    std::vector<std::string>* m_pLog = nullptr;  // not owned
    int m_nQueueAnswer = 1;
    bool m_bThrowOnEnd = false;
};

// A view context over a drawing of its own, at the drawing scale, zoom and
// resolutions given, its scale brought up to date.
struct CScaledContext {
    CScaledContext(double dScale, double dZoom, double dResolutionX, double dResolutionY);
    CMapDrawing m_Drawing;
    CViewContext m_Context;
};

// An owner of cells placed by width, height, pin and angle (the local pin at
// the centre), in a view context, and the owner of line ends with the shapes'
// segment test.
class CMarkShape : public CStandInOwner, public CLineEndOwner {
public:
    void SetViewContext(CViewContext* pContext);
    CViewContext* GetLineEndContext() const override { return m_pContext; }
    int HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const override;

    void Place(double dWidth, double dHeight, double dPinX, double dPinY, double dAngle);
    void SetLineWeight(int32_t nWeight) { m_nLineWeight = nWeight; }
    // The four corners on the page, as the shapes hand them to FitShape.
    const CDPoint* Corners() const { return m_Corners; }

private:
    CViewContext* m_pContext = nullptr;  // not owned
    int32_t m_nLineWeight = 0;
    CDPoint m_Corners[4];
};

}  // namespace ctxtest
