// The document's font list at its border: the font map of the fonts its text
// uses, the list rebuilt around a file's fonts with the application's
// font-name combo, shapes brought in with a font map of their own, and the
// combo's faces taken in after the combo was filled again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/FontCombo.h"
#include "dialogs/FontDesc.h"
#include "document/AppServices.h"
#include "document/Page.h"
#include "document/VelmoraDoc.h"
#include "engine/render/FontTable.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "tests/document/DocFixture.h"

namespace {

CFontFace Face(const char* pszName, BYTE nCharSet = 0, BYTE nMark = 0)
{
    CFontFace face;
    face.Set(pszName, nCharSet, nMark);
    return face;
}

// "Name" or "Name/charset", with "*" for a face marked not installed.
std::string Describe(const CFontFace& face)
{
    std::string str = static_cast<LPCTSTR>(face.GetName());
    if (face.GetCharSet() != 0)
        str += "/" + std::to_string(face.GetCharSet());
    if (face.GetPitchAndFamily() != 0)
        str += "*";
    return str;
}

// "C00", "C01", ...: installed combo faces, named so they sort in their order.
std::string ComboName(int n)
{
    return std::string("C") + (n < 10 ? "0" : "") + std::to_string(n);
}

// A font-name combo on the main frame, empty until a test fills it.
class DocFonts : public doctest::DocFixture {
protected:
    CFontCombo* m_pCombo = nullptr;

    void SetUp() override
    {
        DocFixture::SetUp();
        m_pCombo = m_pApp->MakeFontCombo({});
        ASSERT_NE(m_pCombo, nullptr);
    }

    // The installed faces C00.. as the combo enumerates them (TrueType).
    void FillCombo(int nCount)
    {
        const CFontDesc trueType("Western", 0, CFontDesc::kTrueType);
        for (int i = 0; i < nCount; ++i)
            m_pCombo->AddFont(ComboName(i).c_str(), &trueType);
    }

    void AddComboFace(const char* pszName, BYTE nCharSet)
    {
        const CFontDesc desc("Script", nCharSet, CFontDesc::kTrueType);
        m_pCombo->AddFont(pszName, &desc);
    }

    int FindItem(const char* pszName, BYTE nCharSet) const
    {
        return m_pCombo->FindFontName(pszName, nCharSet);
    }

    static std::vector<std::string> ListOf(const CVelmoraDoc& doc)
    {
        std::vector<std::string> list;
        for (const CFontFace& face : *doc.GetDrawing()->GetFontList())
            list.push_back(Describe(face));
        return list;
    }

    static CGroup* AddPage(CVelmoraDoc& doc)
    {
        auto pPage = std::make_unique<CPage>();
        pPage->SetRootGroup(std::make_unique<CGroup>());
        CGroup* pRoot = pPage->GetRootGroup();
        doc.GetDrawing()->AddPage(std::move(pPage));
        return pRoot;
    }

    // A shape in the group whose text has one run per font index.
    static CShape* AddText(CGroup* pInto, const std::vector<int>& fonts)
    {
        auto pShape = std::make_unique<CShape>();
        CShape* pRaw = pShape.get();
        CTextBlock* pBlock = pRaw->GetTextBlock(0);
        pBlock->SetText(CString(std::string(fonts.size(), 'x').c_str()), nullptr);
        pBlock->GetCharacterRun(0)->Font.SetValue(fonts[0]);
        for (size_t n = 1; n < fonts.size(); ++n) {
            auto pRun = std::make_unique<CCharacterRun>();
            pRun->Font.SetValue(fonts[n]);
            pBlock->InsertCharacterRun(std::move(pRun), static_cast<int>(n), static_cast<int>(n));
            pBlock->SetCharacterRunEnd(static_cast<int>(n), static_cast<int>(n) + 1);
        }
        pInto->AddChild(std::move(pShape));
        return pRaw;
    }

    static std::vector<int> FontsOf(CShape* pShape)
    {
        std::vector<int> fonts;
        const CTextBlock* pBlock = pShape->GetTextBlock(0);
        for (int n = 0; n < pBlock->GetCharRunCount(); ++n)
            fonts.push_back(pBlock->GetCharacterRun(n)->Font.GetValue());
        return fonts;
    }

