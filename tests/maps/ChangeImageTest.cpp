// Change Image: a central theme replaced by a picture keeps its place, turn,
// flips, text, note, name and hyperlink; its branches hang on the new theme;
// the text's control keeps its place in the box; the size is fitted to the
// scale; a missing "TextBox" master or a shape that is no theme changes
// nothing; one Undo and one Redo put everything back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/UndoHistory.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchMasterNames.h"
#include "maps/BuiltInLibraries.h"
#include "maps/CentralImageDlg.h"
#include "maps/ChangeImage.h"
#include "maps/MapBranchLook.h"
#include "maps/PictureChooser.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Keyboard.h"
#include "resources/DocumentIds.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/PictureFiles.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr double kTol = 1e-6;

class ChangeImageTest : public MapFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadLibraries());
        m_pTheme = Theme(CDPoint(1000, 800), "Old idea");
        m_pMain1 = Insert(ROLE_MAIN_CURVED, m_pTheme);
        m_pMain2 = Insert(ROLE_MAIN_CURVED, m_pTheme);
        ASSERT_NE(m_pMain1, nullptr);
        ASSERT_NE(m_pMain2, nullptr);
        // Something drawn above, so that the theme is not the last member.
        AddBox(CDPoint(300, 300), true);
    }

    // A theme with its own text and a "Reposition Text" control at the
    // centre of its box.
    CPaint* Theme(const CDPoint& at, const char* pszText)
    {
        CPaint* pShape = AddBox(at, true);
        pShape->GetTextBlock(0)->SetText(pszText, nullptr);
        m_Doc.BeginUndoTransaction();
        CPaint* pTheme = m_Branches.MakeCentralTheme(pShape);
        m_Doc.EndUndoTransaction();
        if (pTheme != nullptr && Reposition(pTheme) == nullptr)
            AppendRepositionControl(*pTheme, 50, 30);
        return pTheme;
    }

    // A picture candidate: a shape of the size without text.
    static std::unique_ptr<CPaint> Picture(double w, double h)
    {
        auto pPicture = std::make_unique<CGroup>();
        CTransformCells& xf = *pPicture->GetTransformCells();
        xf.Width.SetValue(w);
        xf.Height.SetValue(h);
        xf.LocPinX.SetValue(w / 2);
        xf.LocPinY.SetValue(h / 2);
        return pPicture;
    }

    CPaint* Change(CPaint* pOld, std::unique_ptr<CPaint> pNew)
    {
        m_View.m_selection = {pOld};
        return CChangeImage(m_View).ReplaceTheme(pOld, std::move(pNew));
    }

    bool UndoAll()
    {
        m_Context.BeginRecalc();
        const bool bDone = Undo();
        m_Context.EndRecalc();
        return bDone;
    }
    bool RedoAll()
    {
        m_Context.BeginRecalc();
        const bool bDone = Redo();
        m_Context.EndRecalc();
        return bDone;
    }
    void Move(CPaint* pShape, double dx, double dy)
    {
        m_Context.BeginRecalc();
        pShape->MoveByUndoable(dx, dy);
        m_Context.EndRecalc();
    }
    static CDPoint ControlOnPage(const CPaint* pShape, int n)
    {
        CDPoint p;
        pShape->GetControlOnPage(n, p);
        return p;
    }
    static void ExpectNear(const CDPoint& a, const CDPoint& b, const char* pszWhat)
    {
        EXPECT_NEAR(a.x, b.x, 1e-3) << pszWhat;
        EXPECT_NEAR(a.y, b.y, 1e-3) << pszWhat;
    }
    // The "Reposition Text" control of the shape, or null.
    static const CShapeControl* Reposition(const CPaint* pShape)
    {
        for (const auto& pControl : pShape->GetControls())
            if (std::string(static_cast<const char*>(pControl->m_strComment)) == "Reposition Text")
                return pControl.get();
        return nullptr;
    }
    // The page as text: per member its id, role and pin, control 1's
    // formulas and place for the branches, the registry's children.
    std::string State()
    {
        std::ostringstream out;
        out.precision(4);
        out << std::fixed;
        for (int i = 0; i < Root()->GetMemberCount(); i++) {
            CPaint* pShape = Root()->GetMember(i);
            out << pShape->ObjID() << " r" << pShape->GetRole();
            if (pShape->Is2D()) {
                const CTransformCells& xf = *pShape->GetTransformCells();
                out << " pin " << xf.PinX.GetValue() << "," << xf.PinY.GetValue() << " size "
                    << xf.Width.GetValue() << "x" << xf.Height.GetValue();
            }
            if (pShape->IsMapObject() && pShape->GetControls().size() >= 2) {
                const CShapeControl& first = *pShape->GetControls()[0];
                const CDPoint a = ControlOnPage(pShape, 0);
                out << " [" << static_cast<const char*>(first.X.GetFormulaText()) << "|"
                    << static_cast<const char*>(first.Y.GetFormulaText()) << "] (" << a.x << "," << a.y
                    << ")";
            }
            if (const auto* pChildren = m_Context.GetConnections(pShape)) {
                std::vector<int> ids;
                for (CCellOwner* pOwner : *pChildren)
                    ids.push_back(dynamic_cast<CPaint*>(pOwner)->ObjID());
                std::sort(ids.begin(), ids.end());
                out << " children";
                for (int nID : ids)
                    out << " " << nID;
            }
            out << "\n";
        }
        return out.str();
    }

    CPaint* m_pTheme = nullptr;
    CPaint* m_pMain1 = nullptr;
    CPaint* m_pMain2 = nullptr;
};

}  // namespace

