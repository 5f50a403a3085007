// The process's class table: entries registered, replaced, found by id,
// programmatic and type name, removed; template servers entered by
// RegisterAll; an item of a class no longer registered.
#include "platform/ole/OleTemplateServer.h"

#include <gtest/gtest.h>

#include "tests/platform/ole/ServerFixture.h"

using namespace servertest;

namespace {

// Checks the table that tells which classes this process serves. Entries come in by name through
// AfxOleRegisterServerClass, or from a template server, which adds its template and itself; they
// are found by class id, programmatic name, type name or template. Container items depend on the
// table too: whether an item is served here follows from its class being entered. The table is
// shared by the whole process, so it is cleared before and after each of the plain table tests.
class ClassTableTest : public ::testing::Test {
protected:
    void SetUp() override { COleServerClassTable::Get().Clear(); }
    void TearDown() override { COleServerClassTable::Get().Clear(); }
};

TEST_F(ClassTableTest, RegisterFindReplaceRemove)
{
    COleServerClassTable& table = COleServerClassTable::Get();
    ASSERT_TRUE(AfxOleRegisterServerClass(kTextClassId, "Test.Text", "Text", "Test Text", 0x21, 2));
    ASSERT_TRUE(AfxOleRegisterServerClass(kOtherClassId, "Test.Other", "Other", nullptr));
    EXPECT_EQ(table.GetCount(), 2);

    const COleServerClass* pEntry = table.Find(kTextClassId);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_STREQ(pEntry->strProgId, "Test.Text");
    EXPECT_STREQ(pEntry->strShortName, "Text");
    EXPECT_STREQ(pEntry->strLongName, "Test Text");
    EXPECT_EQ(pEntry->dwMiscStatus, 0x21u);
    EXPECT_EQ(pEntry->nIconIndex, 2);
    // Programmatic names match without regard to case: "test.text" finds "Test.Text".
    EXPECT_EQ(table.FindByProgId("test.text"), pEntry);
    EXPECT_EQ(table.FindByTypeName("Test Text"), pEntry);
    // A type name may be the long name or the short one; both lead to the same entry.
    EXPECT_EQ(table.FindByTypeName("Text"), pEntry);
    // Without a long name the short one stands for it.
    EXPECT_STREQ(table.Find(kOtherClassId)->strLongName, "Other");

    // A second registration of the id replaces the entry.
    ASSERT_TRUE(AfxOleRegisterServerClass(kTextClassId, "Test.Text2", "Text", "Test Text 2"));
    EXPECT_EQ(table.GetCount(), 2);
    // Looked up afresh, since pEntry was taken before the entry was replaced.
    EXPECT_STREQ(table.Find(kTextClassId)->strLongName, "Test Text 2");
    EXPECT_EQ(table.FindByTypeName("Test Text"), nullptr);

    table.Remove(kTextClassId);
    EXPECT_EQ(table.Find(kTextClassId), nullptr);
    EXPECT_EQ(table.GetCount(), 1);
}

TEST_F(ClassTableTest, UnusableArgumentsRegisterNothing)
{
    const CLSID none{};
    // A class id of zeros is refused, and so is a programmatic name that is null or empty. A null
    // long name is no such error, as the test above shows.
    EXPECT_FALSE(AfxOleRegisterServerClass(none, "Test.Text", "Text", "Test Text"));
    EXPECT_FALSE(AfxOleRegisterServerClass(kTextClassId, nullptr, "Text", "Test Text"));
    EXPECT_FALSE(AfxOleRegisterServerClass(kTextClassId, "", "Text", "Test Text"));
    EXPECT_EQ(COleServerClassTable::Get().GetCount(), 0);
    EXPECT_EQ(COleServerClassTable::Get().FindByTypeName(""), nullptr);
    EXPECT_EQ(COleServerClassTable::Get().FindByProgId(""), nullptr);
}

// The server fixture has already connected m_server to m_pServerTemplate and entered it, so these
// tests start with kTextClassId in the table.
class TemplateServerTest : public ServerTest {};

TEST_F(TemplateServerTest, RegisterAllEntersConnectedTemplates)
{
    const COleServerClass* pEntry = COleServerClassTable::Get().Find(kTextClassId);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->pTemplate, m_pServerTemplate);
    EXPECT_EQ(pEntry->pServer, &m_server);
    EXPECT_STREQ(pEntry->strLongName, "Test Text");
    // Names not given come from the template's string.
    EXPECT_STREQ(pEntry->strProgId, "Test.Note");
    EXPECT_STREQ(pEntry->strShortName, "Note");
    EXPECT_EQ(COleServerClassTable::Get().FindByTemplate(m_pServerTemplate), pEntry);
    EXPECT_EQ(COleServerClassTable::Get().FindByTemplate(nullptr), nullptr);

