// Picked points nudged by Shift and an arrow through the real view and the
// driver's keys: each kind moves as a drag of it would, its records are
// written when the kind needs them (before any change, or from the sums at
// the end), one Undo takes the operation back, and a control glues only at
// the key-up and only with glue on.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/UndoHistory.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Keyboard.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

class KeyboardPointsTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(600, 400));
        View()->SetZoomAndScale(1.0, 1.0);
        View()->SetFocus();
        Pump();
    }

    CUndoHistory& History() { return *Doc()->GetUndoHistory(); }
    std::vector<int> LastKinds()
    {
        std::vector<int> kinds;
        const CUndoTransaction* pTransaction = History().GetCurrent();
        for (int i = pTransaction != nullptr ? pTransaction->GetCount() - 1 : -1; i >= 0; --i)
            kinds.push_back(pTransaction->GetAt(i)->GetKind());
        return kinds;
    }
    static int Count(const std::vector<int>& kinds, int nKind)
    {
        int n = 0;
        for (int k : kinds)
            n += k == nKind ? 1 : 0;
        return n;
    }
    // Shift held, the arrow pressed with nRepeats auto-repeats; the kinds
    // recorded while the key was held are those of the first press.
    void Nudge(UINT nKey, int nRepeats, bool bRelease = true)
    {
        m_driver.KeyDown(VK_SHIFT);
        for (int i = 0; i <= nRepeats; ++i)
            m_driver.KeyDown(nKey);
        Pump();
        if (!bRelease)
            return;
        m_driver.KeyUp(nKey);
        m_driver.KeyUp(VK_SHIFT);
        Pump();
    }
    void Release(UINT nKey)
    {
        m_driver.KeyUp(nKey);
        m_driver.KeyUp(VK_SHIFT);
        Pump();
    }
    void Undo()
    {
        View()->SendMessage(WM_COMMAND, kIdEditUndo, 0);
        Pump();
    }
    double Step() const { return 1.0 / View()->GetContext()->GetPixelsPerUnitX(); }
    static CDPoint Vertex(CPaint* pShape, int nRow)
    {
        CDPoint p;
        pShape->GetVertex(&p, 0, nRow, 0);
        return p;
    }
    static CDPoint Connection(const CPaint* pShape, int n)
    {
        const CCellPoint& point = *pShape->GetConnections()[static_cast<size_t>(n)];
        return pShape->LocalToPage(CDPoint(point.X.GetValue(), point.Y.GetValue()));
    }
    static CDPoint PinOf(const CPaint* pShape)
    {
        const CTransformCells& t = *pShape->GetTransformCells();
        return pShape->LocalToPage(CDPoint(t.LocPinX.GetValue(), t.LocPinY.GetValue()));
    }
    // Every cell of the shape's frame and of its text box: value and
    // formula. (The turn leaves the box's origin relative to the shape's
    // size, as every move of the box does; that kind is not compared.)
    static std::vector<std::string> Cells(CPaint* pShape)
    {
        std::vector<std::string> cells;
        CTransformCells& t = *pShape->GetTransformCells();
        std::vector<CCell*> list = {&t.Width, &t.Height, &t.Angle,   &t.PinX,   &t.PinY,
                                    &t.FlipX, &t.FlipY,  &t.LocPinX, &t.LocPinY};
        if (CTextBlock* pText = pShape->GetTextBlock(0))
            for (CCell* pCell :
                 {&pText->TextWidth, &pText->TextHeight, &pText->TextAngle, &pText->TextOriginX,
                  &pText->TextOriginY, &pText->TextPinX, &pText->TextPinY})
                list.push_back(pCell);
        for (CCell* pCell : list) {
            cells.push_back(std::string(pCell->GetExactText()) + " " + std::string(pCell->GetFormulaText()));
        }
        return cells;
    }
    void Pick(CPaint* pShape, int nKind, const std::vector<CSelPoint>& points)
    {
        View()->DeselectAll(-1);
        View()->SelectShape(pShape, FALSE);
        for (const CSelPoint& p : points)
            View()->PickPoint(p.nHandle, p.nRow, p.nPoint, pShape, nKind);
    }
};

