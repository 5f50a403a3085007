// The XML export's names, page preparation and writer hook; a picture file
// placed on a fresh map through the view's insertion hook; the search for
// embedded objects in a group.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/ExportHooks.h"
#include "document/UndoHistory.h"
#include "engine/shapes/OleObj.h"
#include "resources/DocumentIds.h"
#include "tests/document/DocPages.h"
#include "tests/document/ExportXmlFixture.h"
#include "tests/document/PathExists.h"
#include "tests/support/TestEnv.h"

namespace doctest {
namespace {

class ExportXml : public ExportXmlFixture {};

// The name typed in the dialog gets ".tvx" unless it has it (any case);
// the title proposed loses its ".tvd".
TEST_F(ExportXml, NameRules)
{
    struct Case {
        const char* pszTitle;
        const char* pszProposed;
        const char* pszTyped;
        const char* pszWritten;
    };
    const Case cases[] = {
        {"plan.tvd", "plan", "plan", "plan.tvx"},
        {"plan.TVD", "plan", "plan.TVX", "plan.TVX"},
        {"plan.Tvd", "plan.Tvd", "map.xml", "map.xml.tvx"},
        {"Untitled", "Untitled", "a.tvx", "a.tvx"},
        {"x", "x", "dotted.dir/plan", "dotted.dir/plan.tvx"},
    };
    ASSERT_EQ(::mkdir(Path("dotted.dir").c_str(), 0777), 0);
    InstallWriter();
    CVelmoraDoc* pDoc = NewDocWithPage();
    ASSERT_NE(pDoc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        m_Proposed.clear();
        m_Written.clear();
        pDoc->SetTitle(c.pszTitle);
        AnswerFileDialog(Path(c.pszTyped));
        EXPECT_TRUE(SendCommand(pDoc, ID_EXPORT_XML));
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        ASSERT_EQ(m_Proposed.size(), 1u);
        EXPECT_EQ(m_Proposed[0], c.pszProposed);
        EXPECT_EQ(m_Written, std::vector<std::string>{Path(c.pszWritten)});
    }
    EXPECT_TRUE(m_Boxes.empty());

    // Cancel writes nothing.
    m_Written.clear();
    AnswerFileDialog("");
    pDoc->OnExportXML();
    Pump();
    EXPECT_TRUE(m_Written.empty());
}

// Without the writer: "Problem in export!" naming the file, nothing
// written, no page touched; with it every page is laid out first; an exception from
// it is "Problem in export!" with the error icon.
TEST_F(ExportXml, HookMessageAndPreparedPages)
{
    CVelmoraDoc* pDoc = NewDocWithPage();
    ASSERT_NE(pDoc, nullptr);
    AddPage(*pDoc);
    AddPage(*pDoc);
    CDrawing* pDrawing = pDoc->GetDrawing();
    for (int i = 0; i < pDrawing->GetPageCount(); ++i)
        pDrawing->GetPage(i)->SetInitialized(FALSE);

    pDoc->ExportXML(Path("none").c_str());
    Pump();
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find(Path("none.tvx")), std::string::npos) << m_Boxes[0];
    EXPECT_NE(m_Boxes[0].find("Problem in export!"), std::string::npos) << m_Boxes[0];
    EXPECT_FALSE(Exists(Path("none.tvx")));
    EXPECT_FALSE(pDrawing->GetPage(1)->IsInitialized());

    std::vector<bool> prepared;
    GetExportHooks().xmlWriter = [&](CVelmoraDoc& doc, const CString&) -> BOOL {
        EXPECT_EQ(&doc, pDoc);
        for (int i = 0; i < pDrawing->GetPageCount(); ++i)
            prepared.push_back(pDrawing->GetPage(i)->IsInitialized() != FALSE);
        throw std::runtime_error("writer failed");
    };
    m_Boxes.clear();
    m_BoxTypes.clear();
    pDoc->ExportXML(Path("all.tvx").c_str());
    Pump();
    EXPECT_EQ(prepared, std::vector<bool>(3, true));
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find("Problem in export!"), std::string::npos);
    EXPECT_EQ(m_BoxTypes[0] & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

// A read-only file brings the dialog back.
TEST_F(ExportXml, ReadOnlyTargetAsksAgain)
{
    InstallWriter();
    CVelmoraDoc* pDoc = NewDocWithPage();
    ASSERT_NE(pDoc, nullptr);
    const std::string strLocked = Path("locked.tvx");
    testenv::WriteFile(strLocked, "old");
    ASSERT_EQ(::chmod(strLocked.c_str(), 0444), 0);
    AnswerFileDialog(strLocked);
    AnswerFileDialog(Path("free.tvx"));
    pDoc->OnExportXML();
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"Save As|The File " + strLocked + " is read only."});
    EXPECT_EQ(m_Written, std::vector<std::string>{Path("free.tvx")});
    EXPECT_EQ(testenv::ReadFile(strLocked), "old");
}

