// Group and Ungroup through the real view in its frame: the members in
// drawing order whatever the order of selection, plain objects only, the
// update rules as a table, each command one undo step that Undo takes back
// to the page's exact records (order, ids, layers, glue, every cell) and
// Redo repeats, a mirrored group drawing the same after Ungroup, the
// central-theme question both ways, a window on the group closed, and
// damaged or deep groups (metafile pictures: ViewConvertMetafileTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "document/UndoRecord.h"
#include "engine/render/UndoKinds.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/VectorPictureMF.h"
#include "platform/mfc/CmdUI.h"
#include "platform/user/MessageBox.h"
#include "resources/DocumentIds.h"
#include "resources/ViewIds.h"
#include "tests/support/shapes/ShapeCells.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewDrawFixture.h"

using pixeltest::PixelCanvas;

namespace viewtest {
namespace {

using CStateProbe = CCommandProbe;

int IdOf(const CPaint* pShape)
{
    return pShape != nullptr ? pShape->ObjID() : -1;
}

// The page's objects as the undo step must give them back: each member's
// place in its group, type, id, layer, role and the ids its ends are glued
// to, however deep; and every cell.
struct PageRecords {
    std::string strStructure;
    CPageCells cells;
};

void Describe(const CGroup& group, const std::string& strPath, std::ostringstream& out)
{
    for (int i = 0; i < group.GetMemberCount(); ++i) {
        const CPaint* pMember = group.GetMember(i);
        const std::string strHere = strPath + std::to_string(i);
        out << strHere << ": type " << pMember->GetType() << " id " << pMember->ObjID() << " layer "
            << pMember->GetLayer() << " role " << pMember->GetRole() << " glue "
            << IdOf(pMember->GetConnectBegin()) << "," << IdOf(pMember->GetConnectEnd()) << "\n";
        if (const auto* pGroup = dynamic_cast<const CGroup*>(pMember))
            Describe(*pGroup, strHere + "/", out);
    }
}

// A line's pin is not kept with its ends (a move through a group leaves it
// in the group's coordinates): its ends, rows and glue stand for it.
void DropLinePins(const CGroup& group, const std::string& strPath, CPageCells& cells)
{
    for (int i = 0; i < group.GetMemberCount(); ++i) {
        const CPaint* pMember = group.GetMember(i);
        const std::string strHere = strPath + std::to_string(i);
        if (!pMember->Is2D()) {
            cells.erase(strHere + ".PinX");
            cells.erase(strHere + ".PinY");
        }
        if (const auto* pGroup = dynamic_cast<const CGroup*>(pMember))
            DropLinePins(*pGroup, strHere + "/", cells);
    }
}

class ViewGroupCommands : public ViewDrawFixture {
protected:
    CSize Client() const override { return CSize(400, 300); }

    void SetUp() override
    {
        // Editor windows for the views, so that text can be edited.
        ViewDrawFixture::SetUp();
        ShowPage(1000.0, 750.0, 1.0, CPoint(0, 0));
    }

