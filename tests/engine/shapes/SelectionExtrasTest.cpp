// What the selection and drag feedback add for map objects: the red frame of
// the first selected object on pixels, the lines from an attached object to
// its branch's topic, and the reset of a branch's rows over a tree whose
// loaded glue forms a cycle, and the rows of path shapes and groups that
// the reset brings up to date.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "tests/engine/shapes/DrawPage.h"
#include "tests/support/PixelSet.h"
#include "tests/support/shapes/PathSections.h"
#include "tests/support/shapes/ShapeFixture.h"

using namespace drawtest;
using namespace pixeltest;

namespace {

const COLORREF kRed = RGB(250, 0, 0);
const COLORREF kBlack = RGB(0, 0, 0);

// A shape attached to a branch by the test.
class CAttachedShape : public CDrawShape {
public:
    // Both links, so that neither keeps the other's address when it goes.
    void AttachTo(CPaint* pOwner) { SetOwnerObject(pOwner, 0); }
    void MakeTwoDimensional() { m_2D = 1; }
    void GlueEndsTo(CPaint* pBegin, CPaint* pEnd)
    {
        m_ConnectBegin = pBegin;
        m_ConnectEnd = pEnd;
    }
};

void ExpectPixels(const PixelCanvas& canvas, COLORREF color, const PixelSet& expected)
{
    EXPECT_EQ(canvas.PixelsOf(color), expected) << Describe(canvas.PixelsOf(color));
    EXPECT_EQ(canvas.PixelsNot(kWhite), expected) << Describe(canvas.PixelsNot(kWhite));
}

TEST(PrimaryFrame, RedFrameOfTheShapeOrOfAMapObjectsTextBox)
{
    struct Case {
        const char* id;
        int nRole;
        bool bText;
        PixelSet expected;
    };
    // The box runs from (20, 30) to (80, 50); the text box of 30 x 10 has its
    // corner at the shape's local (10, 5), at (30, 35) on the page.
    const Case cases[] = {
        {"ordinary shape: its box", ROLE_NONE, true, Frame(20, 30, 81, 51)},
        {"central theme: its box", ROLE_CENTRAL_THEME, true, Frame(20, 30, 81, 51)},
        {"map object: its text box", ROLE_SUB_CURVED, true, Frame(30, 35, 61, 46)},
        // Without text a map object draws its branch line, which needs two
        // controls.
        {"map object without text", ROLE_SUB_CURVED, false, PixelSet()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDrawPage page;
        CDrawShape* pShape = page.AddBox(page.m_pRoot.get(), 60, 20, 50, 40);
        pShape->SetRole(c.nRole);
        if (c.bText) {
            CTextBlock* pText = pShape->AddTextBlock();
            pText->TextWidth.SetValue(30);
            pText->TextHeight.SetValue(10);
            pText->TextOriginX.SetValue(10);
            pText->TextOriginY.SetValue(5);
        }
        // The caller's pen and dashed pattern come back afterwards.
        CDrawDevice* pDevice = page.m_Context.GetDevice();
        CPen black(PS_SOLID, 1, kBlack);
        CPen* pOld = pDevice->SelectPen(&black);
        pDevice->SetLinePattern(5);
        pShape->DrawPrimaryFrame();
        EXPECT_EQ(pDevice->GetLinePattern(), 5);
        EXPECT_EQ(pDevice->SelectPen(pOld), &black);
        ExpectPixels(page.m_Canvas, kRed, c.expected);
    }
}

// The lines start at the centre of the owner's topic rectangle in device
// pixels; a branch that reports no topic rectangle draws none.
TEST(AttachmentLinks, LinesFromTheTopicToThePinOrTheFreeEnds)
{
    CDrawPage page;
    CDrawGroup* pBranch = page.AddMapGroup(ROLE_MAIN_RECTANGULAR, 200, 150);
    page.AddBox(pBranch, 10, 10, 10, 10);
    CDrawShape* pTopic = page.AddBox(pBranch, 40, 20, 60, 50);
    pTopic->SetBounds(CDPoint(40, 40), CDPoint(80, 60));
    CRect topic(0, 0, 0, 0);
    pBranch->GetBranchAnchorDevice(topic);
    const CPoint c((topic.left + topic.right) / 2, (topic.top + topic.bottom) / 2);
    const bool bTopic = !topic.IsRectNull();

    CAttachedShape* pBox = page.Add(page.m_pRoot.get(), std::make_unique<CAttachedShape>());
    pBox->Place(10, 10, c.x + 40, c.y);
    struct Case {
        const char* id;
        bool b2D;
        bool bBeginGlued;
        bool bEndGlued;
        PixelSet expected;  // with a topic rectangle
    };
    const Case cases[] = {
        {"two-dimensional: to the pin", true, false, false, LinePixels(c.x, c.y, c.x + 40, c.y)},
        {"line: to both free ends", false, false, false,
         Union({LinePixels(c.x, c.y, c.x, c.y + 30), LinePixels(c.x, c.y, c.x - 30, c.y)})},
        {"line glued at its begin", false, true, false, LinePixels(c.x, c.y, c.x - 30, c.y)},
        {"line glued at both ends", false, true, true, PixelSet()},
    };
    CPen black(PS_SOLID, 1, kBlack);
    page.m_Context.GetDevice()->SelectPen(&black);
    for (const Case& c2 : cases) {
        SCOPED_TRACE(c2.id);
        page.m_Canvas.Clear(kWhite);
        if (c2.b2D)
            pBox->MakeTwoDimensional();
        else
            pBox->SetOneDimensional(CDPoint(c.x, c.y + 30), CDPoint(c.x - 30, c.y));
        pBox->GlueEndsTo(c2.bBeginGlued ? pTopic : nullptr, c2.bEndGlued ? pTopic : nullptr);
        pBox->SetRole(ROLE_NONE);
        pBox->AttachTo(pBranch);
        pBox->DrawAttachmentLinks();
        ExpectPixels(page.m_Canvas, kBlack, bTopic ? c2.expected : PixelSet());
        // Only an attached object with an owner draws.
        page.m_Canvas.Clear(kWhite);
        pBox->SetRole(ROLE_NONE);
        pBox->DrawAttachmentLinks();
        EXPECT_EQ(page.m_Canvas.PixelsNot(kWhite), PixelSet());
    }
    page.m_Context.GetDevice()->SelectPen(nullptr);
}

// A shape that counts the resets of its rows, in the order of the calls.
class CResetShape : public CTestShape {
public:
    explicit CResetShape(std::vector<std::string>* pLog)
        : m_pLog(pLog)
    {
    }
    void ForEachRowReset() override { m_pLog->push_back(m_strName); }

    std::vector<std::string>* m_pLog = nullptr;  // not owned
    std::string m_strName;
};

class ResetRows : public ::testing::Test {
protected:
    CResetShape* Add(const char* pszName)
    {
        auto pShape = std::make_unique<CResetShape>(&m_Log);
        pShape->m_strName = pszName;
        return static_cast<CResetShape*>(m_Page.AddShape(m_Page.m_pRoot, std::move(pShape)));
    }
    void Connect(CPaint* pParent, CPaint* pChild) { m_Page.m_Context.AddConnection(pParent, pChild, 0); }
    std::vector<std::string> Reset(CPaint* pFrom)
    {
        m_Log.clear();
        pFrom->ResetRowsOfBranch();
        return m_Log;
    }

    std::vector<std::string> m_Log;
    CShapePage m_Page;
};

TEST_F(ResetRows, BranchAttachedObjectsAndEverythingBelowOnce)
{
    using Names = std::vector<std::string>;
    CResetShape* pRoot = Add("root");
    CResetShape* pA = Add("a");
    CResetShape* pB = Add("b");
    CResetShape* pC = Add("c");
    CResetShape* pNote = Add("note on a");
    CResetShape* pOther = Add("unconnected");
    Connect(pRoot, pA);
    Connect(pRoot, pB);
    Connect(pA, pC);
    pA->AddAttachedObject(pNote);
    (void)pOther;
    EXPECT_EQ(Reset(pRoot), (Names{"root", "a", "note on a", "c", "b"}));
    EXPECT_EQ(Reset(pA), (Names{"a", "note on a", "c"}));
    EXPECT_EQ(Reset(pB), (Names{"b"}));

    // A shape reached along two paths is reset once.
    Connect(pB, pC);
    EXPECT_EQ(Reset(pRoot), (Names{"root", "a", "note on a", "c", "b"}));

    // Loaded glue formulas that form a cycle: the walk ends, each shape
    // reset once.
    Connect(pC, pRoot);
    EXPECT_EQ(Reset(pA), (Names{"a", "note on a", "c", "root", "b"}));
    Connect(pC, pC);
    EXPECT_EQ(Reset(pC), (Names{"c", "root", "a", "note on a", "b"}));
}

// A path shape whose last row was moved without its samples following:
// the samples it should have, and the stale ones it keeps until its rows
// are reset.
struct StaleRow {
    CGeometryRow* pRow = nullptr;
    std::vector<CDPoint> fresh;
    std::vector<CDPoint> stale;
};

StaleRow MakeStale(CShape& shape)
{
    CGeometry* pSection = AddPolyline(shape, {{0, 0}, {10, 0}, {10, 10}});
    StaleRow row;
    row.pRow = pSection->GetRow(2);
    row.stale = row.pRow->GetSamples();
    row.pRow->X.SetValue(4);
    row.pRow->RecomputeSamples();
    row.fresh = row.pRow->GetSamples();
    row.pRow->GetSamples() = row.stale;
    return row;
}

TEST(ResetRowsOfPaths, PathShapesAndGroupsAlongTheBranchRebuildTheirSamples)
{
    CShapePage page;
    CShape* pTopic = AddPlacedPathShape(page, page.m_pRoot, 40, 20, 100, 100);
    // The child branch is a group holding a path shape and a nested group
    // with another one.
    CGroup* pBranch = page.m_pGroup;
    CShape* pInBranch = AddPlacedPathShape(page, pBranch, 20, 10, 50, 50);
    auto* pNested = static_cast<CGroup*>(page.AddShape(pBranch, std::make_unique<CGroup>()));
    CShape* pDeep = AddPlacedPathShape(page, pNested, 20, 10, 60, 60);
    CShape* pAttached = AddPlacedPathShape(page, page.m_pRoot, 20, 10, 150, 100);
    CShape* pLoose = AddPlacedPathShape(page, page.m_pRoot, 20, 10, 300, 300);
    page.m_Context.AddConnection(pTopic, pBranch, 0);
    pTopic->AddAttachedObject(pAttached);

    struct Case {
        const char* id;
        CShape* pShape;
        bool bReset;
        StaleRow row;
    };
    Case cases[] = {
        {"the branch's own shape", pTopic, true, {}},
        {"a member of the connected group", pInBranch, true, {}},
        {"a member of a group inside it", pDeep, true, {}},
        {"an attached object", pAttached, true, {}},
        {"a shape outside the branch", pLoose, false, {}},
    };
    for (Case& c : cases) {
        c.row = MakeStale(*c.pShape);
        ASSERT_NE(c.row.fresh, c.row.stale) << c.id;
    }
    // A second reset changes nothing.
    for (const char* pszPass : {"first reset", "second reset"}) {
        pTopic->ResetRowsOfBranch();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pszPass) + ": " + c.id);
            EXPECT_EQ(c.row.pRow->GetSamples(), c.bReset ? c.row.fresh : c.row.stale);
        }
    }
}

}  // namespace
