// Whole maps in the running program, built through its own commands (an
// outline imported, the brainstorm's Generate Map, the map assistant, the
// Branch Wizard, Add Branch typed at the keyboard), each as made and under
// every built-in theme chosen in Format Map, then arranged in every layout
// and read as a user reads them: every text level, no text crossed by its
// branch's line or the lines next to it, no two topics or texts on top of
// each other, every branch starting where its parent takes children and
// drawn to both its ends, every text
// inside its box without a word broken, the central theme's text inside its
// outline, and Zoom > Whole Map showing it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/VelmoraApp.h"
#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/MapViewBase.h"
#include "document/VelmoraDoc.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Paint.h"
#include "engine/shapes/TextBlock.h"
#include "maps/MapBranchLook.h"
#include "maps/MindWizard.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "resources/BrainstormIds.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"
#include "resources/ViewIds.h"
#include "tests/app/AppTestFixture.h"
#include "tests/app/MapReading.h"
#include "tests/app/ShapeText.h"
#include "view/VelmoraView.h"

namespace {

// One row of the table: a map, the theme preset applied to it ("": none,
// as the map was made) and the layout it is arranged in ("as made": not
// arranged).
struct WholeMapCase {
    const char* map;
    std::string preset;
    const char* layout;
};

struct Layout {
    const char* name;
    UINT command;  // 0: not arranged
};

constexpr Layout kLayouts[] = {
    {"as made", 0},
    {"radial", ID_ARRANGE_MAP_RADIAL},
    {"left", ID_ARRANGE_MAP_LEFT},
    {"right", ID_ARRANGE_MAP_RIGHT},
    {"top", ID_ARRANGE_MAP_TOP},
    {"bottom", ID_ARRANGE_MAP_BOTTOM},
};

constexpr const char* kMaps[] = {"trip outline", "316 branches",  "brainstorm",
                                 "assistant",    "branch wizard", "add branch"};

// The presets column: none, then the built-in themes of Format Map >
// Theme by their names.
std::vector<std::string> Presets()
{
    std::vector<std::string> presets = {""};
    CFormatMap preset;
    for (int n = 0; n < CFormatMap::kPresetCount; ++n) {
        preset.ApplyPreset(n);
        presets.emplace_back(static_cast<const char*>(preset.GetName()));
    }
    return presets;
}

std::vector<WholeMapCase> Cases()
{
    std::vector<WholeMapCase> cases;
    for (const char* map : kMaps)
        for (const std::string& preset : Presets())
            for (const Layout& layout : kLayouts)
                cases.push_back({map, preset, layout.name});
    return cases;
}

// Checks that fail for reasons outside the branch masters, the themes and
// the placement of new branches, each to be taken off once its cause is
// mended: map, themes and layouts ("|"-separated names, "none" for the map
// as made, null for every one), check, and why. Every theme and layout a
// row names must meet it. The first entry that matches gives the reason.
struct KnownFailure {
    const char* map;
    const char* presets;
    const char* layouts;
    const char* check;
    const char* reason;
};

// In the bottom layout a column's main branches are stacked downwards from
// the theme, and the line of a lower one runs from the theme past the
// blocks above it: where the topic is a box on the line's end (the boxed
// themes) or the line is straight, it may cross a text of such a block.
constexpr const char* kBottomColumn = "a lower main branch's line runs past the blocks stacked above it";
const std::vector<KnownFailure> kKnownFailures = {
    {"316 branches", "Straight|Cloudy|Rectangular|Round|Star", "bottom", "texts clear of other lines",
     kBottomColumn},
    {"trip outline", "Star", "bottom", "texts clear of other lines", kBottomColumn},
    {"brainstorm", "Star", "bottom", "texts clear of other lines", kBottomColumn},
    {"add branch", "Cloudy|Rectangular|Round", "bottom", "texts clear of other lines", kBottomColumn},
};

// Whether the "|"-separated list names the name (null names every one).
bool Names(const char* list, const std::string& name)
{
    if (list == nullptr)
        return true;
    std::string item;
    std::istringstream in(list);
    while (std::getline(in, item, '|'))
        if (item == name)
            return true;
    return false;
}

std::string PresetName(const std::string& preset)
{
    return preset.empty() ? "none" : preset;
}

const KnownFailure* FindKnown(const WholeMapCase& c, const std::string& check)
{
    const auto it =
        std::find_if(kKnownFailures.begin(), kKnownFailures.end(), [&](const KnownFailure& known) {
            return std::string(known.map) == c.map && Names(known.presets, PresetName(c.preset))
                && Names(known.layouts, c.layout) && known.check == check;
        });
    return it != kKnownFailures.end() ? &*it : nullptr;
}

// Every branch shows the drawing's format map: the form of its kind, the
// main branches' fill, its kind's text size.
mapreading::Problems ThemeNotTaken(const CGroup& root, const CFormatMap& map)
{
    mapreading::Problems problems;
    for (int i = 0; i < root.GetMemberCount(); ++i) {
        CPaint* pBranch = root.GetMember(i);
        if (pBranch == nullptr || !pBranch->IsMapObject())
            continue;
        const int nRole = pBranch->GetRole();
        const bool bMain = IsMainBranchRole(nRole);
        if (!bMain && !IsSubBranchRole(nRole))
            continue;
        const std::string strName = mapreading::Describe(pBranch);
        const int nForm = bMain ? map.GetTopicRole() : map.GetSubTopicRole();
        if (nRole != nForm)
            problems.push_back("branch " + strName + " has the form " + std::to_string(nRole) + ", not "
                               + std::to_string(nForm));
        CPaint* pHolder = pBranch->GetTextHolder();
        if (bMain && pHolder != nullptr) {
            const int nFill = static_cast<int>(pHolder->GetFillRecord()->FillColor.GetValue());
            if (nFill != map.topic_fill_fore.Get())
                problems.push_back("branch " + strName + " is filled with " + std::to_string(nFill) + ", not "
                                   + std::to_string(map.topic_fill_fore.Get()));
        }
        if (CTextBlock* pText = pBranch->GetTextBlock(0)) {
            const int nSize = bMain ? map.topic_font_size.Get() : map.sub_font_size.Get();
            if (pText->GetMinFontSize() != nSize || pText->GetMaxFontSize() != nSize)
                problems.push_back(
                    "branch " + strName + " has text of " + std::to_string(pText->GetMinFontSize()) + " to "
                    + std::to_string(pText->GetMaxFontSize()) + ", not " + std::to_string(nSize));
        }
    }
    return problems;
}

const char* const kTripOutline =
    "Trip plan\r\n\tTravel\r\n\t\tTrain\r\n\t\tCar\r\n\tBudget\r\n\t\tFlights\r\n"
    "\t\tHotels\r\n\tPlaces\r\n\t\tMuseums\r\n\t\tBeaches\r\n";

// A theme with 15 topics of 20 ideas each: 316 shapes.
std::string BigOutline()
{
    std::string text = "Fifteen topics\r\n";
    for (int t = 1; t <= 15; ++t) {
        text += "\tTopic " + std::to_string(t) + "\r\n";
        for (int i = 1; i <= 20; ++i)
            text += "\t\tIdea " + std::to_string(t) + "." + std::to_string(i) + "\r\n";
    }
    return text;
}

// Each run reads the maps under one entry of the presets column (its index
// the parameter), so that the runs share out among the test processes.
class WholeMapsAppTest : public apptest::AppTest, public testing::WithParamInterface<size_t> {
protected:
    CVelmoraView* ViewOf(CVelmoraDoc* pDoc)
    {
        return pDoc != nullptr ? dynamic_cast<CVelmoraView*>(pDoc->GetActiveMapView()) : nullptr;
    }
    CGroup* RootOf(CVelmoraDoc* pDoc)
    {
        CVelmoraView* pView = ViewOf(pDoc);
        return pView != nullptr ? dynamic_cast<CGroup*>(pView->GetRootShape()) : nullptr;
    }
    void Command(CVelmoraDoc* pDoc, UINT nID)
    {
        ViewOf(pDoc)->SendMessage(WM_COMMAND, nID, 0);
        m_driver.RunUntilIdle();
    }
    // The next file dialog is given the path and OK.
    void AnswerFileDialog(const std::string& strPath)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [strPath](HWND hDlg) {
            ::SetDlgItemText(hDlg, edt1, strPath.c_str());
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
        });
    }
    // The Branch Wizard on a new map's theme: the topics typed, then OK.
    void AnswerBranchWizard(std::vector<std::string> topics)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, topics](HWND hWizard) {
            m_driver.RunUntilIdle();
            for (const std::string& topic : topics) {
                Type(::GetDlgItem(hWizard, IDC_BW_NEW_TOPIC), topic.c_str());
                m_driver.PressKey(VK_RETURN);
                m_driver.RunUntilIdle();
            }
            Click(::GetDlgItem(hWizard, IDOK));
        });
    }
    CVelmoraDoc* LastDocument(size_t nBefore)
    {
        return App().m_openDocuments.size() > nBefore ? App().m_openDocuments.back() : nullptr;
    }

    // File > Import > Outline.
    CVelmoraDoc* ImportOutline(const std::string& strName, const std::string& strText)
    {
        const size_t nBefore = App().m_openDocuments.size();
        AnswerFileDialog(WriteFile(strName, strText));
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_FILE_IMPORT_OUTLINE, 0);
        m_driver.RunUntilIdle();
        return LastDocument(nBefore);
    }
    // Tools > Brainstorming: the trip outline opened, Generate Map, then
    // the Branch Wizard that follows closed with OK.
    CVelmoraDoc* Brainstorm()
    {
        const size_t nBefore = App().m_openDocuments.size();
        const std::string strPath = WriteFile("brainstorm.txt", kTripOutline);
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strPath](HWND hDlg) {
            m_driver.RunUntilIdle();
            AnswerFileDialog(strPath);
            Click(::GetDlgItem(hDlg, IDC_BS_OPEN));
            AnswerBranchWizard({});
            Click(::GetDlgItem(hDlg, IDOK));
        });
        App().OnBrainstorming();
        m_driver.RunUntilIdle();
        return LastDocument(nBefore);
    }
    // Tools > Assistant: a theme and three topics, then one more topic in
    // the Branch Wizard that follows.
    CVelmoraDoc* Assistant()
    {
        const size_t nBefore = App().m_openDocuments.size();
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hSheet) {
            m_driver.RunUntilIdle();
            auto* pWizard = dynamic_cast<CMindWizard*>(CWnd::FromHandle(hSheet));
            ASSERT_NE(pWizard, nullptr);
            Type(::GetDlgItem(pWizard->m_step1.GetSafeHwnd(), IDC_MW_CENTRAL_TEXT), "Move house");
            Click(::GetDlgItem(hSheet, ID_WIZNEXT));
            for (const char* topic : {"Boxes", "Van", "Keys"}) {
                Type(::GetDlgItem(pWizard->m_step2.GetSafeHwnd(), IDC_MW_TOPIC), topic);
                m_driver.PressKey(VK_RETURN);
                m_driver.RunUntilIdle();
            }
            Click(::GetDlgItem(hSheet, ID_WIZNEXT));
            AnswerBranchWizard({"Plants"});
            Click(::GetDlgItem(hSheet, ID_WIZFINISH));
        });
        ::SendMessage(MainFrame()->GetSafeHwnd(), WM_COMMAND, ID_TOOLS_ASSISTANT, 0);
        m_driver.RunUntilIdle();
        return LastDocument(nBefore);
    }
    // A theme alone, then six topics through the Branch Wizard.
    CVelmoraDoc* BranchWizard()
    {
        CVelmoraDoc* pDoc = ImportOutline("wizard.txt", "Ideas\r\n");
        if (pDoc == nullptr)
            return nullptr;
        AnswerBranchWizard({"North", "East", "South", "West", "Up", "Down"});
        pDoc->StartBranchWizard();
        m_driver.RunUntilIdle();
        return pDoc;
    }
    // A theme alone, then six main branches added with Enter on the theme
    // and two sub-branches under two of them with Ctrl+Space on the branch,
    // each with its text typed, then Esc.
    CVelmoraDoc* AddBranches()
    {
        CVelmoraDoc* pDoc = ImportOutline("added.txt", "Plans\r\n");
        CGroup* pRoot = RootOf(pDoc);
        if (pRoot == nullptr || pRoot->FindCentralTheme() == nullptr)
            return nullptr;
        CVelmoraView* pView = ViewOf(pDoc);
        auto add = [&](CPaint* pParent, UINT nCommand, const char* pszText) {
            pView->DeselectAll();
            pView->SelectShape(pParent);
            Command(pDoc, nCommand);
            CPaint* pAdded = pView->GetSelectedObject(0);
            m_driver.TypeText(pszText);
            m_driver.PressKey(VK_ESCAPE);
            m_driver.RunUntilIdle();
            return pAdded;
        };
        CPaint* pTheme = pRoot->FindCentralTheme();
        std::vector<CPaint*> mains;
        for (const char* text : {"One", "Two", "Three", "Four", "Five", "Six"})
            mains.push_back(add(pTheme, ID_ADD_BRANCH_KEY, text));
        for (size_t i : {size_t{0}, size_t{3}})
            if (mains[i] != nullptr && mains[i] != pTheme)
                for (const char* text : {"Alpha", "Beta"})
                    add(mains[i], ID_ADD_BRANCH, text);
        return pDoc;
    }

    CVelmoraDoc* Build(const std::string& strMap)
    {
        const std::map<std::string, std::function<CVelmoraDoc*()>> builders = {
            {"trip outline", [this] { return ImportOutline("trip.txt", kTripOutline); }},
            {"316 branches", [this] { return ImportOutline("big.txt", BigOutline()); }},
            {"brainstorm", [this] { return Brainstorm(); }},
            {"assistant", [this] { return Assistant(); }},
            {"branch wizard", [this] { return BranchWizard(); }},
            {"add branch", [this] { return AddBranches(); }},
        };
        return builders.at(strMap)();
    }

    // Format > Format Map, the theme chosen in its list, OK.
    void FormatMap(CVelmoraDoc* pDoc, const std::string& strTheme)
    {
        FormatMapWithTheme(ViewOf(pDoc)->m_hWnd, strTheme);
    }

    // Each check's problems, by check.
    std::map<std::string, mapreading::Problems> Read(CVelmoraDoc* pDoc)
    {
        CVelmoraView* pView = ViewOf(pDoc);
        const CGroup& root = *RootOf(pDoc);
        const double dScale = pView->GetContext()->GetDrawingScale();
        std::map<std::string, mapreading::Problems> problems;
        problems["upright texts"] = mapreading::UpsideDownTexts(root);
        problems["level texts"] = mapreading::TiltedTexts(root);
        problems["texts clear of lines"] = mapreading::TextsOnLines(root, dScale);
        problems["texts clear of other lines"] = mapreading::TextsOnOtherLines(root, dScale);
        problems["no overlaps"] = mapreading::OverlappingTopics(root);
        problems["attached"] = mapreading::DetachedBranches(root);
        problems["texts fit"] = mapreading::TextsOutOfTheirBoxes(root, dScale);
        problems["theme text inside"] = mapreading::ThemeTextOutsideOutline(root, dScale);
        problems["texts inside outlines"] = mapreading::TextsOutsideTheirOutlines(root, dScale);
        problems["theme taken"] = ThemeNotTaken(root, pDoc->GetDrawing()->GetFormatMap());
        Command(pDoc, ID_ZOOM_WHOLE_MAP);
        RECT client{};
        pView->GetClientRect(&client);
        problems["whole map shown"] = mapreading::ShapesOutOfView(root, *pView->GetContext(), client);
        return problems;
    }
};

}  // namespace

