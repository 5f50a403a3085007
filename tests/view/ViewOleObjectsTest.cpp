// Paste Special and Insert New Object through the real view with the
// driver answering the platform's dialogs: the update rules over a table of
// clipboard contents, each object embedded at the window's middle as one
// undo step (locked against turning and mirroring, without outline or
// shadow, sized from its item), joined in a connect mode, the map's own
// shapes pasted through their entry and every other but the pictures',
// the failures' messages with nothing changed, a new object shown by its
// server, the embedded-object shape made from an item, and a click that
// closes only an object active in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "document/Drawing.h"
#include "document/UndoHistory.h"
#include "document/VelmCntrItem.h"
#include "engine/cells/ShapeRecords.h"
#include "engine/render/ViewContext.h"
#include "engine/shapes/Group.h"
#include "engine/shapes/OleObj.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/ShapeCodes.h"
#include "engine/shapes/SmartConnector.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleInsertDialog.h"
#include "platform/ole/OlePasteSpecialDialog.h"
#include "platform/ole/OleTemplateServer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "resources/KestravIds.h"
#include "resources/ViewIds.h"
#include "tests/support/TestEnv.h"
#include "tests/view/ClipRecords.h"
#include "tests/view/CommandProbe.h"
#include "tests/view/ViewFixture.h"
#include "view/SelItem.h"

