// The Paste Special dialog answered by the driver: the entries the data
// offers in the caller's order (each format once, link entries never),
// Paste chosen and Paste Link disabled, the icon box only where the entry
// allows it, the choice read back, and the item CreateItem makes from it.
#include "platform/ole/OlePasteSpecialDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleDataObject.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "resources/PlatformIds.h"
#include "tests/platform/ole/DialogItems.h"
#include "tests/platform/ole/ItemFixture.h"

using namespace itemtest;
using oletest::IsEnabled;
using oletest::ItemText;
using oletest::ListBoxItems;

namespace {

// Registering the same name again returns the same format, so this can be called wherever the
// format is needed. Registered formats fit in 16 bits, so the cast loses nothing.
CLIPFORMAT PrivateDrawing()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat("Test Drawing"));
}

// The data a case offers, read through a data object as the view reads
// the clipboard.
class OfferedData {
public:
    // The source is filled first and then attached, so the data object sees all the formats. FALSE
    // leaves the release to the destructor.
    explicit OfferedData(const std::function<void(COleDataSource*)>& fill)
        : m_pSource(new COleDataSource)
    {
        fill(m_pSource);
        m_data.Attach(m_pSource->GetDataObject(), FALSE);
    }
    // The data object lets go first because it reads from the source; only then is the source's
    // own reference dropped, which frees it.
    ~OfferedData()
    {
        m_data.Release();
        m_pSource->InternalRelease();
    }
    // A copy would release the same source a second time.
    OfferedData(const OfferedData&) = delete;
    OfferedData& operator=(const OfferedData&) = delete;
    COleDataObject* Get() { return &m_data; }

private:
    COleDataSource* m_pSource;
    COleDataObject m_data;
};

// The caller's entries as the map view adds them: its private format, the
// standard ones, then plain text.
void AddViewEntries(COlePasteSpecialDialog& dlg)
{
    // No target device and the whole content (-1), held in global memory: the form in which
    // CacheGlobalData stores the private format.
    const FORMATETC drawing = {PrivateDrawing(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Paste only, without the icon flag, so the icon box stays disabled for this entry.
    dlg.AddFormat(drawing, "Test Object", "the test's own shapes", OLEUIPASTE_PASTEONLY);
    dlg.AddStandardFormats(TRUE);
    // Added last, so text comes below the pictures even when the data offers it first.
    dlg.AddFormat(CF_TEXT, TYMED_HGLOBAL, AFX_IDS_PASTE_TEXT, FALSE, FALSE);
}

// Selects the list's entry as a click does: the selection, then the
// notification.
void ChooseEntry(HWND hDlg, int nIndex)
{
    ::SendDlgItemMessage(hDlg, IDC_PS_LIST, LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_PS_LIST, LBN_SELCHANGE)),
                  reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_PS_LIST)));
}

class PasteSpecialDialog : public ::testing::Test {
protected:
    // Declared before the application, so the driver exists first and is destroyed last.
    platform::CTestDriver m_driver;
    CWinApp m_app{"Paste Special tests"};
};

}  // namespace

TEST_F(PasteSpecialDialog, ListsWhatTheDataOffersInTheCallersOrder)
{
    const struct {
        const char* id;
        std::function<void(COleDataSource*)> fill;
        std::vector<std::string> entries;
        // Matched by position with entries: the first flag belongs to the first entry listed.
        std::vector<bool> iconAllowed;  // per entry
    } cases[] = {
        {"the map's own shapes with a picture and text",
         [](COleDataSource* s) {
             // The formats are cached in the reverse of the expected order, so a list in the
             // data's order would fail. The length 5 includes the closing null of the text.
             s->CacheGlobalData(CF_TEXT, Block(std::string("text", 5)));
             CacheEnhMetaFile(s, RedPicture());
             s->CacheGlobalData(PrivateDrawing(), Block("shapes"));
         },
         {"Test Object", "Picture (Enhanced Metafile)", "Unformatted Text"},
         {false, false, false}},
        {"an object of another program with its metafile",
         [](COleDataSource* s) {
             s->CacheGlobalData(EmbedSource(), Block("native"));
             // The descriptor only describes the embedded object, so the two formats together give
             // the one entry "Object".
             s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("Sketch", 100, 200)));
             STGMEDIUM medium{};
             // A metafile picture needs its own medium type, so it goes through CacheData and not
             // CacheGlobalData. The source takes the medium over, and nothing is freed here.
             medium.tymed = TYMED_MFPICT;
             medium.hMetaFilePict = RedMetaFilePict();
             s->CacheData(CF_METAFILEPICT, &medium);
         },
         {"Object", "Picture (Metafile)"},
         {true, false}},
        {"a file list and a bitmap's bits",
         [](COleDataSource* s) {
             // The listed file is not created here; the entry appears because the format is
             // offered.
             s->CacheGlobalData(CF_HDROP, Block(DropFiles({"/tmp/none.txt"}, false)));
             s->CacheGlobalData(CF_DIB, Block(RedDib()));
         },
         {"File (Package)", "Device Independent Bitmap"},
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OfferedData data(c.fill);
        COlePasteSpecialDialog dlg(PSF_SELECTPASTE, data.Get());
        AddViewEntries(dlg);
        std::vector<std::string> entries;
        std::vector<bool> iconAllowed;
        std::vector<std::string> results;
        bool bPasteChecked = false;
        bool bLinkEnabled = true;
        std::string caption;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            char text[128] = "";
            ::GetWindowText(hDlg, text, sizeof text);
            caption = text;
            entries = ListBoxItems(hDlg, IDC_PS_LIST);
            bPasteChecked = ::IsDlgButtonChecked(hDlg, IDC_PS_PASTE) == BST_CHECKED;
            bLinkEnabled = IsEnabled(hDlg, IDC_PS_PASTELINK);
            // The icon box and the result text follow the selection, so each entry is chosen in
            // turn and read before the next one.
            for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
                ChooseEntry(hDlg, i);
                iconAllowed.push_back(IsEnabled(hDlg, IDC_PS_ICON));
                results.push_back(ItemText(hDlg, IDC_PS_RESULT));
            }
            // Leaving with Esc after choosing every entry shows that cancelling discards the last
            // choice.
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, "Paste Special");
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(iconAllowed, c.iconAllowed);
        EXPECT_TRUE(bPasteChecked);
        EXPECT_FALSE(bLinkEnabled);
        // Each entry describes its own result.
        for (size_t i = 1; i < results.size(); ++i)
            EXPECT_NE(results[i], results[i - 1]);
        // Cancelled: nothing is chosen and no item can be made.
        EXPECT_EQ(dlg.GetSelection(), 0);
        EXPECT_EQ(dlg.GetPasteIndex(), -1);
        COleClientItem item;
        EXPECT_FALSE(dlg.CreateItem(&item));
        EXPECT_EQ(item.GetItemKind(), COleClientItem::kindNone);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