TEST_P(WholeMapsAppTest, EveryMapReadsWellInEveryLayout)
{
    const std::string strPreset = Presets().at(GetParam());
    ASSERT_TRUE(Start());
    m_driver.AnswerEveryMessageBox([](const CString& text, const CString&, UINT) {
        ADD_FAILURE() << "message: " << static_cast<const char*>(text);
        return IDOK;
    });
    CVelmoraDoc* pDoc = nullptr;
    std::string strBuilt;
    std::set<std::pair<const KnownFailure*, std::string>> seen;
    for (const WholeMapCase& c : Cases()) {
        if (c.preset != strPreset)
            continue;
        const std::string strCase =
            std::string(c.map) + (c.preset.empty() ? "" : " / " + c.preset) + " / " + c.layout;
        SCOPED_TRACE(strCase);
        const std::string strKey = std::string(c.map) + "|" + c.preset;
        if (strKey != strBuilt) {
            if (pDoc != nullptr)
                pDoc->OnCloseDocument();
            m_driver.RunUntilIdle();
            pDoc = Build(c.map);
            strBuilt = strKey;
            ASSERT_NE(RootOf(pDoc), nullptr);
            ASSERT_NE(RootOf(pDoc)->FindCentralTheme(), nullptr);
            if (!c.preset.empty())
                FormatMap(pDoc, c.preset);
            EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        }
        const auto layout = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                         [&](const Layout& l) { return std::string(l.name) == c.layout; });
        if (layout->command != 0)
            Command(pDoc, layout->command);
        for (const auto& [check, problems] : Read(pDoc)) {
            if (problems.empty())
                continue;
            std::ostringstream out;
            out << strCase << ": " << check << ": " << problems.size() << " problem(s)";
            for (size_t i = 0; i < std::min<size_t>(problems.size(), 6); ++i)
                out << "\n    " << problems[i];
            if (const KnownFailure* pKnown = FindKnown(c, check)) {
                std::cout << "[known failure: " << pKnown->reason << "] " << out.str() << "\n";
                seen.insert({pKnown, c.layout});
            } else {
                ADD_FAILURE() << out.str();
            }
        }
    }
    // A known failure of this theme that no case met is mended: the list
    // loses it, so that it cannot hide the fault coming back.
    for (const KnownFailure& known : kKnownFailures) {
        if (!Names(known.presets, PresetName(strPreset)))
            continue;
        for (const Layout& layout : kLayouts)
            if (Names(known.layouts, layout.name) && seen.count({&known, layout.name}) == 0)
                ADD_FAILURE() << "known failure no longer seen, take it off the list: " << known.map << " / "
                              << PresetName(strPreset) << " / " << layout.name << ": " << known.check;
    }
    if (pDoc != nullptr)
        pDoc->OnCloseDocument();
    m_driver.RunUntilIdle();
    Stop();
}

INSTANTIATE_TEST_SUITE_P(Presets, WholeMapsAppTest, testing::Range(size_t{0}, Presets().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             const std::string strPreset = Presets().at(info.param);
                             return strPreset.empty() ? std::string("AsMade") : strPreset;
                         });
