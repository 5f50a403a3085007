// A random run of edits through the view's own commands and keys (moves,
// turns, texts, formats, branches added, shapes duplicated and deleted,
// groups made and undone), every step then taken back with Undo: the map
// saved afterwards is the map saved before, byte for byte. Each seed is a
// repeatable case; KESTRAV_UNDO_TRIP_SEEDS=n runs n seeds instead of the
// fixed list, KESTRAV_UNDO_TRIP_SEED=s the one seed s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "engine/shapes/TextBlock.h"
#include "engine/shapes/TextRuns.h"
#include "maps/BuiltInLibraries.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/MindDataViewFixture.h"
#include "tools/minddata/masters/MindMasters.h"

namespace viewtest {
namespace {

// The seeds run by default: a few seconds under the sanitizers.
constexpr unsigned kUndoTripSeeds[] = {1, 2, 3, 4, 5, 6};
constexpr int kUndoTripEdits = 14;

// EXCLUDED until mended: edits after whose Undo the map, settled by
// opening and saving it, still differs from the map before them.
const std::vector<std::string> kUndoTripExcluded = {};

std::vector<unsigned> UndoTripSeeds()
{
    if (const char* pszSeed = std::getenv("KESTRAV_UNDO_TRIP_SEED"))
        return {static_cast<unsigned>(std::strtoul(pszSeed, nullptr, 10))};
    std::vector<unsigned> seeds(std::begin(kUndoTripSeeds), std::end(kUndoTripSeeds));
    if (const char* pszCount = std::getenv("KESTRAV_UNDO_TRIP_SEEDS")) {
        const int nCount = std::atoi(pszCount);
        seeds.clear();
        for (int i = 0; i < nCount; ++i)
            seeds.push_back(1000u + static_cast<unsigned>(i));
    }
    return seeds;
}

// The format commands make their value the drawing's default as well, and
// by design Undo leaves the defaults as the last command set them; they
// are put back by hand before the second save.
struct DrawingDefaultsCopy {
    explicit DrawingDefaultsCopy(CDrawing& drawing)
        : line(*drawing.GetDefaultLine())
    {
        fill.Copy(*drawing.GetDefaultFillRecord());
        character.Copy(*drawing.GetDefaultCharacter());
        paragraph.Copy(*drawing.GetDefaultParagraph());
        block.Copy(*drawing.GetDefaultTextBlock());
    }
    void Restore(CDrawing& drawing) const
    {
        *drawing.GetDefaultLine() = line;
        drawing.GetDefaultFillRecord()->Copy(fill);
        drawing.GetDefaultCharacter()->Copy(character);
        drawing.GetDefaultParagraph()->Copy(paragraph);
        drawing.GetDefaultTextBlock()->Copy(block);
    }
    CLineFormat line;
    CFillRecord fill;
    CCharacterRun character;
    CParagraphRun paragraph;
    CTextBlockFormat block;
};

class UndoRoundTrip : public MindDataViewFixture {
protected:
    UndoRoundTrip()
        : MindDataViewFixture("undo-round-trip")
    {
    }