namespace viewtest {
namespace {

// The insert test registers both classes but connects only the first to a document template, so
// the second can be chosen in the dialog with nothing there to create it.
const CLSID kMapClassId = {0x7a3c0b11, 0x2222, 0x4abc, {9, 8, 7, 6, 5, 4, 3, 2}};
const CLSID kUnservedClassId = {0x7a3c0b12, 0x2222, 0x4abc, {9, 8, 7, 6, 5, 4, 3, 1}};

// Copies the bytes into a new movable block and returns it unlocked. The caller owns the handle
// until a data source takes it through CacheGlobalData; a block passed to a plain function has to
// be freed by the test.
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // A movable block of size zero has no memory behind its handle, so there is nothing to lock or
    // copy for an empty string.
    if (!bytes.empty())
        std::memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

// Little-endian bytes, as the clipboard structures hold their 32-bit fields: 0x01020304 becomes 04
// 03 02 01.
std::string U32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// An object descriptor with the type name and extent (HIMETRIC).
std::string Descriptor(const std::string& strTypeName, int cx, int cy)
{
    std::string name;
    // The name is UTF-16 in the descriptor. Adding a zero byte to each character is enough for
    // plain ASCII names, which is what the tests pass.
    for (char c : strTypeName)
        name += std::string{c, '\0'};
    // Two zero bytes are the one UTF-16 character that ends the name.
    name += std::string(2, '\0');
    // The fixed part takes 52 bytes: the size (4), the class id (16) and eight more 32-bit fields
    // (32). "Sketch" adds 12 bytes and its terminator 2, so its descriptor announces 66 bytes.
    const auto nSize = static_cast<uint32_t>(52 + name.size());
    // The field holding 52 is the offset of the type name, which starts right after the fixed
    // part. The zero after it says that no source name follows.
    return U32(nSize) + std::string(16, '\0') + U32(DVASPECT_CONTENT) + U32(static_cast<uint32_t>(cx))
        + U32(static_cast<uint32_t>(cy)) + U32(0) + U32(0) + U32(0) + U32(52) + U32(0) + name;
}

// A file list naming one file, 8-bit.
std::string DropFiles(const std::string& path)
{
    // The header is five 32-bit fields, so the names start at offset 20; the last zero marks them
    // as 8-bit. Of the two closing zero bytes one ends the path, the other ends the list.
    return U32(20) + U32(0) + U32(0) + U32(0) + U32(0) + path + std::string(2, '\0');
}

// Registering a name again yields the same number, so the tests and the view agree on a format by
// its name alone.
CLIPFORMAT Format(const char* pszName)
{
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormat(pszName));
}

// Runs the commands through the real view. A test notes the members, history and items, queues the
// dialog's answer, sends the command and compares. The answer has to be queued first, because the
// dialog runs inside the command and nobody else would close it.
class ViewOleObjects : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_NE(NewDoc(), nullptr);
        // Placement is checked against the middle of the client area, so its size is fixed here;
        // 600 x 400 puts that middle at device point 300, 200.
        ASSERT_TRUE(SetClientSize(600, 400));
        View()->AttachPage(0);
        Pump();
        platform::ResetClipboard();
        // Each box is noted and answered with OK at once. A failing command therefore cannot hang
        // on its message, and a test can compare exactly which messages came up.
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT) {
            m_boxes.emplace_back(text.view());
            return IDOK;
        });
        // A real file on disk, for the cases that paste a file list or insert a file as a package.
        m_strFile = testenv::MakeTempDir("oleobjects") + "/plan.txt";
        testenv::WriteFile(m_strFile, "the plan");
    }
    void TearDown() override
    {
        // The handler set in SetUp captures this fixture, so it is taken out before the fixture
        // goes away.
        m_driver.AnswerEveryMessageBox({});
        platform::ResetClipboard();
        // Classes registered by one test would otherwise still be listed in the Insert Object
        // dialog of the next, and the tests choose a class by its list position.
        COleServerClassTable::Get().Clear();
        ViewFixture::TearDown();
    }

    // The clipboard holds what fill caches, as another program's copy does.
    void OfferOnClipboard(const std::function<void(COleDataSource*)>& fill)
    {
        // On the heap and not deleted here: SetClipboard hands the source to the clipboard, which
        // releases it when the contents are replaced.
        auto* pSource = new COleDataSource;
        fill(pSource);
        pSource->SetClipboard();
    }
    // An embedded object is offered as two formats, its data and its descriptor. The data is the
    // same for each caller; the cases differ in the descriptor, from which the type name and
    // extent are read.
    static void OfferObject(COleDataSource* pSource, const std::string& descriptor)
    {
        pSource->CacheGlobalData(Format(CF_EMBEDSOURCE_NAME), Block("object data"));
        pSource->CacheGlobalData(Format(CF_OBJECTDESCRIPTOR_NAME), Block(descriptor));
    }

    CGroup* Root() const { return Page(0)->GetRootGroup(); }
    CUndoHistory& History() const { return *Doc()->GetDrawing()->GetUndoHistory(); }
    // A set of pointers, so two equal results mean the very same objects and not merely as many of
    // them. The order in the group is lost; a test that needs it walks the root group itself.
    std::set<CPaint*> Members() const
    {
        std::set<CPaint*> members;
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            members.insert(Root()->GetMember(i));
        return members;
    }
    // The members added since before, by type.
    std::vector<CPaint*> Added(const std::set<CPaint*>& before, int nType) const
    {
        std::vector<CPaint*> added;
        // Walks the group and not a set, so the result keeps the group's order. The type filter
        // leaves out a joining line that came with an object.
        for (int i = 0; i < Root()->GetMemberCount(); ++i)
            if (before.count(Root()->GetMember(i)) == 0 && Root()->GetMember(i)->GetType() == nType)
                added.push_back(Root()->GetMember(i));
        return added;
    }
    // Counts the document's client items separately from the shapes, so that an item left behind
    // without a shape shows up after a failed command.
    int ItemCount() const
    {
        int n = 0;
        for (POSITION pos = Doc()->GetStartPosition(); pos != nullptr; ++n)
            Doc()->GetNextClientItem(pos);
        return n;
    }
    // Asks the view for the command's state the way a menu does before it opens, but with a probe
    // that records the answer in place of a menu item.
    int State(UINT nID)
    {
        CCommandProbe probe;
        probe.m_nID = nID;
        View()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_nEnabled;
    }
    void Command(UINT nID)
    {
        // SendMessage returns after the command has run, its dialog included. Pump then handles
        // what the command posted, so the checks that follow see the settled state.
        View()->SendMessage(WM_COMMAND, nID);
        Pump();
    }
    // Paste Special answered: the entry of that name chosen (empty: Cancel),
    // with the icon box ticked when asked; the list is kept.
    void AnswerPasteSpecial(const std::string& entry, bool bIcon = false)
    {
        // The answer runs later, when the dialog is up, so the entry and the icon flag are
        // captured by value; the caller's string may be gone by then.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, entry, bIcon](HWND hDlg) {
            // Starts afresh for each dialog, so m_entries holds the list of the latest one. It is
            // filled even when the dialog is then cancelled.
            m_entries.clear();
            const auto n = static_cast<int>(::SendDlgItemMessage(hDlg, IDC_PS_LIST, LB_GETCOUNT, 0, 0));
            int nChoice = -1;
            for (int i = 0; i < n; ++i) {
                char text[256] = "";
                ::SendDlgItemMessage(hDlg, IDC_PS_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                                     reinterpret_cast<LPARAM>(text));
                m_entries.emplace_back(text);
                // The loop goes on after a match, because the whole list is wanted in m_entries.
                if (entry == text)
                    nChoice = i;
            }
            // An empty name matches no entry and so cancels; a name missing from the list does the
            // same, and the caller's checks then find nothing pasted. For a match, LB_SETCURSEL
            // sends no notification of its own, so the LBN_SELCHANGE a user's choice would cause
            // is sent by hand.
            if (nChoice < 0) {
                m_driver.PressKey(VK_ESCAPE);
                return;
            }
            ::SendDlgItemMessage(hDlg, IDC_PS_LIST, LB_SETCURSEL, static_cast<WPARAM>(nChoice), 0);
            ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_PS_LIST, LBN_SELCHANGE)),
                          reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_PS_LIST)));
            // BM_CLICK toggles the box, so this counts on the dialog opening with it unticked.
            if (bIcon)
                ::SendDlgItemMessage(hDlg, IDC_PS_ICON, BM_CLICK, 0, 0);
            m_driver.PressKey(VK_RETURN);
        });
    }
    // Insert Object answered: the class of that list position, or the file.
    void AnswerInsertNew(int nClass)
    {
        // The class is picked by position and not by name, so the caller has to know the order in
        // which the registered classes are listed.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, nClass](HWND hDlg) {
            ::SendDlgItemMessage(hDlg, IDC_IO_TYPELIST, LB_SETCURSEL, static_cast<WPARAM>(nClass), 0);
            m_driver.PressKey(VK_RETURN);
        });
    }
    void AnswerInsertFile(const std::string& path)
    {
        // The click switches the dialog to creating from a file before the path is typed; without
        // it Enter would insert a new object of the selected class.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, path](HWND hDlg) {
            ::SendDlgItemMessage(hDlg, IDC_IO_CREATEFROMFILE, BM_CLICK, 0, 0);
            ::SetDlgItemText(hDlg, IDC_IO_FILE, path.c_str());
            m_driver.PressKey(VK_RETURN);
        });
    }
    // The middle of the client area on the page.
    CDPoint ClientCentreOnPage() const
    {
        const CSize size = ClientSize();
        // The division is on whole pixels and the point is then converted in place, so the result
        // is in page units and can be compared with an object's pin.
        CDPoint point(size.cx / 2, size.cy / 2);
        View()->GetContext()->DeviceToPagePoint(point);
        return point;
    }
    // An object placed for an item: locked against turning and mirroring,
    // no outline or shadow, centred on the window, w x h page units.
    void ExpectPlacedObject(CPaint* pObject, double w, double h) const
    {
        // A failed ASSERT leaves this helper only; the calling test carries on with its own
        // checks.
        ASSERT_NE(pObject, nullptr);
        // Compares with the whole mask, so that one missing bit out of the three fails; a test for
        // nonzero would pass with a single lock set. Other protection bits are ignored.
        EXPECT_EQ(pObject->GetProtection() & 0x3010, 0x3010);
        EXPECT_EQ(pObject->GetLineFormat()->LinePattern, 0);
        EXPECT_EQ(pObject->GetFillRecord()->ShadowPattern, 0);
        EXPECT_EQ(pObject->GetInteraction(), -1);
        EXPECT_NE(pObject->ObjID(), 0);
        const CTransformCells* pCells = pObject->GetTransformCells();
        EXPECT_NEAR(pCells->Width.GetValue(), w, 1e-9);
        EXPECT_NEAR(pCells->Height.GetValue(), h, 1e-9);
        // The local pin is carried to the page through the object's own transform, so the check
        // covers the pin and the local pin together.
        const CDPoint at = pObject->LocalToPage(CDPoint(pObject->GetLocPinX(), pObject->GetLocPinY()));
        const CDPoint centre = ClientCentreOnPage();
        EXPECT_NEAR(at.x, centre.x, 1e-6);
        EXPECT_NEAR(at.y, centre.y, 1e-6);
        ASSERT_EQ(View()->GetSelectionCount(), 1);
        EXPECT_EQ(View()->GetSelectedObject(0), pObject);
    }

    // The texts of the message boxes in the order they came. It grows through a test, so loops
    // whose cases expect a message clear it first.
    std::vector<std::string> m_boxes;
    // The entries of the last Paste Special dialog, in list order.
    std::vector<std::string> m_entries;
    std::string m_strFile;
};

