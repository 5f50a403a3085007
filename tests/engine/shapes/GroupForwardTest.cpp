// What a group passes on to its members: for each operation, which members
// it reaches (guides too), in which order, where the walk stops and what the
// group answers.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/cells/IdMap.h"
#include "engine/render/FontTable.h"
#include "tests/engine/shapes/GroupPageFixture.h"

namespace {

// A member that writes each call it receives into a shared log ("a:edit4 ")
// and answers what a case gives it.
class CLoggingShape : public CBoxShape {
public:
    // The log is kept by reference, so all members of a group write into one string and their
    // entries stand in the order the calls arrived.
    CLoggingShape(char cName, std::string& log, int nType = SHAPE_PATH)
        : CBoxShape(nType)
        , m_cName(cName)
        , m_Log(log)
    {
    }

    // Each entry ends in a space, the last one too, so the expected logs end in a space as well:
    // member a given "edit4" adds "a:edit4 ".
    void Note(const std::string& strCall) { m_Log += std::string(1, m_cName) + ":" + strCall + " "; }

    // A group that added up its three members' answers would return 3, which the expected "0"
    // tells apart from an answer of its own.
    int DropCellReferences(int nFreeze) override
    {
        Note("drop" + std::to_string(nFreeze));
        return 1;
    }
    void SetEditMode(int nMode) override { Note("edit" + std::to_string(nMode)); }
    void NotifyPage() override { Note("notify"); }
    void ForEachRowRecalc() override { Note("rows"); }
    void RelayoutText() override { Note("relayout"); }
    void UpdateTextLayout() override { Note("layout"); }
    void RefreshText(int nFlag) override { Note("refresh" + std::to_string(nFlag)); }
    void SaveObjectData(CEmbeddedItemHost*) override { Note("save"); }
    void LoadObjectData(CEmbeddedItemHost*) override { Note("load"); }
    // The two conversions log different names because their order counts: the normalize case
    // expects B, then A, then the cell pass for one member before the next begins.
    void MakeRelativeToParentA() override { Note("relA"); }
    void MakeRelativeToParentB() override { Note("relB"); }
    void NormalizeCells() override { Note("norm"); }
    // Appending the member's letter shows the order in the exported text itself, apart from the
    // log.
    void WriteTextExport(CString& strOut) override
    {
        Note("export");
        strOut += CString(std::string(1, m_cName).c_str());
    }
    // The key is ignored and m_bKey alone decides, so a case may pass any pointer.
    CPaint* FindByObjectKey(const void*) override
    {
        Note("key");
        return m_bKey ? this : nullptr;
    }
    CPaint* HasText(int) override
    {
        Note("has");
        return m_bHasText ? this : nullptr;
    }
    CString GetText() override
    {
        Note("text");
        return m_strText;
    }
    // The three font calls answer 2, so a sum over three members would be 6 and cannot be mistaken
    // for the expected member count of 3.
    int CollectFontsById(CFontTable&, const CFontTable&) override
    {
        Note("fontsById");
        return 2;
    }
    int CollectFonts(CFontTable&, const std::vector<CFontFace>&) override
    {
        Note("fonts");
        return 2;
    }
    int RemapFonts(const CIdMap&) override
    {
        Note("remap");
        return 2;
    }