    // Delete and Ungroup ask before they take a central theme apart (one
    // made from a box by Add Branch, say): the answer is yes.
    void CommandOnThemes(UINT nID)
    {
        CString strDelete;
        CString strUngroup;
        strDelete.LoadString(IDS_DELETE_CENTRAL_THEMES);
        strUngroup.LoadString(IDS_UNGROUP_CENTRAL_THEMES);
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT) {
            EXPECT_TRUE(text == strDelete || text == strUngroup) << text;
            return IDYES;
        });
        Command(nID);
        m_driver.AnswerEveryMessageBox({});
    }
    CGroup* Root() { return Page(0)->GetRootGroup(); }
    // What a save writes of the shapes' last layout is brought up to date
    // first: the bounds a shape keeps are a cache that an edit and its Undo
    // may leave as the edit made them.
    // They are also made again through the transforms, with the rounding
    // noise of that, so they are kept to 1/1024 of a unit (far below what a
    // user can place).
    static void RoundBounds(CPaint& shape)
    {
        const auto round = [](const CDPoint& p) {
            return CDPoint(std::round(p.x * 1024.0) / 1024.0, std::round(p.y * 1024.0) / 1024.0);
        };
        shape.SetBounds(round(shape.GetStoredBoundsMin()), round(shape.GetStoredBoundsMax()));
        for (int i = 0; i < shape.GetMemberCount(); ++i)
            RoundBounds(*shape.GetMember(i));
    }
    std::string Save(const std::string& name)
    {
        for (int i = 0; i < Doc()->GetDrawing()->GetPageCount(); ++i) {
            CGroup* pRoot = Doc()->GetDrawing()->GetPage(i)->GetRootGroup();
            pRoot->UpdateBounds();
            RoundBounds(*pRoot);
        }
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(Doc()->OnSaveDocument(path.c_str()));
        return testenv::ReadFile(path);
    }
    // A top-level member of the page, none when the page is empty.
    CPaint* AnyMember(std::mt19937& random)
    {
        const int n = Root()->GetMemberCount();
        if (n == 0)
            return nullptr;
        return Root()->GetMember(std::uniform_int_distribution<int>(0, n - 1)(random));
    }
    CPaint* SelectOne(std::mt19937& random)
    {
        View()->DeselectAll(-1);
        CPaint* pShape = AnyMember(random);
        if (pShape != nullptr)
            View()->SelectShape(pShape, FALSE);
        Pump();
        return pShape;
    }
    void SelectSome(std::mt19937& random, int nCount)
    {
        View()->DeselectAll(-1);
        for (int i = 0; i < nCount; ++i) {
            if (CPaint* pShape = AnyMember(random))
                View()->SelectShape(pShape, TRUE);
        }
        Pump();
    }

    // The key pressed n times with the modifier held, in the view, as a
    // user holds it down.
    void HoldAndPress(UINT nModifier, UINT nKey, int nTimes)
    {
        View()->SetFocus();
        m_driver.KeyDown(nModifier);
        for (int i = 0; i < nTimes; ++i)
            m_driver.KeyDown(nKey);
        Pump();
        m_driver.KeyUp(nKey);
        m_driver.KeyUp(nModifier);
        Pump();
    }

    // The map each seed starts from: a central theme with two branches,
    // two boxes joined by Connect, each with a text.
    void BuildMap()
    {
        BuildThemeAndLinkedBoxes(CDPoint(300.0, 2200.0), CDPoint(900.0, 2500.0), "from", "to");
    }

