// The libraries the build writes into MindData beside the program, read
// back and held to what the mind-map tools read of them, item by item: the
// branch masters' names, controls, symbol group, topic with text, filled
// line and child point; the symbols in code order with their names and
// icons; the special symbol; the central theme of 0.tvl.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/cells/ArchiveEx.h"
#include "engine/cells/GeometryMath.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/geometry/Geometry.h"
#include "engine/shapes/geometry/GeometryRow.h"
#include "library/Library.h"
#include "maps/BranchMasterNames.h"
#include "platform/base/File.h"
#include "platform/gdi/PackedDib.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ScopedGdi.h"
#include "platform/user/ImageList.h"
#include "platform/user/ResourcePictures.h"
#include "resources/MapsIds.h"
#include "tests/support/shapes/LineTextPlace.h"
#include "tests/support/shapes/ShapeFixture.h"
#include "tools/minddata/masters/BranchLineForms.h"
#include "tools/minddata/masters/MindMasters.h"
#include "tools/minddata/masters/SymbolPictures.h"

namespace {

// The build's MindData folder (beside the program, in app/).
std::string MindDataFolder()
{
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? (std::filesystem::path(exe).parent_path().parent_path() / "app" / "MindData").string()
                 : std::string();
}

std::unique_ptr<CLibrary> ReadLibrary(const char* pszFile)
{
    const std::string strPath = MindDataFolder() + "/" + pszFile;
    CFile file;
    if (!file.Open(strPath.c_str(), CFile::modeRead | CFile::typeBinary))
        return nullptr;
    auto pLibrary = std::make_unique<CLibrary>();
    CArchiveEx ar(&file, CArchiveEx::load, 4096);
    pLibrary->Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u) << pszFile;
    ar.Close();
    return pLibrary;
}

void ExpectIcons(CLibrary& library)
{
    HIMAGELIST hIcons = library.GetImageList()->GetSafeHandle();
    EXPECT_EQ(ImageList_GetImageCount(hIcons), library.GetItemCount());
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(hIcons, &cx, &cy);
    EXPECT_EQ(cx, CLibrary::kIconSize);
    EXPECT_EQ(cy, CLibrary::kIconSize);
}

// The last member that is a path shape carrying a fill.
const CPaint* FilledPath(const CPaint& master)
{
    if (master.GetMemberCount() == 0)
        return dynamic_cast<const CShape*>(&master) != nullptr ? &master : nullptr;
    for (int i = master.GetMemberCount() - 1; i >= 0; --i) {
        const CPaint* pMember = master.GetMember(i);
        if (dynamic_cast<const CShape*>(pMember) != nullptr)
            return pMember;
    }
    return nullptr;
}

