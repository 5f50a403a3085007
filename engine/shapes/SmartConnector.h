// CSmartConnector: the connector (type code 5), the one-dimensional path
// shape that joins two shapes. Routed, it keeps an orthogonal route of up to
// five segments in its six rows, computed by itself around the shapes its
// ends are glued to, with three route handles that push the middle segments
// sideways; straight, it is an ordinary line. This file declares the object,
// its routing members and the operations of its three concerns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/cells/DRect.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeUndoData.h"

class CArchive;
class CArchiveEx;

// A node of the routing grid: a crossing of two grid lines, or an end.
struct CRouteNode {
    CDPoint point;
    int32_t nLevel = -1;              // segments from the begin node; -1 unreached
    int32_t nDirection = -1;          // side code, then the direction of the last step
    CRouteNode* pPrevious = nullptr;  // the node it was reached from; not owned
    int32_t nCost = -1;               // route length from the begin node; -1 unreached
};

// A horizontal or vertical line of the routing grid, local units.
struct CRouteLine {
    CDPoint start;
    CDPoint end;
};

class CSmartConnector : public CShape {
public:
    // A straight connector at (0, 0) with no rows; the loaders read the
    // stored state into it and Clone copies into it.
    CSmartConnector();
    // A routed connector inside a group whose two ends lie at a page point:
    // six rows at the point, three route handles, the routed formulas.
    CSmartConnector(CPaint* pParent, CDPoint pagePoint);
    static std::unique_ptr<CSmartConnector> CSmartConnectorAt(CPaint* pParent, CDPoint pagePoint)
    {
        return std::make_unique<CSmartConnector>(pParent, pagePoint);
    }
    // The routing nodes go, then the path shape.
    ~CSmartConnector() override;

    // Identity and state (SmartConnector.cpp, SmartConnectorState.cpp).
    int GetType() const override;
    // The auto-route flag: a straight connector is a plain line to the rest
    // of the program.
    int IsConnector() const override { return m_AutoRoute; }
    BOOL IsSmartConnector() const { return TRUE; }
    BOOL IsManual() const { return m_AutoRoute == 0 ? TRUE : FALSE; }
    BYTE GetAutoRoute() const { return m_AutoRoute; }
    BYTE GetSegmentCount() const { return m_SegmentCount; }
    void SetSegmentCount(BYTE nCount) { m_SegmentCount = nCount; }
    // Route handle i (0 to 2): its user state in m_nSection (0 never moved,
    // 1 X set by the user, 2 Y set) and its user point, in the parent's
    // coordinates, in m_Offset; m_nRow is not used.
    CUndoPointData& GetRouteHandle(int i) { return m_RouteHandles[i]; }
    const CUndoPointData& GetRouteHandle(int i) const { return m_RouteHandles[i]; }

    // Ends at a point (the parent's coordinates when there is a parent),
    // no glue, one-dimensional, the text's background colour 15, the route
    // handles' states 0 (their points stay).
    void ResetGeometry(CDPoint pagePoint);
    // The formulas of the present state: routed, the box spans the ends
    // axis-parallel; straight, Width and Angle follow the line.
    void WriteDefaultFormulas();
    // Switches between routed (1) and straight (0); every vertex keeps its
    // page position. Undo kind 45 calls it.
    void SetAutoRoute(BYTE bAutoRoute);
    // A routed connector becomes straight, recorded as kind 45 and a kind 30
    // per route handle (the records take the handles).
    void Straighten();
    // The three handle states as one decimal number (state 0 the hundreds).
    // Undo kind 46 calls the setter.
    void SetRouteHandleStates(int nPacked) override;
    int GetRouteHandleStates() const override;
    // Segments of the first section of non-zero length.
    int CountSegments() const;
    // The middle of the route: of the middle segment for an odd segment
    // count, the middle vertex for an even one.
    CDPoint GetCenter() const override;