    // An earlier registration's names stay; the server joins the entry.
    COleServerClassTable::Get().Clear();
    // Here the names come first and RegisterAll second. "Test.Text" and icon 3 stay, where the
    // template's string alone would give "Test.Note"; only the server is filled in.
    ASSERT_TRUE(AfxOleRegisterServerClass(kTextClassId, "Test.Text", "Text", "Test Text", 0, 3));
    EXPECT_TRUE(COleTemplateServer::RegisterAll());
    pEntry = COleServerClassTable::Get().Find(kTextClassId);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->pServer, &m_server);
    EXPECT_EQ(pEntry->nIconIndex, 3);
    EXPECT_STREQ(pEntry->strProgId, "Test.Text");
}

TEST_F(TemplateServerTest, OnCreateObjectMakesADocumentOfTheTemplate)
{
    COleServerDoc* pDoc = m_server.OnCreateObject();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_NE(dynamic_cast<CTextServerDoc*>(pDoc), nullptr);
    EXPECT_EQ(pDoc->GetDocTemplate(), m_pServerTemplate);
    // This document serves no item, so the test has to close it itself.
    pDoc->OnCloseDocument();
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);

    // With no template connected there is nothing to make a document from, so the result is null.
    COleTemplateServer unconnected;
    EXPECT_EQ(unconnected.OnCreateObject(), nullptr);
}

TEST_F(TemplateServerTest, ServerGoneLeavesNoEntry)
{
    {
        COleTemplateServer server;
        // The fixture's template is connected a second time under another id. When this server
        // goes, only its own entry may go with it, although both entries share the template.
        server.ConnectTemplate(kOtherClassId, m_pServerTemplate, FALSE);
        server.UpdateRegistry("Test.Other", "Other", "Other Text");
        ASSERT_NE(COleServerClassTable::Get().Find(kOtherClassId), nullptr);
    }
    EXPECT_EQ(COleServerClassTable::Get().Find(kOtherClassId), nullptr);
    EXPECT_NE(COleServerClassTable::Get().Find(kTextClassId), nullptr);
}

TEST_F(TemplateServerTest, ItemOfAClassNoLongerRegistered)
{
    auto* pItem = new CLogItem(&m_container);
    ASSERT_TRUE(pItem->CreateNewItem(kTextClassId));
    EXPECT_TRUE(pItem->IsServedHere());
    // Close ends the document but leaves the item with its data, so no server is running when the
    // class is removed.
    pItem->Close();
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);

    COleServerClassTable::Get().Remove(kTextClassId);
    EXPECT_FALSE(pItem->IsServedHere());
    // Its verbs fail as those of any program not at hand; its data stays.
    const std::vector<BYTE> data = pItem->GetNativeData();
    // Opening would have to start a new server, and the table no longer has one: the call fails
    // with a status and makes no document.
    EXPECT_FALSE(pItem->Activate(OLEIVERB_OPEN, nullptr));
    EXPECT_EQ(pItem->GetLastStatus(), OLE_E_NOTRUNNING);
    EXPECT_EQ(pItem->GetNativeData(), data);
    EXPECT_EQ(CTextServerDoc::s_nLive, 0);
    // A new object of it cannot be made.
    auto* pOther = new CLogItem(&m_container);
    // A failed creation leaves the item without a kind, not half made as an embedded one.
    EXPECT_FALSE(pOther->CreateNewItem(kTextClassId));
    EXPECT_EQ(pOther->GetItemKind(), COleClientItem::kindNone);
}

}  // namespace