TEST_F(ViewOleObjects, PasteSpecialIsOfferedForWhatTheClipboardHolds)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "text");
    // The lengths given to std::string count the terminator: ("t", 2) is the letter and its zero
    // byte, and the wide text's four bytes are one UTF-16 character and its zero.
    const struct {
        const char* id;
        std::function<void(COleDataSource*)> fill;  // null: an empty clipboard
        int nEnabled;
    } cases[] = {
        {"nothing", nullptr, 0},
        {"the map's shapes",
         [](COleDataSource* s) { s->CacheGlobalData(Format("Tavolen Drawing"), Block("x")); }, 1},
        {"a library item",
         [](COleDataSource* s) { s->CacheGlobalData(Format("Tavolen Library Object"), Block("x")); }, 1},
        {"an object", [](COleDataSource* s) { OfferObject(s, Descriptor("Sketch", 100, 100)); }, 1},
        {"a file list",
         [this](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles(m_strFile))); }, 1},
        {"8-bit text", [](COleDataSource* s) { s->CacheGlobalData(CF_TEXT, Block(std::string("t", 2))); }, 1},
        {"wide text only",
         [](COleDataSource* s) { s->CacheGlobalData(CF_UNICODETEXT, Block(std::string("t\0\0\0", 4))); }, 0},
        {"another program's format",
         [](COleDataSource* s) { s->CacheGlobalData(Format("Other"), Block("x")); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Drops what the case before offered; otherwise the formats of an earlier case could
        // enable the command for a later one.
        platform::ResetClipboard();
        if (c.fill)
            OfferOnClipboard(c.fill);
        EXPECT_EQ(State(ID_EDIT_PASTE_SPECIAL), c.nEnabled);
        // Never while text is edited in place.
        View()->DeselectAll();
        View()->SelectShape(pBox);
        ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
        EXPECT_EQ(State(ID_EDIT_PASTE_SPECIAL), 0);
        // Editing has to end before the next case, whose state would otherwise be 0 whatever its
        // clipboard holds.
        View()->EndTextEdit(FALSE);
    }
    // A clipboard another window holds open offers nothing.
    OfferOnClipboard([](COleDataSource* s) { s->CacheGlobalData(CF_TEXT, Block(std::string("t", 2))); });
    // A second real window is needed, since the clipboard is opened in a window's name and must be
    // held by one other than the view.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(::OpenClipboard(other.GetSafeHwnd()));
    // The same text enabled the command in the table above, so the 0 here comes from the clipboard
    // being held open. It is closed again right after, or later clipboard calls would fail too.
    EXPECT_EQ(State(ID_EDIT_PASTE_SPECIAL), 0);
    ::CloseClipboard();
    other.DestroyWindow();
}