    // Recalculation and moves (SmartConnectorRecalc.cpp).
    void Recalculate(CViewContext* pContext, const std::vector<CPaint*>* pInserted) override;
    int OnCellChanged(CCell* pCell) override;
    int RecalcGlue() override;
    void ResetTransformFormulas() override;
    // The ends exchanged: the user's segment positions swap with them, then
    // the route is made again.
    void ReverseEnds() override;
    void OnIDChanged() override;
    void MoveBy(const CDPoint& offset) override;
    // The moved route handles' points shifted along their axis.
    void RouteConnector(const CDPoint& vector) override;
    // Only a two-dimensional connector fits its origin to the bounds.
    void MoveOriginToBounds(const CDPoint* pLower, const CDPoint* pUpper) override;
    // Refused, with a warning, for a routed connector.
    int Set2D(int b2D) override;

    // Copies (SmartConnector.cpp).
    std::unique_ptr<CPaint> Clone() const override;
    using CShape::CopyFrom;
    void CopyFrom(const CSmartConnector& source);
    // The path shape's record, then the flag byte and, routed, the three
    // handle states as bytes (from version 27). Versions up to 18 keep the
    // four end-point cells before the flag byte and (from version 6) the two
    // glue types after the handle states; reading one makes the connector
    // one-dimensional.
    void Serialize(CArchiveEx& ar, int nVersion) override;
    int SerializeCells(CArchive& ar, int nVersion) override;

    // Routing (SmartConnectorRoute.cpp)
    // The route from the begin to the end, in local units: a grid around
    // the glued shapes, then a search of at most five segments; nothing for
    // a straight connector. WriteRoute puts it into the six rows and the
    // route handles.
    void Reroute() override;
    // The grid and the chosen route of the last routing, valid until the
    // next one.
    const std::vector<CRouteNode>& GetNodes() const { return m_Nodes; }
    const std::vector<CRouteNode*>& GetPath() const { return m_Path; }
    const std::vector<CRouteLine>& GetHorizontalLines() const { return m_HorizontalLines; }
    const std::vector<CRouteLine>& GetVerticalLines() const { return m_VerticalLines; }
    void WriteRoute();
    // Moves the route's middle segments to the user's handle positions
    // while they stay clear of the glued shapes; a position that is not
    // clear is dropped (kind 46 with the states before).
    void ApplyRouteHandles();
    // Forgets the user's positions (kind 46); nothing while an interaction
    // runs or when none is kept.
    void ResetRouteHandleStates();
    void Clear() override;
    void ClearRouting();
    // The begin and end points, then the grid; the search's case: 0 no
    // obstacle, 1 the begin's shape, -1 the end's, 2 both.
    int PrepareRouting();
    void AddFreeGrid();
    int AddOneObstacleGrid(CPaint* pTarget, const CDPoint& glued, const CDPoint& free, BOOL bBeginFirst);
    int AddTwoObstacleGrid();
    // Null when a node lies on the point already.
    CRouteNode* AddNode(const CDPoint& point);
    void AddEndNodes(int nBeginSide, int nEndSide);
    void SearchRoute(const CDRect* pA, const CDRect* pB);
    void ExpandNode(CRouteNode* pNode, const CDRect* pA, const CDRect* pB);
    BOOL IsStepClear(const CRouteNode* pFrom, const CRouteNode* pTo, BOOL bVertical, const CDRect* pA,
                     const CDRect* pB) const;
    void BuildPath();
    CDRect GetObstacleRect(CPaint* pTarget) const;
    // Side codes of a rectangle: 0 smaller y, 1 smaller x, 2 larger y,
    // 3 larger x; -1 none.
    static int NearestSide(const CDRect& rect, const CDPoint& point);
    void AddCrossings();
    void NormalizeLines();
    // Cuts line nLine of the list by the rectangle; a part after it is
    // appended to the list. FALSE when the rectangle covers the whole line
    // (the caller drops it).
    static BOOL CutLine(std::vector<CRouteLine>& lines, size_t nLine, const CDRect& rect, BOOL bHorizontal);