// A picture takes the theme's place: the same index, pin, angle and flips,
// the old text in its text box, note and name; both branches start from
// the new theme's branch point and follow it. One Undo, named "Change
// Image", brings back the old theme and its branches' glue; one Redo the
// new one.
TEST_F(ChangeImageTest, PictureTakesThePlaceAndUndoRedoRestore)
{
    struct Case {
        const char* id;
        double dAngle;
        BYTE nFlipX;
        BYTE nFlipY;
    };
    const Case cases[] = {{"plain", 0.0, 0, 0},
                          {"turned and flipped", 0.5, 1, 0},
                          {"flipped in y", -1.0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTransformCells& xf = *m_pTheme->GetTransformCells();
        xf.Angle.SetValue(c.dAngle);
        xf.FlipX.SetValue(c.nFlipX);
        xf.FlipY.SetValue(c.nFlipY);
        m_pTheme->SetName("Theme name");
        m_pTheme->SetDesc("A note");
        const CDPoint pin(xf.PinX.GetValue(), xf.PinY.GetValue());
        const int nIndex = MemberIndex(m_pTheme);
        const std::string before = State();
        const int nDepth = History().GetCount();

        CPaint* pNew = Change(m_pTheme, Picture(300, 200));
        ASSERT_NE(pNew, nullptr);
        // One step (the first case; later ones replace the step undone).
        if (&c == &cases[0]) {
            EXPECT_EQ(History().GetCount(), nDepth + 1);
        }
        EXPECT_EQ(MemberIndex(m_pTheme), -1);
        EXPECT_EQ(MemberIndex(pNew), nIndex);
        EXPECT_EQ(pNew->GetRole(), ROLE_CENTRAL_THEME);
        const CTransformCells& nx = *pNew->GetTransformCells();
        EXPECT_NEAR(nx.PinX.GetValue(), pin.x, kTol);
        EXPECT_NEAR(nx.PinY.GetValue(), pin.y, kTol);
        EXPECT_NEAR(nx.Angle.GetValue(), c.dAngle, kTol);
        EXPECT_EQ(nx.FlipX.GetValue(), c.nFlipX);
        EXPECT_EQ(nx.FlipY.GetValue(), c.nFlipY);
        EXPECT_NEAR(nx.Width.GetValue(), 300.0, kTol);
        EXPECT_NEAR(nx.Height.GetValue(), 200.0, kTol);
        ASSERT_NE(pNew->GetTextBlock(0), nullptr);
        EXPECT_STREQ(pNew->GetTextBlock(0)->GetText(), "Old idea");
        EXPECT_STREQ(pNew->GetName(), "Theme name");
        EXPECT_STREQ(pNew->GetDesc(), "A note");
        EXPECT_EQ(pNew->GetDblClickAction(), 2);
        ASSERT_EQ(m_View.m_selection.size(), 1u);
        EXPECT_EQ(m_View.m_selection[0], pNew);
        for (CPaint* pBranch : {m_pMain1, m_pMain2}) {
            EXPECT_EQ(pBranch->GetParentBranch(), pNew);
            const std::string x = static_cast<const char*>(pBranch->GetControls()[0]->X.GetFormulaText());
            EXPECT_NE(x.find("ObjID" + std::to_string(pNew->ObjID())), std::string::npos) << x;
        }
        // The branches follow the new theme.
        const CDPoint start = ControlOnPage(m_pMain1, 0);
        Move(pNew, 40, -20);
        ExpectNear(ControlOnPage(m_pMain1, 0), CDPoint(start.x + 40, start.y - 20), "new glue");
        Move(pNew, -40, 20);
        const std::string after = State();

        // The step: the new theme added, both branches' two glue cells, the
        // name; the double-click record was applied, not kept.
        const std::string kinds = " " + Kinds() + " ";
        EXPECT_NE(kinds.find(" 48 "), std::string::npos) << kinds;
        EXPECT_NE(kinds.find(" 129 "), std::string::npos) << kinds;
        EXPECT_EQ(kinds.find(" 68 "), std::string::npos) << kinds;
        size_t nGlue = 0;
        for (size_t at = kinds.find(" 106 "); at != std::string::npos; at = kinds.find(" 106 ", at + 1))
            ++nGlue;
        EXPECT_GE(nGlue, 4u) << kinds;

        CString strUndo;
        History().GetUndoText(strUndo);
        EXPECT_NE(std::string(static_cast<const char*>(strUndo)).find("Change Image"), std::string::npos)
            << static_cast<const char*>(strUndo);

        ASSERT_TRUE(UndoAll());
        EXPECT_EQ(MemberIndex(pNew), -1);
        EXPECT_EQ(MemberIndex(m_pTheme), nIndex);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(m_pMain1->GetParentBranch(), m_pTheme);
        EXPECT_EQ(m_pMain2->GetParentBranch(), m_pTheme);
        const CDPoint undone = ControlOnPage(m_pMain2, 0);
        Move(m_pTheme, 30, 30);
        ExpectNear(ControlOnPage(m_pMain2, 0), CDPoint(undone.x + 30, undone.y + 30), "undone glue");
        Move(m_pTheme, -30, -30);

        ASSERT_TRUE(RedoAll());
        EXPECT_EQ(MemberIndex(m_pTheme), -1);
        EXPECT_EQ(State(), after);
        EXPECT_EQ(m_pMain1->GetParentBranch(), pNew);
        const CDPoint redone = ControlOnPage(m_pMain2, 0);
        Move(pNew, 30, 30);
        ExpectNear(ControlOnPage(m_pMain2, 0), CDPoint(redone.x + 30, redone.y + 30), "redone glue");
        Move(pNew, -30, -30);

        // Back to the old theme for the next case.
        ASSERT_TRUE(UndoAll());
    }
}

// The text's control keeps its place in the box: the old theme's
// "Reposition Text" control scaled to the new size; none, or an old box
// with a side that is no length, puts it at the centre.
TEST_F(ChangeImageTest, TextControlKeepsItsPlaceInTheBox)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* id;
        bool bRemove;     // the old theme loses its control
        double dFx, dFy;  // where the old control sits (factors)
        double dWidth;    // the old theme's width
        double dExpectFx, dExpectFy;
    };
    const Case cases[] = {
        {"a quarter", false, 0.25, 0.75, 100.0, 0.25, 0.75},
        {"no control", true, 0.25, 0.75, 100.0, 0.5, 0.5},
        {"old width 0", false, 0.25, 0.75, 0.0, 0.5, 0.5},
        {"old width not finite", false, 0.25, 0.75, kNaN, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pOld = Theme(CDPoint(2000, 2000), "Text");
        ASSERT_NE(pOld, nullptr);
        auto& controls = const_cast<std::vector<std::unique_ptr<CShapeControl>>&>(pOld->GetControls());
        auto it = std::find_if(controls.begin(), controls.end(), [](const auto& p) {
            return std::string(static_cast<const char*>(p->m_strComment)) == "Reposition Text";
        });
        ASSERT_NE(it, controls.end());
        CTransformCells& xf = *pOld->GetTransformCells();
        (*it)->X.SetValue(c.dFx * xf.Width.GetValue());
        (*it)->Y.SetValue(c.dFy * xf.Height.GetValue());
        if (c.bRemove)
            (*it)->m_strComment = "";
        xf.Width.SetValue(c.dWidth);

        CPaint* pNew = Change(pOld, Picture(400, 160));
        ASSERT_NE(pNew, nullptr);
        const CShapeControl* pControl = Reposition(pNew);
        ASSERT_NE(pControl, nullptr);
        const CTransformCells& nx = *pNew->GetTransformCells();
        EXPECT_NEAR(pControl->X.GetValue(), c.dExpectFx * nx.Width.GetValue(), kTol);
        EXPECT_NEAR(pControl->Y.GetValue(), c.dExpectFy * nx.Height.GetValue(), kTol);
        // The text box stands on the control.
        CPaint* pBox = pNew->GetMember(1);
        ASSERT_NE(pBox, nullptr);
        EXPECT_NEAR(pBox->GetTransformCells()->PinX.GetValue(), pControl->X.GetValue(), kTol);
        EXPECT_NEAR(pBox->GetTransformCells()->PinY.GetValue(), pControl->Y.GetValue(), kTol);
    }
}

