// Library objects placed through the real view with a stand-in library bar:
// Get Object From Library (the centre of the window, shadow included, the
// connector tools' partner, one undo step, nothing to place), a line master
// that keeps its glue, a new shape sized to a drag, auto-size at a drawing
// scale, the held object and held group, AddNewObject, Copy Library Item on
// the clipboard read back, and WrapCloneInGroup of a line without width.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/render/FontTable.h"
#include "engine/render/IconRecord.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/ole/Clipboard.h"
#include "resources/KestravIds.h"
#include "tests/library/LibraryPayload.h"
#include "tests/view/ViewFixture.h"
#include "view/LibraryItemSource.h"

namespace viewtest {
namespace {

// The id under which SetUp files Verdana in the library's font table. The clipboard test looks the
// same id up in the payload it reads back.
constexpr WORD kLibraryFont = 7;

// The library bar's selected item as a test sets it.
class CStandInLibrary : public CLibraryItemSource {
public:
    CPaint* GetSelectedItem() const override { return m_pMaster.get(); }
    CFontTable* GetSelectedLibraryFontTable() const override
    {
        // The table is offered only together with an item, so "no selected item" looks the same
        // through all three getters.
        return m_pMaster != nullptr ? &m_fonts : nullptr;
    }
    std::unique_ptr<CIconRecord> MakeIconRecord() const override
    {
        // Each call makes a new record that the caller owns. The clipboard test expects exactly
        // this name and description.
        return m_pMaster != nullptr ? std::make_unique<CIconRecord>(nullptr, "Star", "A five-pointed star")
                                    : nullptr;
    }

    std::unique_ptr<CPaint> m_pMaster;
    // Mutable because the const getter above hands out a pointer through which the table can be
    // changed.
    mutable CFontTable m_fonts;
};

// A master whose copy fails.
class CUncopyableShape : public CShape {
public:
    // A null result stands for a failed copy. The tests use it as a master, as a member of a held
    // group and as the argument of WrapCloneInGroup.
    std::unique_ptr<CPaint> Clone() const override { return nullptr; }
};

class ViewLibraryPlacement : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        CFontFace face;
        face.Set("Verdana", 0, 0);
        m_library.m_fonts.InsertEntry(kLibraryFont, face);
        // The view's side gets the address of a fixture member, so the registration must not
        // outlive the fixture; TearDown takes it back.
        SetLibraryItemSource(&m_library);
        // Each box is answered with OK and its text kept in m_boxes, so a test can check both what
        // was reported and that nothing was.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Unregistered before the base fixture closes down, while m_library still exists.
        SetLibraryItemSource(nullptr);
        ViewFixture::TearDown();
    }

