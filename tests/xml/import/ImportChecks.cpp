// The import's invariants and the small file of the damaged-input tests.
#include "tests/xml/import/ImportChecks.h"

#include <gtest/gtest.h>

#include <set>

#include "document/Drawing.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/ShapeIdIndex.h"

namespace xmlimport {

// Edit() replaces exact text, so spelling and spacing here matter to its callers, and so does
// order where a fragment repeats: "<Height>50</Height>" first matches box 1. Shapes name the
// colour, font, hyperlink and resource entries before the tables that define them, and box 2's
// link leads to a page that comes later, so an import has to settle these references after reading
// the shapes.
std::string SmallFile()
{
    // The text starts right after the opening parenthesis because an XML declaration must be the
    // very first thing in a file; a line break before it would make the file malformed.
    return R"(<?xml version='1.0' encoding='utf-8' ?>
<TavolenDocument Version='101'>
    <Pages>
        <Page ID='1'>
            <Shapes>
                <Shape ID='1' SubID='1' Type='Shape'>
                    <Text>
                        <Character IX='1' CharCount='2'>
                            <Color>3</Color>
                            <Font>1</Font>
                        </Character>
                        <TheText>Hi</TheText>
                    </Text>
                    <Connections>
                        <Connection IX='1'>
                            <X>100</X>
                            <Y>25</Y>
                        </Connection>
                    </Connections>
                    <Transform>
                        <Width>100</Width>
                        <Height>50</Height>
                    </Transform>
                </Shape>
                <Shape ID='2' SubID='2' Type='Shape'>
                    <Hyperlink>1</Hyperlink>
                    <DblClick>4</DblClick>
                    <Transform>
                        <Width F='ObjID1.Width'>100</Width>
                        <Height>50</Height>
                    </Transform>
                </Shape>
                <Shape ID='3' SubID='3' Type='SmartConnector'>
                    <ConnectInfo>
                        <ConnectBegin>1</ConnectBegin>
                        <ConnectEnd>2</ConnectEnd>
                        <ConnectTypeBegin>2</ConnectTypeBegin>
                        <ConnectTypeEnd>1</ConnectTypeEnd>
                    </ConnectInfo>
                </Shape>
                <Shape ID='4' SubID='4' Type='RasterPicture'>
                    <Picture ResID='1'/>
                </Shape>
                <!--more-->
            </Shapes>
        </Page>
        <Page ID='2' Name='Two'>
        </Page>
    </Pages>
    <ColorPalette>
        <ColorEntry IX='3'>RGB(1,2,3)</ColorEntry>
    </ColorPalette>
    <Fonts>
        <FontEntry IX='1'>Arial</FontEntry>
    </Fonts>
    <HyperLinks>
        <HyperlinkEntry IX='1' LinkType='LinkToPageObj' PageID='2'/>
    </HyperLinks>
    <Resources>
        <ResData ID='1' Type='RasterPicture'>
            <Raster Format='DIB'>
                KAAAAAIAAAABAAAAAQAgAAAAAAAIAAAAAAAAAAAAAAAAAAAAAAAAAAAA/wAA/wAA
            </Raster>
        </ResData>
    </Resources>
</TavolenDocument>
)";
}

// The edits run in order on the same copy, so a later one can match text that an earlier one put
// in: "aXa" with X to Y, then Y to Z, gives "aZa".
std::string Edit(std::string text, const std::vector<std::pair<std::string, std::string>>& edits)
{
    for (const auto& [from, to] : edits) {
        const std::size_t nAt = text.find(from);
        if (nAt == std::string::npos) {
            // This failure does not stop the function; the remaining edits are still applied and
            // the text is returned.
            ADD_FAILURE() << "not in the file: " << from;
            continue;
        }
        text.replace(nAt, from.size(), to);
    }
    return text;
}

namespace {

// Adds the shape before its members, depth first, so nested groups are covered at any depth. Null
// members are skipped. The list only borrows the pointers.
void Collect(CPaint& shape, std::vector<CPaint*>& shapes)
{
    shapes.push_back(&shape);
    for (int i = 0; i < shape.GetMemberCount(); ++i) {
        if (CPaint* pMember = shape.GetMember(i))
            Collect(*pMember, shapes);
    }
}

}  // namespace

void ExpectWhole(CVelmoraDoc& doc)
{
    CDrawing& drawing = *doc.GetDrawing();
    for (int p = 0; p < drawing.GetPageCount(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        CGroup* pRoot = drawing.GetPage(p)->GetRootGroup();
        // A fatal check returns from this function alone: later pages stay unchecked and the
        // calling test goes on.
        ASSERT_NE(pRoot, nullptr);
        std::vector<CPaint*> shapes;
        for (int i = 0; i < pRoot->GetMemberCount(); ++i)
            Collect(*pRoot->GetMember(i), shapes);
        // The whole page is collected before anything is checked, because a connector may be glued
        // to a shape that comes after it. The root group itself is not in the set, so an end glued
        // to the root fails as well.
        const std::set<CPaint*> present(shapes.begin(), shapes.end());
        std::set<int> ids;
        for (CPaint* pShape : shapes) {
            const int nID = pShape->ObjID();
            SCOPED_TRACE("shape " + std::to_string(nID));
            EXPECT_TRUE(ids.insert(nID).second) << "id used twice";
            // A page without an index passes. With one, the lookup must give this very object, not
            // merely a shape with the same id.
            if (const CShapeIdIndex* pIndex = pRoot->GetIdIndex())
                EXPECT_EQ(pIndex->Find(pRoot, nID), pShape);
            // A null end is simply not glued. Other ends are only compared by address, never
            // followed, so a pointer to a shape that no longer exists is reported without being
            // read.
            for (CPaint* pEnd : {pShape->GetConnectBegin(), pShape->GetConnectEnd()}) {
                if (pEnd != nullptr)
                    EXPECT_TRUE(present.count(pEnd) == 1) << "glued to a shape not on the page";
            }
            // For a page link, m_nPage is looked up as a page ID, not as a position in the
            // drawing. Other kinds of link are not checked.
            if (const CHyperlink* pLink = pShape->GetHyperlink()) {
                if (pLink->m_nLinkType == LINK_PAGE)
                    EXPECT_NE(drawing.GetPageByID(pLink->m_nPage), nullptr) << "link to no page";
            }
            // Action 9 is go-to-page, and only then is the target looked up as a page ID.
            if (pShape->GetDblClickAction() == 9)
                EXPECT_NE(drawing.GetPageByID(pShape->GetDblClickTarget()), nullptr)
                    << "go-to-page to no page";
        }
    }
}

// nPage counts from 0 and must not be negative. The page's id index is not consulted, so the
// result does not depend on it being right. If an id occurs twice, the first shape in walk order
// is returned.
CPaint* FindShape(CVelmoraDoc& doc, int nPage, int nID)
{
    if (nPage >= doc.GetDrawing()->GetPageCount())
        return nullptr;
    CGroup* pRoot = doc.GetDrawing()->GetPage(nPage)->GetRootGroup();
    std::vector<CPaint*> shapes;
    // A page without a root group leaves the list empty, which ends in the null result.
    for (int i = 0; pRoot != nullptr && i < pRoot->GetMemberCount(); ++i)
        Collect(*pRoot->GetMember(i), shapes);
    for (CPaint* pShape : shapes) {
        if (pShape->ObjID() == nID)
            return pShape;
    }
    return nullptr;
}

}  // namespace xmlimport