// A candidate that carries text (a master of a topical set) keeps its own
// text block, which takes the old text, and its own control moves to the
// old one's place in the box; an old box of no size leaves it alone.
TEST_F(ChangeImageTest, CandidateWithTextTakesTheOldText)
{
    struct Case {
        const char* id;
        double dOldWidth;
        double dExpectFx;
    };
    const Case cases[] = {{"scaled", 100.0, 0.25}, {"old width 0", 0.0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pOld = Theme(CDPoint(2000, 2000), "Moved text");
        ASSERT_NE(pOld, nullptr);
        auto& controls = const_cast<std::vector<std::unique_ptr<CShapeControl>>&>(pOld->GetControls());
        ASSERT_FALSE(controls.empty());
        CShapeControl& oldControl = *controls.back();
        CTransformCells& xf = *pOld->GetTransformCells();
        oldControl.X.SetValue(0.25 * xf.Width.GetValue());
        xf.Width.SetValue(c.dOldWidth);

        // A 200 x 120 shape with text and its own control at the centre.
        auto pCandidate = std::make_unique<CShape>();
        CTransformCells& cx = *pCandidate->GetTransformCells();
        cx.Width.SetValue(200);
        cx.Height.SetValue(120);
        cx.LocPinX.SetValue(100);
        cx.LocPinY.SetValue(60);
        pCandidate->GetTextBlock(0)->SetText("master text", nullptr);
        AppendRepositionControl(*pCandidate, 100, 60);

        CPaint* pNew = Change(pOld, std::move(pCandidate));
        ASSERT_NE(pNew, nullptr);
        EXPECT_STREQ(pNew->GetTextBlock(0)->GetText(), "Moved text");
        EXPECT_EQ(pNew->GetDblClickAction(), 2);
        const CShapeControl* pControl = Reposition(pNew);
        ASSERT_NE(pControl, nullptr);
        EXPECT_NEAR(pControl->X.GetValue(), c.dExpectFx * pNew->GetTransformCells()->Width.GetValue(), kTol);
    }
}

// The hyperlink comes over and a double-click opens it; without one a
// double-click edits the text.
TEST_F(ChangeImageTest, HyperlinkAndDoubleClick)
{
    struct Case {
        const char* id;
        const char* pszLink;
        int nAction;
    };
    const Case cases[] = {{"link", "https://example.org/idea", 5}, {"none", nullptr, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CPaint* pOld = Theme(CDPoint(2000, 2000), "Linked");
        if (c.pszLink != nullptr)
            pOld->SetHyperlinkFromText(c.pszLink, LINK_INTERNET);
        CPaint* pNew = Change(pOld, Picture(200, 200));
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetDblClickAction(), c.nAction);
        if (c.pszLink != nullptr) {
            ASSERT_NE(pNew->GetHyperlink(), nullptr);
            EXPECT_STREQ(pNew->GetHyperlink()->m_strAddress, c.pszLink);
        } else {
            EXPECT_EQ(pNew->GetHyperlink(), nullptr);
        }
    }
}

// The new theme's size: the smaller side brought up to 100 x scale, else the
// larger down to 500 x scale, proportions kept.
TEST_F(ChangeImageTest, SizeFittedToTheScale)
{
    struct Case {
        const char* id;
        double dScale;
        double w, h;
        double dExpectW, dExpectH;
    };
    const Case cases[] = {
        {"small", 1.0, 20, 10, 200, 100},
        {"large", 1.0, 1000, 400, 500, 200},
        {"as it is", 1.0, 300, 200, 300, 200},
        {"small at scale 2", 2.0, 30, 20, 300, 200},
        {"large at scale 2", 2.0, 2000, 500, 1000, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Drawing().SetScaleValue(c.dScale);
        CPaint* pOld = Theme(CDPoint(2000, 2000), "Sized");
        CPaint* pNew = Change(pOld, Picture(c.w, c.h));
        ASSERT_NE(pNew, nullptr);
        EXPECT_NEAR(pNew->GetTransformCells()->Width.GetValue(), c.dExpectW, 1e-6);
        EXPECT_NEAR(pNew->GetTransformCells()->Height.GetValue(), c.dExpectH, 1e-6);
        // The picture fills the box.
        CPaint* pPicture = pNew->GetMember(0);
        ASSERT_NE(pPicture, nullptr);
        EXPECT_NEAR(pPicture->GetTransformCells()->Width.GetValue(), c.dExpectW, 1e-6);
    }
    Drawing().SetScaleValue(1.0);
}

// Nothing changes: a shape that is no central theme, or a plain picture
// while the branches library lacks "TextBox" (one message names it and the
// library).
TEST_F(ChangeImageTest, RefusedChangesNothing)
{
    const std::string before = State();
    const int nDepth = History().GetCount();
    EXPECT_EQ(Change(m_pMain1, Picture(200, 200)), nullptr);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), nDepth);

    std::vector<std::string> names;
    for (int nRole = 0; nRole < kBranchRoleCount; nRole++)
        if (nRole != 4 && BranchMasterNames[static_cast<size_t>(nRole)][0] != '\0')
            names.emplace_back(BranchMasterNames[static_cast<size_t>(nRole)]);
    const std::string strFolder = testenv::MakeTempDir("noTextBox");
    ASSERT_TRUE(test_libraries::WriteBuiltInLibraries(strFolder));
    ASSERT_TRUE(test_libraries::WriteBranches(strFolder, names));
    DeleteBuiltInLibraries();
    ASSERT_TRUE(LoadBuiltInLibraries(strFolder.c_str()));
    std::vector<std::string> boxes;
    m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
        boxes.emplace_back(static_cast<const char*>(text));
        return IDOK;
    });
    EXPECT_EQ(Change(m_pTheme, Picture(200, 200)), nullptr);
    m_driver.AnswerEveryMessageBox({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"TextBox\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Branches.tvl"), std::string::npos) << boxes[0];
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), nDepth);
}