TEST_F(ViewOleObjects, CopyObjectNeedsAnObjectSelectedWhole)
{
    CShape* pBox = AddBox(300, 300, 120, 60, "text");
    CShape* pOther = AddBox(500, 300);
    CShape* pThird = AddBox(700, 300);
    EXPECT_EQ(State(ID_COPY_OBJECT), 0);
    View()->SelectShape(pBox);
    EXPECT_EQ(State(ID_COPY_OBJECT), 1);
    // Only a member inside the object is active.
    auto* pSelection = View()->GetSelection();
    // Set directly on the selection's item in place of clicking into a group. The item stays in
    // the selection, but no longer stands for the whole object.
    pSelection->front()->m_pSubShape = pOther;
    EXPECT_EQ(State(ID_COPY_OBJECT), 0);
    // One item selected whole is enough.
    View()->SelectShape(pThird);
    // SelectShape adds to the selection, so it now holds one item with a member active and one
    // selected whole.
    ASSERT_EQ(View()->GetSelectionCount(), 2);
    EXPECT_EQ(State(ID_COPY_OBJECT), 1);
    // Starting over drops the item with the active member. With pBox selected whole the command
    // would be enabled, so the 0 that follows is due to the text editing.
    View()->DeselectAll();
    View()->SelectShape(pBox);
    ASSERT_TRUE(View()->BeginTextEdit(pBox, nullptr, TRUE));
    EXPECT_EQ(State(ID_COPY_OBJECT), 0);
    View()->EndTextEdit(FALSE);
}

TEST_F(ViewOleObjects, PasteSpecialEmbedsTheChosenObjectAsOneStep)
{
    // Extents are in HIMETRIC; a tenth of them times this scale gives page units. 5000 x 3000 thus
    // becomes 500 x 300 times the scale, and a zero extent is raised to 10, which gives 1.
    const double dScale = View()->GetContext()->GetDrawingScale();
    const struct {
        const char* id;
        std::function<void(COleDataSource*)> fill;
        const char* entry;
        bool bIcon;
        COleClientItem::ItemKind kind;
        double w, h;  // page units; 0: from the item's icon
    } cases[] = {
        {"an object", [](COleDataSource* s) { OfferObject(s, Descriptor("Sketch", 5000, 3000)); }, "Object",
         false, COleClientItem::kindEmbedded, 500 * dScale, 300 * dScale},
        // An object without an extent is never of no size.
        {"an object of no extent", [](COleDataSource* s) { OfferObject(s, Descriptor("Sketch", 0, 0)); },
         "Object", false, COleClientItem::kindEmbedded, 1 * dScale, 1 * dScale},
        {"an object as an icon", [](COleDataSource* s) { OfferObject(s, Descriptor("Sketch", 5000, 3000)); },
         "Object", true, COleClientItem::kindEmbedded, 0, 0},
        {"a file", [this](COleDataSource* s) { s->CacheGlobalData(CF_HDROP, Block(DropFiles(m_strFile))); },
         "File (Package)", false, COleClientItem::kindPackage, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        OfferOnClipboard(c.fill);
        const std::set<CPaint*> before = Members();
        const int nIndex = History().GetCurrentIndex();
        const int nItems = ItemCount();
        AnswerPasteSpecial(c.entry, c.bIcon);
        Command(ID_EDIT_PASTE_SPECIAL);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty vector.
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        // An answer still pending would mean that the dialog never came up, and it would then be
        // used by the next one.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        const std::vector<CPaint*> added = Added(before, SHAPE_OLE);
        ASSERT_EQ(added.size(), 1u);
        auto* pObject = dynamic_cast<COleObj*>(added.front());
        ASSERT_NE(pObject, nullptr);
        auto* pItem = dynamic_cast<CVelmCntrItem*>(pObject->GetClientItem());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetItemKind(), c.kind);
        EXPECT_EQ(ItemCount(), nItems + 1);
        double w = c.w, h = c.h;
        // A table size of zero is a marker and not an expected size; the real one is read from the
        // item here, because it depends on the icon.
        if (w == 0) {
            // Sized from the item's icon, as its iconic metafile says.
            EXPECT_EQ(pItem->COleClientItem::GetDrawAspect(), DVASPECT_ICON);
            HGLOBAL hIcon = pItem->GetIconicMetafile();
            SIZE extent{};
            ASSERT_TRUE(GetMetafilePictExtent(hIcon, &extent));
            // The structure is copied out while the block is locked, because its metafile handle
            // is needed after the unlock. The metafile is a separate object and is deleted before
            // the block that names it is freed.
            const METAFILEPICT pict = *static_cast<const METAFILEPICT*>(::GlobalLock(hIcon));
            ::GlobalUnlock(hIcon);
            ::DeleteMetaFile(pict.hMF);
            ::GlobalFree(hIcon);
            w = extent.cx * 0.1 * dScale;
            h = extent.cy * 0.1 * dScale;
        }
        ExpectPlacedObject(pObject, w, h);
        EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);

        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        // Comparing the pointer sets shows that Undo took away the new object and left the old
        // members themselves in place.
        EXPECT_EQ(Members(), before);
        ASSERT_TRUE(Doc()->OnEditRedo());
        Pump();
        EXPECT_EQ(Added(before, SHAPE_OLE).size(), 1u);
        // Undone once more, so that the next case starts with the same members and finds just its
        // own object as added.
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
    }
}