TEST(GeneratedLibraries, BranchMastersKeepTheirContract)
{
    auto pLibrary = ReadLibrary("Branches.tvl");
    ASSERT_NE(pLibrary, nullptr);
    ASSERT_EQ(pLibrary->GetItemCount(), 16 + 4);
    ExpectIcons(*pLibrary);
    for (int nRole = 2; nRole < kBranchRoleCount; ++nRole) {
        SCOPED_TRACE(BranchMasterNames[static_cast<size_t>(nRole)]);
        const int nItem = nRole - 2;
        EXPECT_EQ(pLibrary->GetItemName(nItem), BranchMasterNames[static_cast<size_t>(nRole)]);
        CPaint* pMaster = pLibrary->GetItemShape(nItem);
        ASSERT_NE(pMaster, nullptr);
        ASSERT_NE(pMaster->GetTextBlock(0), nullptr);
        if (nRole == 4) {
            // A theme's text box, no map object.
            EXPECT_EQ(pMaster->GetType(), SHAPE_PATH);
            EXPECT_EQ(pMaster->GetRole(), 0);
            continue;
        }
        EXPECT_EQ(pMaster->GetRole(), nRole);
        EXPECT_TRUE(pMaster->IsMapObject());
        ASSERT_EQ(pMaster->GetControls().size(), 2u);
        // Control 1 at the parent's end, control 2 at the free end.
        EXPECT_LT(pMaster->GetControls()[0]->X.GetValue(), pMaster->GetControls()[1]->X.GetValue());

        // The symbol group: member 2 for roles 12 to 17, else member 0,
        // holding the one member every branch has.
        const int nSymbolMember = nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW ? 2 : 0;
        CPaint* pSymbols = pMaster->GetSymbolGroup();
        ASSERT_NE(pSymbols, nullptr);
        EXPECT_EQ(pSymbols, pMaster->GetMember(nSymbolMember));
        EXPECT_EQ(pSymbols->GetType(), SHAPE_GROUP);
        EXPECT_EQ(pSymbols->GetMemberCount(), 1);
        EXPECT_EQ(pMaster->GetSymbolPriority(), 0);

        // The text and the fill: the topic box (member 1) of the boxed
        // styles, the line (member 1) of the others.
        const CPaint* pTopic = pMaster->GetMember(1);
        ASSERT_NE(pTopic, nullptr);
        EXPECT_EQ(pMaster->GetTextBlock(0)->GetOwner(), pTopic);
        EXPECT_EQ(FilledPath(*pMaster), pTopic);
        EXPECT_NE(const_cast<CPaint*>(pTopic)->GetFillRecord()->FillPattern, 0);
        EXPECT_GT(static_cast<const CShape*>(pTopic)->GetGeometryCount(), 0);

        // The line runs from control 1 to control 2, and the last member
        // ends at the child point, control 2.
        const CPaint* pLine = pMaster->GetMember(nSymbolMember == 0 ? 1 : 0);
        EXPECT_FALSE(pLine->Is2D());
        EXPECT_DOUBLE_EQ(pLine->BeginX.GetValue(), pMaster->GetControls()[0]->X.GetValue());
        EXPECT_DOUBLE_EQ(pLine->BeginY.GetValue(), pMaster->GetControls()[0]->Y.GetValue());
        EXPECT_DOUBLE_EQ(pLine->EndX.GetValue(), pMaster->GetControls()[1]->X.GetValue());
        const CPaint* pLast = pMaster->GetMember(pMaster->GetMemberCount() - 1);
        EXPECT_DOUBLE_EQ(pLast->EndX.GetValue(), pMaster->GetControls()[1]->X.GetValue());
        EXPECT_DOUBLE_EQ(pLast->EndY.GetValue(), pMaster->GetControls()[1]->Y.GetValue());
    }
    for (int i = 0; i < 4; ++i) {
        const char* pszName = minddata::kAssistantNames[i];
        SCOPED_TRACE(pszName);
        const int nItem = 16 + i;
        EXPECT_EQ(pLibrary->GetItemName(nItem), pszName);
        CPaint* pMaster = pLibrary->GetItemShape(nItem);
        ASSERT_NE(pMaster, nullptr);
        // Only the solutions are lines (with their overhang and text
        // height in the controls); the other three are blocks.
        const bool bLine = std::string(pszName) == "Solutions";
        EXPECT_EQ(pMaster->Is2D(), !bLine);
        EXPECT_EQ(pMaster->GetControls().size(), bLine ? 2u : 0u);
        if (bLine) {
            EXPECT_GT(pMaster->GetControls()[0]->X.GetValue(), 0.0);
            EXPECT_LT(pMaster->GetControls()[1]->Y.GetValue(), pMaster->BeginY.GetValue());
        }
        ASSERT_NE(pMaster->GetTextBlock(0), nullptr);
        EXPECT_EQ(pMaster->GetText(), pszName);
        EXPECT_EQ(pMaster->GetFillRecord()->FillPattern != 0, !bLine);
    }
    // The masters' texts name their faces from the library's table.
    EXPECT_GT(pLibrary->GetFontTable().GetSize(), 0);
}

TEST(GeneratedLibraries, SymbolsInCodeOrderWithNamesAndIcons)
{
    auto pLibrary = ReadLibrary("Codes.tvl");
    ASSERT_NE(pLibrary, nullptr);
    ASSERT_EQ(pLibrary->GetItemCount(), kQuickSymbolCount);
    ExpectIcons(*pLibrary);
    for (int i = 0; i < kQuickSymbolCount; ++i) {
        SCOPED_TRACE(i);
        CPaint* pMaster = pLibrary->GetItemShape(i);
        ASSERT_NE(pMaster, nullptr);
        EXPECT_EQ(pMaster->GetRole(), SymbolCodes[static_cast<size_t>(i)] + 50);
        EXPECT_EQ(SymbolCodeToIndex(pMaster->GetRole()), i);
        EXPECT_FALSE(pMaster->GetName().IsEmpty());
        EXPECT_EQ(pLibrary->GetItemName(i), pMaster->GetName());
        EXPECT_NE(pMaster->GetFillRecord()->FillPattern, 0);
    }
    // The priorities, highest first, and the numbers.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pLibrary->GetItemShape(8 + i)->GetName(), ("Priority " + std::to_string(i + 1)).c_str());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pLibrary->GetItemShape(37 + i)->GetName(), std::to_string(i + 1).c_str());
}