// Two vertices of a box, then three of its connection points, then its pin:
// each moves by the lattice step and then a pixel a repeat; the records
// each kind writes; one Undo puts everything back.
TEST_F(KeyboardPointsTest, VerticesConnectionPointsAndPinMoveAndComeBack)
{
    CShape* pBox = AddBox(400.0, 300.0, 120.0, 60.0);
    const double s = Step();
    struct Case {
        const char* id;
        int nKind;
        std::vector<CSelPoint> points;
        UINT nKey;
        int nRecordKind;
        int nRecords;
    };
    const Case kCases[] = {
        {"two-vertices", pointVertex, {{0, 1, 0}, {0, 2, 0}}, VK_RIGHT, UNDO_KIND_HANDLES, 1},
        {"three-connection-points",
         pointConnection,
         {{-1, -1, 0}, {-1, -1, 1}, {-1, -1, 2}},
         VK_DOWN,
         UNDO_KIND_CONNECTION_MOVED,
         3},
        {"pin", pointPin, {{-1, -1, 0}}, VK_LEFT, UNDO_KIND_PIN, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        Pick(pBox, c.nKind, c.points);
        auto read = [&] {
            std::vector<CDPoint> points;
            if (c.nKind == pointVertex)
                for (const CSelPoint& p : c.points)
                    points.push_back(Vertex(pBox, p.nRow));
            else if (c.nKind == pointConnection)
                for (const CSelPoint& p : c.points)
                    points.push_back(Connection(pBox, p.nPoint));
            else
                points.push_back(PinOf(pBox));
            return points;
        };
        const std::vector<CDPoint> before = read();
        const CDPoint boxPin(pBox->GetTransformCells()->PinX.GetValue(),
                             pBox->GetTransformCells()->PinY.GetValue());
        const int nStart = History().GetCount();
        constexpr int kRepeats = 3;
        Nudge(c.nKey, kRepeats);
        (void)nStart;
        ASSERT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(Count(LastKinds(), c.nRecordKind), c.nRecords);
        const std::vector<CDPoint> after = read();
        const bool bAcross = c.nKey == VK_LEFT || c.nKey == VK_RIGHT;
        const bool bForward = c.nKey == VK_RIGHT || c.nKey == VK_DOWN;
        const double e = bAcross ? before[0].x : before[0].y;
        const double dMove =
            CVelmoraView::LatticeOffset(e, s, bForward) + (bForward ? kRepeats : -kRepeats) * s;
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR((bAcross ? after[i].x - before[i].x : after[i].y - before[i].y), dMove, 1e-6);
            EXPECT_NEAR((bAcross ? after[i].y - before[i].y : after[i].x - before[i].x), 0.0, 1e-6);
        }
        if (c.nKind == pointPin) {
            EXPECT_NEAR(pBox->GetTransformCells()->PinX.GetValue(), boxPin.x + dMove, 1e-6)
                << "the pin moves on the page";
        }
        Undo();
        const std::vector<CDPoint> back = read();
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(back[i].x, before[i].x, 1e-6);
            EXPECT_NEAR(back[i].y, before[i].y, 1e-6);
        }
    }
}

// The rotation handle: Shift+Left turns to the next lower whole degree,
// then a degree a repeat (Shift does not make them finer); Up and Down do
// not turn it; one Rotate Object record at the end.
TEST_F(KeyboardPointsTest, RotationHandleTurnsByWholeDegrees)
{
    CShape* pBox = AddBox(400.0, 300.0);
    pBox->GetTransformCells()->Angle.SetValue(10.3 * kPi / 180.0);
    Pick(pBox, pointRotateHandle, {{-1, -1, 0}});
    const auto degrees = [&] { return pBox->GetTransformCells()->Angle.GetValue() * 180.0 / kPi; };
    Nudge(VK_UP, 2);
    EXPECT_NEAR(degrees(), 10.3, 1e-6);
    Nudge(VK_LEFT, 2);
    EXPECT_NEAR(degrees(), 8.0, 1e-6);
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_ROTATE), 1);
    Undo();
    EXPECT_NEAR(degrees(), 10.3, 1e-6);
    Pick(pBox, pointRotateHandle, {{-1, -1, 0}});
    Nudge(VK_RIGHT, 0);
    EXPECT_NEAR(degrees(), 11.0, 1e-6);
}

// A corner of the text box picked: Shift+Left turns the box about its own
// pin, which stays where it was on the page, and one Undo gives back every
// cell of the shape as it was, the box's origin and pin included.
TEST_F(KeyboardPointsTest, TextBoxCornerTurnsInPlaceAndComesBack)
{
    CShape* pBox = AddBox(400.0, 300.0, 120.0, 60.0, "Topic");
    CTextBlock* pText = pBox->GetTextBlock(0);
    ASSERT_NE(pText, nullptr);
    Pick(pBox, pointTextBlockCorner, {{-1, -1, 0}});
    Pump();
    const CDPoint pin = pText->GetPinInShape();
    const std::vector<std::string> before = Cells(pBox);
    Pick(pBox, pointTextBlockCorner, {{-1, -1, 0}});
    Nudge(VK_LEFT, 2);
    EXPECT_NEAR(pText->AngleValue() * 180.0 / kPi, -3.0, 1e-6);
    EXPECT_NEAR(pText->GetPinInShape().x, pin.x, 1e-9);
    EXPECT_NEAR(pText->GetPinInShape().y, pin.y, 1e-9);
    EXPECT_EQ(Count(LastKinds(), UNDO_KIND_ROTATE_TEXT), 1);
    Undo();
    EXPECT_NEAR(pText->GetPinInShape().x, pin.x, 1e-9);
    EXPECT_NEAR(pText->GetPinInShape().y, pin.y, 1e-9);
    EXPECT_EQ(Cells(pBox), before);
}

