// The view's core commands through the real view: the hyperlink commands'
// states per selection, the always-enabled commands, the Page Breaks check,
// Change Map Style and the format-map items with the list re-synchronised,
// the branch levels, and Copy Object on the clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/FormatMap.h"
#include "document/UndoHistory.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/Guide.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "maps/FormatMapList.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/CmdUI.h"
#include "platform/ole/Clipboard.h"
#include "resources/ViewIds.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/FakeHyperlinkDialog.h"
#include "tests/view/ViewFixture.h"

namespace viewtest {
namespace {

constexpr UINT kIdOpenHyperlink = 32927;
constexpr UINT kIdChangeMapStyle = 34806;
// Item n of the format-map range is this id plus n and stands for index n of g_FormatMaps, so the
// first two items are indexes 0 and 1.
constexpr UINT kIdFirstFormatMap = 34830;

using CStateProbe = CCommandProbe;

// Drives the view through its command route and reads the results back from the document, the
// selection and the message boxes. g_FormatMaps is global, so SetUp copies its entries and
// TearDown puts them back, which leaves a test free to empty and refill the list.
class ViewCoreCommands : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        ASSERT_TRUE(SetClientSize(800, 600));
        View()->AttachPage(0);
        Pump();
        for (int i = 0; i < g_FormatMaps.GetCount(); ++i)
            m_savedMaps.push_back(std::make_unique<CFormatMap>(*g_FormatMaps.GetAt(i)));
        m_nSavedCurrent = g_FormatMaps.GetCurrentIndex();
        // Every box is answered with OK and its text kept, so a test can tell both that a box came
        // up and what it said.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The copies go back in their old order before the index is set, because the saved index
        // only means something once the same entries are in place.
        g_FormatMaps.RemoveAll();
        for (const auto& pMap : m_savedMaps)
            g_FormatMaps.Add(*pMap, TRUE);
        g_FormatMaps.SetCurrent(m_nSavedCurrent);
        ViewFixture::TearDown();
    }
    // Asks for an item's state without a menu: the update notification goes through OnCmdMsg with
    // the probe in place of a menu item, and the handler's answer is read from the probe.
    CStateProbe Probe(UINT nID)
    {
        CStateProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe;
    }
    int State(UINT nID) { return Probe(nID).m_nEnabled; }
    int Check(UINT nID) { return Probe(nID).m_nChecked; }
    // SendMessage returns only after the handler has run; Pump then deals with what it left
    // queued, so callers can check results at once.
    void Command(UINT nID)
    {
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // Replaces the selection, adding the objects in the order given. That order matters to the
    // cases that put a guide first; an empty list leaves nothing selected.
    void Select(const std::vector<CPaint*>& objects)
    {
        View()->DeselectAll();
        for (CPaint* pObject : objects)
            View()->SelectShape(pObject);
    }
    CPaint* AddGuide(double y)
    {
        return AddShape(std::make_unique<CGuide>(View()->GetPageGroup(), CDPoint(0, y), 1));
    }
    static void Link(CPaint* pObject)
    {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = LINK_INTERNET;
        pLink->m_strAddress = "https://example.org/";
        pObject->ReplaceHyperlink(std::move(pLink));
    }
    // A theme: preset n's values under the name.
    static CFormatMap Theme(int nPreset, const char* pszName)
    {
        CFormatMap map;
        map.ApplyPreset(nPreset);
        map.SetName(pszName);
        return map;
    }
    // A reference to the drawing's own map, so SetName or ApplyPreset on it changes the document
    // directly, without a command.
    CFormatMap& DrawingMap() { return Doc()->GetDrawing()->GetFormatMap(); }

    std::vector<std::string> m_boxes;
    std::vector<std::unique_ptr<CFormatMap>> m_savedMaps;
    int m_nSavedCurrent = -1;
};

TEST_F(ViewCoreCommands, HyperlinkCommandsFollowTheSelection)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "text");
    CShape* pLinked = AddBox(500, 300);
    Link(pLinked);
    CPaint* pGuide = AddGuide(100);
    CFakeHyperlinkDialog dialog;
    struct Case {
        const char* id;
        std::vector<CPaint*> selection;
        bool bEdit;
        int nInsert, nOpen, nRemove;
    };
    // A guide never counts as a target: alone it enables nothing, and beside a shape the states
    // are the shape's. Removing needs a link, so only the linked shape gives 1 there. During a
    // text edit inserting goes off, while opening stays on for the same box.
    const Case cases[] = {
        {"nothing", {}, false, 0, 0, 0},
        {"guides only", {pGuide}, false, 0, 0, 0},
        {"guide and shape", {pGuide, pBox}, false, 1, 1, 0},
        {"guide and linked shape", {pGuide, pLinked}, false, 1, 1, 1},
        {"text edited", {pBox}, true, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Select(c.selection);
        if (c.bEdit) {
            ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
        }
        EXPECT_EQ(State(ID_EDIT_HYPERLINK), c.nInsert);
        EXPECT_EQ(State(kIdOpenHyperlink), c.nOpen);
        EXPECT_EQ(State(ID_REMOVE_HYPERLINK), c.nRemove);
        // The edit ends within its own case, so later selections and commands do not run with the
        // text still open.
        if (c.bEdit)
            View()->EndTextEdit(TRUE);
    }
    // With a guide first the commands act on the shape.
    Select({pGuide, pBox});
    Command(ID_EDIT_HYPERLINK);
    ASSERT_NE(pBox->GetHyperlink(), nullptr);
    EXPECT_EQ(pBox->GetHyperlink()->m_nLinkType, dialog.m_nKind);
    Select({pGuide, pLinked});
    Command(ID_REMOVE_HYPERLINK);
    EXPECT_EQ(pLinked->GetHyperlink(), nullptr);
    // The whole list is compared, so the removal gave exactly one box and the commands and state
    // queries before it gave none.
    EXPECT_EQ(m_boxes, std::vector<std::string>{"HyperLink is Successfully Removed."});
}