TEST(GeneratedLibraries, SpecialSymbolAndCentralTheme)
{
    auto pSpecial = ReadLibrary("Special.tvl");
    ASSERT_NE(pSpecial, nullptr);
    ASSERT_GE(pSpecial->GetItemCount(), 1);
    ExpectIcons(*pSpecial);
    EXPECT_EQ(pSpecial->GetItemShape(0)->GetRole(), ROLE_SPECIAL_SYMBOL);

    auto pTheme = ReadLibrary("0.tvl");
    ASSERT_NE(pTheme, nullptr);
    ASSERT_GE(pTheme->GetItemCount(), 1);
    CPaint* pMaster = pTheme->GetItemShape(0);
    EXPECT_EQ(pMaster->GetRole(), ROLE_CENTRAL_THEME);
    EXPECT_TRUE(pMaster->Is2D());
    ASSERT_NE(pMaster->GetTextBlock(0), nullptr);
    EXPECT_FALSE(pMaster->GetText().IsEmpty());
    // Filled as its icon shows, its text centred in the shape's box, which
    // the ellipse goes round: the box's corners lie inside the outline.
    auto* pShape = dynamic_cast<CShape*>(pMaster);
    ASSERT_NE(pShape, nullptr);
    ASSERT_GT(pShape->GetGeometryCount(), 0);
    const CGeometry* pOutline = pShape->GetSection(0);
    EXPECT_EQ(pOutline->Filled.GetValue(), 1);
    EXPECT_EQ(pMaster->GetFillRecord()->FillPattern, 1);
    CTextBlock* pText = pMaster->GetTextBlock(0);
    EXPECT_EQ(pText->GetFormat()->VerticalAlign.GetValue(), 1);
    ASSERT_NE(pText->GetParagraphRun(0), nullptr);
    EXPECT_EQ(pText->GetParagraphRun(0)->HAlign.GetValue(), 1);
    const double w = pMaster->GetTransformCells()->Width.GetValue();
    const double h = pMaster->GetTransformCells()->Height.GetValue();
    EXPECT_DOUBLE_EQ(pText->TextWidth.GetValue(), w);
    EXPECT_DOUBLE_EQ(pText->TextHeight.GetValue(), h);
    double dLeft = 1e300, dRight = -1e300, dTop = 1e300, dBottom = -1e300;
    for (int r = 0; r < pOutline->GetRowCount(); ++r) {
        dLeft = std::min(dLeft, pOutline->GetRow(r)->X.GetValue());
        dRight = std::max(dRight, pOutline->GetRow(r)->X.GetValue());
        dTop = std::min(dTop, pOutline->GetRow(r)->Y.GetValue());
        dBottom = std::max(dBottom, pOutline->GetRow(r)->Y.GetValue());
        if (r + 1 < pOutline->GetRowCount())
            EXPECT_TRUE(pOutline->GetRow(r)->X.IsRelative()) << "row " << r;
    }
    // The polygon of 32 corners holds the ellipse shrunk by cos(pi / 32).
    const double rx = (dRight - dLeft) / 2 * std::cos(3.14159265358979323846 / 32);
    const double ry = (dBottom - dTop) / 2 * std::cos(3.14159265358979323846 / 32);
    const double dx = (w / 2) / rx;
    const double dy = (h / 2) / ry;
    EXPECT_LE(dx * dx + dy * dy, 1.0);
    EXPECT_DOUBLE_EQ((dLeft + dRight) / 2, w / 2);
    EXPECT_DOUBLE_EQ(pText->TextOriginX.GetValue(), w / 2);
    EXPECT_DOUBLE_EQ(pText->TextOriginY.GetValue(), h / 2);
}

// The tool writes what the tests' own folders get: the same bytes.
TEST(GeneratedLibraries, TestFoldersHoldTheSameFiles)
{
    const std::string strFolder = ::testing::TempDir() + "/generated_same";
    std::filesystem::create_directories(strFolder);
    ASSERT_TRUE(minddata::WriteMindData(strFolder));
    for (const char* pszFile : {"Branches.tvl", "Codes.tvl", "Special.tvl", "0.tvl"}) {
        SCOPED_TRACE(pszFile);
        std::ifstream a(strFolder + "/" + pszFile, std::ios::binary);
        std::ifstream b(MindDataFolder() + "/" + pszFile, std::ios::binary);
        const std::string bytesA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string bytesB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bytesA.empty());
        EXPECT_TRUE(bytesA == bytesB);
    }
}

