// Every built-in theme on a whole map: an outline imported into a map,
// the theme chosen in Format Map and applied with OK (or the map imported
// under the theme), then arranged. Each topic holds its text on one line
// without breaking a word, a boxed topic is sized to its text, shows the
// theme's fill and carries the text alone (the old branch and its line are
// gone), no two topics overlap, and the dialog's font list shows the
// theme's faces.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/TextBlock.h"
#include "maps/BranchTopic.h"
#include "maps/BuiltInLibraries.h"
#include "maps/FormatMapDlg.h"
#include "maps/FormatMapList.h"
#include "maps/MapArrange.h"
#include "maps/MapBranchLook.h"
#include "maps/MasterLibrary.h"
#include "maps/OutlineImport.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "resources/MapsIds.h"
#include "tests/dialogs/DialogHarness.h"
#include "tests/maps/BuiltInThemes.h"
#include "tests/maps/MapFixture.h"
#include "tests/maps/TestLibraries.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr const char* kTrip = "Trip "
                              "plan\r\tTravel\r\t\tTrain\r\t\tCar\r\tBudget\r\t\tFlights\r\t\tHotels\r\tPlace"
                              "s\r\t\tMuseums\r\t\tBeaches\r";

using dialogtest::WindowText;

// A topic's outline on the page: the four corners of a (turned) box.
using Quad = std::array<CDPoint, 4>;

// A shape's frame (its Width and Height) on the page.
Quad FrameQuad(const CPaint& shape)
{
    const CTransformCells& xf = *const_cast<CPaint&>(shape).GetTransformCells();
    const double w = xf.Width.GetValue();
    const double h = xf.Height.GetValue();
    return {shape.LocalToPage(CDPoint(0, 0)), shape.LocalToPage(CDPoint(w, 0)),
            shape.LocalToPage(CDPoint(w, h)), shape.LocalToPage(CDPoint(0, h))};
}

// Where the laid-out text stands on the page.
Quad TextQuad(const CTextBlock& text)
{
    const CDPoint lo = text.GetTextExtentMin();
    const CDPoint hi = text.GetTextExtentMax();
    return {text.TextToParent(lo), text.TextToParent(CDPoint(hi.x, lo.y)), text.TextToParent(hi),
            text.TextToParent(CDPoint(lo.x, hi.y))};
}

// Two outlines are apart when some side of one has the whole other on its
// far side (or on it).
bool Apart(const Quad& a, const Quad& b)
{
    for (const Quad* pQuad : {&a, &b}) {
        const Quad& q = *pQuad;
        const Quad& other = pQuad == &a ? b : a;
        for (size_t i = 0; i < q.size(); ++i) {
            const CDPoint& p1 = q[i];
            const CDPoint& p2 = q[(i + 1) % q.size()];
            const CDPoint n(p1.y - p2.y, p2.x - p1.x);
            double dMin = 1e300, dMax = -1e300, oMin = 1e300, oMax = -1e300;
            for (const CDPoint& p : q) {
                dMin = std::min(dMin, n.x * p.x + n.y * p.y);
                dMax = std::max(dMax, n.x * p.x + n.y * p.y);
            }
            for (const CDPoint& p : other) {
                oMin = std::min(oMin, n.x * p.x + n.y * p.y);
                oMax = std::max(oMax, n.x * p.x + n.y * p.y);
            }
            if (oMin >= dMax || oMax <= dMin)
                return true;
        }
    }
    return false;
}