    // A new document in a new window, set up as the fixture sets up the
    // first one, for a case of a table.
    void FreshDocument()
    {
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(Client().cx, Client().cy));
        View()->m_bNoAutoFit = 1;
        View()->m_dcMem.SetAntialias(FALSE);
        Doc()->GetDrawing()->SetShowConnectionPoints(0);
        *Doc()->GetShowPageBreaks() = 0;
        SetGridShown(false);
        ShowPage(1000.0, 750.0, 1.0, CPoint(0, 0));
    }
    CGroup* Root() const { return Page(0)->GetRootGroup(); }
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
    std::vector<CPaint*> Selected() const
    {
        std::vector<CPaint*> objects;
        for (int i = 0; i < View()->GetSelectionCount(); ++i)
            objects.push_back(View()->GetSelectedObject(i));
        return objects;
    }
    std::vector<CPaint*> Members(const CGroup* pGroup) const
    {
        std::vector<CPaint*> members;
        for (int i = 0; i < pGroup->GetMemberCount(); ++i)
            members.push_back(pGroup->GetMember(i));
        return members;
    }
    CPaint* AddGuide(double y) { return AddShape(std::make_unique<CGuide>(Root(), CDPoint(0, y), 1)); }
    PageRecords Records() const
    {
        std::ostringstream out;
        Describe(*Root(), "", out);
        CPageCells cells = TakePageCells(*Root());
        DropLinePins(*Root(), "", cells);
        return {out.str(), cells};
    }
    static void ExpectSameRecords(const PageRecords& expected, const PageRecords& actual)
    {
        EXPECT_EQ(actual.strStructure, expected.strStructure);
        EXPECT_EQ(DifferingCells(expected.cells, actual.cells), "");
    }
    CUndoHistory& History() const { return *Doc()->GetDrawing()->GetUndoHistory(); }
    // The names the Edit menu shows for the next Undo and the next Redo.
    int UndoName() const { return History().GetActionNameID(History().GetCurrentIndex(), TRUE); }
    int RedoName() const { return History().GetActionNameID(History().GetCurrentIndex() + 1, FALSE); }
    // Runs the command as one step: the history grows by one and the Edit
    // menu names it.
    void ExpectOneStep(UINT nID, int nName)
    {
        const int nBefore = History().GetCurrentIndex();
        Command(nID);
        EXPECT_EQ(History().GetCurrentIndex(), nBefore + 1);
        EXPECT_EQ(History().GetCount(), nBefore + 2);
        EXPECT_EQ(UndoName(), nName);
    }
    // A connector from a's right side to b's left side, routed and laid out
    // as after an edit.
    CSmartConnector* AddLaidOutConnector(CShape* pFrom, CShape* pTo)
    {
        CSmartConnector* pConnector = AddConnector(pFrom, pTo);
        CViewContext* pContext = View()->GetContext();
        pContext->BeginRecalc();
        pConnector->OnCellChanged(&pConnector->EndX);
        pContext->QueueRecalc(&pConnector->EndX, pConnector);
        pContext->EndRecalc();
        pConnector->UpdateBounds();
        pConnector->UpdateHandles();
        return pConnector;
    }
    // Three boxes A, B, C from left to right, in drawing order.
    void AddThree()
    {
        m_pA = AddLaidOutBox(80, 80, 60, 40);
        m_pB = AddLaidOutBox(200, 120, 80, 30);
        m_pC = AddLaidOutBox(300, 200, 40, 60);
    }