    char m_cName;
    std::string& m_Log;
    // With the flags false and the text empty, a member answers nothing and a search goes on to
    // the next one.
    bool m_bKey = false;
    bool m_bHasText = false;
    CString m_strText;
};

// The name of the logging member a walk answered, "null" for none.
std::string NameOf(CPaint* pShape)
{
    // A null shape and a shape of another class both fail the cast and give "null".
    const auto* pLogging = dynamic_cast<CLoggingShape*>(pShape);
    return pLogging != nullptr ? std::string(1, pLogging->m_cName) : "null";
}

TEST(GroupForward, EachOperationReachesTheMembersInItsOrder)
{
    // Members a and b, then the guide c on top. The members answer the
    // reference drop with 1; the group gives its own answer, 0 for a shape
    // that is no map object.
    struct Case {
        const char* id;
        std::function<std::string(CGroup&)> call;
        // The whole log is compared, so a missing, extra or misplaced call fails the case; ""
        // means that no member was asked.
        const char* pszLog;
        const char* pszResult;
    };
    // Wraps a call without a result so that it fits the table's signature; its empty string
    // matches the "" given as the expected result.
    auto none = [](auto f) {
        return [f](CGroup& g) {
            f(g);
            return std::string();
        };
    };
    const Case cases[] = {
        {"drop-references-own-last", [](CGroup& g) { return std::to_string(g.DropCellReferences(1)); },
         "a:drop1 b:drop1 c:drop1 ", "0"},
        {"edit-mode", none([](CGroup& g) { g.SetEditMode(4); }), "a:edit4 b:edit4 c:edit4 ", ""},
        {"notify-page", none([](CGroup& g) { g.NotifyPage(); }), "a:notify b:notify c:notify ", ""},
        {"row-recalc", none([](CGroup& g) { g.ForEachRowRecalc(); }), "a:rows b:rows c:rows ", ""},
        {"relayout-text", none([](CGroup& g) { g.RelayoutText(); }), "a:relayout b:relayout c:relayout ", ""},
        {"text-layout", none([](CGroup& g) { g.UpdateTextLayout(); }), "a:layout b:layout c:layout ", ""},
        {"refresh-text", none([](CGroup& g) { g.RefreshText(2); }), "a:refresh2 b:refresh2 c:refresh2 ", ""},
        {"save-objects", none([](CGroup& g) { g.SaveObjectData(nullptr); }), "a:save b:save c:save ", ""},
        {"load-objects", none([](CGroup& g) { g.LoadObjectData(nullptr); }), "a:load b:load c:load ", ""},
        {"normalize", none([](CGroup& g) { g.NormalizeCells(); }),
         "a:relB a:relA a:norm b:relB b:relA b:norm c:relB c:relA c:norm ", ""},
        {"text-export-from-the-top",
         [](CGroup& g) {
             CString strOut;
             g.WriteTextExport(strOut);
             return std::string(static_cast<LPCTSTR>(strOut));
         },
         "c:export b:export a:export ", "cba"},
        {"object-key-stops-at-an-answer", [](CGroup& g) { return NameOf(g.FindByObjectKey(&g)); },
         "a:key b:key ", "b"},
        {"has-text-from-the-top", [](CGroup& g) { return NameOf(g.HasText(0)); }, "c:has b:has ", "b"},
        {"has-text-with-a-selector", [](CGroup& g) { return NameOf(g.HasText(1)); }, "", "null"},
        {"text-from-the-top", [](CGroup& g) { return std::string(static_cast<LPCTSTR>(g.GetText())); },
         "c:text b:text ", "bee"},
        {"fonts-by-id-answer-the-member-count",
         [](CGroup& g) {
             // Empty tables are enough, since the logging members never look into them.
             CFontTable target;
             const CFontTable source;
             return std::to_string(g.CollectFontsById(target, source));
         },
         "a:fontsById b:fontsById c:fontsById ", "3"},
        {"fonts-by-index-answer-the-member-count",
         [](CGroup& g) {
             CFontTable target;
             return std::to_string(g.CollectFonts(target, std::vector<CFontFace>(2)));
         },
         "a:fonts b:fonts c:fonts ", "3"},
        {"font-remap-answers-the-member-count",
         [](CGroup& g) { return std::to_string(g.RemapFonts(CIdMap())); }, "a:remap b:remap c:remap ", "3"},
    };
    // Page, group and log are made anew for each case, so no flag or entry carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CGroupPage page;
        CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
        std::string log;
        // The raw pointer is taken before the move, as the page then owns the shape; the order of
        // the add calls makes the member order a, b, c.
        auto add = [&](char cName, int nType) {
            auto pShape = std::make_unique<CLoggingShape>(cName, log, nType);
            auto* pRaw = pShape.get();
            page.m_Page.AddShape(pGroup, std::move(pShape));
            return pRaw;
        };
        CLoggingShape* pA = add('a', SHAPE_PATH);
        CLoggingShape* pB = add('b', SHAPE_PATH);
        add('c', SHAPE_GUIDE);
        // Both a and b have text, so the answer shows the direction: from the top c has none and b
        // gives "bee", while a walk from the bottom would stop at a with "ay".
        pA->m_bHasText = true;
        pA->m_strText = "ay";
        pB->m_bKey = true;
        pB->m_bHasText = true;
        pB->m_strText = "bee";
        // Drops anything logged while the members were being added, leaving only the calls of the
        // operation under test.
        log.clear();
        EXPECT_EQ(c.call(*pGroup), c.pszResult);
        EXPECT_EQ(log, c.pszLog);
    }
}

TEST(GroupForward, EmptyGroupAnswersNothing)
{
    CGroupPage page;
    CGroup* pGroup = page.AddGroup(100, 100, 50, 50);
    // Selector 0 is the one that makes a group ask its members, so the null here comes from the
    // empty list and not from the selector.
    EXPECT_EQ(pGroup->HasText(0), nullptr);
    EXPECT_TRUE(pGroup->GetText().IsEmpty());
    EXPECT_EQ(pGroup->FindByObjectKey(pGroup), nullptr);
}

}  // namespace