// A picture theme takes another picture: the text comes from the old text
// box and the control keeps its place in the box.
TEST_F(ChangeImageTest, PictureThemeTakesAnotherPicture)
{
    CPaint* pFirst = Change(m_pTheme, Picture(400, 200));
    ASSERT_NE(pFirst, nullptr);
    auto& controls = const_cast<std::vector<std::unique_ptr<CShapeControl>>&>(pFirst->GetControls());
    ASSERT_FALSE(controls.empty());
    CShapeControl& control = *controls.back();
    control.X.SetValue(100.0);  // a quarter of the width
    control.Y.SetValue(150.0);  // three quarters of the height

    CPaint* pSecond = Change(pFirst, Picture(200, 300));
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond->GetTextBlock(0), nullptr);
    EXPECT_STREQ(pSecond->GetTextBlock(0)->GetText(), "Old idea");
    const CShapeControl* pControl = Reposition(pSecond);
    ASSERT_NE(pControl, nullptr);
    EXPECT_NEAR(pControl->X.GetValue(), 50.0, kTol);
    EXPECT_NEAR(pControl->Y.GetValue(), 225.0, kTol);
    EXPECT_EQ(m_pMain1->GetParentBranch(), pSecond);
    EXPECT_EQ(m_pMain2->GetParentBranch(), pSecond);

    // Two steps back: the first theme, then the one it replaced.
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(m_pMain1->GetParentBranch(), pFirst);
    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(m_pMain1->GetParentBranch(), m_pTheme);
    EXPECT_EQ(MemberIndex(pFirst), -1);
}

