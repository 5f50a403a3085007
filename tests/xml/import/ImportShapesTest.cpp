// The import's shapes: ids (unique per page, kept or replaced in merge
// mode), layers, locks, display flags and role, glue, the text's transform
// and its default formulas.
#include <gtest/gtest.h>

#include "document/Page.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "tests/xml/import/ShapeImportFixture.h"

namespace xmlimport {
namespace {

using ImportShapes = ShapeImportTest;

// A shape of the opened file, as merge mode finds it on the page.
CPaint& AddTemplateShape(CPage& page, int nID, int nType = SHAPE_PATH)
{
    std::unique_ptr<CPaint> pShape = CXMLImportBuilder::CreateShapeOfType(nType);
    // The raw pointer is taken before the move, because the unique_ptr may be empty once the group
    // has received the shape. The returned reference is usable as long as the shape stays on the
    // page.
    CPaint* p = pShape.get();
    page.GetRootGroup()->AddChild(std::move(pShape));
    p->SetParent(page.GetRootGroup());
    // The id is set last, so the shape ends with the number the caller chose, whatever the steps
    // before gave it.
    p->SetID(nID);
    return *p;
}

// Each case checks three things together: the number of shapes, the ids that must still be found,
// and that no id occurs twice. For SiblingDuplicate that means id 4 is found, two shapes exist and
// their ids differ, so the other shape must have been given another id.
TEST_F(ImportShapes, IdsStayUniqueOnThePage)
{
    struct Case {
        const char* name;
        std::string shapes;
        std::vector<int> kept;  // ids the file gave that the shapes keep
        int nShapes;
    };
    // In NoId the unnumbered shape comes first, yet the later shape must still hold id 1.
    // LargestId uses the largest 32-bit signed number, so a plain "largest plus one" would
    // overflow when the second shape needs an id. DuplicateInAnotherGroup expects 3 because the
    // group and its member are both counted.
    const Case cases[] = {
        {"DistinctIds", "<Shape ID='4' Type='Shape'/><Shape ID='9' Type='Shape'/>", {4, 9}, 2},
        {"SiblingDuplicate", "<Shape ID='4' Type='Shape'/><Shape ID='4' Type='Shape'/>", {4}, 2},
        {"DuplicateInAnotherGroup",
         "<Shape ID='2' Type='Group'><Shapes><Shape ID='3' Type='Shape'/></Shapes></Shape>"
         "<Shape ID='3' Type='Shape'/>",
         {2, 3},
         3},
        {"IdOfTheRootGroup", "<Shape ID='0' Type='Shape'/>", {}, 1},
        {"NoId", "<Shape Type='Shape'/><Shape ID='1' Type='Shape'/>", {1}, 2},
        {"LargestId", "<Shape ID='2147483647' Type='Shape'/><Shape Type='Shape'/>", {2147483647}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so the subtraction gives the case's
        // index: case 0 runs on page 1, case 1 on page 2. A page of its own keeps the ids of one
        // case from colliding with those of the next.
        CPage& page = SelectPage(static_cast<int>(&c - cases) + 1);
        ParseShapes(c.shapes);
        EXPECT_EQ(static_cast<int>(ShapesOf(page).size()), c.nShapes);
        for (int nID : c.kept)
            EXPECT_NE(page.FindByID(nID), nullptr) << nID;
        ExpectIdsUnique(page);
    }
}

// The first page goes up to id 50 before the second one starts. A counter compared with the wrong
// page's largest id would stay too low on the second page, and the shape without an id could then
// repeat a 2 or 3.
TEST_F(ImportShapes, EachPageCountsItsOwnIds)
{
    CPage& first = SelectPage(0);
    ParseShapes("<Shape ID='50' Type='Shape'/>");
    CPage& second = SelectPage(1);
    // The second page's ids stay below the first page's largest: its own
    // counter must still rise past them.
    ParseShapes("<Shape ID='3' Type='Shape'/><Shape ID='2' Type='Shape'/><Shape Type='Shape'/>");
    // The counters are tested with "at least", since a counter may run ahead of the largest id
    // without harm. Falling behind it is what would lead to duplicates.
    EXPECT_GE(first.GetIdCounter(), 50);
    EXPECT_GE(second.GetIdCounter(), 3);
    ExpectIdsUnique(first);
    ExpectIdsUnique(second);
    EXPECT_EQ(ShapesOf(second).size(), 3u);
}

// The file counts layers from 1 and the shape stores them from 0, so 3 becomes 2 and 1 becomes 0.
// The file's 0 becomes -1, which stands for no layer, while a missing element gives 0, the first
// layer.
TEST_F(ImportShapes, LayerIndexes)
{
    struct Case {
        const char* element;
        int nLayer;
    };
    // The writer gives a shape on no layer the number 0.
    const Case cases[] = {{"", 0},
                          {"<LayerInd>0</LayerInd>", -1},
                          {"<LayerInd>1</LayerInd>", 0},
                          {"<LayerInd>3</LayerInd>", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        SelectPage(0);
        ParseShapes(std::string("<Shape Type='Shape'>") + c.element + "</Shape>");
        // The parse leaves m_state.pShape pointing at the shape just read, so the check needs no
        // id. It is an assertion because the next line dereferences the pointer.
        ASSERT_NE(m_state.pShape, nullptr);
        EXPECT_EQ(m_state.pShape->GetLayer(), c.nLayer);
    }
}

TEST_F(ImportShapes, MergeModeUpdatesOrReplacesTheFilesShapes)
{
    m_state.bMergeIntoTemplate = true;
    CPaint& kept = AddTemplateShape(Page(), 7);
    // Three locks that the file does not mention are set beforehand. If the import merged its
    // locks into the old word, they would survive beside LOCK_DELETE and the equality below would
    // fail.
    kept.SetProtection(LOCK_WIDTH | LOCK_HEIGHT | LOCK_ROTATE);
    AddTemplateShape(Page(), 8);
    ParseShapes("<Shape ID='7' Type='Shape'><Protection><LockDelete>TRUE</LockDelete></Protection></Shape>"
                "<Shape ID='8' Type='Group'/>");
    // Same type: the shape of the file is updated, its whole lock word
    // replaced.
    EXPECT_EQ(Page().FindByID(7), &kept);
    EXPECT_EQ(kept.GetProtection(), LOCK_DELETE);
    // Another type: a new shape takes the old one's place and id.
    ASSERT_NE(Page().FindByID(8), nullptr);
    EXPECT_EQ(Page().FindByID(8)->GetType(), SHAPE_GROUP);
    // Shape 7 was added first and holds index 0, so the old shape 8 stood at index 1 and the new
    // group has to stand there too.
    EXPECT_EQ(Page().GetRootGroup()->IndexOfMember(Page().FindByID(8)), 1);
    // Two shapes before and two after: the replaced shape is gone from the page, not left beside
    // the group.
    EXPECT_EQ(ShapesOf(Page()).size(), 2u);
}

// An id that was already used in this import must not lead to a second replacement. The nested
// pair with id 9 is the same rule for a group that is still being filled: its member names the id
// of its own parent, and replacing that would delete the group during the parse.
TEST_F(ImportShapes, MergeModeNeverReplacesAShapeTheImportMade)
{
    m_state.bMergeIntoTemplate = true;
    AddTemplateShape(Page(), 7);
    // The second element names the shape the first one updated, with
    // another type: replacing it would leave the import's lists pointing
    // at a deleted shape.
    ParseShapes("<Shape ID='7' Type='SmartConnector'/><Shape ID='7' Type='Group'/>"
                "<Shape ID='9' Type='Group'><Shapes><Shape ID='9' Type='Shape'/></Shapes></Shape>");
    // The four are the connector that holds id 7, the group that asked for 7 as well, the group
    // with id 9 and its member. The second 7 and the second 9 get other ids.
    ASSERT_EQ(ShapesOf(Page()).size(), 4u);
    EXPECT_EQ(Page().FindByID(7)->GetType(), SHAPE_CONNECTOR);
    ASSERT_EQ(m_state.connectors.size(), 1u);
    // The connector list holds plain pointers, so its entry must be the very shape found on the
    // page under id 7.
    EXPECT_EQ(m_state.connectors[0], Page().FindByID(7));
    ExpectIdsUnique(Page());
}

TEST_F(ImportShapes, GuidesTakeFreshIdsOrUpdateTheFilesGuides)
{
    ParsePage("<Shapes><Shape ID='12' Type='Shape'/></Shapes><Services>"
              "<ServObj Type='Guide' ID='12'><GPinX>10.9</GPinX><Angle>0</Angle></ServObj>"
              "<ServObj Type='Guide' ID='12'/></Services>");
    // The shape with id 12 is parsed before the two guides that ask for the same id. All three
    // must exist, with the shape keeping the 12.
    ASSERT_EQ(ShapesOf(Page()).size(), 3u);
    EXPECT_EQ(Page().FindByID(12)->GetType(), SHAPE_PATH);
    // The guide is fetched by position, because its id is a fresh one the test cannot know. The
    // shape is member 0, so the first guide is member 1.
    auto* pGuide = dynamic_cast<CGuide*>(Page().GetRootGroup()->GetMember(1));
    ASSERT_NE(pGuide, nullptr);
    // The fraction of a guide's position is dropped, not rounded: 10.9 gives 10 and not 11.
    EXPECT_EQ(pGuide->GetTransformCells()->PinX.GetValue(), 10);
    // Angle 0 makes a horizontal guide. The second half has the opposite case, where 1.57, about a
    // quarter turn in radians, gives 0.
    EXPECT_EQ(pGuide->GetHorizontal(), 1);
    ExpectIdsUnique(Page());

    // Merge mode: the file's guide is updated, a shape of another type
    // gives its place and id to a new guide.
    CPage& page = SelectPage(1);
    // The flag is set before the parse, because it decides what happens to an id that is already
    // on the page. Without it the guides would take fresh ids, as in the first half.
    m_state.bMergeIntoTemplate = true;
    CPaint& guide = AddTemplateShape(page, 5, SHAPE_GUIDE);
    AddTemplateShape(page, 6, SHAPE_PATH);
    ParsePage("<Services><ServObj Type='Guide' ID='5'><Angle>1.57</Angle></ServObj>"
              "<ServObj Type='Guide' ID='6'/></Services>");
    EXPECT_EQ(page.FindByID(5), &guide);
    EXPECT_EQ(static_cast<CGuide&>(guide).GetHorizontal(), 0);
    ASSERT_NE(page.FindByID(6), nullptr);
    EXPECT_EQ(page.FindByID(6)->GetType(), SHAPE_GUIDE);
    EXPECT_EQ(ShapesOf(page).size(), 2u);
}

// Guides listed in a group's own Services must become members of that group, and the page's guides
// members of the root group. The nesting goes two levels deep, so returning to the outer group
// after an inner one is covered too: shape 9 follows both groups and belongs to the page.
TEST_F(ImportShapes, AGroupsGuidesAndMembersJoinTheGroup)
{
    ParsePage(
        "<Services><ServObj Type='Guide' ID='1'/></Services><Shapes>"
        "<Shape ID='2' Type='Group'><Services><ServObj Type='Guide' ID='3'/><ServObj Type='Guide' ID='4'/>"
        "</Services><Shapes><Shape ID='5' Type='Shape'/>"
        "<Shape ID='6' Type='Group'><Services><ServObj Type='Guide' ID='7'/></Services>"
        "<Shapes><Shape ID='8' Type='Shape'/></Shapes></Shape></Shapes></Shape>"
        "<Shape ID='9' Type='Shape'/></Shapes>");
    struct Case {
        int nID;
        int nParent;  // 0: the page
    };
    const Case cases[] = {{1, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 6}, {8, 6}, {9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CPaint* pShape = Page().FindByID(c.nID);
        ASSERT_NE(pShape, nullptr);
        // The parent number 0 is turned into the root group directly instead of being looked up as
        // an id.
        EXPECT_EQ(pShape->GetParent(), c.nParent == 0 ? Page().GetRootGroup() : Page().FindByID(c.nParent));
    }
}

TEST_F(ImportShapes, MiscKeepsTheRoleUnlessTheFileNamesOne)
{
    struct Case {
        const char* misc;
        int nRole;
        int32_t nFlags;
    };
    // The first case names no role, so the 3 set on the shape stays. The second replaces it with
    // 5, and the third ends with 0 instead of keeping either 3 or 24.
    const Case cases[] = {
        {"<Misc><ShowAlignBox>TRUE</ShowAlignBox></Misc>", 3, SHOW_ALIGN_BOX},
        {"<Misc Role='5'><NonPrinting>1</NonPrinting></Misc>", 5, NON_PRINTING},
        // Attached to a branch the file cannot name: unattached.
        {"<Misc Role='24'/>", 0, 0},
    };
    m_state.bMergeIntoTemplate = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.misc);
        CPage& page = SelectPage(static_cast<int>(&c - cases) + 1);
        CPaint& shape = AddTemplateShape(page, 4);
        shape.SetRole(3);
        ParseShapes(std::string("<Shape ID='4' Type='Shape'>") + c.misc + "</Shape>");
        EXPECT_EQ(shape.GetRole(), c.nRole);
        // The mask compares the low 16 bits of the word, where the display flags are. What the
        // upper half holds is left out of the check.
        EXPECT_EQ(shape.GetMisc() & 0xFFFF, c.nFlags);
    }
}

TEST_F(ImportShapes, ConnectInfoRecordsTheGlueAndItsTypes)
{
    struct Case {
        const char* info;
        int nBegin, nEnd, nTypeBegin, nTypeEnd;
    };
    // An end the file does not name is recorded as 0, and a connect type it does not give is 1. In
    // the second case only the begin is named, with type 0, so the end reads 0 and its type 1. The
    // third case gives the types in reverse order, so element order must not matter.
    const Case cases[] = {
        {"<ConnectBegin>4</ConnectBegin><ConnectEnd>6</ConnectEnd>", 4, 6, 1, 1},
        {"<ConnectBegin>4</ConnectBegin><ConnectTypeBegin>0</ConnectTypeBegin>", 4, 0, 0, 1},
        {"<ConnectEnd>2</ConnectEnd><ConnectTypeEnd>0</ConnectTypeEnd><ConnectTypeBegin>2</ConnectTypeBegin>",
         0, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // The glue records pile up in the shared import state, so they are cleared for the count
        // of one below to speak of this case alone.
        m_state.glueRefs.clear();
        SelectPage(0);
        ParseShapes(std::string("<Shape Type='Shape'><ConnectInfo>") + c.info + "</ConnectInfo></Shape>");
        CPaint* pShape = m_state.pShape;
        ASSERT_NE(pShape, nullptr);
        // Having connect information is enough to make the shape one-dimensional; the elements
        // give no end points here.
        EXPECT_FALSE(pShape->Is2D());
        EXPECT_EQ(pShape->GetConnectTypeBegin(), c.nTypeBegin);
        EXPECT_EQ(pShape->GetConnectTypeEnd(), c.nTypeEnd);
        // One record covers both ends of the shape. It keeps the ids as numbers and not as shape
        // pointers.
        ASSERT_EQ(m_state.glueRefs.size(), 1u);
        EXPECT_EQ(m_state.glueRefs[0].pShape, pShape);
        EXPECT_EQ(m_state.glueRefs[0].nBegin, c.nBegin);
        EXPECT_EQ(m_state.glueRefs[0].nEnd, c.nEnd);
    }
}

TEST_F(ImportShapes, EndPointsStoreWhatIsGiven)
{
    ParseShapes("<Shape Type='Shape'><EndPoints><BeginX>1</BeginX><EndY>0</EndY></EndPoints></Shape>");
    CPaint& shape = *m_state.pShape;
    // EndX was not in the file. Setting it afterwards must leave BeginX and EndY at the values the
    // parse stored, and a stored 0 for EndY counts as given like any other number.
    shape.EndX.SetValue(5);
    EXPECT_FALSE(shape.Is2D());
    EXPECT_EQ(shape.BeginX.GetValue(), 1);
    EXPECT_EQ(shape.EndY.GetValue(), 0);
    EXPECT_EQ(shape.EndX.GetValue(), 5);
}

TEST_F(ImportShapes, TransformInsideTheTextChangesOnlyTheTextBlock)
{
    ASSERT_TRUE(m_pBuilder->BeginShape(std::nullopt, std::nullopt, SHAPE_PATH));
    CPaint& shape = *m_state.pShape;
    // The shape's own width is set to 3 first, so a text width of 7 written to the wrong cell
    // would show in the check further down.
    shape.GetTransformCells()->Width.SetValue(3);
    std::array<XmlRealCell, 9> cells;
    cells[0].given = true;
    cells[0].value = 7;
    // This cell has a formula and no given value. Index 0 is the width and index 3 the horizontal
    // position, which in the text block is TextOriginX.
    cells[3].formula = "Width*0.25";
    // The flag tells ApplyTransform to write to the text block instead of the shape. It is turned
    // off right after the call so that later transforms go to the shape again.
    m_state.bInText = true;
    m_pBuilder->ApplyTransform(cells);
    m_state.bInText = false;
    CTextBlock* pBlock = shape.GetTextBlock(1);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->TextWidth.GetValue(), 7);
    EXPECT_EQ(pBlock->TextOriginX.GetFormulaText(), CString("Width*0.25"));
    EXPECT_EQ(shape.GetTransformCells()->Width.GetValue(), 3);
    EXPECT_TRUE(shape.GetTransformCells()->PinX.GetFormulaText().IsEmpty());
    // Two cells were filled, but one entry waits: the width, which came as a value. The cell that
    // had just a formula is not queued.
    ASSERT_EQ(m_state.deferred.size(), 1u);
    EXPECT_EQ(m_state.deferred[0].pCell, &pBlock->TextWidth);
}

TEST_F(ImportShapes, ShapeTransformIsAppliedAgainAfterTheParse)
{
    ParseShapes("<Shape Type='Shape'><Transform><Width>4</Width><Height>2</Height><LocPinX>1</LocPinX>"
                "<LocPinY F='Height*0.5'>1</LocPinY><FlipX>1</FlipX></Transform></Shape>");
    CPaint& shape = *m_state.pShape;
    const CTransformCells& xform = *shape.GetTransformCells();
    EXPECT_EQ(xform.Width.GetValue(), 4);
    EXPECT_EQ(xform.LocPinY.GetFormulaText(), CString("Height*0.5"));
    EXPECT_EQ(xform.FlipX.GetValue(), 1);
    // Both cached coordinates read -1 although the file gives 1 for each pin, so at this point the
    // cache must not be taken for the pin's position.
    EXPECT_EQ(shape.GetLocPinCache().x, -1);
    EXPECT_EQ(shape.GetLocPinCache().y, -1);
    ASSERT_EQ(m_state.deferred.size(), 4u);
    // These entries carry values to be set again after the parse. That sets them apart from the
    // entries of the default text formulas, which ask for a recalculation alone.
    for (const auto& entry : m_state.deferred)
        EXPECT_FALSE(entry.bRecalcOnly);
}

// EndShape is the step that fills in the default formulas, so the block is fetched before it and
// read after it. A path derives its text width from its own width, while a connector measures the
// text and takes at least half an inch.
TEST_F(ImportShapes, DefaultTextFormulasByShapeType)
{
    struct Case {
        int nType;
        const char* width;
        const char* pinX;
    };
    const Case cases[] = {{SHAPE_PATH, "Width*1.0", "Width*0.5"},
                          {SHAPE_CONNECTOR, "_Max(_TextWidth(TheText);0.5 in)", "_CenterX()"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        m_state.deferred.clear();
        ASSERT_TRUE(m_pBuilder->BeginShape(std::nullopt, std::nullopt, c.nType));
        CTextBlock* pBlock = m_state.pShape->GetTextBlock(1);
        ASSERT_NE(pBlock, nullptr);
        // This 0 is set directly on the cell and not through ApplyTransform, so it does not count
        // as a height from the file and the defaults still apply. The loop below has the same 0
        // coming from the file, with the opposite result.
        pBlock->TextHeight.SetValue(0);
        m_pBuilder->EndShape();
        EXPECT_EQ(pBlock->TextWidth.GetFormulaText(), CString(c.width));
        EXPECT_EQ(pBlock->TextOriginX.GetFormulaText(), CString(c.pinX));
        EXPECT_EQ(pBlock->TextPinY.GetFormulaText(), CString("TextHeight*0.5"));
        // The text cell and the six: recalculated only, after the parse.
        ASSERT_EQ(m_state.deferred.size(), 7u);
        for (const auto& entry : m_state.deferred)
            EXPECT_TRUE(entry.bRecalcOnly);
    }
    // A height the file gave, 0 included, keeps the block's own formulas.
    for (double dHeight : {2.0, 0.0}) {
        m_state.deferred.clear();
        ASSERT_TRUE(m_pBuilder->BeginShape(std::nullopt, std::nullopt, SHAPE_PATH));
        std::array<XmlRealCell, 9> cells;
        cells[1].given = true;
        cells[1].value = dHeight;
        m_state.bInText = true;
        m_pBuilder->ApplyTransform(cells);
        m_state.bInText = false;
        CTextBlock* pBlock = m_state.pShape->GetTextBlock(1);
        // ApplyTransform may have queued the height itself. Clearing the list here means that an
        // entry found afterwards can come from EndShape alone.
        m_state.deferred.clear();
        m_pBuilder->EndShape();
        EXPECT_TRUE(m_state.deferred.empty()) << dHeight;
        EXPECT_TRUE(pBlock->TextWidth.GetFormulaText().IsEmpty()) << dHeight;
    }
}

TEST_F(ImportShapes, ShapesOutsideAShapeApplyToNothing)
{
    // A double-click action with no shape begun is dropped, not thrown.
    m_pBuilder->SetDblClick(3, CString(), std::nullopt);
    // With no shape begun there is nothing to attach the reference to, so the list must stay
    // empty. An entry without a shape would be followed later through a null pointer.
    m_pBuilder->AddHyperlinkReference(0);
    EXPECT_TRUE(m_state.linkRefs.empty());
    ParseShapes("<Shape Type='Shape'><Hyperlink>2</Hyperlink></Shape>");
    ASSERT_EQ(m_state.linkRefs.size(), 1u);
    EXPECT_EQ(m_state.linkRefs[0].pShape, m_state.pShape);
}

}  // namespace
}  // namespace xmlimport