    CShape* m_pA = nullptr;
    CShape* m_pB = nullptr;
    CShape* m_pC = nullptr;
};

TEST_F(ViewGroupCommands, MembersFollowTheDrawingOrderWhateverTheSelectionOrder)
{
    AddThree();
    CPaint* pGuide = AddGuide(250);
    Select({m_pC, m_pA, m_pB});
    ExpectOneStep(ID_GROUP, IDS_ACTION_GROUP);
    // The group lies on top of the page's shapes, below the guide.
    ASSERT_EQ(Root()->GetMemberCount(), 2);
    auto* pGroup = dynamic_cast<CGroup*>(Root()->GetMember(0));
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(Root()->GetMember(1), pGuide);
    EXPECT_EQ(Members(pGroup), (std::vector<CPaint*>{m_pA, m_pB, m_pC}));
    EXPECT_EQ(Selected(), std::vector<CPaint*>{pGroup});
    EXPECT_GT(pGroup->ObjID(), 0);
    // The members' places are formulas of the group's size now.
    EXPECT_FALSE(m_pA->GetTransformCells()->PinX.IsPlainValue());
}

TEST_F(ViewGroupCommands, OnlyWholePlainObjectsJoin)
{
    AddThree();
    CPaint* pGuide = AddGuide(250);
    // A mind-map branch stays where it was.
    m_pB->SetRole(ROLE_SUB_CURVED);
    Select({m_pA, m_pB, m_pC, pGuide});
    Command(ID_GROUP);
    ASSERT_EQ(Root()->GetMemberCount(), 3);
    EXPECT_EQ(Root()->GetMember(0), m_pB);
    auto* pGroup = dynamic_cast<CGroup*>(Root()->GetMember(1));
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(Members(pGroup), (std::vector<CPaint*>{m_pA, m_pC}));
    EXPECT_EQ(Root()->GetMember(2), pGuide);
    // What was refused stays selected beside the new group.
    EXPECT_EQ(View()->FindInSelection(m_pB) >= 0, true);
    EXPECT_EQ(View()->FindInSelection(pGroup) >= 0, true);
}

TEST_F(ViewGroupCommands, UpdateRulesAsATable)
{
    AddThree();
    CPaint* pGuide = AddGuide(250);
    CPaint* pGuide2 = AddGuide(280);
    // A group with an active member, a branch and a picture.
    Select({m_pB, m_pC});
    Command(ID_GROUP);
    auto* pGroup = dynamic_cast<CGroup*>(View()->GetSelectedObject(0));
    ASSERT_NE(pGroup, nullptr);
    CShape* pBranch = AddLaidOutBox(300, 60, 40, 20);
    auto pPictureOwned = std::make_unique<CVectorPictureMF>();
    pPictureOwned->PlaceAt(150, 250);
    CPaint* pPicture = AddShape(std::move(pPictureOwned));
    CShape* pD = AddLaidOutBox(40, 250, 30, 30);
    // A branch, once the page's shapes are laid out.
    pBranch->SetRole(ROLE_MAIN_CURVED);

    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        CPaint* pActiveMember;  // made the group's active member
        int nGroup;
        int nUngroup;
    };
    const Case cases[] = {
        {"nothing", {}, nullptr, 0, 0},
        {"one box", {m_pA}, nullptr, 0, 0},
        {"two boxes", {m_pA, pD}, nullptr, 1, 0},
        {"box and guide", {m_pA, pGuide}, nullptr, 0, 0},
        {"guides only", {pGuide, pGuide2}, nullptr, 0, 0},
        {"box and branch", {m_pA, pBranch}, nullptr, 0, 0},
        {"box and group", {m_pA, pGroup}, nullptr, 1, 1},
        {"box and group with an active member", {m_pA, pGroup}, m_pB, 0, 1},
        {"picture", {pPicture}, nullptr, 0, 1},
        {"picture and box", {pPicture, pD}, nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        if (c.pActiveMember != nullptr) {
            ASSERT_TRUE(View()->SetSelectedSubShape(pGroup, c.pActiveMember));
        }
        EXPECT_EQ(State(ID_GROUP), c.nGroup);
        EXPECT_EQ(State(ID_GROUP_ITEMS), c.nGroup);
        EXPECT_EQ(State(ID_UNGROUP), c.nUngroup);
        EXPECT_EQ(State(ID_UNGROUP_ITEMS), c.nUngroup);
    }
    // A group that is a mind-map object is not ungrouped.
    pGroup->SetRole(ROLE_MAIN_CURVED);
    Select({pGroup});
    EXPECT_EQ(State(ID_UNGROUP), 0);
    pGroup->SetRole(ROLE_NONE);

    // While a shape's text is edited, or a mouse gesture holds objects in
    // its open transaction, both stay off and their commands do nothing.
    const int nSteps = History().GetCount();
    Select({m_pA, pD, pGroup});
    ASSERT_TRUE(View()->BeginTextEdit(m_pA, nullptr, TRUE));
    EXPECT_EQ(State(ID_GROUP), 0);
    EXPECT_EQ(State(ID_UNGROUP), 0);
    View()->EndTextEdit(TRUE);
    Select({m_pA, pD, pGroup});
    ASSERT_EQ(State(ID_GROUP), 1);
    const CRect rcA = DeviceRect(CDRect(50, 60, 110, 100));
    m_driver.ButtonDown(ViewHwnd(), rcA.CenterPoint());
    Pump();
    ASSERT_TRUE(View()->IsGestureRunning());
    for (UINT nID : {ID_GROUP, ID_GROUP_ITEMS, ID_UNGROUP, ID_UNGROUP_ITEMS}) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(State(nID), 0);
        Command(nID);
    }
    EXPECT_EQ(Root()->IndexOfMember(m_pA) >= 0, true);
    EXPECT_EQ(Root()->IndexOfMember(pGroup) >= 0, true);
    m_driver.ButtonUp(ViewHwnd(), rcA.CenterPoint());
    Pump();
    EXPECT_EQ(History().GetCount(), nSteps);
}

