// The Insert Object dialog answered by the driver: the process's server
// classes listed, a new object of the one chosen, a file (typed or chosen
// through the file dialog) made a package, the icon choice, the link box
// disabled, and the refusals that keep the dialog open.
#include "platform/ole/OleInsertDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/ole/OleClientItem.h"
#include "platform/ole/OleTemplateServer.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "tests/platform/ole/DialogItems.h"
#include "tests/platform/ole/ServerFixture.h"
#include "tests/support/TestEnv.h"

using namespace servertest;
using oletest::IsEnabled;
using oletest::ItemText;
using oletest::ListBoxItems;

namespace {

// The click is sent, not posted, so the dialog has already reacted to it when this returns.
void Click(HWND hDlg, int nID)
{
    ::SendDlgItemMessage(hDlg, nID, BM_CLICK, 0, 0);
}

class InsertDialog : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        m_strFile = testenv::MakeTempDir("insert") + "/notes.txt";
        // Written in binary so that the package's bytes can be compared exactly with these 14
        // characters.
        std::ofstream(m_strFile, std::ios::binary) << "hello, package";
    }

    std::string m_strFile;
};

}  // namespace

TEST_F(InsertDialog, CreateNewListsTheServerClassesAndMakesTheChosenOne)
{
    const CLSID kSketchClassId = {0x5e1f0a03, 0x1234, 0x4abc, {1, 2, 3, 4, 5, 6, 7, 10}};
    // This class is registered by name only, with no server behind it. The dialog can list and
    // choose it, but making an item of it fails.
    ASSERT_TRUE(AfxOleRegisterServerClass(kSketchClassId, "Test.Sketch", "Sketch", "Test Sketch"));
    const struct {
        const char* id;
        // Index in the list, which shows the classes in the order they were registered: 0 is Test
        // Text, 1 is Test Sketch.
        int nChoice;
        bool bIcon;
        CLSID clsid;
        bool bMade;  // only the fixture's class has a server
    } cases[] = {
        {"the served class", 0, false, kTextClassId, true},
        {"the served class as an icon", 0, true, kTextClassId, true},
        {"a class without a server", 1, false, kSketchClassId, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        COleInsertDialog dlg(IOF_SELECTCREATENEW);
        std::vector<std::string> classes;
        // Each flag starts at the opposite of what is expected, so the test fails if the answer
        // never runs.
        bool bNewChecked = false, bLinkEnabled = true, bFileEnabled = true;
        std::string result;
        // The answer is prepared before DoModal, which blocks until the dialog closes. It fills
        // locals by reference, and they are checked once the dialog has gone.
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            classes = ListBoxItems(hDlg, IDC_IO_TYPELIST);
            bNewChecked = ::IsDlgButtonChecked(hDlg, IDC_IO_CREATENEW) == BST_CHECKED;
            bLinkEnabled = IsEnabled(hDlg, IDC_IO_LINK);
            // Everything up to here is read before a choice is made, so it shows the state in
            // which the dialog opens. LB_SETCURSEL sends no notification of its own, so
            // LBN_SELCHANGE is sent by hand after it.
            bFileEnabled = IsEnabled(hDlg, IDC_IO_FILE);
            ::SendDlgItemMessage(hDlg, IDC_IO_TYPELIST, LB_SETCURSEL, static_cast<WPARAM>(c.nChoice), 0);
            ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_IO_TYPELIST, LBN_SELCHANGE)),
                          reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_IO_TYPELIST)));
            if (c.bIcon)
                Click(hDlg, IDC_IO_ICON);
            // Read after both the selection and the icon click, so the text describes the final
            // choice.
            result = ItemText(hDlg, IDC_IO_RESULT);
            m_driver.PressKey(VK_RETURN);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(classes, (std::vector<std::string>{"Test Text", "Test Sketch"}));
        EXPECT_TRUE(bNewChecked);
        EXPECT_FALSE(bLinkEnabled);
        EXPECT_FALSE(bFileEnabled);
        EXPECT_NE(result.find(c.nChoice == 0 ? "Test Text" : "Test Sketch"), std::string::npos) << result;
        EXPECT_EQ(dlg.GetSelectionType(), UINT(COleInsertDialog::createNewItem));
        EXPECT_TRUE(dlg.GetClassID() == c.clsid);
        EXPECT_EQ(dlg.GetDrawAspect(), c.bIcon ? DVASPECT_ICON : DVASPECT_CONTENT);
        COleClientItem item(&m_container);
        // The dialog accepts a class without a server and still ends with IDOK; the failure shows
        // only here, and the item stays kindNone.
        EXPECT_EQ(dlg.CreateItem(&item) != FALSE, c.bMade);
        if (c.bMade) {
            EXPECT_EQ(item.GetItemKind(), COleClientItem::kindEmbedded);
            EXPECT_EQ(std::string(item.GetTypeName()), "Test Text");
            EXPECT_EQ(item.GetDrawAspect(), c.bIcon ? DVASPECT_ICON : DVASPECT_CONTENT);
            SIZE extent{};
            EXPECT_TRUE(item.GetExtent(&extent));
        } else {
            EXPECT_EQ(item.GetItemKind(), COleClientItem::kindNone);
        }
        // FALSE because the item is on the stack: its content is removed, but the object itself
        // must not be deleted.
        item.Delete(FALSE);
        // Nothing left over means that the prepared answer was really used by a dialog.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