// The command whole: "Central Theme" over the theme, a PNG file read by the
// chooser, then OK puts it in the theme's place (one step); Cancel after the
// same pick changes nothing.
TEST_F(ChangeImageTest, TheCommandThroughTheDialog)
{
    const std::string strDir = testenv::MakeTempDir("changeimage");
    const std::string strPicture = strDir + "/idea.png";
    testenv::WriteFile(strPicture, choosertest::PictureBytes("png", 8, 4));
    SetPictureChooserFolders({[strDir] { return CString((strDir + "/MindData").c_str()); },
                              [strDir] { return CString(strDir.c_str()); }});
    CWnd main;
    main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);

    struct Case {
        const char* id;
        UINT nKey;
        bool bChanged;
    };
    const Case cases[] = {{"Cancel", VK_ESCAPE, false}, {"OK", VK_RETURN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string before = State();
        const int nIndex = MemberIndex(m_pTheme);
        m_View.m_selection = {m_pTheme};
        bool bPicked = false;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            auto* pDlg = dynamic_cast<CCentralImageDlg*>(CWnd::FromHandlePermanent(hDlg));
            ASSERT_NE(pDlg, nullptr);
            pDlg->GetChooser().BuildPictureFromFile(strPicture.c_str(), kPicturePng);
            bPicked = pDlg->GetChooser().GetCandidate() != nullptr;
            m_driver.PressKey(c.nKey);
        });
        m_View.m_calls.clear();
        CChangeImage(m_View).Run(&main);
        EXPECT_TRUE(bPicked);
        // In-place editing ends before the dialog; the views are redrawn
        // after a change.
        ASSERT_FALSE(m_View.m_calls.empty());
        EXPECT_EQ(m_View.m_calls.front(), "end edit");
        EXPECT_EQ(m_View.m_calls.back() == "refresh", c.bChanged);
        if (!c.bChanged) {
            EXPECT_EQ(State(), before);
            EXPECT_EQ(MemberIndex(m_pTheme), nIndex);
            continue;
        }
        EXPECT_EQ(MemberIndex(m_pTheme), -1);
        CPaint* pNew = Root()->GetMember(nIndex);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetRole(), ROLE_CENTRAL_THEME);
        // 8 x 4 brought up to a smaller side of 100.
        EXPECT_NEAR(pNew->GetTransformCells()->Width.GetValue(), 200.0, kTol);
        EXPECT_NEAR(pNew->GetTransformCells()->Height.GetValue(), 100.0, kTol);
        ASSERT_NE(pNew->GetTextBlock(0), nullptr);
        EXPECT_STREQ(pNew->GetTextBlock(0)->GetText(), "Old idea");
        EXPECT_EQ(m_pMain1->GetParentBranch(), pNew);
        ASSERT_TRUE(UndoAll());
        EXPECT_EQ(State(), before);
    }
    main.DestroyWindow();
    SetPictureChooserFolders({});
}