    void Command(UINT nID)
    {
        // SendMessage returns when the command has been handled; the pump then runs messages it
        // left in the queue.
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    void Select(const std::vector<CPaint*>& objects)
    {
        // The old selection is dropped first, so the given objects end up as the whole selection,
        // picked in the order of the list.
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    CGroup* Root() const { return Page()->GetRootGroup(); }
    int Members() const { return Root()->GetMemberCount(); }
    CPaint* Member(int n) const { return Root()->GetMember(n); }
    // The last member is the one added last. The page must not be empty, or the index would be -1.
    CPaint* Top() const { return Member(Members() - 1); }
    CViewContext& Context() const { return *View()->GetContext(); }

    // A box master w x h with its pin at its centre, made on the page and
    // taken off it, as a library holds its masters.
    std::unique_ptr<CPaint> BoxMaster(double w, double h)
    {
        // AddBox appends, so the box just made is the last member and the removal below takes
        // exactly that one. The page's member count is the same afterwards, but tests still take
        // their "before" state after calling this.
        AddBox(0, 0, w, h);
        std::unique_ptr<CPaint> pMaster = Root()->RemoveMember(Members() - 1);
        // The parent and the view context are cleared so that the master keeps no pointer to the
        // page it was made on.
        pMaster->SetParent(nullptr);
        pMaster->SetViewContext(nullptr);
        return pMaster;
    }
    std::unique_ptr<CPaint> LineMaster(const CDPoint& begin, const CDPoint& end)
    {
        // The root serves as the parent while the line is built, but the line never becomes a
        // member, so there is nothing to remove from the page as there is in BoxMaster.
        std::unique_ptr<CShape> pLine = CShape::CShapeLine(Root(), begin, end);
        pLine->SetInteractionState(INTERACT_IDLE);
        pLine->SetParent(nullptr);
        return pLine;
    }

    // The centre of the object's bounds (shadow included) on the page.
    CDPoint BoundsCentre(CPaint* pObject) const
    {
        CDPoint min;
        CDPoint max;
        // The root's own transform is passed in, so the result is in page coordinates even when a
        // test has turned the root.
        pObject->ComputeBounds(Root()->GetLocalToPageTransform(), min, max, 0);
        return CDPoint((min.x + max.x) / 2.0, (min.y + max.y) / 2.0);
    }
    std::string UndoText() const
    {
        CString strUndo;
        Doc()->GetDrawing()->GetUndoHistory()->GetUndoText(strUndo);
        return std::string(strUndo);
    }
    // Compared before and after a command: one more means a single undo step, the same number
    // means nothing was recorded.
    int Steps() const { return Doc()->GetDrawing()->GetUndoHistory()->GetCount(); }
    // The page's objects: ids in drawing order, types, glue, places, sizes.
    std::vector<std::string> Objects() const
    {
        // One line of text per object lets two states of the page be compared with ==, and a
        // failure prints the objects that differ. Angles are not part of the line, so a test that
        // cares about them checks them itself.
        std::vector<std::string> objects;
        // An end glued to nothing is written as -1.
        auto id = [](const CPaint* p) { return p != nullptr ? p->ObjID() : -1; };
        for (int i = 0; i < Members(); ++i) {
            const CPaint* p = Member(i);
            const CTransformCells& t = *p->GetTransformCells();
            char line[512];
            // Six decimals hide rounding noise smaller than that, so a state restored by Undo or
            // Redo compares equal.
            std::snprintf(line, sizeof(line), "%d type %d glue %d/%d %d/%d at %.6f %.6f %.6f %.6f",
                          p->ObjID(), p->GetType(), id(p->GetConnectBegin()), p->GetConnectTypeBegin(),
                          id(p->GetConnectEnd()), p->GetConnectTypeEnd(), t.PinX.GetValue(),
                          t.PinY.GetValue(), t.Width.GetValue(), t.Height.GetValue());
            objects.emplace_back(line);
        }
        return objects;
    }

    CStandInLibrary m_library;
    std::vector<std::string> m_boxes;
};

void ExpectNear(const CDPoint& actual, const CDPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

// --- Get Object From Library -------------------------------------------------

TEST_F(ViewLibraryPlacement, GetObjectCentresTheBoundsOnTheWindowsMiddle)
{
    struct Case {
        const char* name;
        int nShadow;
        double dRootAngle;
    };
    const Case cases[] = {{"plain", 0, 0.0}, {"shadow", 1, 0.0}, {"shadow on a turned root", 1, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root is shared by the cases and the copies of earlier ones stay on it, so each case
        // sets the angle anew and counts from nBefore.
        Root()->GetTransformCells()->Angle.SetValue(c.dRootAngle);
        m_library.m_pMaster = BoxMaster(80, 40);
        m_library.m_pMaster->GetFillRecord()->ShadowPattern = c.nShadow;
        const int nBefore = Members();
        Command(ID_GET_OBJECT_FROM_LIBRARY);
        EXPECT_TRUE(m_boxes.empty());
        ASSERT_EQ(Members(), nBefore + 1);
        CPaint* pCopy = Top();
        EXPECT_NE(pCopy->ObjID(), 0);
        // The bounds include the shadow, so this one check holds for all three cases, while the
        // place of the box itself differs between them.
        ExpectNear(BoundsCentre(pCopy), View()->GetMapViewCentre());
        // With a shadow the box itself sits off the point by half the shadow.
        const CDPoint pin = pCopy->LocalToPage(CDPoint(40, 20));
        // (40, 20) is the middle of the 80 x 40 box in its own units, so pin is where the box's
        // centre lies on the page.
        const CDPoint shadow(Context().GetShadowOffsetX(), Context().GetShadowOffsetY());
        // With both shadow offsets zero the bounds would be centred on the box and there would be
        // no shift to look for.
        if (c.nShadow != 0 && (shadow.x != 0.0 || shadow.y != 0.0)) {
            const CDPoint centre = View()->GetMapViewCentre();
            // The distance is checked and not a direction, because on the turned root the shift
            // need not lie along the offset's axes.
            EXPECT_GT(std::hypot(pin.x - centre.x, pin.y - centre.y), 1e-3);
        }
        EXPECT_EQ(View()->GetSelectionCount(), 1);
        EXPECT_EQ(View()->GetSelectedObject(0), pCopy);
        EXPECT_EQ(UndoText(), "&Undo Add Object\tCtrl+Z");
    }
}

TEST_F(ViewLibraryPlacement, GetObjectIsOneUndoStep)
{
    CShape* pBox = AddBox(100, 100);
    m_library.m_pMaster = BoxMaster(60, 30);
    // Taken after BoxMaster, which puts a box on the page and takes it off again.
    const std::vector<std::string> before = Objects();
    const int nSteps = Steps();
    Command(ID_GET_OBJECT_FROM_LIBRARY);
    const std::vector<std::string> after = Objects();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(Steps(), nSteps + 1);
    Command(kIdEditUndo);
    EXPECT_EQ(Objects(), before);
    // The pointer is compared too: Undo must leave the old box itself in place, not an equal one
    // made again.
    EXPECT_EQ(Member(0), pBox);
    Command(kIdEditRedo);
    // The lines hold ids as well as places and sizes, so Redo must bring the copy back under the
    // id it had.
    EXPECT_EQ(Objects(), after);
}

TEST_F(ViewLibraryPlacement, NothingToPlaceSaysSoAndChangesNothing)
{
    CShape* pBox = AddBox(100, 100);
    // Something must be selected beforehand, or the last check could not show that the failed
    // command left the selection alone.
    Select({pBox});
    struct Case {
        const char* name;
        bool bMaster;
    };
    // One case has no master at all, the other a master whose Clone gives null. Both must end in
    // the same message and the same untouched page.
    for (const Case& c : {Case{"no selected item", false}, Case{"a master that cannot be copied", true}}) {
        SCOPED_TRACE(c.name);
        m_library.m_pMaster.reset();
        if (c.bMaster)
            m_library.m_pMaster = std::make_unique<CUncopyableShape>();
        // Cleared for each case, so the count of one below is this command's own box.
        m_boxes.clear();
        const std::vector<std::string> before = Objects();
        const int nSteps = Steps();
        Command(ID_GET_OBJECT_FROM_LIBRARY);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "There is not enough memory to complete current operation.");
        EXPECT_EQ(Objects(), before);
        EXPECT_EQ(Steps(), nSteps) << "the empty step is dropped";
        EXPECT_EQ(View()->GetSelectionCount(), 1) << "the selection stays";
    }
}

TEST_F(ViewLibraryPlacement, TheConnectorToolsJoinTheSelectedShape)
{
    struct Case {
        int nTool;
        int nConnect;
        bool bSmart;
    };
    // A connector tool joins without a connect mode, and a connect mode joins under the plain
    // select tool. The last column tells which kind of connector must result.
    const Case cases[] = {
        {TOOL_CONNECTOR, CViewContext::kConnectNone, true},
        {TOOL_DIRECT_CONNECTOR, CViewContext::kConnectNone, false},
        {TOOL_SELECT, CViewContext::kConnectDirect, false},
        {TOOL_SELECT, CViewContext::kConnectSmart, true},
    };
    for (const Case& c : cases) {
        // Tool and mode are packed into one number to name the case in a failure.
        SCOPED_TRACE(c.nTool * 10 + c.nConnect);
        // Each round adds and selects its own box. Boxes of earlier rounds remain, so the new
        // members are found by index from nBefore.
        CShape* pBox = AddBox(100, 100);
        Select({pBox});
        m_library.m_pMaster = BoxMaster(60, 30);
        Context().SetTool(c.nTool);
        Context().SetConnectMode(c.nConnect);
        const int nBefore = Members();
        Command(ID_GET_OBJECT_FROM_LIBRARY);
        ASSERT_EQ(Members(), nBefore + 2) << "the copy and its connector";
        // The copy is added first and the connector after it, so they sit at nBefore and nBefore +
        // 1.
        CPaint* pCopy = Member(nBefore);
        CPaint* pLine = Member(nBefore + 1);
        EXPECT_EQ(pLine->GetConnectBegin(), pBox);
        EXPECT_EQ(pLine->GetConnectEnd(), pCopy);
        // The glue is the same for both kinds, so the class of the object is what tells them
        // apart.
        EXPECT_EQ(dynamic_cast<CSmartConnector*>(pLine) != nullptr, c.bSmart);
        // One step takes both away.
        Command(kIdEditUndo);
        EXPECT_EQ(Members(), nBefore);
    }
    // Both settings belong to the view's context and would otherwise carry over from the last case
    // into the check below.
    Context().SetTool(TOOL_SELECT);
    Context().SetConnectMode(CViewContext::kConnectNone);
    // A plain tool and no connect mode join nothing.
    CShape* pBox = AddBox(100, 100);
    Select({pBox});
    const int nBefore = Members();
    Command(ID_GET_OBJECT_FROM_LIBRARY);
    EXPECT_EQ(Members(), nBefore + 1);
}

TEST_F(ViewLibraryPlacement, ALineMasterKeepsItsGlueAndUndoRestoresIt)
{
    // Two boxes whose facing sides' connection points the line's ends meet
    // when it is centred on the window.
    const CDPoint centre = View()->GetMapViewCentre();
    // The boxes are 100 wide with pins 100 to each side of the centre, so their facing sides lie
    // at centre.x - 50 and centre.x + 50.
    CShape* pLeft = AddBox(centre.x - 100, centre.y, 100, 50);
    CShape* pRight = AddBox(centre.x + 100, centre.y, 100, 50);
    // From 10 to 110 the line is 100 long. Centred on the window it reaches from centre.x - 50 to
    // centre.x + 50, exactly the gap between the boxes.
    m_library.m_pMaster = LineMaster(CDPoint(10, 10), CDPoint(110, 10));
    const std::vector<std::string> before = Objects();
    Command(ID_GET_OBJECT_FROM_LIBRARY);
    ASSERT_EQ(Members(), 3);
    CPaint* pLine = Top();
    EXPECT_FALSE(pLine->Is2D());
    ExpectNear(CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()), CDPoint(centre.x - 50, centre.y));
    EXPECT_EQ(pLine->GetConnectBegin(), pLeft);
    EXPECT_EQ(pLine->GetConnectEnd(), pRight);
    // The glue of both ends is part of these lines, so the comparisons after Undo and Redo cover
    // the connections too.
    const std::vector<std::string> after = Objects();
    Command(kIdEditUndo);
    EXPECT_EQ(Objects(), before);
    Command(kIdEditRedo);
    EXPECT_EQ(Objects(), after);
}

TEST_F(ViewLibraryPlacement, ACopyIsAutoSizedToTheDrawingScale)
{
    Doc()->GetDrawing()->SetScaleValue(100.0);
    m_library.m_pMaster = BoxMaster(40, 20);
    // A width that follows the scale: a tenth of the page's scaled width.
    m_library.m_pMaster->GetTransformCells()->Width.SetFormulaText("_PAGEWIDTH()/10");
    Command(ID_GET_OBJECT_FROM_LIBRARY);
    ASSERT_EQ(Members(), 1);
    CPaint* pCopy = Top();
    // At a scale of 100 the scaled page width is 100 times GetPageWidth, and a tenth of that is 10
    // times, whatever width the master had.
    EXPECT_DOUBLE_EQ(pCopy->GetTransformCells()->Width.GetValue(),
                     Doc()->GetDrawing()->GetPageWidth() * 10.0);
    // Sized before it was placed: its middle is on the point.
    ExpectNear(BoundsCentre(pCopy), View()->GetMapViewCentre());
}

TEST_F(ViewLibraryPlacement, TheCopysFontsAreTheLibrarys)
{
    m_library.m_pMaster = BoxMaster(40, 20);
    Command(ID_GET_OBJECT_FROM_LIBRARY);
    // The face is searched by name and not by kLibraryFont, since the drawing may file it under
    // another id.
    EXPECT_GE(Doc()->GetDrawing()->FindFont("Verdana", 0), 0) << "the library's face joins the drawing";
}

// --- The mouse interaction's operations ----------------------------------------

TEST_F(ViewLibraryPlacement, ADragOfLessThanAUnitGivesWidthOneUprightOnATurnedRoot)
{
    Root()->GetTransformCells()->Angle.SetValue(0.5);
    m_library.m_pMaster = BoxMaster(80, 40);
    // The view's operations are called directly here, without a command around them, so the test
    // opens and closes the undo transaction itself.
    Doc()->BeginUndoTransaction();
    CPaint* pShape = View()->CreateFromLibraryItem();
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(View()->GetSelectionCount(), 0) << "not selected yet";
    // The two corners of the drag in page units: 0.4 across and 60 down.
    View()->m_ptDown = CDPoint(200, 200);
    View()->m_ptCur = CDPoint(200.4, 260);
    View()->SizeNewShapeToDrag(pShape);
    Doc()->EndUndoTransaction();
    const CTransformCells& x = *pShape->GetTransformCells();
    // The 0.4 is raised to the least width of 1, while the height of 60 is kept as dragged.
    EXPECT_DOUBLE_EQ(x.Width.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(x.Height.GetValue(), 60.0);
    // The root's 0.5 and the shape's -0.5 add up to 0, which is what makes the shape upright on
    // the page.
    EXPECT_NEAR(x.Angle.GetValue(), -0.5, 1e-12);
    // Upright on the page, in the middle of the dragged rectangle.
    const CDPoint a = pShape->LocalToPage(CDPoint(0, 0));
    const CDPoint b = pShape->LocalToPage(CDPoint(1, 0));
    // The two points are the ends of the box's edge at local y = 0; equal page heights mean that
    // this edge is level.
    EXPECT_NEAR(b.y - a.y, 0.0, 1e-9);
    // (0.5, 30) is the middle of the 1 x 60 box. The drag's middle is (200 + 200.4) / 2 = 200.2
    // across and (200 + 260) / 2 = 230 down.
    ExpectNear(pShape->LocalToPage(CDPoint(0.5, 30)), CDPoint(200.2, 230));
}

TEST_F(ViewLibraryPlacement, ThePlacedHeldGroupLeavesItsSources)
{
    CShape* pA = AddBox(100, 100);
    CShape* pB = AddBox(300, 100);
    auto pHeld = std::make_unique<CGroup>();
    // The held group is filled with clones, so the boxes on the page stay members of the root.
    pHeld->AddChild(pA->Clone());
    pHeld->AddChild(pB->Clone());
    View()->m_pHeldGroup = std::move(pHeld);
    // The held group belongs to the view and not to the page, so this lists just the two boxes.
    const std::vector<std::string> before = Objects();
    Doc()->BeginUndoTransaction();
    EXPECT_EQ(View()->PlaceHeldObjectAt(CDPoint(400, 300)), 1);
    Doc()->EndUndoTransaction();
    EXPECT_EQ(View()->m_pHeldGroup, nullptr);
    ASSERT_EQ(Members(), 3);
    EXPECT_EQ(Member(0), pA);
    EXPECT_EQ(Member(1), pB);
    CPaint* pGroup = Top();
    ASSERT_EQ(pGroup->GetMemberCount(), 2);
    // The clones stand for objects that are still on the page, so the placed members need ids of
    // their own; a shared id would make two objects indistinguishable by id.
    EXPECT_NE(pGroup->GetMember(0)->ObjID(), pA->ObjID());
    EXPECT_NE(pGroup->GetMember(1)->ObjID(), pB->ObjID());
    ExpectNear(BoundsCentre(pGroup), CDPoint(400, 300));
    EXPECT_EQ(View()->GetSelectedObject(0), pGroup);
    Command(kIdEditUndo);
    EXPECT_EQ(Objects(), before);
}

TEST_F(ViewLibraryPlacement, AHeldGroupWhoseMemberCannotBeCopiedLeavesNothing)
{
    CShape* pA = AddBox(100, 100);
    auto pHeld = std::make_unique<CGroup>();
    pHeld->AddChild(pA->Clone());
    // One member copies and the other does not, so a copy of the first alone must not end up on
    // the page.
    pHeld->AddChild(std::make_unique<CUncopyableShape>());
    View()->m_pHeldGroup = std::move(pHeld);
    const std::vector<std::string> before = Objects();
    Doc()->BeginUndoTransaction();
    // 0 reports the failure. The held group is given up all the same, so a later release cannot
    // try it again.
    EXPECT_EQ(View()->PlaceHeldObjectAt(CDPoint(400, 300)), 0);
    Doc()->EndUndoTransaction();
    EXPECT_EQ(View()->m_pHeldGroup, nullptr) << "the held group is gone";
    EXPECT_EQ(Objects(), before);
}

TEST_F(ViewLibraryPlacement, TheHeldObjectIsCopiedWhereTheMouseLetGo)
{
    CShape* pA = AddBox(100, 100, 40, 20);
    // A bare pointer to an object that stays on the page, unlike m_pHeldGroup, which the view
    // owns.
    View()->m_pHeldObject = pA;
    Doc()->BeginUndoTransaction();
    EXPECT_EQ(View()->PlaceHeldObjectAt(CDPoint(250, 150)), 1);
    Doc()->EndUndoTransaction();
    ASSERT_EQ(Members(), 2);
    ExpectNear(BoundsCentre(Top()), CDPoint(250, 150));
    // The source has not moved: its bounds are still centred on its own pin.
    ExpectNear(BoundsCentre(pA), CDPoint(100, 100));
}

TEST_F(ViewLibraryPlacement, AddNewObjectSelectsRecordsAndJoins)
{
    CShape* pBox = AddBox(100, 100);
    Select({pBox});
    Context().SetConnectMode(CViewContext::kConnectSmart);
    std::unique_ptr<CPaint> pNew = BoxMaster(30, 30);
    // BoxMaster cleared the view context and the parent; here the object is bound to the page
    // again before it is handed over.
    pNew->SetViewContext(View()->GetContext());
    pNew->SetParent(Root());
    // pNew has the root as its parent but is not yet a member, so it is not in this list.
    const std::vector<std::string> before = Objects();
    Doc()->BeginUndoTransaction();
    CPaint* pObject = View()->AddNewObject(std::move(pNew), TRUE);
    Doc()->EndUndoTransaction();
    Context().SetConnectMode(CViewContext::kConnectNone);
    ASSERT_EQ(Members(), 3);
    // The order is the old box, the new object, then the connector on top.
    EXPECT_EQ(Member(1), pObject);
    EXPECT_EQ(Top()->GetConnectEnd(), pObject);
    EXPECT_EQ(View()->GetSelectionCount(), 1);
    // The connector was added last, yet the new object alone is selected.
    EXPECT_EQ(View()->GetSelectedObject(0), pObject);
    Command(kIdEditUndo);
    EXPECT_EQ(Objects(), before);
}

// --- Copy Library Item and WrapCloneInGroup --------------------------------------

TEST_F(ViewLibraryPlacement, CopyLibraryItemPutsTheItemOnTheClipboard)
{
    // Registering a name that is already known returns the same format number, so this matches the
    // number the view used for that name.
    const UINT cfLibrary = ::RegisterClipboardFormat("Tavolen Library Object");
    m_library.m_pMaster = BoxMaster(80, 40);
    Command(ID_COPY_LIBRARY_ITEM);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_TRUE(::IsClipboardFormatAvailable(cfLibrary));
    ASSERT_TRUE(::OpenClipboard(m_pMain->GetSafeHwnd()));
    libtest::Payload payload;
    // EXPECT and not ASSERT, so that a failed read still reaches CloseClipboard and does not leave
    // the clipboard open for later tests.
    EXPECT_TRUE(libtest::ReadPayload(::GetClipboardData(cfLibrary), payload));
    ::CloseClipboard();
    EXPECT_EQ(payload.nFlags, 0);
    // The item travels as the single member of a group, and the group takes over the master's
    // width of 80.
    ASSERT_EQ(payload.pGroup->GetMemberCount(), 1);
    EXPECT_EQ(payload.pGroup->GetMember(0)->GetType(), m_library.m_pMaster->GetType());
    EXPECT_DOUBLE_EQ(payload.pGroup->GetTransformCells()->Width.GetValue(), 80.0);
    ASSERT_NE(payload.fonts.FindByID(kLibraryFont), nullptr) << "the library's own font table";
    EXPECT_EQ(payload.fonts.FindByID(kLibraryFont)->GetFace().GetName(), CString("Verdana"));
    EXPECT_EQ(payload.nMarker, 1);
    EXPECT_EQ(payload.icon.m_strName, CString("Star"));
    EXPECT_EQ(payload.icon.m_strDescription, CString("A five-pointed star"));
    EXPECT_EQ(Members(), 0) << "the page is not touched";
}

TEST_F(ViewLibraryPlacement, CopyLibraryItemWithoutAnItemKeepsTheClipboard)
{
    ASSERT_TRUE(::OpenClipboard(m_pMain->GetSafeHwnd()));
    ::EmptyClipboard();
    // Three bytes hold "ab" and its terminating zero. The clipboard needs a movable block and owns
    // it once SetClipboardData has succeeded, so it is not freed here.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(::GlobalLock(h), "ab", 3);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
    // The text is put there once for both cases: if the first command emptied the clipboard, the
    // text would be gone in its own checks.
    for (bool bMaster : {false, true}) {
        m_library.m_pMaster.reset();
        if (bMaster)
            m_library.m_pMaster = std::make_unique<CUncopyableShape>();
        Command(ID_COPY_LIBRARY_ITEM);
        // Unlike Get Object From Library, this command stays silent when there is nothing to copy.
        EXPECT_TRUE(m_boxes.empty()) << "nothing is reported";
        EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_FALSE(::IsClipboardFormatAvailable(::RegisterClipboardFormat("Tavolen Library Object")));
    }
}

TEST_F(ViewLibraryPlacement, WrapCloneOfALineWithoutWidthIsOneUnitWide)
{
    // A scale other than 1 is set so that a change made while wrapping and not put back would
    // show.
    Doc()->GetDrawing()->SetScaleValue(20.0);
    // The line runs straight down at x = 50 from y = 10 to 90, so its width is 0, raised to 1 in
    // the group, and its height is 80.
    CPaint* pLine = AddShape(CShape::CShapeLine(Root(), CDPoint(50, 10), CDPoint(50, 90)));
    std::unique_ptr<CGroup> pGroup = View()->WrapCloneInGroup(pLine);
    ASSERT_NE(pGroup, nullptr);
    const CTransformCells& x = *pGroup->GetTransformCells();
    EXPECT_DOUBLE_EQ(x.Width.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(x.Height.GetValue(), 80.0);
    EXPECT_DOUBLE_EQ(x.PinX.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(x.PinY.GetValue(), 0.0);
    // The group comes back detached from view and page, and the caller owns it.
    EXPECT_EQ(pGroup->GetViewContext(), nullptr);
    EXPECT_EQ(pGroup->GetParent(), nullptr);
    ASSERT_EQ(pGroup->GetMemberCount(), 1);
    EXPECT_NE(pGroup->GetMember(0), pLine);
    EXPECT_DOUBLE_EQ(Doc()->GetDrawing()->GetDrawingScale(), 20.0) << "the scale is put back";
    EXPECT_EQ(View()->WrapCloneInGroup(nullptr), nullptr);
    CUncopyableShape uncopyable;
    EXPECT_EQ(View()->WrapCloneInGroup(&uncopyable), nullptr);
    // The scale must also be as before after the calls that gave null, not only after a successful
    // wrap.
    EXPECT_DOUBLE_EQ(Doc()->GetDrawing()->GetDrawingScale(), 20.0);
}

}  // namespace
}  // namespace viewtest