TEST_F(PasteSpecialDialog, DataOfferingNoEntryShowsNoDialog)
{
    // One 16-bit character and its null, four bytes in all. The length is given because the string
    // contains zeros. No entry that can be pasted takes this format.
    OfferedData data(
        [](COleDataSource* s) { s->CacheGlobalData(CF_UNICODETEXT, Block(std::string("t\0\0\0", 4))); });
    COlePasteSpecialDialog dlg(PSF_SELECTPASTE, data.Get());
    AddViewEntries(dlg);
    // A link entry is never listed, even for data that offers its format.
    dlg.AddFormat(CF_UNICODETEXT, TYMED_HGLOBAL, AFX_IDS_PASTE_TEXT, FALSE, TRUE);
    // No answer is prepared for the driver, as no dialog may open: DoModal has to return IDCANCEL
    // by itself.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetSelection(), 0);
}

TEST_F(PasteSpecialDialog, TheChoiceMakesItsItem)
{
    // One set of data offers an object, two kinds of picture and text, so only the chosen entry
    // decides what the item becomes.
    const auto fill = [](COleDataSource* s) {
        s->CacheGlobalData(EmbedSource(), Block("native"));
        s->CacheGlobalData(ObjectDescriptor(), Block(Descriptor("Sketch", 5000, 3000)));
        CacheEnhMetaFile(s, RedPicture());
        s->CacheGlobalData(CF_DIB, Block(RedDib()));
        s->CacheGlobalData(CF_TEXT, Block(std::string("text", 5)));
    };
    const struct {
        const char* id;
        int nEntry;  // in the list: Object, Enhanced Metafile, DIB, Text
        bool bIcon;
        CLIPFORMAT cf;
        UINT nType;
        // False only for text: the dialog reports the choice as pasteOther, and CreateItem makes
        // nothing of it.
        bool bMade;
        COleClientItem::ItemKind kind;
        DVASPECT aspect;
        // The extents tell the sources apart: 5000 x 3000 comes from the object's descriptor, 4000
        // x 2000 from the enhanced metafile.
        SIZE extent;  // of the item's draw aspect; 0 x 0: any
    } cases[] = {
        {"the object",
         0,
         false,
         EmbedSource(),
         COlePasteSpecialDialog::pasteNormal,
         true,
         COleClientItem::kindEmbedded,
         DVASPECT_CONTENT,
         {5000, 3000}},
        {"the object as an icon",
         0,
         true,
         EmbedSource(),
         COlePasteSpecialDialog::pasteNormal,
         true,
         COleClientItem::kindEmbedded,
         DVASPECT_ICON,
         {0, 0}},
        {"the enhanced metafile",
         1,
         false,
         CF_ENHMETAFILE,
         COlePasteSpecialDialog::pasteStatic,
         true,
         COleClientItem::kindStatic,
         DVASPECT_CONTENT,
         {4000, 2000}},
        // The picture of the format chosen, not the first one offered.
        {"the bitmap's bits",
         2,
         false,
         CF_DIB,
         COlePasteSpecialDialog::pasteStatic,
         true,
         COleClientItem::kindStatic,
         DVASPECT_CONTENT,
         {0, 0}},
        // The icon box is disabled for pictures: ticking it beforehand
        // changes nothing.
        {"a picture with the icon ticked",
         1,
         true,
         CF_ENHMETAFILE,
         COlePasteSpecialDialog::pasteStatic,
         true,
         COleClientItem::kindStatic,
         DVASPECT_CONTENT,
         {4000, 2000}},
        {"text: the caller pastes it",
         3,
         false,
         CF_TEXT,
         COlePasteSpecialDialog::pasteOther,
         false,
         COleClientItem::kindNone,
         DVASPECT_CONTENT,
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        OfferedData data(fill);
        COlePasteSpecialDialog dlg(PSF_SELECTPASTE, data.Get());
        AddViewEntries(dlg);
        std::string result;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            // The box is ticked at entry 0, the object, where it is enabled. Going on to entry 1
            // then gives DVASPECT_CONTENT in spite of the tick, while choosing entry 0 again keeps
            // the icon.
            if (c.bIcon) {
                ChooseEntry(hDlg, 0);
                ::SendDlgItemMessage(hDlg, IDC_PS_ICON, BM_CLICK, 0, 0);
            }
            ChooseEntry(hDlg, c.nEntry);
            result = ItemText(hDlg, IDC_PS_RESULT);
            m_driver.PressKey(VK_RETURN);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.GetSelection(), c.cf);
        EXPECT_EQ(dlg.GetSelectionFormatEtc().cfFormat, c.cf);
        EXPECT_EQ(dlg.GetSelectionType(), c.nType);
        EXPECT_EQ(dlg.GetDrawAspect(), c.aspect);
        // The text must mention an icon exactly when the aspect is the icon one, so a tick that
        // has no effect must not show in it either.
        EXPECT_EQ(result.find("icon") != std::string::npos, c.aspect == DVASPECT_ICON) << result;
        COleClientItem item;
        EXPECT_EQ(dlg.CreateItem(&item) != FALSE, c.bMade);
        EXPECT_EQ(item.GetItemKind(), c.kind);
        // Text leaves the item empty, so there is no aspect or extent to check.
        if (!c.bMade)
            continue;
        EXPECT_EQ(item.GetDrawAspect(), c.aspect);
        SIZE extent{};
        EXPECT_TRUE(item.GetExtent(&extent));
        // For the icon and the bitmap it is enough that an extent is given; its size is not
        // compared.
        if (c.extent.cx != 0) {
            EXPECT_EQ(extent.cx, c.extent.cx);
            EXPECT_EQ(extent.cy, c.extent.cy);
        }
        if (c.aspect == DVASPECT_ICON) {
            HGLOBAL hIcon = item.GetIconicMetafile();
            EXPECT_NE(hIcon, nullptr);
            if (hIcon != nullptr) {
                // The structure is copied out so the block can be unlocked at once. Freeing the
                // block does not free the metafile it names, so the metafile is deleted first
                // through the copied handle.
                const METAFILEPICT pict = *static_cast<const METAFILEPICT*>(GlobalLock(hIcon));
                GlobalUnlock(hIcon);
                DeleteMetaFile(pict.hMF);
                GlobalFree(hIcon);
            }
        }
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

TEST_F(PasteSpecialDialog, DamagedDataMakesNoItemAndLeavesTheItemAsItWas)
{
    // The descriptor announces a name beyond its block.
    std::string descriptor = Descriptor("Sketch", 100, 200);
    // An OBJECTDESCRIPTOR has a fixed part of 52 bytes. Cutting at 60 leaves that whole and only
    // shortens the strings behind it, so its offsets still look plausible.
    descriptor.resize(60);
    OfferedData data([&](COleDataSource* s) {
        s->CacheGlobalData(EmbedSource(), Block("native"));
        s->CacheGlobalData(ObjectDescriptor(), Block(descriptor));
    });
    COlePasteSpecialDialog dlg(PSF_SELECTPASTE, data.Get());
    dlg.AddStandardFormats();
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND) { m_driver.PressKey(VK_RETURN); });
    // The dialog goes by the formats offered and accepts the choice; the damage is noticed only
    // when CreateItem reads the descriptor.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelectionType(), COlePasteSpecialDialog::pasteNormal);
    COleClientItem item;
    EXPECT_FALSE(dlg.CreateItem(&item));
    EXPECT_EQ(item.GetItemKind(), COleClientItem::kindNone);
}

TEST_F(PasteSpecialDialog, ReadsTheClipboardWhenGivenNoData)
{
    // The clipboard outlives a test, so it is emptied before and after this one.
    platform::ResetClipboard();
    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(CF_DIB, Block(RedDib()));
    // The clipboard takes the source over, so the test does not release it.
    pSource->SetClipboard();
    // Built without a data object, which makes the dialog take its data from the clipboard.
    COlePasteSpecialDialog dlg;
    dlg.AddStandardFormats();
    std::vector<std::string> entries;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        entries = ListBoxItems(hDlg, IDC_PS_LIST);
        m_driver.PressKey(VK_RETURN);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(entries, std::vector<std::string>{"Device Independent Bitmap"});
    COleClientItem item;
    EXPECT_TRUE(dlg.CreateItem(&item));
    EXPECT_EQ(item.GetItemKind(), COleClientItem::kindStatic);
    platform::ResetClipboard();
}