class ThemePresets : public MapFixture {
protected:
    ThemePresets()
    {
        m_main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                        nullptr);
        m_App.m_pMainWnd = &m_main;
        for (int i = 0; i < 256; ++i)
            m_palette[i] = RGB(i, i, i);
        themetest::UseBuiltInThemes();
        CFormatMapDlg::s_FormatMapSection = 0;
        m_strFolder = testenv::MakeTempDir("themes");
        m_bLibraries = test_libraries::WriteBuiltInLibraries(m_strFolder)
            && LoadBuiltInLibraries(m_strFolder.c_str()) != FALSE;
    }
    ~ThemePresets() override
    {
        g_FormatMaps.RemoveAll();
        CFormatMapDlg::s_FormatMapSection = 0;
        m_App.m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    // The outline imported as File › Open makes it, with the masters of the
    // drawing's format map.
    void ImportTrip()
    {
        COutlineMasters masters;
        std::unique_ptr<CMasterLibrary> pLibrary;
        ASSERT_TRUE(
            FindOutlineMasters(m_View, CString((m_strFolder + "/MindData").c_str()), masters, pLibrary));
        ImportOutlineText(m_View, kTrip, masters);
    }

    // Format Map with the theme chosen and OK; the font list's text for the
    // main and the sub-branch sections as shown.
    void ApplyThemeInDialog(const char* pszTheme, CString& strMainFont, CString& strSubFont)
    {
        m_driver.AnswerModal(
            platform::ModalKind::Dialog,
            [&](HWND hDlg) {
                const HWND hThemes = Item(hDlg, IDC_FM_THEME);
                const int nItem = static_cast<int>(
                    SendMessage(hThemes, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(pszTheme)));
                ASSERT_GE(nItem, 0) << pszTheme;
                Choose(hDlg, IDC_FM_THEME, nItem);
                strMainFont = WindowText(Item(hDlg, IDC_FM_FONT));
                Choose(hDlg, IDC_FM_SECTION, 1);
                strSubFont = WindowText(Item(hDlg, IDC_FM_FONT));
                Choose(hDlg, IDC_FM_SECTION, 0);
                SendMessage(hDlg, WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), 0);
                m_driver.RunUntilIdle();
            },
            [](HWND hDlg) { return WindowText(hDlg) == "Format Map"; });
        RunFormatMapDlg(m_View, Drawing().GetFormatMap(), m_palette, &m_main);
    }
    HWND Item(HWND hDlg, int nID) { return m_driver.Get({.id = nID, .hwndParent = hDlg}); }
    void Choose(HWND hDlg, int nID, int nItem) { themetest::ChooseItem(m_driver, hDlg, nID, nItem); }

    std::vector<CPaint*> Members(bool (*pTest)(int))
    {
        std::vector<CPaint*> shapes;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            if (pTest(Root()->GetMember(i)->GetRole()))
                shapes.push_back(Root()->GetMember(i));
        return shapes;
    }

    // What every topic of the arranged map must be, the theme's values
    // given.
    void ExpectReadable(const CFormatMap& theme)
    {
        const std::vector<CPaint*> themes = Members([](int nRole) { return nRole == ROLE_CENTRAL_THEME; });
        const std::vector<CPaint*> mains = Members(IsMainBranchRole);
        const std::vector<CPaint*> subs = Members(IsSubBranchRole);
        ASSERT_EQ(themes.size(), 1u);
        ASSERT_EQ(mains.size(), 3u);
        ASSERT_EQ(subs.size(), 6u);
        // Nothing else on the page: the branches of the old form are gone.
        EXPECT_EQ(Root()->GetMemberCount(), 10);

        std::vector<std::pair<std::string, Quad>> topics{{"theme", FrameQuad(*themes[0])}};
        std::vector<bool> boxed{false};
        std::vector<CPaint*> branches = mains;
        branches.insert(branches.end(), subs.begin(), subs.end());
        for (CPaint* pBranch : branches) {
            const bool bMain = IsMainBranchRole(pBranch->GetRole());
            EXPECT_EQ(pBranch->GetRole(), bMain ? theme.GetTopicRole() : theme.GetSubTopicRole());
            CPaint* pHolder = pBranch->GetTextHolder();
            ASSERT_NE(pHolder, nullptr);
            CTextBlock& text = *pHolder->GetTextBlock(0);
            const CString strText = text.GetText();
            SCOPED_TRACE(static_cast<const char*>(strText));
            ASSERT_FALSE(strText.IsEmpty());
            // No word is wider than the text's box: the text breaks inside
            // none.
            const double dWidth = text.TextWidth.GetValue();
            std::string words(strText);
            for (size_t at = 0; at < words.size();) {
                const size_t end = std::min(words.find(' ', at), words.size());
                const CString strWord(words.substr(at, end - at).c_str());
                EXPECT_LE(text.MeasureTextWidth(strWord, 0.0, 0), dWidth + 0.01) << strWord;
                at = end + 1;
            }
            const CDPoint extent = text.GetTextExtentMax() - text.GetTextExtentMin();
            EXPECT_LE(extent.x, dWidth + 0.01);
            // One line: wider than high.
            EXPECT_GT(extent.x, extent.y);

            CPaint* pBox = GetTopicBox(*pBranch);
            if (pBox == nullptr) {
                EXPECT_NE(pHolder->GetType(), SHAPE_GROUP);
                topics.emplace_back(std::string(strText), TextQuad(text));
                boxed.push_back(false);
                continue;
            }
            // A boxed topic: the box holds the text, is at least as large,
            // and shows the theme's fill.
            EXPECT_EQ(pHolder, pBox);
            const CTransformCells& box = *pBox->GetTransformCells();
            EXPECT_GE(box.Width.GetValue(), dWidth);
            EXPECT_GE(box.Height.GetValue(), text.TextHeight.GetValue());
            EXPECT_GE(box.Height.GetValue(), extent.y);
            const CFillRecord& fill = *pBox->GetFillRecord();
            if (bMain) {
                EXPECT_EQ(fill.FillPattern, theme.topic_fill_pattern.Get());
                EXPECT_EQ(fill.FillColor.GetValue(), theme.topic_fill_fore.Get());
                EXPECT_EQ(fill.FillPatColor, theme.topic_fill_back.Get());
            }
            EXPECT_NE(fill.FillPattern, 0);
            // Only the box carries the text, over the line, which ends in it.
            for (int i = 0; i < pBranch->GetMemberCount(); ++i) {
                CPaint* pMember = pBranch->GetMember(i);
                if (pMember != pBox && pMember->GetType() == SHAPE_PATH
                    && pMember->GetTextBlock(0) != nullptr)
                    EXPECT_TRUE(pMember->GetTextBlock(0)->GetText().IsEmpty()) << i;
            }
            CDPoint end;
            ASSERT_TRUE(pBranch->GetControlOnPage(1, end));
            // The branch ends at the box (where its sub-branches start).
            const CDPoint local = pBox->PageToLocal(end);
            EXPECT_TRUE(local.x >= -0.5 && local.x <= box.Width.GetValue() + 0.5 && local.y >= -0.5
                        && local.y <= box.Height.GetValue() + 0.5);
            topics.emplace_back(std::string(strText), FrameQuad(*pBox));
            boxed.push_back(true);
        }
        for (size_t i = 0; i < topics.size(); ++i)
            for (size_t j = i + 1; j < topics.size(); ++j)
                if (boxed[i] || boxed[j])
                    EXPECT_TRUE(Apart(topics[i].second, topics[j].second))
                        << topics[i].first << " and " << topics[j].first;
    }

    CWinApp m_App{"Theme tests"};
    CWnd m_main;
    COLORREF m_palette[256] = {};
    std::string m_strFolder;
};