TEST_F(ViewCoreCommands, PaletteAndStyleCommandsAreAlwaysEnabled)
{
    for (UINT nID : {1175u, 1249u, 32786u, 32854u, 32896u, 32899u, 32900u, 32901u, 32902u, 32850u, 33155u,
                     32976u, 32847u, 35145u}) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(State(nID), 1);
    }
    // A palette button's command itself does nothing.
    const int nSteps = Doc()->GetDrawing()->GetUndoHistory()->GetCount();
    // An unchanged undo count shows that neither command recorded a step.
    Command(1175);
    Command(32899);
    EXPECT_EQ(Doc()->GetDrawing()->GetUndoHistory()->GetCount(), nSteps);
}

TEST_F(ViewCoreCommands, PageBreaksCheckFollowsTheDocument)
{
    *Doc()->GetShowPageBreaks() = 1;
    EXPECT_EQ(Check(ID_DRAW_PAGE_BREAKS), 1);
    *Doc()->GetShowPageBreaks() = 0;
    EXPECT_EQ(Check(ID_DRAW_PAGE_BREAKS), 0);
}

TEST_F(ViewCoreCommands, ChangeMapStyleStepsThroughTheThemesAndWraps)
{
    g_FormatMaps.RemoveAll();
    // An empty list: nothing happens.
    DrawingMap().SetName("mine");
    Command(kIdChangeMapStyle);
    EXPECT_EQ(DrawingMap().GetName(), CString("mine"));

    g_FormatMaps.Add(Theme(1, "Straight"), TRUE);
    g_FormatMaps.Add(Theme(3, "Cloudy"), TRUE);
    g_FormatMaps.Add(Theme(5, "Round"), TRUE);
    // Starting from index 0, \"Straight\", the command moves to 1 and 2, wraps to 0 and reaches 1
    // again, which is the order of names in the loop.
    g_FormatMaps.SetCurrent(0);
    for (const char* pszName : {"Cloudy", "Round", "Straight", "Cloudy"}) {
        SCOPED_TRACE(pszName);
        Command(kIdChangeMapStyle);
        EXPECT_EQ(DrawingMap().GetName(), CString(pszName));
        // Compares the map with the list's entry as a whole, since a matching name alone would not
        // show that the theme's values were applied.
        EXPECT_TRUE(DrawingMap() == *g_FormatMaps.Find(pszName));
    }
}

TEST_F(ViewCoreCommands, FormatMapItemsCheckTheDrawingsMapAndResynchronise)
{
    g_FormatMaps.RemoveAll();
    g_FormatMaps.Add(Theme(1, "Straight"), TRUE);
    // The drawing's map has no name: it counts as "Default".
    CFormatMap defaultMap(DrawingMap());
    // The copy was taken from the drawing's map, so entry 1 has the drawing's values and differs
    // from it only in name.
    defaultMap.SetName("Default");
    DrawingMap().SetName("");
    g_FormatMaps.Add(defaultMap, TRUE);
    // The current index is deliberately set to the entry that does not match, so the move to 1
    // seen below can only come from the state queries.
    g_FormatMaps.SetCurrent(0);

    EXPECT_EQ(Check(kIdFirstFormatMap), 0);
    EXPECT_EQ(Check(kIdFirstFormatMap + 1), 1);
    EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), 1);

    // Choosing a map applies it and checks it.
    Command(kIdFirstFormatMap);
    EXPECT_EQ(DrawingMap().GetName(), CString("Straight"));
    EXPECT_EQ(Check(kIdFirstFormatMap), 1);
    EXPECT_EQ(Check(kIdFirstFormatMap + 1), 0);

    // A map whose values differ from the list's of its name: no check, the
    // current index stays.
    g_FormatMaps.SetCurrent(1);
    // The drawing now has preset 6's values under the name of entry 0, which holds preset 1.
    // Matching by name alone would check item 0 and move the current index from 1 to 0.
    DrawingMap().ApplyPreset(6);
    DrawingMap().SetName("Straight");
    EXPECT_EQ(Check(kIdFirstFormatMap), 0);
    EXPECT_EQ(Check(kIdFirstFormatMap + 1), 0);
    EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), 1);

    // An item past the list does nothing.
    Command(kIdFirstFormatMap + 5);
    EXPECT_EQ(g_FormatMaps.GetCurrentIndex(), 1);
    EXPECT_EQ(DrawingMap().GetName(), CString("Straight"));
}

