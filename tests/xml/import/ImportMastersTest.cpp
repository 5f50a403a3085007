// Copies of library masters: the library found beside the file and loaded
// once, the copy scaled to the file's size, its members updated by
// position, and a master that cannot be found.
#include <gtest/gtest.h>

#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/SegmentRow.h"
#include "engine/shapes/geometry/StartRow.h"
#include "library/Library.h"
#include "platform/mfc/GdiObject.h"
#include "tests/xml/import/ShapeImportFixture.h"

namespace xmlimport {
namespace {

class ImportMasters : public ShapeImportTest {
protected:
    // masters.tvl in the test's folder: "Box" (2 by 4, one connection
    // point and one control) and "Pair" (a group of two boxes, ids 1, 2).
    void WriteLibrary()
    {
        CLibrary library;
        auto pBox = std::make_unique<CShape>();
        pBox->SetName("Box");
        pBox->GetTransformCells()->Width.SetValue(2);
        pBox->GetTransformCells()->Height.SetValue(4);
        auto pPoint = std::make_unique<CCellPoint>();
        pPoint->X.SetValue(1);
        pPoint->Y.SetValue(2);
        pBox->GetConnections().push_back(std::move(pPoint));
        std::unique_ptr<CShapeControl> pControl = CPaint::NewControlRecord();
        pControl->X.SetValue(1);
        pControl->XDyn.SetValue(0.5);
        pControl->Y.SetValue(2);
        pControl->YDyn.SetValue(1);
        pBox->GetControls().push_back(std::move(pControl));
        library.AddItem(std::move(pBox), -1, nullptr);

        auto pPair = std::make_unique<CGroup>();
        pPair->SetName("Pair");
        for (int nID = 1; nID <= 2; ++nID) {
            auto pMember = std::make_unique<CShape>();
            CShape* p = pMember.get();
            pPair->AddChild(std::move(pMember));
            p->SetParent(pPair.get());
            p->SetID(nID);
            // A path without rows is dropped from a library.
            p->AppendSection(std::make_unique<CGeometry>(p));
            CGeometry* pSection = p->GetSection(0);
            pSection->AddRow(std::make_unique<CStartRow>(p, 0, pSection, 0));
            pSection->AddRow(std::make_unique<CSegmentRow>(p, 1, pSection, 0, ROW_KIND_LINETO));
        }
        library.AddItem(std::move(pPair), -1, nullptr);
        ASSERT_TRUE(library.Save((m_dir + "/masters.tvl").c_str()));
    }
};

TEST_F(ImportMasters, ACopyTakesTheFilesSizeWithItsPoints)
{
    WriteLibrary();
    const std::string warnings =
        ParseShapes("<Shape ID='5' MasterName='Box' MasterLibrary='masters.tvl'>"
                    "<Transform><Width>4</Width><Height>2</Height></Transform></Shape>"
                    "<Shape ID='6' MasterName='Box' MasterLibrary='masters.tvl'/>");
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_EQ(m_state.libraries.size(), 1u);
    ASSERT_EQ(m_state.masterShapes.size(), 2u);
    CPaint& copy = *Page().FindByID(5);
    EXPECT_EQ(m_state.masterShapes[0], &copy);
    ASSERT_EQ(copy.GetConnections().size(), 1u);
    EXPECT_EQ(copy.GetConnections()[0]->X.GetValue(), 2);
    EXPECT_EQ(copy.GetConnections()[0]->Y.GetValue(), 1);
    ASSERT_EQ(copy.GetControls().size(), 1u);
    EXPECT_EQ(copy.GetControls()[0]->X.GetValue(), 2);
    EXPECT_EQ(copy.GetControls()[0]->XDyn.GetValue(), 1);
    EXPECT_EQ(copy.GetControls()[0]->Y.GetValue(), 1);
    EXPECT_EQ(copy.GetControls()[0]->YDyn.GetValue(), 0.5);
    // The size itself reaches the copy after the parse.
    EXPECT_EQ(copy.GetTransformCells()->Width.GetValue(), 2);
    bool bWidthDeferred = false;
    for (const auto& entry : m_state.deferred)
        bWidthDeferred |= entry.pCell == &copy.GetTransformCells()->Width && entry.dValue == 4;
    EXPECT_TRUE(bWidthDeferred);
    ExpectIdsUnique(Page());
}

TEST_F(ImportMasters, MembersOfACopyAreUpdatedByPosition)
{
    WriteLibrary();
    // The page holds id 1 already: the copy's member of that id gets
    // another.
    ParseShapes("<Shape ID='1' Type='Shape'/>"
                "<Shape ID='3' MasterName='Pair' MasterLibrary='masters.tvl'><Shapes>"
                "<Shape SubID='2' Type='Shape'><Misc><NonPrinting>1</NonPrinting></Misc></Shape>"
                "</Shapes></Shape>"
                "<Shape SubID='1' Type='Shape'/>");
    CPaint* pCopy = Page().FindByID(3);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(m_state.libraries.size(), 1u);
    ASSERT_NE(m_state.libraries[0].second, nullptr);
    EXPECT_EQ(m_state.libraries[0].second->FindMasterByName("Pair")->GetMemberCount(), 2);
    ASSERT_EQ(pCopy->GetMemberCount(), 2);
    CPaint* pSecond = pCopy->GetMember(1);
    EXPECT_EQ(pSecond->ObjID(), 2);
    EXPECT_EQ(pSecond->GetMisc() & 0xFFFF, NON_PRINTING);
    EXPECT_NE(pCopy->GetMember(0)->ObjID(), 1);
    // Outside a copy a position names nothing: the last shape is new.
    EXPECT_EQ(Page().GetRootGroup()->GetMemberCount(), 3);
    ExpectIdsUnique(Page());
}

TEST_F(ImportMasters, OnlyTheCopyAndItsMembersAreSizedAsACopy)
{
    WriteLibrary();
    m_state.bMergeIntoTemplate = true;
    CPaint& shape = *CXMLImportBuilder::CreateShapeOfType(SHAPE_PATH).release();
    Page().GetRootGroup()->AddChild(std::unique_ptr<CPaint>(&shape));
    shape.SetParent(Page().GetRootGroup());
    shape.SetID(9);
    ParseShapes("<Shape ID='5' MasterName='Box' MasterLibrary='masters.tvl'/>"
                "<Shape ID='9' Type='Shape'><Transform><Width>7</Width></Transform></Shape>");
    EXPECT_EQ(shape.GetTransformCells()->Width.GetValue(), 7);
}

TEST_F(ImportMasters, AMissingMasterIsReportedAndItsElementsApplyToNothing)
{
    WriteLibrary();
    // Asked whether to look for the library by hand: no.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT nType) {
        m_boxes.push_back(static_cast<LPCTSTR>(text));
        return (nType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
    });
    const std::string warnings = ParseShapes(
        "<Shape MasterName='Box' MasterLibrary='missing.tvl'><Transform><Width>4</Width></Transform>"
        "</Shape><Shape MasterName='Pair' MasterLibrary='missing.tvl'/>"
        "<Shape MasterName='None' MasterLibrary='masters.tvl'/>");
    int nReported = 0;
    for (std::size_t n = warnings.find("Object or library not found"); n != std::string::npos;
         n = warnings.find("Object or library not found", n + 1))
        ++nReported;
    EXPECT_EQ(nReported, 3) << warnings;
    // The missing library is looked for once, however many shapes name it.
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_state.pShape, nullptr);
    EXPECT_TRUE(m_state.deferred.empty());
    EXPECT_EQ(Page().GetRootGroup()->GetMemberCount(), 0);
}

}  // namespace
}  // namespace xmlimport