// A copy of each branch master on a page answers the shapes' own questions
// as the mind-map tools ask them: a map object with its symbol group, no
// priority, its text, and the connection point where children attach at its
// free end (control 2; for the boxed styles 13 to 16 the box sits there).
TEST(GeneratedLibraries, CopiesOnAPageAttachChildrenWhereTheContractSays)
{
    auto pLibrary = ReadLibrary("Branches.tvl");
    ASSERT_NE(pLibrary, nullptr);
    for (int nRole = 2; nRole < kBranchRoleCount; ++nRole) {
        if (nRole == 4)
            continue;
        SCOPED_TRACE(BranchMasterNames[static_cast<size_t>(nRole)]);
        CShapePage page;
        CPaint* pBranch = page.AddShape(page.m_pRoot, pLibrary->GetItemShape(nRole - 2)->Clone());
        EXPECT_EQ(pBranch->GetRole(), nRole);
        EXPECT_NE(pBranch->GetSymbolGroup(), nullptr);
        EXPECT_EQ(pBranch->GetSymbolPriority(), 0);
        EXPECT_EQ(pBranch->GetSymbolRank(), 10);
        pBranch->GetTextBlock(0)->SetText("Topic", nullptr);
        EXPECT_EQ(pBranch->GetText(), "Topic");
        // Prepared for the page, it stays a map object, and its line follows
        // the free end.
        pBranch->Recalculate(&page.m_Context, nullptr);
        EXPECT_EQ(pBranch->GetRole(), nRole);
        const bool bLineFirst = nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW;
        CPaint* pLine = pBranch->GetMember(bLineFirst ? 0 : 1);
        EXPECT_FALSE(pLine->EndX.IsUncompiled());
        EXPECT_FALSE(pLine->EndX.IsPlainValue());
        CPaint* pSymbols = pBranch->GetSymbolGroup();
        EXPECT_FALSE(pSymbols->GetTransformCells()->PinX.IsUncompiled());
        EXPECT_FALSE(pSymbols->GetTransformCells()->PinX.IsPlainValue());
        // The symbols sit over the box, or above the line's middle,
        // as stored and as the formulas place them when the end moves.
        EXPECT_DOUBLE_EQ(pSymbols->GetTransformCells()->PinX.GetValue(), bLineFirst ? 104.0 : 60.0);
        page.Edit(pBranch, pBranch->GetControls()[1]->X, 200.0);
        EXPECT_DOUBLE_EQ(pLine->EndX.GetValue(), 200.0);
        EXPECT_DOUBLE_EQ(pSymbols->GetTransformCells()->PinX.GetValue(), bLineFirst ? 184.0 : 100.0);
        if (bLineFirst) {
            EXPECT_DOUBLE_EQ(pBranch->GetMember(1)->GetTransformCells()->PinX.GetValue(), 200.0);
        }
        page.Edit(pBranch, pBranch->GetControls()[1]->X, 120.0);
        if (bLineFirst) {
            EXPECT_DOUBLE_EQ(pBranch->GetMember(1)->GetTransformCells()->PinX.GetValue(), 120.0);
        }
        const int nPoint = pBranch->AddChildConnection();
        ASSERT_GE(nPoint, 0);
        const CCellPoint& point = *pBranch->GetConnections()[static_cast<size_t>(nPoint)];
        const CShapeControl& control = *pBranch->GetControls()[1];
        EXPECT_DOUBLE_EQ(point.X.GetValue(), control.X.GetValue());
        EXPECT_DOUBLE_EQ(point.Y.GetValue(), control.Y.GetValue());
        // Asked again, the same point.
        EXPECT_EQ(pBranch->AddChildConnection(), nPoint);
    }
}