TEST_F(ViewCoreCommands, BranchLevelsAreStoredCheckedAndClearTheSelection)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "text");
    struct Case {
        UINT nID;
        int nStored;
    };
    // In each row the stored level is the id less 34931: 34933 gives 2, 34931 gives 0, 34930 gives
    // -1 and 35130 gives 199.
    const Case cases[] = {{34933, 2}, {34931, 0}, {34930, -1}, {35130, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        Select({pBox});
        // A text edit is opened on the selected box so that the command has both an edit and a
        // selection to end.
        ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
        Command(c.nID);
        EXPECT_EQ(View()->GetPageGroup()->GetBranchLevels(), c.nStored);
        EXPECT_TRUE(View()->IsBranchLevelShown(c.nStored));
        EXPECT_EQ(View()->GetSelectionCount(), 0);
        EXPECT_EQ(View()->IsEditingTextShape(), nullptr);
        EXPECT_EQ(State(c.nID), 1);
        EXPECT_EQ(Check(c.nID), 1);
        // The other item must be unchecked; 34930 is compared with 34931 and the rest with 34930,
        // so an item is never compared with itself.
        EXPECT_EQ(Check(c.nID == 34930 ? 34931 : 34930), 0);
    }
}

class ViewCopyObject : public ViewCoreCommands {
protected:
    // Registering the same name again returns the same format id, so this can be called wherever
    // the id is needed.
    static UINT NativeFormat() { return ::RegisterClipboardFormat("Tavolen Drawing"); }
    void PutText(const char* pszText)
    {
        // EmptyClipboard makes the window that opened the clipboard its owner, which
        // SetClipboardData relies on. A failed assertion here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(::OpenClipboard(m_pMain->GetSafeHwnd()));
        ::EmptyClipboard();
        const size_t nSize = std::strlen(pszText) + 1;
        // Clipboard data has to be in movable memory. Once SetClipboardData succeeds the system
        // owns the block, so it is not freed here.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
        std::memcpy(::GlobalLock(h), pszText, nSize);
        ::GlobalUnlock(h);
        ::SetClipboardData(CF_TEXT, h);
        ::CloseClipboard();
    }
};

TEST_F(ViewCopyObject, OffersTheNativeFormatAndThePicture)
{
    CShape* pBox = AddBox(300, 300);
    // The old text is a marker: CF_TEXT must be gone afterwards, which shows that the command
    // replaced the clipboard's contents.
    PutText("before");
    Select({pBox});
    Command(ID_COPY_OBJECT);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_TRUE(::IsClipboardFormatAvailable(NativeFormat()));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
    // Both read back after the command's item has gone.
    ASSERT_TRUE(::OpenClipboard(m_pMain->GetSafeHwnd()));
    // The clipboard keeps ownership of the returned handle, so the test only measures it and does
    // not free it.
    HANDLE hNative = ::GetClipboardData(NativeFormat());
    EXPECT_NE(hNative, nullptr);
    EXPECT_GT(hNative != nullptr ? ::GlobalSize(hNative) : 0u, 0u);
    EXPECT_NE(::GetClipboardData(CF_ENHMETAFILE), nullptr);
    ::CloseClipboard();
}

TEST_F(ViewCopyObject, NothingWithOnlyGuides)
{
    CPaint* pGuide = AddGuide(100);
    // Here the marker must survive: with no shape to copy, the command may not even empty the
    // clipboard.
    PutText("before");
    Select({pGuide});
    Command(ID_COPY_OBJECT);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(::IsClipboardFormatAvailable(NativeFormat()));
}

TEST_F(ViewCopyObject, AClipboardHeldElsewhereIsReported)
{
    CShape* pBox = AddBox(300, 300);
    PutText("before");
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    // While another window has the clipboard open, the view cannot open it. It is held across the
    // command and closed before the checks.
    ASSERT_TRUE(::OpenClipboard(other.GetSafeHwnd()));
    Select({pBox});
    Command(ID_COPY_OBJECT);
    ::CloseClipboard();
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(::IsClipboardFormatAvailable(NativeFormat()));
    other.DestroyWindow();
}

}  // namespace
}  // namespace viewtest