// The picture replaces what the page held (no undo step for the removal),
// goes to the middle of the page with its kind; without the view's
// insertion the page keeps its objects and the user is told.
TEST_F(ExportXml, InsertPictureFileClearsThePage)
{
    CVelmoraDoc* pDoc = NewDocWithPage();
    ASSERT_NE(pDoc, nullptr);
    CPage* pPage = pDoc->GetDrawing()->GetPage(0);
    AddShape(pPage);
    AddShape(pPage);
    CMapTestView* pView = View(pDoc, 0);
    pView->m_Selection.push_back(pPage->GetRootGroup()->GetMember(0));

    pDoc->InsertPictureFile("/pictures/a.png", 9);
    Pump();
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_NE(m_Boxes[0].find("/pictures/a.png"), std::string::npos);
    EXPECT_EQ(pPage->GetRootGroup()->GetMemberCount(), 2);

    const int nTransactions = pDoc->GetDrawing()->GetUndoHistory()->GetCount();
    struct Call {
        CMapViewBase* pView;
        std::string strPath;
        int nKind;
        CDPoint pt;
        int nMembersBefore;
        size_t nSelected;
    };
    std::vector<Call> calls;
    GetExportHooks().insertPicture = [&](CMapViewBase& view, const CString& strPath, int nKind, CDPoint pt) {
        calls.push_back({&view, strPath.str(), nKind, pt, pPage->GetRootGroup()->GetMemberCount(),
                         pView->m_Selection.size()});
        return TRUE;
    };
    pDoc->InsertPictureFile("/pictures/b.gif", 4);
    Pump();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pView, static_cast<CMapViewBase*>(pView));
    EXPECT_EQ(calls[0].strPath, "/pictures/b.gif");
    EXPECT_EQ(calls[0].nKind, 4);
    EXPECT_DOUBLE_EQ(calls[0].pt.x, pDoc->GetDrawing()->GetPageWidth() / 2);
    EXPECT_DOUBLE_EQ(calls[0].pt.y, pDoc->GetDrawing()->GetPageHeight() / 2);
    EXPECT_EQ(calls[0].nMembersBefore, 0);
    EXPECT_EQ(calls[0].nSelected, 0u);
    EXPECT_EQ(pDoc->GetDrawing()->GetUndoHistory()->GetCount(), nTransactions);
    EXPECT_EQ(m_Boxes.size(), 1u);
}

// Embedded objects at any depth; groups without one, empty groups and no
// group at all.
TEST(ContainsOleObject, SearchesEveryDepth)
{
    auto groupWith = [](std::vector<std::unique_ptr<CPaint>> members) {
        auto pGroup = std::make_unique<CGroup>();
        for (auto& pMember : members)
            pGroup->AddChild(std::move(pMember));
        return pGroup;
    };
    auto list = [](auto... members) {
        std::vector<std::unique_ptr<CPaint>> v;
        (v.push_back(std::move(members)), ...);
        return v;
    };

    auto pEmpty = std::make_unique<CGroup>();
    EXPECT_FALSE(CVelmoraDoc::ContainsOleObject(pEmpty.get()));
    EXPECT_FALSE(CVelmoraDoc::ContainsOleObject(nullptr));

    auto pDirect = groupWith(list(std::make_unique<CGroup>(), std::make_unique<COleObj>()));
    EXPECT_TRUE(CVelmoraDoc::ContainsOleObject(pDirect.get()));

    auto pDeep = groupWith(
        list(std::make_unique<CGroup>(), groupWith(list(groupWith(list(std::make_unique<COleObj>()))))));
    EXPECT_TRUE(CVelmoraDoc::ContainsOleObject(pDeep.get()));

    auto pNone = groupWith(list(groupWith(list(std::make_unique<CGroup>())), std::make_unique<CGroup>()));
    EXPECT_FALSE(CVelmoraDoc::ContainsOleObject(pNone.get()));
}

}  // namespace
}  // namespace doctest