    // One edit chosen by the generator; its name for the failure message.
    std::string Edit(std::mt19937& random)
    {
        static const char* const kKeys[] = {"move",    "turn",   "type",      "bold",   "colour",
                                            "line",    "branch", "duplicate", "delete", "group",
                                            "ungroup", "front",  "back"};
        const int nKind = std::uniform_int_distribution<int>(0, std::size(kKeys) - 1)(random);
        const std::string name = kKeys[nKind];
        // KESTRAV_UNDO_TRIP_EDITS=a,b keeps the run to the edits named (the
        // excluded ones among them); else the excluded edits are skipped.
        if (const char* pszOnly = std::getenv("KESTRAV_UNDO_TRIP_EDITS")) {
            if (("," + std::string(pszOnly) + ",").find("," + name + ",") == std::string::npos)
                return "";
        } else if (std::find(kUndoTripExcluded.begin(), kUndoTripExcluded.end(), name)
                   != kUndoTripExcluded.end()) {
            return "";
        }
        switch (nKind) {
        case 0:
        case 1: {
            if (SelectOne(random) == nullptr)
                break;
            const UINT nModifier = nKind == 0 ? VK_SHIFT : VK_CONTROL;
            const UINT nKey = nKind == 0 ? VK_RIGHT + (random() % 2) * 2 : VK_LEFT;
            HoldAndPress(nModifier, nKey, 1 + static_cast<int>(random() % 3));
            break;
        }
        case 2: {
            CPaint* pShape = SelectOne(random);
            if (pShape == nullptr || pShape->GetTextBlock(0) == nullptr)
                break;
            if (View()->BeginTextEdit(pShape, nullptr, FALSE)) {
                Pump();
                m_driver.TypeText(random() % 2 ? "Q" : "zz");
                Pump();
                View()->EndTextEdit(TRUE);
                Pump();
            }
            break;
        }
        case 3:
            SelectOne(random);
            View()->ToggleCharEffect(1);
            Pump();
            break;
        case 4:
            SelectOne(random);
            View()->SetTextColor(static_cast<int>(random() % 16));
            Pump();
            break;
        case 5:
            SelectOne(random);
            View()->ApplyLineWeight(1 + static_cast<int>(random() % 5));
            Pump();
            break;
        case 6:
            SelectOne(random);
            Command(ID_ADD_BRANCH);
            break;
        case 7:
            SelectOne(random);
            Command(ID_EDIT_DUPLICATE);
            break;
        case 8:
            SelectOne(random);
            CommandOnThemes(ID_EDIT_DELETE);
            break;
        case 9:
            SelectSome(random, 2);
            Command(ID_GROUP);
            break;
        case 10:
            SelectOne(random);
            CommandOnThemes(ID_UNGROUP);
            break;
        case 11:
            SelectOne(random);
            Command(ID_BRING_TO_FRONT);
            break;
        default:
            SelectOne(random);
            Command(ID_SEND_TO_BACK);
            break;
        }
        View()->DeselectAll(-1);
        return name;
    }

    // A new document in a 800 x 600 view with the map, its history empty;
    // the map as saved then.
    void StartMap(std::string& before)
    {
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        BuildMap();
        Doc()->GetUndoHistory()->RemoveAll();
        before = Save("before.tvd");
    }
    // The map now saved and the document closed; the map as saved at the
    // start and now, each settled.
    std::pair<std::string, std::string> SaveAndSettle(const std::string& before)
    {
        const std::string after = Save("after.tvd");
        m_pApp->CloseAllDocuments(TRUE);
        Pump();
        std::string settledBefore = Settle(before, "before");
        return {std::move(settledBefore), Settle(after, "after")};
    }

    // The file as the program settles it: opened and saved until a save
    // gives the bytes it was opened from (at most three times). What a
    // shape keeps of its last layout (bounds, text extents, the results of
    // formulas that are stored with it) is made again by the opening, so
    // two files that settle to the same bytes hold the same map.
    std::string Settle(const std::string& bytes, const std::string& name)
    {
        std::string current = bytes;
        for (int nRound = 1; nRound <= 3; ++nRound) {
            const std::string path = m_folder + "/" + name + "-" + std::to_string(nRound) + ".tvd";
            testenv::WriteFile(path, current);
            if (OpenDoc(path) == nullptr)
                return "(not opened)";
            const std::string saved = Save(name + "-" + std::to_string(nRound) + "-saved.tvd");
            m_pApp->CloseAllDocuments(TRUE);
            Pump();
            if (saved == current)
                break;
            current = saved;
        }
        return current;
    }
};