// Every text box of the branches library has a frame: the box of the shape
// that owns it, following it (a box of width 0 breaks a text after every
// character). A line's box stands on the line, its bottom edge just above
// the band, and keeps the line's length when the free end moves.
TEST(GeneratedLibraries, TextBoxesHaveTheirOwnersFrame)
{
    auto pLibrary = ReadLibrary("Branches.tvl");
    ASSERT_NE(pLibrary, nullptr);
    for (int nItem = 0; nItem < pLibrary->GetItemCount(); ++nItem) {
        SCOPED_TRACE(static_cast<const char*>(pLibrary->GetItemName(nItem)));
        CShapePage page;
        CPaint* pShape = page.AddShape(page.m_pRoot, pLibrary->GetItemShape(nItem)->Clone());
        if (CTextBlock* pBlock = pShape->GetTextBlock(0))
            pBlock->SetText("A topic", nullptr);
        pShape->Recalculate(&page.m_Context, nullptr);
        CTextBlock* pText = pShape->GetTextBlock(0);
        ASSERT_NE(pText, nullptr);
        CPaint* pOwner = pText->GetOwner();
        ASSERT_NE(pOwner, nullptr);
        const CTransformCells& owner = *pOwner->GetTransformCells();
        EXPECT_GT(owner.Width.GetValue(), 0.0);
        EXPECT_DOUBLE_EQ(pText->TextPinX.GetNumber(), pText->TextWidth.GetNumber() * 0.5);
        const int nRole = pShape->GetRole();
        const bool bOnLine = pShape->GetMemberCount() > 0 && nRole >= 2 && nRole < kBranchRoleCount
            && !(nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW);
        if (!bOnLine) {
            EXPECT_DOUBLE_EQ(pText->TextHeight.GetNumber(), owner.Height.GetValue());
            EXPECT_TRUE(pText->TextWidth.IsRelative());
            EXPECT_DOUBLE_EQ(pText->TextWidth.GetNumber(), owner.Width.GetValue());
            EXPECT_DOUBLE_EQ(pText->TextOriginX.GetNumber(), owner.Width.GetValue() * 0.5);
            EXPECT_DOUBLE_EQ(pText->TextOriginY.GetNumber(), owner.Height.GetValue() * 0.5);
            EXPECT_DOUBLE_EQ(pText->TextPinY.GetNumber(), pText->TextHeight.GetNumber() * 0.5);
            continue;
        }
        // The box is as wide and high as its text, placed by its middle;
        // beside a level line it stands above the line's underline and ends
        // a little short of the line's end, however long the line.
        EXPECT_DOUBLE_EQ(pText->TextPinY.GetNumber(), pText->TextHeight.GetNumber() * 0.5);
        page.Edit(pShape, pShape->GetControls()[1]->X, 300.0);
        EXPECT_DOUBLE_EQ(owner.Width.GetValue(), 300.0);
        EXPECT_NEAR(pText->TextHeight.GetNumber(),
                    pText->MeasureTextHeight("A topic", pText->TextWidth.GetNumber()), 1e-9);
        EXPECT_LT(pText->TextOriginY.GetNumber() + pText->TextHeight.GetNumber() / 2,
                  owner.Height.GetValue() * 0.5 - 5.0);
        const double dText = pText->MeasureTextWidth("A topic", 100.0, 0);
        EXPECT_GT(dText, 10.0);
        EXPECT_NEAR(pText->TextWidth.GetNumber(), dText + 1.0, 1e-9);
        const double dRight = pText->TextOriginX.GetNumber() + pText->TextWidth.GetNumber() / 2;
        EXPECT_LT(dRight, 300.0 - 1.0);
        EXPECT_GT(dRight, 300.0 - 16.0);
    }
}

