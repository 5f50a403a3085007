// The document's operations for scripting: CreateBox makes one filled closed
// box on the active view's page (nothing without a view or with a size that
// is not finite), ShowWindow shows the first view's frame, and the other
// eight answer 0 and change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "document/Page.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/geometry/Geometry.h"
#include "tests/document/DocFixture.h"

namespace doctest {

namespace {

class VelmoraDocAutomation : public DocFixture {
protected:
    static int ChildCount(const CVelmoraDoc* pDoc)
    {
        return pDoc->GetDrawing()->GetPage(0)->GetRootGroup()->GetMemberCount();
    }
};

TEST_F(VelmoraDocAutomation, CreateBoxMakesAFilledClosedBoxOnTheViewsPage)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetDrawing()->SetActiveLayer(2);
    const int nBefore = ChildCount(pDoc);
    const int32_t nId = pDoc->CreateBox(40.0, 30.0);
    ASSERT_GT(nId, 0);
    ASSERT_EQ(ChildCount(pDoc), nBefore + 1);
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    auto* pShape = dynamic_cast<CShape*>(pRoot->FindByID(nId));
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->ObjID(), nId);
    EXPECT_EQ(pShape->GetLayer(), 2);
    CGeometry* pSection = pShape->GetSection(0);
    ASSERT_NE(pSection, nullptr);
    EXPECT_EQ(pSection->Filled.GetValue(), 1.0);
    EXPECT_TRUE(pSection->IsClosed());
    EXPECT_GE(pSection->GetRowCount(), 4);
    // A box, not a line: its last four rows are the corners, and it keeps
    // them when it is sized again.
    const int nLast = pSection->GetRowCount() - 1;
    const double corners[4][2] = {{0, 0}, {0, 30}, {40, 30}, {40, 0}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(pSection->GetRow(nLast - 3 + n)->X.GetValue(), corners[n][0]);
        EXPECT_DOUBLE_EQ(pSection->GetRow(nLast - 3 + n)->Y.GetValue(), corners[n][1]);
    }
    EXPECT_EQ(pShape->GetTransformCells()->Width.GetValue(), 40.0);
    EXPECT_EQ(pShape->GetTransformCells()->Height.GetValue(), 30.0);
    // A second box gets an id of its own.
    EXPECT_NE(pDoc->CreateBox(10.0, 10.0), nId);
}

TEST_F(VelmoraDocAutomation, CreateBoxRefusesSizesThatAreNotFinite)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double sizes[][2] = {{nan, 10.0}, {10.0, nan}, {inf, 10.0}, {10.0, -inf}};
    const int nBefore = ChildCount(pDoc);
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        EXPECT_EQ(pDoc->CreateBox(size[0], size[1]), -1);
        EXPECT_EQ(ChildCount(pDoc), nBefore);
    }
}

TEST_F(VelmoraDocAutomation, CreateBoxWithoutAViewMakesNothing)
{
    CProbeDoc doc;
    doc.CreateFirstPage();
    const int nBefore = ChildCount(&doc);
    EXPECT_EQ(doc.CreateBox(10.0, 10.0), -1);
    EXPECT_EQ(ChildCount(&doc), nBefore);
}

TEST_F(VelmoraDocAutomation, ShowWindowShowsTheFirstViewsFrame)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame = View(pDoc, 0)->GetParentFrame();
    pFrame->ShowWindow(SW_HIDE);
    ASSERT_FALSE(pFrame->IsWindowVisible());
    pDoc->ShowWindow();
    EXPECT_TRUE(pFrame->IsWindowVisible());

    CProbeDoc noViews;
    noViews.ShowWindow();
}

TEST_F(VelmoraDocAutomation, TheOtherOperationsAnswerZeroAndChangeNothing)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    const int nBefore = ChildCount(pDoc);
    const BOOL bModified = pDoc->IsModified();
    EXPECT_EQ(pDoc->MoveObject(1, 2.0, 3.0), 0);
    EXPECT_EQ(pDoc->RotateObject(1, 45.0), 0);
    EXPECT_EQ(pDoc->ResizeObject(1.0, 2.0, 3.0), 0);
    EXPECT_EQ(pDoc->NewObject(), 0);
    EXPECT_EQ(pDoc->CreateEllipse(10.0, 20.0), 0);
    EXPECT_EQ(pDoc->RefreshWindow(), 0);
    EXPECT_EQ(pDoc->AddLine(1, 2.0, 3.0), 0);
    EXPECT_EQ(pDoc->AddArc(1, 2.0, 3.0, 4.0), 0);
    EXPECT_EQ(ChildCount(pDoc), nBefore);
    EXPECT_EQ(pDoc->IsModified(), bModified);
}

}  // namespace

}  // namespace doctest