TEST_F(ViewGroupCommands, GroupUndoRedoUngroupUndoEachOneNamedStep)
{
    AddThree();
    CSmartConnector* pLine = AddLaidOutConnector(m_pA, m_pB);
    // Far from the shapes: a box that comes near a guide is glued to it.
    AddGuide(600);
    // The fixture leaves the connector unrouted: a first Group and Undo lay
    // it out as the program's own steps do.
    Select({m_pC, m_pA, pLine});
    Command(ID_GROUP);
    ASSERT_TRUE(Doc()->OnEditUndo());
    const PageRecords before = Records();

    Select({m_pC, m_pA, pLine});
    ExpectOneStep(ID_GROUP, IDS_ACTION_GROUP);
    CPaint* pGroup = View()->GetSelectedObject(0);
    ASSERT_EQ(pGroup->GetType(), SHAPE_GROUP);
    const PageRecords grouped = Records();
    ASSERT_NE(grouped.strStructure, before.strStructure);

    ASSERT_TRUE(Doc()->OnEditUndo());
    ExpectSameRecords(before, Records());
    EXPECT_EQ(RedoName(), IDS_ACTION_GROUP);
    ASSERT_TRUE(Doc()->OnEditRedo());
    ExpectSameRecords(grouped, Records());
    EXPECT_EQ(UndoName(), IDS_ACTION_GROUP);

    Select({pGroup});
    ExpectOneStep(ID_UNGROUP, IDS_ACTION_UNGROUP);
    const PageRecords ungrouped = Records();
    // The members are on top, selected, the group gone.
    EXPECT_EQ(Root()->IndexOfMember(pGroup), -1);
    EXPECT_EQ(Selected().size(), 3u);
    ASSERT_TRUE(Doc()->OnEditUndo());
    ExpectSameRecords(grouped, Records());
    EXPECT_EQ(RedoName(), IDS_ACTION_UNGROUP);
    ASSERT_TRUE(Doc()->OnEditRedo());
    ExpectSameRecords(ungrouped, Records());
    // Back to the start, through both steps.
    ASSERT_TRUE(Doc()->OnEditUndo());
    ASSERT_TRUE(Doc()->OnEditUndo());
    ExpectSameRecords(before, Records());
}

TEST_F(ViewGroupCommands, UngroupPutsTheMembersOnTopBelowGuides)
{
    AddThree();
    Select({m_pA, m_pB});
    Command(ID_GROUP);
    CPaint* pGroup = View()->GetSelectedObject(0);
    // The group sinks to the bottom; a box and a guide lie above it.
    ASSERT_EQ(pGroup->MoveToZIndex(0), 1);
    CShape* pD = AddLaidOutBox(350, 60, 30, 30);
    CPaint* pGuide = AddGuide(270);
    ASSERT_EQ(Members(Root()), (std::vector<CPaint*>{pGroup, m_pC, pD, pGuide}));
    Select({pGroup});
    Command(ID_UNGROUP);
    EXPECT_EQ(Members(Root()), (std::vector<CPaint*>{m_pC, pD, m_pA, m_pB, pGuide}));
    EXPECT_EQ(Selected(), (std::vector<CPaint*>{m_pA, m_pB}));
}

TEST_F(ViewGroupCommands, UngroupPassesOverAGroupWithAnActiveMemberAndTheLegend)
{
    AddThree();
    CShape* pD = AddLaidOutBox(350, 60, 30, 30);
    Select({m_pA, m_pB});
    Command(ID_GROUP);
    auto* pEdited = dynamic_cast<CGroup*>(View()->GetSelectedObject(0));
    ASSERT_NE(pEdited, nullptr);
    Select({m_pC, pD});
    Command(ID_GROUP);
    CPaint* pLegend = View()->GetSelectedObject(0);
    pLegend->SetRole(ROLE_LEGEND);
    const int nSteps = History().GetCount();

    Select({pEdited, pLegend});
    ASSERT_TRUE(View()->SetSelectedSubShape(pEdited, m_pB));
    EXPECT_EQ(State(ID_UNGROUP), 1);
    Command(ID_UNGROUP);
    EXPECT_EQ(Members(Root()), (std::vector<CPaint*>{pEdited, pLegend}));
    EXPECT_EQ(History().GetCount(), nSteps) << "no step for nothing done";
}

