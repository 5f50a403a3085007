// Smart Connect and Direct Connect through the real view: the command's
// state per selection (text edited or not, a gesture running), the first
// selected object joined to each of the others in selection order by
// connectors glued to both as a whole, what is left out (connectors, guides,
// branches, objects whose place is not finite), and the one undo step that
// gives the page's records back exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/NativeFile.h"
#include "document/UndoHistory.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/base/MemFile.h"
#include "platform/mfc/CmdUI.h"
#include "resources/KestravIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr int kBranchRole = ROLE_SUB_CURVED;

using CStateProbe = CCommandProbe;

class ViewConnectCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }

    int State(UINT nID)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    CGroup* Root() const { return Page()->GetRootGroup(); }
    int Members() const { return Root()->GetMemberCount(); }
    CPaint* Member(int n) const { return Root()->GetMember(n); }
    CPaint* AddGuide(double y) { return AddShape(std::make_unique<CGuide>(Root(), CDPoint(0, y), 1)); }
    // The page's records as a save writes them, every object's bounds
    // brought up to date first (the fixture's objects start without).
    std::string PageRecords() const
    {
        for (int i = 0; i < Members(); ++i)
            Member(i)->UpdateBounds();
        Root()->UpdateBounds();
        CMemFile file;
        {
            CArchiveEx ar(&file, CArchiveEx::store);
            Root()->Serialize(ar, kNativeFileVersion);
            ar.Close();
        }
        std::string bytes(file.GetLength(), '\0');
        file.SeekToBegin();
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // What the page's objects are after a step: ids in drawing order, types,
    // glue targets and ends, places and sizes.
    std::vector<std::string> Objects() const
    {
        std::vector<std::string> objects;
        auto id = [](const CPaint* p) { return p != nullptr ? p->ObjID() : -1; };
        for (int i = 0; i < Members(); ++i) {
            const CPaint* p = Member(i);
            const CTransformCells& t = *p->GetTransformCells();
            char line[512];
            std::snprintf(line, sizeof(line),
                          "%d type %d glue %d/%d %d/%d ends %.6f %.6f %.6f %.6f at %.6f %.6f %.6f %.6f",
                          p->ObjID(), p->GetType(), id(p->GetConnectBegin()), p->GetConnectTypeBegin(),
                          id(p->GetConnectEnd()), p->GetConnectTypeEnd(), p->BeginX.GetValue(),
                          p->BeginY.GetValue(), p->EndX.GetValue(), p->EndY.GetValue(), t.PinX.GetValue(),
                          t.PinY.GetValue(), t.Width.GetValue(), t.Height.GetValue());
            objects.emplace_back(line);
        }
        return objects;
    }
    std::string UndoText() const
    {
        CString strUndo;
        Doc()->GetDrawing()->GetUndoHistory()->GetUndoText(strUndo);
        return std::string(strUndo);
    }
};

// The side middles of an object, on the page.
std::vector<CDPoint> SideMiddles(const CPaint* pObject)
{
    std::vector<CDPoint> points;
    for (int nSide : CPaint::kSideHandles)
        points.push_back(pObject->GetHandlePagePoint(nSide));
    return points;
}

bool IsOnSide(const CDPoint& p, const CPaint* pObject)
{
    for (const CDPoint& q : SideMiddles(pObject))
        if (std::abs(p.x - q.x) < 1e-6 && std::abs(p.y - q.y) < 1e-6)
            return true;
    return false;
}

// A new connector: glued to both objects as a whole, each end on a side
// middle of its object, of the kind the command makes, idle.
void ExpectJoins(const CPaint* pLine, const CPaint* pFrom, const CPaint* pTo, bool bSmart)
{
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->GetConnectBegin(), pFrom);
    EXPECT_EQ(pLine->GetConnectEnd(), pTo);
    EXPECT_EQ(pLine->GetConnectTypeBegin(), 1);
    EXPECT_EQ(pLine->GetConnectTypeEnd(), 1);
    EXPECT_FALSE(pLine->Is2D());
    EXPECT_EQ(pLine->GetInteraction(), INTERACT_IDLE);
    EXPECT_EQ(dynamic_cast<const CSmartConnector*>(pLine) != nullptr, bSmart);
    EXPECT_EQ(pLine->IsConnector() != 0, bSmart);
    EXPECT_TRUE(IsOnSide(CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()), pFrom))
        << pLine->BeginX.GetValue() << ", " << pLine->BeginY.GetValue();
    EXPECT_TRUE(IsOnSide(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()), pTo))
        << pLine->EndX.GetValue() << ", " << pLine->EndY.GetValue();
}