TEST_F(UndoRoundTrip, EditsTakenBackLeaveTheSavedMapAsItWas)
{
    for (const unsigned nSeed : UndoTripSeeds()) {
        SCOPED_TRACE("seed " + std::to_string(nSeed) + " (KESTRAV_UNDO_TRIP_SEED=n runs it alone)");
        std::string before;
        ASSERT_NO_FATAL_FAILURE(StartMap(before));
        const DrawingDefaultsCopy defaults(*Doc()->GetDrawing());
        const int32_t nIdCounter = Page(0)->GetIdCounter();

        std::mt19937 random(nSeed);
        std::string edits;
        for (int i = 0; i < kUndoTripEdits; ++i)
            edits += Edit(random) + " ";
        int nUndone = 0;
        while (Doc()->GetUndoHistory()->CanUndo() && nUndone < 10 * kUndoTripEdits) {
            Command(kIdEditUndo);
            ++nUndone;
        }
        defaults.Restore(*Doc()->GetDrawing());
        // The ids that shapes added and taken back had are not handed out
        // by counting again.
        Page(0)->SetIdCounter(nIdCounter);
        const auto [settledBefore, settledAfter] = SaveAndSettle(before);
        EXPECT_EQ(testenv::FirstByteDifference(settledBefore, settledAfter), "")
            << "edits: " << edits << "; " << nUndone << " undone";
        if (const char* pszKeep = std::getenv("KESTRAV_UNDO_TRIP_KEEP");
            pszKeep && settledBefore != settledAfter) {
            testenv::WriteFile(std::string(pszKeep) + "/before.tvd", settledBefore);
            testenv::WriteFile(std::string(pszKeep) + "/after.tvd", settledAfter);
        }
    }
}

TEST_F(UndoRoundTrip, TurnsTakenBackLeaveTheSavedMapAsItWas)
{
    // What is selected: the connector alone (its glued ends let go while
    // it turns), one box (its connector follows), or both boxes with the
    // connector (which follows its ends).
    enum class Pick { Connector, Box, Linked };
    struct Case {
        const char* id;
        Pick pick;
        UINT nKey;
        int nTimes;
        bool bFine;         // Shift held as well: tenth-degree steps
        UINT nCommand = 0;  // a quarter turn by the menu instead of keys
    };
    const Case cases[] = {
        {"connector, one step left", Pick::Connector, VK_LEFT, 1, false},
        {"connector, two steps right", Pick::Connector, VK_RIGHT, 2, false},
        {"connector, three steps left", Pick::Connector, VK_LEFT, 3, false},
        {"connector, three fine steps right", Pick::Connector, VK_RIGHT, 3, true},
        {"box, three steps left", Pick::Box, VK_LEFT, 3, false},
        {"linked boxes, one step right", Pick::Linked, VK_RIGHT, 1, false},
        {"connector, Rotate Left", Pick::Connector, 0, 0, false, ID_ROTATE_LEFT},
        {"box, Rotate Right", Pick::Box, 0, 0, false, ID_ROTATE_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string before;
        ASSERT_NO_FATAL_FAILURE(StartMap(before));

        View()->DeselectAll(-1);
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            CPaint* pShape = Root()->GetMember(i);
            if (pShape->IsMapObject())
                continue;
            const bool bConnector = !pShape->Is2D();
            if (c.pick == Pick::Linked || (c.pick == Pick::Connector) == bConnector) {
                View()->SelectShape(pShape, TRUE);
                if (c.pick == Pick::Box)
                    break;
            }
        }
        Pump();
        ASSERT_FALSE(View()->GetSelectedTopShapes().empty());
        if (c.nCommand != 0) {
            Command(c.nCommand);
        } else {
            if (c.bFine)
                m_driver.KeyDown(VK_SHIFT);
            HoldAndPress(VK_CONTROL, c.nKey, c.nTimes);
            if (c.bFine)
                m_driver.KeyUp(VK_SHIFT);
            Pump();
        }
        View()->DeselectAll(-1);
        ASSERT_TRUE(Doc()->GetUndoHistory()->CanUndo());
        Command(kIdEditUndo);
        EXPECT_FALSE(Doc()->GetUndoHistory()->CanUndo());

        const auto [settledBefore, settledAfter] = SaveAndSettle(before);
        EXPECT_EQ(testenv::FirstByteDifference(settledBefore, settledAfter), "");
    }
}

}  // namespace
}  // namespace viewtest