TEST_F(ViewGroupCommands, AMirroredGroupDrawsTheSameAfterUngroupAndUndoGivesItBack)
{
    struct Case {
        const char* id;
        bool bFlipX;
        bool bFlipY;
    };
    for (const Case& c : {Case{"mirrored across", true, false}, Case{"mirrored up and down", false, true},
                          Case{"mirrored both ways", true, true}}) {
        SCOPED_TRACE(c.id);
        FreshDocument();
        m_pA = AddLaidOutBox(80, 80, 90, 40);
        m_pB = AddLaidOutBox(240, 190, 50, 70);
        AddLaidOutConnector(m_pA, m_pB);
        View()->DeselectAll();
        Repaint();
        PixelCanvas loose(Client().cx, Client().cy);
        ReadWindow(loose);
        Select({m_pA, m_pB, Root()->GetMember(2)});
        Command(ID_GROUP);
        CPaint* pGroup = View()->GetSelectedObject(0);
        ASSERT_EQ(pGroup->GetType(), SHAPE_GROUP);
        // Grouping changes nothing on the screen.
        View()->DeselectAll();
        Repaint();
        PixelCanvas grouped(Client().cx, Client().cy);
        ReadWindow(grouped);
        ExpectSameImage(grouped, loose);
        CViewContext* pContext = View()->GetContext();
        pContext->BeginRecalc();
        const CDPoint centre = pGroup->GetPageCenter();
        if (c.bFlipX) {
            ASSERT_EQ(pGroup->FlipXAbout(centre.x), 1);
        }
        if (c.bFlipY) {
            ASSERT_EQ(pGroup->FlipYAbout(centre.y), 1);
        }
        pContext->SetShapesChanged(1);
        pContext->EndRecalc();
        View()->DeselectAll();
        Repaint();
        PixelCanvas mirrored(Client().cx, Client().cy);
        ReadWindow(mirrored);
        const PageRecords mirroredRecords = Records();

        Select({pGroup});
        Command(ID_UNGROUP);
        ASSERT_EQ(Root()->IndexOfMember(pGroup), -1);
        EXPECT_EQ(m_pA->GetTransformCells()->FlipX.GetValue(), c.bFlipX ? 1 : 0);
        EXPECT_EQ(m_pA->GetTransformCells()->FlipY.GetValue(), c.bFlipY ? 1 : 0);
        View()->DeselectAll();
        Repaint();
        PixelCanvas after(Client().cx, Client().cy);
        ReadWindow(after);
        ExpectSameImage(after, mirrored);

        ASSERT_TRUE(Doc()->OnEditUndo());
        ExpectSameRecords(mirroredRecords, Records());
        View()->DeselectAll();
        Repaint();
        PixelCanvas undone(Client().cx, Client().cy);
        ReadWindow(undone);
        ExpectSameImage(undone, mirrored);
    }
}

