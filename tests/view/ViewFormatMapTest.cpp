// The view's format-map application: the page's branches take the values
// that changed, the drawing takes the map, and the Edit menu offers one
// "Format Map" step that takes both back.
#include <gtest/gtest.h>

#include <string>

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/UndoHistory.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/ShapeCodes.h"
#include "maps/MapBranchLook.h"
#include "tests/view/ViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

// Applies an edited copy of the drawing's format map through the view and then undoes it, watching
// the page's shapes and the drawing's own map together. Each branch is built from its role's
// master and handed over to the page, and its fill is read back from the shape's fill path record.
// The test keeps the starting values so that the undo can be compared with them.
class ViewFormatMap : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
    }
    CPaint* AddBranch(int nRole, double x, double y)
    {
        std::unique_ptr<CPaint> pShape = minddata::NewBranchMaster(nRole);
        pShape->SetRole(nRole);
        pShape->GetTransformCells()->PinX.SetValue(x);
        pShape->GetTransformCells()->PinY.SetValue(y);
        return AddShape(std::move(pShape));
    }
    static int Fill(CPaint* pShape) { return GetFillPath(pShape)->GetFillRecord()->FillColor.GetValue(); }
};

TEST_F(ViewFormatMap, BranchesAndTheDrawingTakeTheMapInOneStep)
{
    CPaint* pMain = AddBranch(ROLE_MAIN_CURVED, 800.0, 600.0);
    CPaint* pSub = AddBranch(ROLE_SUB_CURVED, 1200.0, 600.0);
    CVelmoraDoc* pDoc = View()->GetDocument();
    CFormatMap& drawingMap = pDoc->GetDrawing()->GetFormatMap();
    // With the flags cleared before the copy is taken, the fill set below is the one edit to
    // apply.
    drawingMap.ClearChanged();
    const int nMainFill = Fill(pMain);
    const int nSubFill = Fill(pSub);
    // drawingMap is a reference and changes with the drawing, so the comparison after undo needs a
    // copy.
    const CFormatMap former(drawingMap);

    CFormatMap map(drawingMap);
    // Picks a fill the main branch does not have yet: 6 becomes 7, anything else becomes 6.
    map.topic_fill_fore.Set(nMainFill == 6 ? 7 : 6);
    View()->ApplyFormatMap(map, FALSE);
    EXPECT_EQ(Fill(pMain), map.topic_fill_fore.Get());
    // The sub branch is the control: a topic fill must not reach it.
    EXPECT_EQ(Fill(pSub), nSubFill);
    EXPECT_TRUE(drawingMap == map);
    EXPECT_FALSE(drawingMap.IsAnyChanged());
    CString strUndo;
    pDoc->GetDrawing()->GetUndoHistory()->GetUndoText(strUndo);
    EXPECT_EQ(std::string(strUndo), "&Undo Format Map\tCtrl+Z");

    ASSERT_TRUE(pDoc->OnEditUndo());
    EXPECT_EQ(Fill(pMain), nMainFill);
    EXPECT_TRUE(drawingMap == former);
}

}  // namespace
}  // namespace viewtest