// A copy of each line master on a page, its free end moved about the start
// (right, left, up, down and the diagonals): the line's way runs from the
// start into a level underline that ends at the new end, and the text
// stands level on that underline.
TEST(GeneratedLibraries, LinesReachTheirEndsWithTheirTextsUpright)
{
    auto pLibrary = ReadLibrary("Branches.tvl");
    ASSERT_NE(pLibrary, nullptr);
    const CDPoint ends[] = {{300, 0},    {-300, 0},    {0, -300},   {0, 300},
                            {250, -150}, {-250, -150}, {-250, 150}, {250, 150}};
    for (int nRole = 2; nRole < kBranchRoleCount; ++nRole) {
        if (nRole == 4 || (nRole >= ROLE_MAIN_ARROW && nRole <= ROLE_SUB_ARROW))
            continue;
        SCOPED_TRACE(BranchMasterNames[static_cast<size_t>(nRole)]);
        for (const CDPoint& end : ends) {
            SCOPED_TRACE(testing::Message() << "end at " << end.x << ", " << end.y);
            CShapePage page;
            CPaint* pBranch = page.AddShape(page.m_pRoot, pLibrary->GetItemShape(nRole - 2)->Clone());
            pBranch->GetTextBlock(0)->SetText("Topic", nullptr);
            pBranch->Recalculate(&page.m_Context, nullptr);
            CShapeControl& start = *pBranch->GetControls()[0];
            // Y first: the line never has the length 0 on the way.
            page.Edit(pBranch, pBranch->GetControls()[1]->Y, start.Y.GetValue() + end.y);
            page.Edit(pBranch, pBranch->GetControls()[1]->X, start.X.GetValue() + end.x);
            auto* pLine = dynamic_cast<CShape*>(pBranch->GetMember(1));
            ASSERT_NE(pLine, nullptr);
            ASSERT_GE(pLine->GetGeometryCount(), 2);
            const CDPoint b =
                pBranch->LocalToPage(CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()));
            const CDPoint e = pBranch->LocalToPage(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()));
            EXPECT_NEAR(std::hypot(e.x - b.x, e.y - b.y), std::hypot(end.x, end.y), 1e-6);
            auto onPage = [&](const CGeometry& section, int r) {
                const CGeometryRow* pRow = section.GetRow(r);
                return pLine->LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue()));
            };
            auto near = [](CDPoint p, CDPoint q, double d) { return std::hypot(p.x - q.x, p.y - q.y) <= d; };
            // The underline runs level from the parent's side to the end.
            const CGeometry& underline = *pLine->GetSection(0);
            ASSERT_EQ(underline.GetRowCount(), 2);
            const CDPoint u = onPage(underline, 0);
            EXPECT_TRUE(near(onPage(underline, 1), e, 1e-6));
            EXPECT_NEAR(u.y, e.y, 1e-6);
            if (end.x != 0.0)
                EXPECT_GT((u.x - e.x) * (b.x - e.x), 0.0) << "the underline runs away from the parent";
            // The way starts at the start, and its band's corners where it
            // meets the underline lie within its half width there.
            const CGeometry& way = *pLine->GetSection(1);
            EXPECT_TRUE(near(onPage(way, 0), b, 1e-6));
            bool bMeets = false;
            for (int r = 0; r < way.GetRowCount(); ++r)
                bMeets = bMeets || near(onPage(way, r), u, 1e-6);
            EXPECT_TRUE(bMeets) << "the way misses the underline's start";
            CTextBlock* pText = pLine->GetTextBlock(0);
            EXPECT_GT(std::abs(u.x - e.x), pText->TextWidth.GetValue());
            for (const std::string& problem : linetext::OnTheUnderline(*pText, b, e))
                ADD_FAILURE() << problem;
        }
    }
}

// How each form's way runs, read on the page once the free end is moved out
// to 300 level or at 45 degrees either way: it starts at control 1 and comes
// into its underline's start (a boxed form's connecting line, which carries
// no text, into control 2), and bends as its form says. Only the line forms
// are filled bands; the boxed forms' connecting lines and the rectangular
// sub-branches are plain lines, which no fill colours.
struct LineFormCase {
    int nRole;
    bool bBand;
    double dStart;  // the band's thickness at control 1
    enum { Straight, Curved, Angled } bend;
    bool bEndBox;
};

// The way's middle on the page: its points with the band's two sides
// averaged, in order from the start.
std::vector<CDPoint> WayMiddle(const CShape& line, const CGeometry& way, bool bBand)
{
    std::vector<CDPoint> points;
    for (int r = 0; r < way.GetRowCount(); ++r) {
        const CGeometryRow* pRow = way.GetRow(r);
        points.push_back(line.LocalToPage(CDPoint(pRow->X.GetValue(), pRow->Y.GetValue())));
    }
    if (!bBand)
        return points;
    // A band: the start, one side to the end, the end, the other side back
    // and the start again.
    const size_t n = (points.size() - 3) / 2;
    std::vector<CDPoint> middle;
    for (size_t i = 0; i < n; ++i) {
        const CDPoint& a = points[1 + i];
        const CDPoint& c = points[points.size() - 2 - i];
        middle.emplace_back((a.x + c.x) / 2, (a.y + c.y) / 2);
    }
    return middle;
}

// How far the local thickness of the band at control 1 spans across it.
double ThicknessAtStart(const CGeometry& section, double h)
{
    double dTop = 0.0;
    double dBottom = 0.0;
    for (int r = 0; r < section.GetRowCount(); ++r) {
        const CGeometryRow* pRow = section.GetRow(r);
        if (std::abs(pRow->X.GetValue()) < 1e-9) {
            dTop = std::min(dTop, pRow->Y.GetValue() - h / 2);
            dBottom = std::max(dBottom, pRow->Y.GetValue() - h / 2);
        }
    }
    return dBottom - dTop;
}