    // Editing, drawing and hit tests (SmartConnectorEdit.cpp, SmartConnectorDraw.cpp)
    int Draw() override;
    void DrawHandles(const std::vector<CVertexRef>* pMarks, int nColor, int nMarkKind) override;
    void DrawTracking(const std::vector<CVertexRef>* pMarks) override;
    CPaint* HitTest(const CDPoint& point, int nKind) override;
    CPaint* HitTestDeep(const CDPoint& point) override;
    int HitHandle(const CDPoint& point, HandleHit& hit, const std::vector<CVertexRef>* pMarks,
                  int bCommit) override;
    void BeginHandleDrag(const CShapeSet* pMoving) override;
    void TrackHandleDrag(CDPoint& point, int nFlags) override;
    int EndHandleDrag(int nArgument) override;
    void BeginHandleDrag(const CShapeSet* pMoving, const std::vector<CVertexRef>* pMarks) override;
    void TrackHandleDrag(CDPoint& point, int nFlags, const std::vector<CVertexRef>* pMarks) override;
    int EndHandleDrag(int nArgument, std::vector<CVertexRef>* pMarks) override;
    // The drag of a route handle (control nIndex) of a routed connector.
    int MoveControlPoint(const CDPoint& point, int nIndex) override;
    void CenterRouteHandles();
    void PlaceRouteHandles();
    void RerouteConnector() override;
    int CountRouteSegments() const override;
    void ResetRoute() override;
    void AddConnectionPoint(const CDPoint& pagePoint) override;
    int MoveConnectionPoint(const CDPoint& point, int nIndex) override;
    // Binds a connection point to the route at a local point; FALSE when the
    // point lies 0.3 mm or more from it.
    BOOL BindPointToRoute(CCellPoint& point, const CDPoint& localPoint);
    void RebuildGeometry(const std::vector<CUndoRowPoints*>& records) override;
    int PasteFormat(const std::vector<CVertexRef>& marks, int nFlag) override;
    BOOL InsertVertex(int nSection, int nRow, const CDPoint& pagePoint) override;
    void SplitSectionAtRow(int nSection, int nRow, const CDPoint& pagePoint) override;

private:
    // The pending-update bit of new default formulas: the text's origin and
    // the route (or a straight connector's box) are evaluated again.
    static constexpr int32_t kUpdTextFollows = 0x2;

    // The route handles' view of the Controls: three new ones when there
    // are not exactly three.
    void EnsureThreeControls();
    // A route handle's control record: X and Y relative to the half size.
    std::unique_ptr<CShapeControl> NewRouteHandle();

    BYTE m_AutoRoute = 0;
    CUndoPointData m_RouteHandles[3];
    BYTE m_SegmentCount = 0;
    // Routing steps (SmartConnectorRoute.cpp).
    void AddHorizontalLine(double y, double x1, double x2);
    void AddVerticalLine(double x, double y1, double y2);
    void AddNormalLine(int nSide, const CDPoint& p, double d1, double d2);
    void LayOneObstacleLines(const CDRect& r, int nSide, const CDPoint& g, const CDPoint& f);
    void AddOneObstacleStub(const CDRect& r, int nSide, const CDPoint& g, const CDRect& box, BOOL bShort);
    void AddTwoObstacleStub(const CDRect& r, int nSide, const CDPoint& p, const CDRect& u, double dTolerance);
    // Every horizontal, then every vertical line cut by a, then by b.
    void CutLines(const CDRect& a, const CDRect* pB);
    void RecordRouteHandleStates(int nStates);
    void PlaceHandlesOnRoute(int nInner);
    // Every route handle at the middle of its segment, its behaviours by
    // the segment's direction, enabled when the segment has a length.
    void PutHandlesAtMiddles();

    // The nodes of one routing: emptied at the next, the storage kept.
    std::vector<CRouteNode> m_Nodes;
    std::vector<CRouteNode*> m_Path;        // into m_Nodes
    std::vector<CRouteNode*> m_SpareNodes;  // stays empty
    std::vector<CRouteLine> m_HorizontalLines;
    std::vector<CRouteLine> m_VerticalLines;
    CDPoint m_BeginPoint;
    CDPoint m_EndPoint;
};