// The first picture of the build's topical set, a master that carries its
// own text: OK puts it in the theme's place with the old text in its text
// block, editing it on a double-click, the branches on it.
TEST_F(ChangeImageTest, TheTopicalSetsFirstPicture)
{
    char exe[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const std::string strMindData =
        (std::filesystem::path(exe).parent_path().parent_path() / "app" / "MindData").string();
    ASSERT_TRUE(std::filesystem::exists(strMindData + "/0.tvl"));
    SetPictureChooserFolders({[strMindData] { return CString(strMindData.c_str()); },
                              [strMindData] { return CString(strMindData.c_str()); }});
    CWnd main;
    main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    const int nIndex = MemberIndex(m_pTheme);
    m_View.m_selection = {m_pTheme};
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) { m_driver.PressKey(VK_RETURN); });
    CChangeImage(m_View).Run(&main);
    main.DestroyWindow();
    SetPictureChooserFolders({});

    EXPECT_EQ(MemberIndex(m_pTheme), -1);
    CPaint* pNew = Root()->GetMember(nIndex);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetRole(), ROLE_CENTRAL_THEME);
    ASSERT_NE(pNew->GetTextBlock(0), nullptr);
    EXPECT_STREQ(pNew->GetTextBlock(0)->GetText(), "Old idea");
    EXPECT_EQ(pNew->GetDblClickAction(), 2);
    EXPECT_EQ(m_pMain1->GetParentBranch(), pNew);
    EXPECT_EQ(m_pMain2->GetParentBranch(), pNew);
}