TEST(GeneratedLibraries, EachLineFormRunsAsItsNameSays)
{
    auto pLibrary = ReadLibrary("Branches.tvl");
    ASSERT_NE(pLibrary, nullptr);
    using Case = LineFormCase;
    const Case cases[] = {
        {ROLE_MAIN_CURVED, true, 6.0, Case::Curved, false},
        {ROLE_MAIN_CURVED_NARROW, true, 3.0, Case::Curved, false},
        {ROLE_MAIN_CURVED_WIDE, true, 10.0, Case::Curved, false},
        {ROLE_MAIN_STRAIGHT, true, 6.0, Case::Straight, false},
        {ROLE_MAIN_STRAIGHT_NARROW, true, 3.0, Case::Straight, false},
        {ROLE_MAIN_STRAIGHT_WIDE, true, 10.0, Case::Straight, false},
        {ROLE_SUB_CURVED, true, 3.0, Case::Curved, false},
        {ROLE_SUB_ANGLED, true, 3.0, Case::Angled, false},
        {ROLE_SUB_RECTANGULAR, false, 0.0, Case::Straight, true},
        {ROLE_MAIN_CLOUDY, false, 0.0, Case::Curved, false},
        {ROLE_MAIN_RECTANGULAR, false, 0.0, Case::Curved, false},
        {ROLE_MAIN_ROUND, false, 0.0, Case::Curved, false},
        {ROLE_MAIN_STAR, false, 0.0, Case::Curved, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BranchMasterNames[static_cast<size_t>(c.nRole)]);
        const double a = 300.0 / std::sqrt(2.0);
        for (const CDPoint& to : {CDPoint(300, 0), CDPoint(-300, 0), CDPoint(a, -a), CDPoint(-a, -a),
                                  CDPoint(a, a), CDPoint(-a, a)}) {
            SCOPED_TRACE(testing::Message() << "end at " << to.x << ", " << to.y);
            CShapePage page;
            CPaint* pBranch = page.AddShape(page.m_pRoot, pLibrary->GetItemShape(c.nRole - 2)->Clone());
            pBranch->GetTextBlock(0)->SetText("Topic", nullptr);
            pBranch->Recalculate(&page.m_Context, nullptr);
            const bool bBoxed = c.nRole >= ROLE_MAIN_ARROW && c.nRole <= ROLE_SUB_ARROW;
            auto* pLine = dynamic_cast<CShape*>(pBranch->GetMember(bBoxed ? 0 : 1));
            ASSERT_NE(pLine, nullptr);
            // Y first: the line never has the length 0 on the way.
            page.Edit(pBranch, pBranch->GetControls()[1]->Y, pBranch->GetControls()[0]->Y.GetValue() + to.y);
            page.Edit(pBranch, pBranch->GetControls()[1]->X, pBranch->GetControls()[0]->X.GetValue() + to.x);
            ASSERT_NEAR(pLine->GetTransformCells()->Width.GetValue(), 300.0, 1e-9);
            // A line with its text: the underline, the way, the end box.
            const int nWay = bBoxed ? 0 : 1;
            ASSERT_EQ(pLine->GetGeometryCount(), nWay + (c.bEndBox ? 2 : 1));
            const CGeometry& way = *pLine->GetSection(nWay);
            EXPECT_EQ(way.Filled.GetValue() != 0, c.bBand);
            if (c.bBand)
                EXPECT_NEAR(ThicknessAtStart(way, pLine->GetTransformCells()->Height.GetValue()), c.dStart,
                            1e-9);

            const CDPoint b =
                pBranch->LocalToPage(CDPoint(pLine->BeginX.GetValue(), pLine->BeginY.GetValue()));
            const CDPoint e = pBranch->LocalToPage(CDPoint(pLine->EndX.GetValue(), pLine->EndY.GetValue()));
            const CGeometryRow* pUnder = bBoxed ? nullptr : pLine->GetSection(0)->GetRow(0);
            const CDPoint u = pUnder != nullptr
                ? pLine->LocalToPage(CDPoint(pUnder->X.GetValue(), pUnder->Y.GetValue()))
                : e;
            const std::vector<CDPoint> middle = WayMiddle(*pLine, way, c.bBand);
            ASSERT_GE(middle.size(), 2u);
            auto same = [](CDPoint p, CDPoint q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-6; };
            EXPECT_TRUE(same(middle.front(), b));
            EXPECT_TRUE(same(middle.back(), u));
            // Read against the straight way from b to u: how far each point
            // lies off it, and the slopes of its first and last pieces.
            const double dx = u.x - b.x;
            const double dy = u.y - b.y;
            auto off = [&](CDPoint p) { return p.y - (b.y + dy * (p.x - b.x) / dx); };
            auto slope = [](CDPoint p, CDPoint q) { return std::abs((q.y - p.y) / (q.x - p.x)); };
            double dFurthest = 0.0;
            for (const CDPoint& p : middle)
                dFurthest = std::max(dFurthest, std::abs(off(p)));
            const double dChord = std::abs(dy / dx);
            if (c.bend == Case::Straight || to.y == 0.0) {
                EXPECT_LT(dFurthest, 1e-6);
            } else if (c.bend == Case::Curved) {
                // Into the text level: its last piece far nearer level than
                // the straight way.
                EXPECT_GT(dFurthest, 5.0);
                EXPECT_LT(slope(middle[middle.size() - 2], middle.back()), dChord * 0.2);
            } else {
                // An elbow: the rise done at its knee, then level.
                ASSERT_EQ(middle.size(), 3u);
                EXPECT_NEAR(middle[1].y, u.y, 1e-6);
                EXPECT_NEAR((middle[1].x - b.x) / dx, 0.18, 1e-6);
            }
            // The rectangular sub-branch ends in a level box of its own size
            // at any length, its far side's middle on the child point.
            if (c.bEndBox) {
                const CGeometry& box = *pLine->GetSection(nWay + 1);
                EXPECT_NE(box.Filled.GetValue(), 0);
                double dLeft = 1e300, dRight = -1e300, dTop = 1e300, dBottom = -1e300;
                for (int r = 0; r < box.GetRowCount(); ++r) {
                    const CDPoint p =
                        pLine->LocalToPage(CDPoint(box.GetRow(r)->X.GetValue(), box.GetRow(r)->Y.GetValue()));
                    dLeft = std::min(dLeft, p.x);
                    dRight = std::max(dRight, p.x);
                    dTop = std::min(dTop, p.y);
                    dBottom = std::max(dBottom, p.y);
                }
                EXPECT_NEAR(dRight - dLeft, 12.0, 1e-6);
                EXPECT_NEAR(dBottom - dTop, 12.0, 1e-6);
                EXPECT_NEAR((dTop + dBottom) / 2, e.y, 1e-6);
                EXPECT_NEAR(to.x > 0 ? dRight : dLeft, e.x, 1e-6);
            }
        }
    }
}