// Both commands share one state: more than one object that is no guide, no
// connector and no branch, no text edited and no gesture running.
TEST_F(ViewConnectCommands, StateFollowsTheObjectsThatQualify)
{
    CShape* pA = AddBox(200, 200);
    CShape* pB = AddBox(600, 200);
    CShape* pC = AddBox(400, 500);
    CPaint* pConnector = AddConnector(pA, pB);
    CPaint* pGuide = AddGuide(700);
    CShape* pBranch = AddBox(900, 500);
    CShape* pTheme = AddBox(900, 200);
    // Roles last: a branch without a parent branch loses its role when a
    // later object's layout runs.
    pBranch->SetRole(kBranchRole);
    pTheme->SetRole(ROLE_CENTRAL_THEME);
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        int nEnabled;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one box", {pA}, 0},
        {"two boxes", {pA, pB}, 1},
        {"three boxes", {pA, pB, pC}, 1},
        {"a box and a connector", {pA, pConnector}, 0},
        {"two boxes and a connector", {pA, pConnector, pB}, 1},
        {"a box and a guide", {pA, pGuide}, 0},
        {"a box and a branch", {pA, pBranch}, 0},
        {"a central theme and a box", {pTheme, pA}, 1},
    };
    for (const Case& c : cases) {
        for (const bool bEditing : {false, true}) {
            SCOPED_TRACE(std::string(c.id) + (bEditing ? ", editing" : ""));
            Select(c.selection);
            if (bEditing) {
                ASSERT_TRUE(View()->BeginTextEdit(pC, nullptr, TRUE));
            }
            const int nWant = bEditing ? 0 : c.nEnabled;
            EXPECT_EQ(State(ID_CONNECT_FIGURES), nWant);
            EXPECT_EQ(State(ID_DIRECT_CONNECT), nWant);
            if (bEditing)
                View()->EndTextEdit(TRUE);
        }
    }
}

// Selected B, A, C: B is joined to A, then to C, whatever the drawing order;
// a smart connector each, or a straight line each.
TEST_F(ViewConnectCommands, TheFirstSelectedIsJoinedToEachOtherInSelectionOrder)
{
    for (const bool bSmart : {true, false}) {
        SCOPED_TRACE(bSmart ? "smart" : "direct");
        const int nFirst = Members();
        CShape* pA = AddBox(200, 200);
        CShape* pB = AddBox(600, 200);
        CShape* pC = AddBox(400, 500);
        Select({pB, pA, pC});
        Command(bSmart ? ID_CONNECT_FIGURES : ID_DIRECT_CONNECT);
        ASSERT_EQ(Members(), nFirst + 5);
        ExpectJoins(Member(nFirst + 3), pB, pA, bSmart);
        ExpectJoins(Member(nFirst + 4), pB, pC, bSmart);
        EXPECT_EQ(UndoText(), "&Undo Add Object\tCtrl+Z");
        EXPECT_EQ(View()->GetSelectionCount(), 3) << "the selection stays";
    }
}