// A connector's begin or end picked: while the key is held that end moves by
// the lattice step and then a pixel a repeat, as plain values, the other end
// stays; the key-up closes the end's drag (far from any connection point, it
// stays where the keys put it), one End Point record is written, and one Undo
// puts the end back.
TEST_F(KeyboardPointsTest, AConnectorsEndMovesAloneAndComesBack)
{
    CShape* pFrom = AddBox(200.0, 300.0, 120.0, 60.0);
    CShape* pTo = AddBox(500.0, 200.0, 120.0, 60.0);
    CSmartConnector* pConnector = AddConnector(pFrom, pTo);
    ASSERT_NE(pConnector, nullptr);
    const double s = Step();
    const auto begin = [&] { return CDPoint(pConnector->BeginX.GetValue(), pConnector->BeginY.GetValue()); };
    const auto end = [&] { return CDPoint(pConnector->EndX.GetValue(), pConnector->EndY.GetValue()); };
    struct Case {
        const char* id;
        int nEnd;  // 0 the begin, else the end
        UINT nKey;
    };
    const Case kCases[] = {
        {"the begin to the right", 0, VK_RIGHT},
        {"the end down", 1, VK_DOWN},
        {"the end to the left", 1, VK_LEFT},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        const CDPoint moved = c.nEnd == 0 ? begin() : end();
        const CDPoint other = c.nEnd == 0 ? end() : begin();
        Pick(pConnector, pointEndPoint, {{-1, -1, c.nEnd}});
        // Well past the glue reach of the point the end leaves.
        constexpr int kRepeats = 60;
        Nudge(c.nKey, kRepeats, false);
        const bool bAcross = c.nKey == VK_LEFT || c.nKey == VK_RIGHT;
        const bool bForward = c.nKey == VK_RIGHT || c.nKey == VK_DOWN;
        const double dMove = CVelmoraView::LatticeOffset(bAcross ? moved.x : moved.y, s, bForward)
            + (bForward ? kRepeats : -kRepeats) * s;
        const auto expectMoved = [&](const char* pszWhen) {
            SCOPED_TRACE(pszWhen);
            const CDPoint now = c.nEnd == 0 ? begin() : end();
            EXPECT_NEAR(now.x - moved.x, bAcross ? dMove : 0.0, 1e-6);
            EXPECT_NEAR(now.y - moved.y, bAcross ? 0.0 : dMove, 1e-6);
            const CDPoint still = c.nEnd == 0 ? end() : begin();
            EXPECT_NEAR(still.x, other.x, 1e-6);
            EXPECT_NEAR(still.y, other.y, 1e-6);
        };
        expectMoved("while held");
        Release(c.nKey);
        ASSERT_FALSE(History().IsTransactionOpen());
        EXPECT_EQ(Count(LastKinds(), UNDO_KIND_END_POINT), 1);
        expectMoved("after the key-up");
        Undo();
        const CDPoint back = c.nEnd == 0 ? begin() : end();
        EXPECT_NEAR(back.x, moved.x, 1e-6);
        EXPECT_NEAR(back.y, moved.y, 1e-6);
    }
}

// A control moved by keys next to another box's connection point glues to
// it only at the key-up, and only with glue on.
TEST_F(KeyboardPointsTest, ControlGluesOnlyAtTheKeyUpWithGlueOn)
{
    for (bool bGlue : {true, false}) {
        SCOPED_TRACE(bGlue ? "glue on" : "glue off");
        CShape* pTarget = AddBox(600.0, 300.0, 120.0, 60.0);
        CShape* pOwner = AddBox(300.0, 300.0, 120.0, 60.0);
        // The control a pixel and a half left of the target's left point.
        const CDPoint goal = Connection(pTarget, 0);
        auto pControl = CPaint::NewControlRecord();
        const CDPoint local = pOwner->PageToLocal(CDPoint(goal.x - 1.5 * Step(), goal.y));
        pControl->X.SetValue(local.x);
        pControl->Y.SetValue(local.y);
        pOwner->GetControls().push_back(std::move(pControl));
        View()->GetContext()->SetGlueOn(bGlue ? TRUE : FALSE);
        Pick(pOwner, pointControl, {{-1, -1, 0}});
        Nudge(VK_RIGHT, 0, false);
        const CShapeControl& control = *pOwner->GetControls()[0];
        const auto glued = [&] {
            return std::string(control.X.GetFormulaText()).find("ObjID") != std::string::npos;
        };
        EXPECT_FALSE(glued()) << "nothing glues while the key is held";
        Release(VK_RIGHT);
        EXPECT_GE(Count(LastKinds(), UNDO_KIND_CONTROL_MOVED), 1);
        EXPECT_EQ(glued(), bGlue) << std::string(control.X.GetFormulaText());
        View()->GetContext()->SetGlueOn(TRUE);
        View()->DeselectAll(-1);
    }
}

}  // namespace
}  // namespace viewtest