// The pixels of a bitmap, top row first.
std::vector<uint32_t> PixelsOf(HBITMAP hbm, int& w, int& h)
{
    BITMAP info = {};
    GetObject(hbm, sizeof info, &info);
    w = info.bmWidth;
    h = info.bmHeight;
    HDC hdc = CreateCompatibleDC(nullptr);
    CBitmap copy;
    copy.CreateBitmap(w, h, 1, 32, nullptr);
    {
        HDC hdcFrom = CreateCompatibleDC(nullptr);
        CGdiSelectGuard from(hdcFrom, hbm);
        CGdiSelectGuard to(hdc, copy.GetSafeHandle());
        BitBlt(hdc, 0, 0, w, h, hdcFrom, 0, 0, SRCCOPY);
        DeleteDC(hdcFrom);
    }
    DeleteDC(hdc);
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    GetBitmapBits(copy, static_cast<LONG>(pixels.size() * 4), pixels.data());
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// The symbols bar's pictures in the resources are what the tool draws now
// (mind_data --pictures resources/pictures writes them again): 46 images of
// 18 x 18 in code order, the grey one the normal one in grey.
TEST(GeneratedLibraries, SymbolsBarPicturesAreTheToolsDrawing)
{
    for (const auto& [nID, bGrey] : {std::pair{IDB_SYMBOLS, false}, std::pair{IDB_SYMBOLS_GREY, true}}) {
        SCOPED_TRACE(nID);
        HBITMAP hResource = LoadBitmap(nullptr, MAKEINTRESOURCE(nID));
        ASSERT_NE(hResource, nullptr);
        const std::string bmp = minddata::SymbolStripBmp(bGrey);
        HBITMAP hDrawn = platform::CreateBitmapFromPackedDib(bmp.data() + 14, bmp.size() - 14);
        ASSERT_NE(hDrawn, nullptr);
        int w = 0;
        int h = 0;
        int wDrawn = 0;
        int hDrawnHeight = 0;
        const std::vector<uint32_t> shown = PixelsOf(hResource, w, h);
        const std::vector<uint32_t> drawn = PixelsOf(hDrawn, wDrawn, hDrawnHeight);
        EXPECT_EQ(w, minddata::kStripImageSize * kQuickSymbolCount);
        EXPECT_EQ(h, minddata::kStripImageSize);
        EXPECT_TRUE(shown == drawn) << "draw the pictures again (tools/minddata/main.cpp)";
        // The corners of each image show the mask colour.
        EXPECT_EQ(shown[0], 0xC0C0C0u);
        DeleteObject(hResource);
        DeleteObject(hDrawn);
    }
}

}  // namespace