TEST_F(ViewOleObjects, PasteSpecialListsTheMapsEntriesFirstAndText)
{
    // Offered with the text first and the object last, nearly the reverse of the list expected
    // below, so the order of the list cannot simply come from the order on the clipboard.
    OfferOnClipboard([](COleDataSource* s) {
        s->CacheGlobalData(CF_TEXT, Block(std::string("words", 6)));
        s->CacheGlobalData(Format("Tavolen Library Object"), Block("x"));
        OfferObject(s, Descriptor("Sketch", 100, 100));
    });
    // The empty name cancels the dialog after its entries have been noted.
    AnswerPasteSpecial("");
    const std::set<CPaint*> before = Members();
    Command(ID_EDIT_PASTE_SPECIAL);
    EXPECT_EQ(m_entries, (std::vector<std::string>{"Tavolen Object", "Object", "Unformatted Text"}));
    // Cancelled: nothing changes and nothing is said.
    EXPECT_EQ(Members(), before);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ViewOleObjects, PastedTextBecomesATextObject)
{
    // The 11 bytes are "two" (3), the line break (2), "lines" (5) and the terminator (1).
    OfferOnClipboard(
        [](COleDataSource* s) { s->CacheGlobalData(CF_TEXT, Block(std::string("two\r\nlines", 11))); });
    const std::set<CPaint*> before = Members();
    const int nIndex = History().GetCurrentIndex();
    AnswerPasteSpecial("Unformatted Text");
    Command(ID_EDIT_PASTE_SPECIAL);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    // Both lines land in one object: two lines of text add a single member and a single undo step.
    EXPECT_EQ(Members().size(), before.size() + 1);
    EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);
    ASSERT_TRUE(Doc()->OnEditUndo());
    Pump();
    EXPECT_EQ(Members(), before);
}

TEST_F(ViewOleObjects, APastedObjectIsJoinedToThePartnerInAConnectMode)
{
    CShape* pBox = AddBox(100, 100, 60, 40);
    for (const int nMode :
         {CViewContext::kConnectNone, CViewContext::kConnectSmart, CViewContext::kConnectDirect}) {
        SCOPED_TRACE(nMode);
        platform::ResetClipboard();
        OfferOnClipboard([](COleDataSource* s) { OfferObject(s, Descriptor("Sketch", 2000, 1000)); });
        View()->GetContext()->SetConnectMode(nMode);
        // A paste leaves its object selected and SelectShape adds to the selection, so it is
        // emptied first; pBox is then the one possible partner.
        View()->DeselectAll();
        View()->SelectShape(pBox);
        const std::set<CPaint*> before = Members();
        AnswerPasteSpecial("Object");
        Command(ID_EDIT_PASTE_SPECIAL);
        const std::vector<CPaint*> objects = Added(before, SHAPE_OLE);
        ASSERT_EQ(objects.size(), 1u);
        // Stays null when the paste added nothing but the object, which is what the mode without
        // connecting has to give. In the other two modes it is the joining line.
        CPaint* pJoin = nullptr;
        for (CPaint* pMember : Members())
            if (before.count(pMember) == 0 && pMember != objects.front())
                pJoin = pMember;
        EXPECT_EQ(pJoin != nullptr, nMode != CViewContext::kConnectNone);
        if (pJoin != nullptr) {
            // The direction matters: the line begins at the shape that was selected before and
            // ends at the pasted object.
            EXPECT_EQ(pJoin->GetConnectBegin(), pBox);
            EXPECT_EQ(pJoin->GetConnectEnd(), objects.front());
        }
        // One Undo takes the object and its joining line away together.
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(Members(), before);
    }
    View()->GetContext()->SetConnectMode(CViewContext::kConnectNone);
}