TEST_F(InsertDialog, CreateFromFileMakesAPackageOfATypedOrBrowsedFile)
{
    // Both ways of naming the file must end in the same path and the same package, so they share
    // all the checks after the dialog.
    for (const bool bBrowse : {false, true}) {
        SCOPED_TRACE(bBrowse ? "browsed" : "typed");
        COleInsertDialog dlg(IOF_SELECTCREATENEW);
        bool bListEnabled = true;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            Click(hDlg, IDC_IO_CREATEFROMFILE);
            // Choosing Create from File turns the class list off, since a file needs no class to
            // be picked.
            bListEnabled = IsEnabled(hDlg, IDC_IO_TYPELIST);
            // The second answer has to be registered before Browse is clicked: the click does not
            // return until the file dialog is closed.
            if (bBrowse) {
                // The platform's file dialog, answered in its turn.
                m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hFileDlg) {
                    ::SetDlgItemText(hFileDlg, edt1, m_strFile.c_str());
                    m_driver.PressKey(VK_RETURN);
                });
                Click(hDlg, IDC_IO_BROWSE);
                // By now the file dialog has ended and put its path into the edit box.
                EXPECT_EQ(ItemText(hDlg, IDC_IO_FILE), m_strFile);
            } else {
                ::SetDlgItemText(hDlg, IDC_IO_FILE, ("  " + m_strFile + " ").c_str());
            }
            m_driver.PressKey(VK_RETURN);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_FALSE(bListEnabled);
        EXPECT_EQ(dlg.GetSelectionType(), UINT(COleInsertDialog::insertFromFile));
        // The typed path had two blanks before it and one after it; the dialog gives it back
        // without them.
        EXPECT_EQ(std::string(dlg.GetPathName()), m_strFile);
        EXPECT_TRUE(dlg.GetClassID() == GUID_NULL);
        COleClientItem item(&m_container);
        ASSERT_TRUE(dlg.CreateItem(&item));
        EXPECT_EQ(item.GetItemKind(), COleClientItem::kindPackage);
        // The package keeps the bare name without its folder, and the file's content as its native
        // data.
        EXPECT_EQ(std::string(item.GetFileName()), "notes.txt");
        EXPECT_EQ(std::string(item.GetNativeData().begin(), item.GetNativeData().end()), "hello, package");
        // A package is shown as an icon although the icon box was not clicked.
        EXPECT_EQ(item.GetDrawAspect(), DVASPECT_ICON);
        item.Delete(FALSE);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

TEST_F(InsertDialog, AMissingOrEmptyFileNameIsRefusedAndTheDialogStays)
{
    // Blanks alone count as no name. A folder does exist, but it is not a file, so it gets the
    // same message as a missing one.
    const struct {
        const char* id;
        std::string typed;
        const char* told;  // part of the message
    } cases[] = {
        {"nothing typed", "   ", "Type the name of a file"},
        {"a file that is not there", m_strFile + ".gone", "File not found"},
        {"a folder", testenv::MakeTempDir("insert-folder"), "File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        COleInsertDialog dlg(IOF_SELECTCREATEFROMFILE);
        std::string told;
        bool bStillOpen = false;
        m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
            ::SetDlgItemText(hDlg, IDC_IO_FILE, c.typed.c_str());
            // The message box appears while IDOK is being handled, so its answer must be ready
            // before that message is sent.
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
                told = text;
                return IDOK;
            });
            ::SendMessage(hDlg, WM_COMMAND, IDOK, 0);
            // SendMessage returns after the refusal, so a window still visible here is a dialog
            // that stayed open. Esc then closes it, which is why DoModal gives IDCANCEL.
            bStillOpen = ::IsWindowVisible(hDlg) != FALSE;
            m_driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_TRUE(bStillOpen);
        COleClientItem item(&m_container);
        EXPECT_FALSE(dlg.CreateItem(&item));
        item.Delete(FALSE);
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
}

TEST_F(InsertDialog, WithoutServerClassesOnlyAFileCanBeInserted)
{
    // Removes the class the fixture registered, which leaves the dialog nothing to list.
    COleServerClassTable::Get().Clear();
    // Create New is asked for but cannot be offered, so the dialog opens with Create from File
    // checked instead.
    COleInsertDialog dlg(IOF_SELECTCREATENEW);
    bool bNewEnabled = true, bFromFile = false;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hDlg) {
        bNewEnabled = IsEnabled(hDlg, IDC_IO_CREATENEW);
        bFromFile = ::IsDlgButtonChecked(hDlg, IDC_IO_CREATEFROMFILE) == BST_CHECKED;
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(bNewEnabled);
    EXPECT_TRUE(bFromFile);
}