TEST_F(ViewGroupCommands, TheCentralThemeQuestionAsksToUngroupAndBothAnswersKeepTheirEffect)
{
    for (int nAnswer : {IDYES, IDNO}) {
        SCOPED_TRACE(nAnswer);
        FreshDocument();
        AddThree();
        CShape* pD = AddLaidOutBox(350, 60, 30, 30);
        Select({m_pA, m_pB});
        Command(ID_GROUP);
        CPaint* pTheme = View()->GetSelectedObject(0);
        pTheme->SetRole(ROLE_CENTRAL_THEME);
        Select({m_pC, pD});
        Command(ID_GROUP);
        CPaint* pPlain = View()->GetSelectedObject(0);

        std::vector<std::string> asked;
        m_driver.AnswerMessageBox([&](const CString& text, const CString& caption, UINT nType) {
            asked.push_back(std::string(caption.view()) + ": " + std::string(text.view()));
            EXPECT_EQ(nType & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
            EXPECT_EQ(nType & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
            return nAnswer;
        });
        Select({pTheme, pPlain});
        Command(ID_UNGROUP);
        EXPECT_EQ(asked,
                  std::vector<std::string>{"Ungroup: There is one or more central themes among the selected "
                                           "objects. Do you wish to ungroup them?"});
        EXPECT_EQ(Root()->IndexOfMember(pPlain), -1) << "the plain group is dissolved either way";
        EXPECT_EQ(Root()->IndexOfMember(pTheme) == -1, nAnswer == IDYES);
    }
}

TEST_F(ViewGroupCommands, AWindowShowingTheGroupCloses)
{
    AddThree();
    Select({m_pA, m_pB});
    Command(ID_GROUP);
    auto* pGroup = dynamic_cast<CGroup*>(View()->GetSelectedObject(0));
    ASSERT_NE(pGroup, nullptr);
    CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(Doc(), nullptr);
    ASSERT_NE(pFrame, nullptr);
    m_pTemplate->InitialUpdateFrame(pFrame, Doc());
    Pump();
    auto* pSecond = dynamic_cast<CVelmoraView*>(pFrame->GetActiveView());
    ASSERT_NE(pSecond, nullptr);
    // The second window shows the inside of the group.
    pSecond->m_pPageGroup = pGroup;
    pSecond->GetContext()->SetPage(Page(0));
    ASSERT_EQ(Doc()->GetViewCount(), 2);
    const int nLive = CViewTestFrame::s_nLive;

    Select({pGroup});
    Command(ID_UNGROUP);
    Pump();
    EXPECT_EQ(Doc()->GetViewCount(), 1);
    EXPECT_EQ(CViewTestFrame::s_nLive, nLive - 1);
    EXPECT_EQ(Root()->IndexOfMember(m_pA) >= 0, true);
}

TEST_F(ViewGroupCommands, EmptyGuideOnlyAndDeepGroupsLoseOneLevel)
{
    // An empty group.
    auto pEmpty = std::make_unique<CGroup>();
    pEmpty->GetTransformCells()->Width.SetValue(50);
    pEmpty->GetTransformCells()->Height.SetValue(50);
    CPaint* pEmptyGroup = AddShape(std::move(pEmpty));
    // A group of guides only.
    auto pGuides = std::make_unique<CGroup>();
    CGroup* pGuideGroup = pGuides.get();
    AddShape(std::move(pGuides));
    auto pGuide = std::make_unique<CGuide>(pGuideGroup, CDPoint(0, 40), 1);
    pGuide->SetParent(pGuideGroup);
    pGuide->SetParentTransform(pGuideGroup->GetLocalToPageTransform());
    pGuide->SetViewContext(View()->GetContext());
    pGuide->AllocateID();
    CPaint* pInnerGuide = pGuide.get();
    pGuideGroup->AddChild(std::move(pGuide));
    // Groups nested 1,000 deep round a box, out of the window.
    m_pA = AddLaidOutBox(900, 700, 40, 40);
    std::unique_ptr<CPaint> pNested = Root()->RemoveMember(Root()->IndexOfMember(m_pA));
    CPaint* pSecondLevel = nullptr;
    for (int i = 0; i < 1000; ++i) {
        auto pOuter = std::make_unique<CGroup>();
        pSecondLevel = pNested.get();
        pNested->SetParent(pOuter.get());
        pOuter->AddChild(std::move(pNested));
        pNested = std::move(pOuter);
    }
    CPaint* pDeep = AddShape(std::move(pNested));
    const PageRecords before = Records();

    Select({pEmptyGroup, pGuideGroup, pDeep});
    Command(ID_UNGROUP);
    EXPECT_EQ(Members(Root()), (std::vector<CPaint*>{pSecondLevel, pInnerGuide}));
    EXPECT_EQ(pSecondLevel->GetType(), SHAPE_GROUP);
    ASSERT_TRUE(Doc()->OnEditUndo());
    ExpectSameRecords(before, Records());
}

}  // namespace
}  // namespace viewtest