    static int DefaultFont(CVelmoraDoc& doc)
    {
        return doc.GetDrawing()->GetDefaultCharacter()->Font.GetValue();
    }
};

// A file's font map as the reader gives it: ids in order.
void FillTable(CFontTable& table, const std::vector<std::pair<WORD, CFontFace>>& entries)
{
    for (const auto& [nID, face] : entries)
        table.AppendEntry(nID, face);
}

TEST_F(DocFonts, MergeKeepsTheFileFontsAtTheirIndexesWhileTheComboReachesThem)
{
    // A file whose text uses font 3 ("Gill") and font 17 ("Kiev", Cyrillic),
    // the default character format 17. Each case: how many other faces the
    // machine lists, whether it lists the file's two, and what comes of it.
    struct Case {
        const char* id;
        int nComboFonts;
        bool bFileFontsInstalled;
        std::vector<std::string> list;
        int nFirst, nSecond;  // the text's fonts afterwards
    };
    std::vector<std::string> longList{"C00", "C01", "C02", "Gill"};
    for (int i = 3; i <= 15; ++i)
        longList.push_back(ComboName(i));
    longList.push_back("Kiev/204");
    for (int i = 16; i < 20; ++i)
        longList.push_back(ComboName(i));
    std::vector<std::string> longMissing = longList;
    longMissing[3] = "Gill*";
    longMissing[17] = "Kiev/204*";
    const Case cases[] = {
        {"long-combo-missing-faces", 20, false, longMissing, 3, 17},
        {"long-combo-installed-faces", 20, true, longList, 3, 17},
        {"short-combo-missing-faces", 2, false, {"C00", "C01", "Gill*", "Kiev/204*"}, 2, 3},
        {"short-combo-installed-faces", 2, true, {"C00", "C01", "Gill", "Kiev/204"}, 2, 3},
        {"empty-combo", 0, false, {"Gill*", "Kiev/204*"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_pCombo->EmptyContents();
        FillCombo(c.nComboFonts);
        if (c.bFileFontsInstalled) {
            AddComboFace("gill", 0);  // the combo finds a face in any case
            AddComboFace("Kiev", 204);
        }
        const int nItemsBefore = m_pCombo->GetCount();

        CVelmoraDoc doc;
        CGroup* pRoot = AddPage(doc);
        auto pGroup = std::make_unique<CGroup>();
        CShape* pNested = AddText(pGroup.get(), {17});
        pRoot->AddChild(std::move(pGroup));
        CShape* pText = AddText(pRoot, {3, 17});
        doc.GetDrawing()->GetDefaultCharacter()->Font.SetValue(17);
        CFontTable table;
        FillTable(table, {{3, Face("Gill")}, {17, Face("Kiev", 204)}});

        doc.MergeFontTable(table);
        EXPECT_EQ(ListOf(doc), c.list);
        EXPECT_EQ(FontsOf(pText), (std::vector<int>{c.nFirst, c.nSecond}));
        EXPECT_EQ(FontsOf(pNested), (std::vector<int>{c.nSecond})) << "text inside a group";
        EXPECT_EQ(DefaultFont(doc), c.nSecond);

        // The combo lists the file's faces; no item keeps the merge's mark.
        EXPECT_EQ(m_pCombo->GetCount(), nItemsBefore + (c.bFileFontsInstalled ? 0 : 2));
        for (int k = 0; k < m_pCombo->GetCount(); ++k)
            EXPECT_EQ(m_pCombo->GetDesc(k)->m_dwFlags & CFontDesc::kUsedByDocument, 0u) << k;
        struct Added {
            const char* pszName;
            BYTE nCharSet;
            const char* pszText;
        };
        for (const Added& a : {Added{"Gill", 0, "0"}, Added{"Kiev", 204, "204"}}) {
            const int nItem = FindItem(a.pszName, a.nCharSet);
            ASSERT_GE(nItem, 0) << a.pszName;
            const CFontDesc* pDesc = m_pCombo->GetDesc(nItem);
            if (c.bFileFontsInstalled) {
                EXPECT_EQ(pDesc->m_dwFlags, CFontDesc::kTrueType);
            } else {
                EXPECT_EQ(pDesc->m_dwFlags, CFontDesc::kNotInstalled);
                EXPECT_EQ(pDesc->m_strScript, a.pszText);
                EXPECT_EQ(pDesc->m_nCharSet, a.nCharSet);
            }
        }
    }
}

TEST_F(DocFonts, MergeAppendsAfterWhatTheListHeldAndSkipsNothingElse)
{
    // The list was not empty before: ids below its length are renumbered,
    // the rest of the combo follows what the list held.
    FillCombo(3);
    CVelmoraDoc doc;
    doc.GetDrawing()->AppendFont(Face("Old"));
    doc.GetDrawing()->AppendFont(Face("Older"));
    CShape* pText = AddText(AddPage(doc), {1, 2});
    CFontTable table;
    FillTable(table, {{1, Face("C01")}, {2, Face("Gone")}});
    doc.MergeFontTable(table);
    EXPECT_EQ(ListOf(doc), (std::vector<std::string>{"Old", "Older", "C00", "C02", "C01", "Gone*"}));
    EXPECT_EQ(FontsOf(pText), (std::vector<int>{4, 5}));
}

TEST_F(DocFonts, MergeOfARepeatedIdKeepsTheTextOnTheFirstFace)
{
    // A damaged file: two faces under id 1; the text stays on the first.
    FillCombo(1);
    CVelmoraDoc doc;
    CShape* pText = AddText(AddPage(doc), {1});
    CFontTable table;
    FillTable(table, {{1, Face("First")}, {1, Face("Second")}});
    doc.MergeFontTable(table);
    EXPECT_EQ(ListOf(doc), (std::vector<std::string>{"C00", "First*", "Second*"}));
    EXPECT_EQ(FontsOf(pText), (std::vector<int>{1}));
}

TEST_F(DocFonts, MergeWithoutComboLeavesTheListAsRead)
{
    m_pApp->DestroyFontCombo();
    m_pCombo = nullptr;
    CVelmoraDoc doc;
    doc.GetDrawing()->AppendFont(Face("Read"));
    CShape* pText = AddText(AddPage(doc), {7});
    CFontTable table;
    FillTable(table, {{7, Face("Seven")}});
    doc.MergeFontTable(table);
    EXPECT_EQ(ListOf(doc), (std::vector<std::string>{"Read"}));
    EXPECT_EQ(FontsOf(pText), (std::vector<int>{7}));
    EXPECT_EQ(doc.AddFontsToFontCombo(table), 0);
    EXPECT_EQ(Describe(table.GetAt(0)->GetFace()), "Seven");
}

TEST_F(DocFonts, FacesAddedForOneDocumentStayOutOfTheNextDocumentsList)
{
    FillCombo(2);
    CVelmoraDoc first;
    CFontTable firstTable;
    FillTable(firstTable, {{0, Face("Gill")}});
    AddText(AddPage(first), {0});
    first.MergeFontTable(firstTable);
    EXPECT_EQ(ListOf(first), (std::vector<std::string>{"Gill*", "C00", "C01"}));
    ASSERT_EQ(m_pCombo->GetCount(), 3);

    // A document that does not use the face: not in its list, not added
    // again.
    CVelmoraDoc second;
    CFontTable secondTable;
    FillTable(secondTable, {{1, Face("C01")}});
    AddText(AddPage(second), {1});
    second.MergeFontTable(secondTable);
    EXPECT_EQ(ListOf(second), (std::vector<std::string>{"C00", "C01"}));
    EXPECT_EQ(m_pCombo->GetCount(), 3);

    // A document that uses it too finds the item, which the machine still
    // lacks: marked not installed as well.
    CVelmoraDoc third;
    CFontTable thirdTable;
    FillTable(thirdTable, {{1, Face("Gill")}});
    AddText(AddPage(third), {1});
    third.MergeFontTable(thirdTable);
    EXPECT_EQ(ListOf(third), (std::vector<std::string>{"C00", "Gill*", "C01"}));
    EXPECT_EQ(m_pCombo->GetCount(), 3);
    for (int k = 0; k < m_pCombo->GetCount(); ++k)
        EXPECT_EQ(m_pCombo->GetDesc(k)->m_dwFlags & CFontDesc::kUsedByDocument, 0u) << k;
}

TEST_F(DocFonts, AddingFontsAloneMarksFoundItemsUntilTheNextMergeClearsThem)
{
    // Text editing adds faces to the list and tells the combo alone.
    FillCombo(2);
    CFontTable table;
    FillTable(table, {{4, Face("C01")}, {5, Face("Nowhere", 238)}});
    CVelmoraDoc doc;
    EXPECT_EQ(doc.AddFontsToFontCombo(table), 1);
    EXPECT_EQ(Describe(table.GetAt(0)->GetFace()), "C01");
    EXPECT_EQ(Describe(table.GetAt(1)->GetFace()), "Nowhere/238*");
    EXPECT_EQ(m_pCombo->GetDesc(FindItem("C01", 0))->m_dwFlags,
              CFontDesc::kTrueType | CFontDesc::kUsedByDocument);
    const int nAdded = FindItem("Nowhere", 238);
    ASSERT_GE(nAdded, 0);
    EXPECT_EQ(m_pCombo->GetDesc(nAdded)->m_strScript, "238");
    EXPECT_EQ(m_pCombo->GetDesc(nAdded)->m_dwFlags, CFontDesc::kNotInstalled);
    EXPECT_EQ(m_pCombo->GetDesc(FindItem("C00", 0))->m_dwFlags, CFontDesc::kTrueType);

    // The next merge clears the mark first: the installed face is not
    // taken for one of the merged file's.
    CVelmoraDoc other;
    CFontTable empty;
    other.MergeFontTable(empty);
    EXPECT_EQ(ListOf(other), (std::vector<std::string>{"C00", "C01"}));
    EXPECT_EQ(m_pCombo->GetDesc(FindItem("C01", 0))->m_dwFlags, CFontDesc::kTrueType);
}

TEST_F(DocFonts, ImportRenumbersTheShapesFontsOntoTheList)
{
    // The list holds "Face0".."Face9"; "Face8" also in Cyrillic at 10.
    struct Case {
        const char* id;
        CFontFace face;
        int nResult;  // what font 5 of the imported text becomes
    };
    const Case cases[] = {
        {"kept-at-its-index", Face("Face5"), 5},
        {"moved-to-where-the-list-holds-it", Face("Face8"), 8},
        {"same-name-other-charset", Face("Face8", 204), 10},
        // A face the list lacks joins it at its end.
        {"charset-the-list-lacks", Face("Face5", 238), 11},
        {"case-counts", Face("face5"), 11},
        {"missing-face", Face("Nowhere"), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraDoc doc;
        for (int i = 0; i < 10; ++i)
            doc.GetDrawing()->AppendFont(Face(("Face" + std::to_string(i)).c_str()));
        doc.GetDrawing()->AppendFont(Face("Face8", 204));
        CGroup* pRoot = AddPage(doc);
        CShape* pOwn = AddText(pRoot, {5, 2});
        auto pGroup = std::make_unique<CGroup>();
        CShape* pNested = AddText(pGroup.get(), {5});
        CGroup* pImportedGroup = pGroup.get();
        pRoot->AddChild(std::move(pGroup));
        CShape* pImported = AddText(pRoot, {5, 2});

        CFontTable table;
        FillTable(table, {{2, Face("Face2")}, {5, c.face}});
        EXPECT_EQ(doc.ImportFontMap({pImportedGroup, pImported}, &table), 1);
        EXPECT_EQ(FontsOf(pImported), (std::vector<int>{c.nResult, 2}));
        EXPECT_EQ(FontsOf(pNested), (std::vector<int>{c.nResult}));
        EXPECT_EQ(FontsOf(pOwn), (std::vector<int>{5, 2})) << "shapes not imported keep their fonts";
        EXPECT_EQ(doc.GetDrawing()->GetFontList()->size(), c.nResult == 11 ? 12u : 11u)
            << "the list grows by the missing face only";
    }
}

TEST_F(DocFonts, ImportWithoutMapChangesNothing)
{
    CVelmoraDoc doc;
    doc.GetDrawing()->AppendFont(Face("Face0"));
    CShape* pShape = AddText(AddPage(doc), {5});
    EXPECT_EQ(doc.ImportFontMap({pShape}, nullptr), 0);
    EXPECT_EQ(FontsOf(pShape), (std::vector<int>{5}));
}

TEST_F(DocFonts, CollectedMapHoldsTheFontsTheTextUses)
{
    struct Case {
        const char* id;
        bool bText;
        int nDefault;
        std::vector<std::pair<int, std::string>> map;
    };
    const Case cases[] = {
        {"no-text-only-the-default-font", false, 2, {{2, "F2"}}},
        {"no-text-default-outside-the-list", false, 9, {}},
        {"no-text-default-unset", false, -1, {}},
        // Runs outside the list are passed over; an id is inserted once.
        {"text-in-groups-and-pages", true, 1, {{0, "F0"}, {1, "F1"}, {3, "F3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraDoc doc;
        for (int i = 0; i < 4; ++i)
            doc.GetDrawing()->AppendFont(Face(("F" + std::to_string(i)).c_str()));
        doc.GetDrawing()->GetDefaultCharacter()->Font.SetValue(c.nDefault);
        CGroup* pRoot = AddPage(doc);
        auto pGroup = std::make_unique<CGroup>();
        if (c.bText)
            AddText(pGroup.get(), {3, 7, -1});
        pRoot->AddChild(std::move(pGroup));
        CGroup* pSecond = AddPage(doc);
        if (c.bText)
            AddText(pSecond, {0, 3});

        CFontTable table;
        doc.CollectUsedFonts(table);
        std::vector<std::pair<int, std::string>> map;
        for (int n = 0; n < table.GetSize(); ++n)
            map.emplace_back(table.GetAt(n)->GetID(), Describe(table.GetAt(n)->GetFace()));
        EXPECT_EQ(map, c.map);
    }
}

TEST_F(DocFonts, CollectingAddsToTheMapWithoutReplacing)
{
    CVelmoraDoc doc;
    doc.GetDrawing()->AppendFont(Face("F0"));
    doc.GetDrawing()->AppendFont(Face("F1"));
    AddText(AddPage(doc), {1});
    CFontTable table;
    table.InsertEntry(1, Face("Earlier"));
    table.InsertEntry(40, Face("Other"));
    doc.CollectUsedFonts(table);
    ASSERT_EQ(table.GetSize(), 3);
    EXPECT_EQ(Describe(table.FindByID(1)->GetFace()), "Earlier");
    EXPECT_EQ(Describe(table.FindByID(0)->GetFace()), "F0") << "the default character format's font";
}

TEST_F(DocFonts, MergingTheComboAppendsNewFacesAndClearsMarks)
{
    CVelmoraDoc doc;
    doc.GetDrawing()->AppendFont(Face("C01", 0, 1));    // marked; the combo lists it now
    doc.GetDrawing()->AppendFont(Face("C00", 238, 1));  // another charset: stays marked
    doc.GetDrawing()->AppendFont(Face("Own"));
    FillCombo(3);
    AddComboFace("C00", 238);
    const std::string strLong(40, 'L');
    AddComboFace(strLong.c_str(), 0);
    doc.MergeFontCombo(m_pCombo);
    EXPECT_EQ(ListOf(doc),
              (std::vector<std::string>{"C01", "C00/238", "Own", "C00", "C02", strLong.substr(0, 32)}));

    // A second merge finds every face, the long name by its 32 bytes.
    doc.MergeFontCombo(m_pCombo);
    EXPECT_EQ(doc.GetDrawing()->GetFontList()->size(), 6u);

    doc.MergeFontCombo(nullptr);
    EXPECT_EQ(doc.GetDrawing()->GetFontList()->size(), 6u);
}

TEST_F(DocFonts, MergingTheComboKeepsFacesAddedForDocumentsMarked)
{
    FillCombo(1);
    CVelmoraDoc reader;
    CFontTable table;
    FillTable(table, {{0, Face("Gill")}});
    reader.MergeFontTable(table);
    ASSERT_EQ(m_pCombo->GetCount(), 2);

    CVelmoraDoc doc;
    doc.GetDrawing()->AppendFont(Face("Gill", 0, 1));
    doc.MergeFontCombo(m_pCombo);
    EXPECT_EQ(ListOf(doc), (std::vector<std::string>{"Gill*", "C00"}));
}

}  // namespace