// Connectors, guides and branches in the selection get none, and neither
// does an object whose place is not finite (a damaged map): nothing not
// finite is written into a new connector.
TEST_F(ViewConnectCommands, WhatCannotBeJoinedIsLeftOut)
{
    CShape* pA = AddBox(200, 200);
    CShape* pB = AddBox(600, 200);
    CShape* pC = AddBox(400, 500);
    CPaint* pConnector = AddConnector(pA, pB);
    CShape* pBranch = AddBox(900, 500);
    CShape* pLost = AddBox(900, 200);
    pLost->GetTransformCells()->PinX.SetValue(std::numeric_limits<double>::quiet_NaN());
    pBranch->SetRole(kBranchRole);
    const int nBefore = Members();
    Select({pC, pConnector, pBranch, pLost, pA});
    Command(ID_CONNECT_FIGURES);
    ASSERT_EQ(Members(), nBefore + 1);
    ExpectJoins(Member(nBefore), pC, pA, true);
    EXPECT_EQ(pConnector->GetConnectBegin(), pA) << "the old connector keeps its glue";
    EXPECT_EQ(pConnector->GetConnectEnd(), pB);

    // A first object whose place is not finite joins nothing.
    Select({pLost, pA, pB});
    Command(ID_CONNECT_FIGURES);
    EXPECT_EQ(Members(), nBefore + 1);
}

// One undo step takes every new connector away and gives the page's records
// back exactly; Redo brings the objects after the command back (ids, order,
// glue, places).
TEST_F(ViewConnectCommands, UndoAndRedoTheWholeCommand)
{
    for (const bool bSmart : {true, false}) {
        SCOPED_TRACE(bSmart ? "smart" : "direct");
        CShape* pA = AddBox(200, 200);
        CShape* pB = AddBox(600, 200);
        CShape* pC = AddBox(400, 500);
        AddConnector(pA, pB);
        const std::string before = PageRecords();
        const int nBefore = Members();
        Select({pA, pB, pC});
        Command(bSmart ? ID_CONNECT_FIGURES : ID_DIRECT_CONNECT);
        ASSERT_EQ(Members(), nBefore + 2);
        const std::string after = PageRecords();
        const std::vector<std::string> objectsAfter = Objects();
        EXPECT_NE(after, before);

        Command(kIdEditUndo);
        EXPECT_EQ(Members(), nBefore);
        EXPECT_TRUE(PageRecords() == before) << "the page after Undo";
        Command(kIdEditRedo);
        ASSERT_EQ(Members(), nBefore + 2);
        EXPECT_EQ(Objects(), objectsAfter) << "the page after Redo";
        ExpectJoins(Member(nBefore), pA, pB, bSmart);
        ExpectJoins(Member(nBefore + 1), pA, pC, bSmart);
        Command(kIdEditUndo);
    }
}

// The connectors stay glued: a moved object takes their ends along.
TEST_F(ViewConnectCommands, NewConnectorsFollowTheirObjects)
{
    CShape* pA = AddBox(200, 200);
    CShape* pB = AddBox(600, 200);
    Select({pA, pB});
    Command(ID_CONNECT_FIGURES);
    CPaint* pLine = Member(Members() - 1);
    ExpectJoins(pLine, pA, pB, true);
    CViewContext* pContext = View()->GetContext();
    pContext->BeginRecalc();
    CDoubleCell& pinY = pB->GetTransformCells()->PinY;
    pinY.SetValue(450.0);
    pContext->QueueRecalc(&pinY, pB);
    pB->OnCellChanged(&pinY);
    pContext->EndRecalc();
    ExpectJoins(pLine, pA, pB, true);
}

// While a mouse gesture runs (between a press and its release) the
// commands are disabled and do nothing: the gesture holds the objects in
// its own transaction.
TEST_F(ViewConnectCommands, NothingWhileAGestureRuns)
{
    CShape* pA = AddBox(200, 200);
    CShape* pB = AddBox(600, 200);
    Select({pA, pB});
    const int nBefore = Members();
    View()->GetContext()->SetInteractionMode(modeRubberBand);
    EXPECT_EQ(State(ID_CONNECT_FIGURES), 0);
    EXPECT_EQ(State(ID_DIRECT_CONNECT), 0);
    View()->OnCmdMsg(ID_CONNECT_FIGURES, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Members(), nBefore);
    View()->GetContext()->SetInteractionMode(modeIdle);
    EXPECT_EQ(State(ID_CONNECT_FIGURES), 1);
}

}  // namespace
}  // namespace viewtest
