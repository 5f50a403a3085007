// Test doubles for the view context and line-end tests: a drawing with a
// settable scale, page size and page list; a page that logs the
// recalculation calls it receives; and a shape that places its local
// frame by pin, local pin and angle, as the real shapes do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/cells/PaintBase.h"
#include "engine/cells/TypedCells.h"
#include "engine/render/LineEndOwner.h"
#include "engine/render/ViewContext.h"
#include "tests/support/cells/StandInDrawing.h"
#include "tests/support/cells/StandInPage.h"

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

// A leaf shape placed by PinX/PinY, the local-pin cache and Angle (no flips;
// the parent transform is taken as the identity), and the owner of line
// ends with the shapes' segment test.
class CMarkShape : public CPaintBase, public CLineEndOwner {
public:
    CMarkShape() = default;
    int Draw() override { return 0; }
    void Serialize(CArchiveEx&, int) override {}
    int GetType() const override { return 2; }
    int IsConnector() const override { return 0; }
    CPaintBase* FindByID(int nID) override { return nID == ObjID() ? this : nullptr; }
    int GetMemberCount() const override { return 0; }
    CPaintBase* GetMember(int) const override { return nullptr; }
    void SetViewContext(CViewContextBase* pContext) override { m_Context = pContext; }
    CTextBlock* GetTextBlock(int) override { return nullptr; }
    int GetShowText() const override { return 0; }
    CCell* GetShowTextCell() override { return nullptr; }
    int GetSectionCount() const override { return -1; }
    CGeometry* GetSection(int) const override { return nullptr; }
    CViewContext* GetLineEndContext() const override { return dynamic_cast<CViewContext*>(m_Context); }
    int HitSegment(const CDPoint& p, const CDPoint& a, const CDPoint& b) const override;
    void LocalToParent(CDPoint& result, const CTransform& outer, CDPoint p) const override;
    void ParentToLocal(CDPoint& result, const CTransform& outer, CDPoint q) const override;
    CDPoint GetCenter() const override { return CDPoint(); }
    CDPoint* GetBoundsMin() override { return &m_Min; }
    CDPoint* GetBoundsMax() override { return &m_Max; }

    // Width, height, pin, angle; the local pin at the centre.
    void Place(double dWidth, double dHeight, double dPinX, double dPinY, double dAngle);
    void SetLineWeight(int32_t nWeight) { m_LineFormat.LineWeight = nWeight; }

private:
    CDPoint m_Min;
    CDPoint m_Max;
};

}  // namespace ctxtest