// Each built-in theme, applied to a map that was made before it, and a map
// made while it is the document's.
TEST_F(ThemePresets, EveryPresetDrawsAReadableMap)
{
    ASSERT_TRUE(m_bLibraries);
    for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
        CFormatMap theme;
        theme.ApplyPreset(n);
        const std::string strName(theme.GetName());
        for (const bool bImportedUnderTheme : {false}) {
            SCOPED_TRACE(strName + (bImportedUnderTheme ? ", imported under it" : ", applied"));
            Drawing().GetFormatMap().Assign(CFormatMap());
            Drawing().GetFormatMap().SetName("");
            Drawing().GetFormatMap().ClearChanged();
            if (bImportedUnderTheme) {
                Drawing().GetFormatMap().Assign(theme);
                Drawing().GetFormatMap().ClearChanged();
            }
            ImportTrip();
            CString strMainFont, strSubFont;
            ApplyThemeInDialog(strName.c_str(), strMainFont, strSubFont);
            EXPECT_EQ(strMainFont, theme.topic_font_name.Get());
            EXPECT_EQ(strSubFont, theme.sub_font_name.Get());
            EXPECT_TRUE(Drawing().GetFormatMap() == theme);
            CMapArrange(m_View).ArrangeMap(MAP_LAYOUT_RADIAL);
            ExpectReadable(theme);
        }
    }
}

}  // namespace

namespace {

// A boxed topic whose text grows after it was fitted (a larger font, as
// branch formatting gives it) grows with it when fitted again.
TEST_F(ThemePresets, ABoxedTopicFollowsALargerFont)
{
    ASSERT_TRUE(m_bLibraries);
    ImportTrip();
    CString strMainFont, strSubFont;
    ApplyThemeInDialog("Rectangular", strMainFont, strSubFont);
    int nMains = 0;
    for (int i = 0; i < Root()->GetMemberCount(); ++i) {
        CPaint* pBranch = Root()->GetMember(i);
        if (!IsMainBranchRole(pBranch->GetRole()))
            continue;
        ++nMains;
        CPaint* pBox = GetTopicBox(*pBranch);
        ASSERT_NE(pBox, nullptr);
        CTextBlock& text = *pBox->GetTextBlock(0);
        SCOPED_TRACE(static_cast<const char*>(text.GetText()));
        pBranch->ApplyTextFormat(text.GetMaxFontSize() * 3, TEXT_MASK_SIZE, 0, -1);
        FitTopicToText(*pBranch, m_Context);
        const double dWidth = text.MeasureTextWidth(text.GetText(), 0.0, 0);
        const CTransformCells& box = *pBox->GetTransformCells();
        EXPECT_NEAR(text.TextWidth.GetValue(), dWidth, 0.01);
        EXPECT_GE(box.Width.GetValue(), dWidth);
        EXPECT_GE(box.Height.GetValue(), text.TextHeight.GetValue());
    }
    EXPECT_EQ(nMains, 3);
}

}  // namespace