TEST_F(ViewOleObjects, AFailedPasteSpecialSaysSoAndChangesNothing)
{
    // The descriptor announces more than its block holds.
    std::string damaged = Descriptor("Sketch", 100, 100);
    // The full descriptor is 66 bytes and says so in its first field. Cut to 56 it keeps the 52
    // fixed bytes and two characters of the name, without a terminator.
    damaged.resize(56);
    OfferOnClipboard([&](COleDataSource* s) { OfferObject(s, damaged); });
    CShape* pBox = AddBox(100, 100);
    View()->SelectShape(pBox);
    const std::set<CPaint*> before = Members();
    // The count is compared and not the current index, so that a step recorded for the failed
    // paste and then taken back would still be noticed.
    const int nCount = History().GetCount();
    const int nItems = ItemCount();
    AnswerPasteSpecial("Object");
    Command(ID_EDIT_PASTE_SPECIAL);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Failed To Create Object"});
    EXPECT_EQ(Members(), before);
    EXPECT_EQ(History().GetCount(), nCount);
    // The item is made before its shape, so a failure between the two must also take the item out
    // of the document.
    EXPECT_EQ(ItemCount(), nItems);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0), pBox);
}

// Paste Special of the map's own shapes: their entry, and every entry but
// the pictures while the shapes are offered, pastes them as Paste does; a
// picture entry pastes the picture; a record that cannot be read is told
// once, a picture no page holds is a failure to create the object.
TEST_F(ViewOleObjects, PasteSpecialOfTheMapsShapes)
{
    CShape* pA = AddBox(100, 100, 60, 40);
    CShape* pB = AddBox(300, 200, 60, 40);
    CPaint* pLine = AddConnector(pA, pB);
    View()->DeselectAll();
    for (CPaint* p : {static_cast<CPaint*>(pA), static_cast<CPaint*>(pB), pLine})
        View()->SelectShape(p);
    Command(ID_EDIT_COPY);
    // The bytes are kept because each case resets the clipboard; the cases offer them again
    // through a data source of their own, whole or cut.
    const std::string record = ClipboardBlock(View()->GetSafeHwnd(), Format("Tavolen Drawing"));
    ASSERT_FALSE(record.empty());
    // A metafile whose frame is 20 km wide.
    const auto absurdMetafile = [](COleDataSource* s) {
        // The frame is given in hundredths of a millimetre: 2,000,000,000 of them are 20,000,000
        // mm, hence the 20 km.
        const RECT frame{0, 0, 2000000000, 1000};
        HDC dc = ::CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
        ::Rectangle(dc, 0, 0, 10, 10);
        STGMEDIUM medium{};
        medium.tymed = TYMED_ENHMF;
        medium.hEnhMetaFile = ::CloseEnhMetaFile(dc);
        // CacheData takes over the medium, so the metafile is not deleted here; the same goes for
        // the bitmap below.
        s->CacheData(CF_ENHMETAFILE, &medium);
    };
    const auto bitmap = [](COleDataSource* s) {
        STGMEDIUM medium{};
        medium.tymed = TYMED_GDI;
        medium.hBitmap = ::CreateBitmap(40, 30, 1, 32, nullptr);
        s->CacheData(CF_BITMAP, &medium);
    };
    // The first half of a real record, so reading starts out well and fails partway. Nothing read
    // up to that point may stay on the page.
    const std::string cut = record.substr(0, record.size() / 2);
    const struct {
        const char* id;
        // Null leaves the map's format off the clipboard. The strings pointed to live outside the
        // table and have to outlast the loop.
        const std::string* pRecord;
        std::function<void(COleDataSource*)> more;
        const char* entry;
        std::vector<int> types;  // of the objects added
        const char* message;     // null: none
    } cases[] = {
        {"the shapes' entry",
         &record,
         nullptr,
         "Tavolen Object",
         {SHAPE_PATH, SHAPE_PATH, SHAPE_CONNECTOR},
         nullptr},
        {"text beside the shapes",
         &record,
         [](COleDataSource* s) { s->CacheGlobalData(CF_TEXT, Block(std::string("words", 6))); },
         "Unformatted Text",
         {SHAPE_PATH, SHAPE_PATH, SHAPE_CONNECTOR},
         nullptr},
        {"a bitmap beside the shapes", &record, bitmap, "Bitmap", {SHAPE_RASTER}, nullptr},
        {"a record cut short", &cut, nullptr, "Tavolen Object", {}, "The clipboard data cannot be read."},
        {"a picture no page holds",
         nullptr,
         absurdMetafile,
         "Picture (Enhanced Metafile)",
         {},
         "Failed To Create Object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::ResetClipboard();
        // Two cases expect a message, so each case starts with an empty list and compares it
        // whole.
        m_boxes.clear();
        OfferOnClipboard([&c](COleDataSource* s) {
            if (c.pRecord != nullptr)
                s->CacheGlobalData(Format("Tavolen Drawing"), Block(*c.pRecord));
            if (c.more)
                c.more(s);
        });
        View()->DeselectAll();
        // One old shape is selected before each paste, so that a failure can be seen to leave the
        // selection as it was.
        View()->SelectShape(pA);
        const std::set<CPaint*> before = Members();
        const int nIndex = History().GetCurrentIndex();
        AnswerPasteSpecial(c.entry);
        Command(ID_EDIT_PASTE_SPECIAL);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        if (c.message != nullptr) {
            EXPECT_EQ(m_boxes, std::vector<std::string>{c.message});
            EXPECT_EQ(Members(), before);
            EXPECT_EQ(History().GetCurrentIndex(), nIndex);
            ASSERT_EQ(View()->GetSelectionCount(), 1);
            EXPECT_EQ(View()->GetSelectedObject(0), pA);
            continue;
        }
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        std::vector<int> types;
        std::vector<CPaint*> added;
        // Walks the group in order because the types are compared as a sequence: the two boxes
        // come before the connector, as they were copied.
        for (int i = 0; i < Root()->GetMemberCount(); ++i) {
            if (before.count(Root()->GetMember(i)) == 0) {
                added.push_back(Root()->GetMember(i));
                types.push_back(Root()->GetMember(i)->GetType());
            }
        }
        EXPECT_EQ(types, c.types);
        // What was pasted replaces the earlier selection: as many objects are selected as were
        // added, so pA is no longer among them.
        ASSERT_EQ(View()->GetSelectionCount(), static_cast<int>(added.size()));
        // Only the cases that paste the shapes add three objects. The copied connector has to be
        // joined to the copied boxes and not to pA and pB, which it was copied from.
        if (added.size() == 3) {
            EXPECT_EQ(added[2]->GetConnectBegin(), added[0]);
            EXPECT_EQ(added[2]->GetConnectEnd(), added[1]);
        }
        EXPECT_EQ(History().GetCurrentIndex(), nIndex + 1);
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
        EXPECT_EQ(Members(), before);
        ASSERT_TRUE(Doc()->OnEditRedo());
        Pump();
        // Redo is checked by number, as this holds for a case that added one picture as well as
        // for one that added three shapes.
        EXPECT_EQ(Members().size(), before.size() + added.size());
        ASSERT_TRUE(Doc()->OnEditUndo());
        Pump();
    }
}

TEST_F(ViewOleObjects, InsertObjectMakesANewObjectOrAFilesPackage)
{
    COleTemplateServer server;
    // Ties the class id to the test's own document template, so that a new object of this class is
    // served from within the test program.
    server.ConnectTemplate(kMapClassId, m_pTemplate, FALSE);
    server.UpdateRegistry(nullptr, nullptr, "Test Map");
    // The registry entry alone lets the dialog list the class; RegisterAll makes its factory
    // available to create objects. The second class gets the entry without a factory, which is why
    // inserting it fails.
    ASSERT_TRUE(COleTemplateServer::RegisterAll());
    ASSERT_TRUE(AfxOleRegisterServerClass(kUnservedClassId, "Test.Unserved", "Unserved", "Unserved Thing"));
    const struct {
        const char* id;
        // The positions follow the order in which the dialog lists the two classes registered
        // above.
        int nClass;  // -1: the file
        bool bMade;
        COleClientItem::ItemKind kind;
        bool bRunning;  // shown by its server
    } cases[] = {
        {"a file", -1, true, COleClientItem::kindPackage, false},
        {"a new map", 0, true, COleClientItem::kindEmbedded, true},
        {"a class nobody serves", 1, false, COleClientItem::kindNone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_boxes.clear();
        // Nothing is undone between the cases, so the members, the history and the items are
        // counted anew for each.
        const std::set<CPaint*> before = Members();
        const int nCount = History().GetCount();
        const int nItems = ItemCount();
        if (c.nClass < 0)
            AnswerInsertFile(m_strFile);
        else
            AnswerInsertNew(c.nClass);
        Command(ID_INSERT_NEW_OBJECT);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        const std::vector<CPaint*> added = Added(before, SHAPE_OLE);
        if (!c.bMade) {
            EXPECT_EQ(m_boxes, std::vector<std::string>{"Failed To Create Object"});
            EXPECT_EQ(Members(), before);
            EXPECT_EQ(History().GetCount(), nCount);
            EXPECT_EQ(ItemCount(), nItems);
            continue;
        }
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        ASSERT_EQ(added.size(), 1u);
        auto* pObject = dynamic_cast<COleObj*>(added.front());
        ASSERT_NE(pObject, nullptr);
        auto* pItem = dynamic_cast<CVelmCntrItem*>(pObject->GetClientItem());
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetItemKind(), c.kind);
        // A new object is opened in its server for editing at once, while a file's package is just
        // placed.
        EXPECT_EQ(pItem->IsRunning() != FALSE, c.bRunning);
        EXPECT_EQ(History().GetCount(), nCount + 1);
        EXPECT_EQ(View()->GetSelectedObject(0), pObject);
        // An item left running would keep its server's document open into the next case.
        if (pItem->IsRunning())
            pItem->Close();
        Pump();
    }
}

TEST_F(ViewOleObjects, TheShapeOfAnItemIsSizedFromIt)
{
    CViewContext* pContext = View()->GetContext();
    // The group the object is built in gets the view's context, the same one the expected scale is
    // read from.
    View()->GetPageGroup()->SetViewContext(pContext);
    const double dScale = pContext->GetDrawingScale();
    const struct {
        const char* id;
        SIZE extent;  // content; ignored for the icon
        bool bIcon;
        // A zero extent is raised to 10 in each direction on its own: {0, 2500} gives 10 x 2500,
        // and the height is left alone.
        double w, h;  // HIMETRIC before scaling; 0: the icon's
    } cases[] = {
        {"content", {4000, 2500}, false, 4000, 2500},
        {"no width", {0, 2500}, false, 10, 2500},
        {"nothing", {0, 0}, false, 10, 10},
        {"as an icon", {4000, 2500}, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* pItem = new CVelmCntrItem(Doc());
        ASSERT_TRUE(pItem->CreateFromFile(m_strFile.c_str()));
        pItem->SetDrawAspect(c.bIcon ? DVASPECT_ICON : DVASPECT_CONTENT);
        pItem->SetExtent(c.extent);
        const CDPoint at(250, 150);
        COleObj object(View()->GetPageGroup(), at, pItem);
        // Starts from the table and is replaced by the item's own icon extent in the icon case,
        // where the content extent of 4000 x 2500 must have no effect.
        SIZE expected = {static_cast<LONG>(c.w), static_cast<LONG>(c.h)};
        if (c.bIcon) {
            ASSERT_TRUE(pItem->GetIconicExtent(&expected));
        }
        EXPECT_EQ(object.GetType(), SHAPE_OLE);
        EXPECT_EQ(object.GetClientItem(), pItem);
        EXPECT_EQ(object.GetProtection() & 0x3010, 0x3010);
        // The three named locks are asked for as well as the protection mask, so the two ways of
        // reading them have to agree.
        EXPECT_TRUE(object.GetLockFlipX());
        EXPECT_TRUE(object.GetLockFlipY());
        EXPECT_TRUE(object.GetLockRotate());
        EXPECT_EQ(object.GetInteraction(), -1);
        const CTransformCells* pCells = object.GetTransformCells();
        // The 4000 x 2500 content gives 400 x 250 times the scale, and the local pin below is then
        // at 200 x 125 times the scale.
        EXPECT_NEAR(pCells->Width.GetValue(), expected.cx * 0.1 * dScale, 1e-9);
        EXPECT_NEAR(pCells->Height.GetValue(), expected.cy * 0.1 * dScale, 1e-9);
        // The pin is the page point; the local pin follows the size.
        const CDPoint pin = View()->GetPageGroup()->PageToLocal(at);
        EXPECT_NEAR(pCells->PinX.GetValue(), pin.x, 1e-9);
        EXPECT_NEAR(pCells->PinY.GetValue(), pin.y, 1e-9);
        EXPECT_NEAR(pCells->LocPinX.GetValue(), pCells->Width.GetValue() * 0.5, 1e-9);
        EXPECT_NEAR(pCells->LocPinY.GetValue(), pCells->Height.GetValue() * 0.5, 1e-9);
        // Delete releases the item and takes it out of the document, so no case leaves one behind
        // for the next.
        pItem->Delete();
    }
}

TEST_F(ViewOleObjects, GetMetafilePictExtentReadsOnlyASoundBlock)
{
    // The sevens are a marker: a call that fails must leave the caller's extent as it was.
    SIZE extent = {7, 7};
    EXPECT_FALSE(GetMetafilePictExtent(nullptr, &extent));
    // Three bytes are fewer than a METAFILEPICT needs, so the size of the block has to be checked
    // before its fields are read.
    HGLOBAL hShort = Block("abc");
    EXPECT_FALSE(GetMetafilePictExtent(hShort, &extent));
    ::GlobalFree(hShort);
    EXPECT_EQ(extent.cx, 7);
    // The metafile handle is null here, which shows that the extent is read from the structure
    // alone and does not need a metafile.
    METAFILEPICT pict{MM_ANISOTROPIC, 1234, 567, nullptr};
    HGLOBAL hPict = Block(std::string(reinterpret_cast<const char*>(&pict), sizeof pict));
    EXPECT_TRUE(GetMetafilePictExtent(hPict, &extent));
    ::GlobalFree(hPict);
    EXPECT_EQ(extent.cx, 1234);
    EXPECT_EQ(extent.cy, 567);
}

TEST_F(ViewOleObjects, AClickIsNotTakenByASelectedObjectThatIsNotActive)
{
    OfferOnClipboard([](COleDataSource* s) { OfferObject(s, Descriptor("Sketch", 2000, 1000)); });
    AnswerPasteSpecial("Object");
    Command(ID_EDIT_PASTE_SPECIAL);
    ASSERT_EQ(View()->GetSelectionCount(), 1);
    EXPECT_EQ(View()->GetSelectedObject(0)->GetType(), SHAPE_OLE);
    // The pasted object is selected but not active in place, so there is nothing to close. FALSE
    // tells the caller to go on with the click, here one near the window's corner and away from
    // its middle, where the object was placed.
    EXPECT_FALSE(View()->CloseInPlaceItem());
    // A click on empty paper goes on to the selection as always.
    m_driver.Click(ViewHwnd(), CPoint(20, 20));
    Pump();
    EXPECT_EQ(View()->GetSelectionCount(), 0);
}

}  // namespace
}  // namespace viewtest
