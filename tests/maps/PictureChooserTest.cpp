// The picture chooser: the numbered sets up to the first gap, damaged sets
// reported and left out, the custom sets' registry value (read, written,
// damaged), adding and removing sets with each set's own path, picking a
// master and loading a picture file of each kind, and the host dialog's
// controls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/shapes/Paint.h"
#include "engine/shapes/RasterPicture.h"
#include "engine/shapes/VectorPictureMF.h"
#include "maps/MasterLibrary.h"
#include "maps/PictureChooser.h"
#include "platform/mfc/ComboBox.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "tests/maps/PictureChooserFixture.h"
#include "tests/maps/PictureFiles.h"
#include "tests/support/TestEnv.h"

using namespace choosertest;

namespace {

// Checks which picture sets the chooser lists, saves and drops, and which picture becomes its
// candidate. Most tests write library or picture files first, then drive a chooser without windows
// through its handlers and compare names, paths, selection and message texts. The saved custom
// sets live in a registry value, so several tests end the chooser's scope before they read the
// value or start a second chooser. Two tests go through real windows: one hosts the controls in a
// dialog, the other types into the file dialogs.
const char* const kCantLoad = "Can't load library ";
const char* const kInsertFailed = "Failed to insert picture\nProbably, the file is corrupted";

// The comma depends on the text so far being non-empty, so an empty name at the front leaves no
// trace: an empty name followed by a gives just a. No names at all give an empty string.
std::string Join(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

std::string Join(const std::vector<CString>& paths)
{
    std::string text;
    for (const CString& path : paths)
        text += (text.empty() ? "" : ",") + std::string(static_cast<LPCTSTR>(path));
    return text;
}

TEST_F(ChooserTest, NumberedSetsEndAtTheFirstMissingNumber)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a", "b"});
    WriteSet(MindData("1.tvl"), "One", {"c"});
    // Never read: a damaged file there would be reported.
    testenv::WriteFile(MindData("3.tvl"), "not a library");
    CTestChooser chooser(m_noHost, nullptr, TRUE);
    // Numbers 0 and 1 exist and 2 doesn't, so the search ends there with a count of 2 and never
    // reaches 3.
    EXPECT_EQ(chooser.LoadTopicalSets(), 2);
    EXPECT_EQ(Join(SetNames(chooser)), "Zero,One");
    EXPECT_EQ(chooser.GetBuiltInCount(), 2);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ChooserTest, ANumberedSetThatCannotBeReadIsReportedAndLeftOut)
{
    struct Row {
        const char* id;
        std::string bytes;  // of 1.tvl; empty: a library without items
    };
    // The two entries in angle brackets aren't file contents but select a case below. An empty
    // string is written as it is and gives a file of no bytes.
    const Row rows[] = {
        {"garbage", "not a library at all"},
        {"empty file", std::string()},
        {"no items", "<no items>"},
        {"cut", "<cut>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_boxes.clear();
        WriteSet(MindData("0.tvl"), "Zero", {"a"});
        WriteSet(MindData("2.tvl"), "Two", {"b"});
        if (row.bytes == "<no items>") {
            WriteSet(MindData("1.tvl"), "None", {});
        } else if (row.bytes == "<cut>") {
            // A valid library is written first and then cut to half its bytes, so its beginning is
            // genuine and the damage shows only further in.
            WriteSet(MindData("1.tvl"), "One", {"c", "d"});
            const std::string whole = testenv::ReadFile(MindData("1.tvl"));
            testenv::WriteFile(MindData("1.tvl"), whole.substr(0, whole.size() / 2));
        } else {
            testenv::WriteFile(MindData("1.tvl"), row.bytes);
        }
        CTestChooser chooser(m_noHost, nullptr, TRUE);
        // The result counts the numbered files found, including the one that failed: 0, 1 and 2
        // make 3, while only two are listed. A damaged file is therefore no gap and doesn't end
        // the search.
        EXPECT_EQ(chooser.LoadTopicalSets(), 3);
        EXPECT_EQ(Join(SetNames(chooser)), "Zero,Two");
        EXPECT_EQ(chooser.GetBuiltInCount(), 3);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], kCantLoad + MindData("1.tvl"));
    }
}

TEST_F(ChooserTest, WithoutZeroThereAreNoNumberedSets)
{
    WriteSet(MindData("1.tvl"), "One", {"c"});
    CTestChooser chooser(m_noHost, nullptr, FALSE);
    EXPECT_EQ(chooser.LoadTopicalSets(), 0);
    EXPECT_EQ(chooser.GetSetCount(), 0);
    // Nothing to pick, nothing to remove.
    chooser.OnPickImage();
    chooser.OnRemoveTopicalSet();
    EXPECT_EQ(chooser.GetCandidate(), nullptr);
}

TEST_F(ChooserTest, CustomLibsValueIsReadPathByPath)
{
    WriteSet(Custom("a.tvl"), "A", {"x"});
    WriteSet(Custom("b.tvl"), "B", {"y"});
    const std::string a = Custom("a.tvl");
    const std::string b = Custom("b.tvl");
    // One zero byte, built by count, because a string made from a plain literal would stop at the
    // zero and be empty. It ends each path in the registry value.
    const std::string z(1, '\0');
    struct Row {
        const char* id;
        std::string bytes;
        DWORD nType;
        std::string paths;  // the custom paths kept, joined
    };
    // A path counts only when its ending zero is there. Empty, overlong and missing paths are
    // skipped, and reading goes on with the next one. The folder's path is kept, so at this stage
    // it is enough that the path exists. Values of another type than REG_BINARY give no paths.
    const Row rows[] = {
        {"two paths", a + z + b + z, REG_BINARY, a + "," + b},
        {"last path without its zero", a + z + b, REG_BINARY, a},
        {"empty paths", z + a + z + z, REG_BINARY, a},
        {"a path that is not there", Custom("gone.tvl") + z + b + z, REG_BINARY, b},
        {"an overlong path", std::string(5000, 'x') + z + a + z, REG_BINARY, a},
        {"a folder's path", Custom("") + z, REG_BINARY, Custom("")},
        {"a text value", a + z, REG_SZ, ""},
        {"a number", std::string("\1\0\0\0", 4), REG_DWORD, ""},
        {"empty", "", REG_BINARY, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        m_boxes.clear();
        WriteCustomLibs(row.bytes, row.nType);
        CTestChooser chooser(m_noHost, nullptr, TRUE);
        chooser.LoadCustomLibs();
        EXPECT_EQ(Join(chooser.GetCustomPaths()), row.paths);
    }
}

TEST_F(ChooserTest, ACustomSetThatFailsStaysSavedButUnlisted)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a"});
    WriteSet(Custom("good.tvl"), "Good", {"x"});
    testenv::WriteFile(Custom("bad.tvl"), "damaged");
    const std::string z(1, '\0');
    const std::string value = Custom("bad.tvl") + z + Custom("good.tvl") + z;
    WriteCustomLibs(value);
    {
        CTestChooser chooser(m_noHost, nullptr, TRUE);
        // One numbered set and two saved paths make 3, though the damaged one isn't listed.
        EXPECT_EQ(chooser.LoadTopicalSets(), 3);
        EXPECT_EQ(Join(SetNames(chooser)), "Zero,Good");
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], kCantLoad + Custom("bad.tvl"));
        // Removing the listed custom set drops its own path, not the
        // failing one before it.
        chooser.SelectTopicalSet(1);
        // The listed set at index 1 is the first custom one shown, but its path is the second one
        // saved. Taking the index less the one built-in set would give path 0, the damaged file's,
        // so each set has to know its own path.
        chooser.OnRemoveTopicalSet();
        EXPECT_EQ(Join(SetNames(chooser)), "Zero");
        EXPECT_EQ(chooser.GetCurrentSet(), 0);
        EXPECT_EQ(Join(chooser.GetCustomPaths()), Custom("bad.tvl"));
    }
    // Read after the chooser's scope has ended, so a save made as late as its destructor is
    // included.
    EXPECT_EQ(ReadCustomLibs(), Custom("bad.tvl") + z);
}

TEST_F(ChooserTest, AHostThatNeverCameUpKeepsTheSavedSets)
{
    const std::string z(1, '\0');
    const std::string value = Custom("a.tvl") + z;
    WriteCustomLibs(value);
    {
        // The host's window was never made (its template failed, say).
        CTestChooser chooser(m_noHost, nullptr, TRUE);
    }
    // This chooser never loaded its sets, so its own list of paths is empty. Writing that list on
    // destruction would wipe the user's saved sets.
    EXPECT_EQ(ReadCustomLibs(), value);
}

TEST_F(ChooserTest, AddedSetsAreSavedAndListedByTheNextHost)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a"});
    WriteSet(Custom("one.tvl"), "One", {"x", "y"});
    WriteSet(Custom("two.tvl"), "Two", {"z"});
    testenv::WriteFile(Custom("bad.tvl"), "damaged");
    // A file dialog can change the current directory. It is noted here and compared after the
    // chooser is gone.
    char szBefore[4096] = {};
    ASSERT_NE(::getcwd(szBefore, sizeof szBefore), nullptr);
    {
        // The Central Theme dialog, left with Cancel.
        CTestChooser chooser(m_noHost, nullptr, TRUE);
        chooser.OnInitDialog();
        chooser.m_libraryAnswer = {Custom("one.tvl").c_str(), Custom("bad.tvl").c_str(),
                                   Custom("two.tvl").c_str()};
        chooser.OnAddTopicalSet();
        // The one that cannot be read is reported and added all the same.
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], kCantLoad + Custom("bad.tvl"));
        // An added set that fails keeps a place in the list for this chooser's lifetime, unlike
        // one that fails on loading, which is left out. The order is that of the chosen files.
        EXPECT_EQ(Join(SetNames(chooser)), "Zero,One,<unread>,Two");
        // The last of the added sets is selected: Zero is 0 and the three new ones are 1 to 3.
        EXPECT_EQ(chooser.GetCurrentSet(), 3);
        ASSERT_NE(chooser.GetCandidate(), nullptr);
        // Cancel adds nothing.
        chooser.m_libraryAnswer.clear();
        chooser.OnAddTopicalSet();
        EXPECT_EQ(chooser.GetSetCount(), 4);
    }
    char szAfter[4096] = {};
    ASSERT_NE(::getcwd(szAfter, sizeof szAfter), nullptr);
    EXPECT_STREQ(szAfter, szBefore);
    const std::string z(1, '\0');
    // All three paths are saved in the order they were chosen, including the one that can't be
    // read, so a file that is repaired later shows up again.
    EXPECT_EQ(ReadCustomLibs(), Custom("one.tvl") + z + Custom("bad.tvl") + z + Custom("two.tvl") + z);

    // The assistant's page lists them (the unreadable one reported again).
    m_boxes.clear();
    CTestChooser next(m_noHost, nullptr, FALSE);
    next.OnInitDialog();
    // The damaged set had a place in the first chooser's list but is left out here, because this
    // chooser meets it while loading. Its path was still tried, hence the single message box.
    EXPECT_EQ(Join(SetNames(next)), "Zero,One,Two");
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(next.GetCurrentSet(), 0);
}

TEST_F(ChooserTest, RemoveTakesOnlyACustomSet)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a"});
    WriteSet(MindData("1.tvl"), "One", {"b"});
    WriteSet(Custom("c.tvl"), "Custom", {"x"});
    const std::string z(1, '\0');
    WriteCustomLibs(Custom("c.tvl") + z);
    {
        CTestChooser chooser(m_noHost, nullptr, TRUE);
        chooser.OnInitDialog();
        // Sets 0 and 1 are the numbered ones. Remove has to leave both the list and the selection
        // as they were.
        for (int nSet : {0, 1}) {
            chooser.SelectTopicalSet(nSet);
            chooser.OnRemoveTopicalSet();
            EXPECT_EQ(chooser.GetSetCount(), 3);
            EXPECT_EQ(chooser.GetCurrentSet(), nSet);
        }
        chooser.SelectTopicalSet(2);
        chooser.OnRemoveTopicalSet();
        EXPECT_EQ(Join(SetNames(chooser)), "Zero,One");
        // The set before it.
        EXPECT_EQ(chooser.GetCurrentSet(), 1);
        EXPECT_TRUE(chooser.GetCustomPaths().empty());
    }
    EXPECT_EQ(ReadCustomLibs(), "");
    CTestChooser next(m_noHost, nullptr, TRUE);
    EXPECT_EQ(next.LoadTopicalSets(), 2);
}

TEST_F(ChooserTest, RemovingTheOnlySetLeavesNoneSelected)
{
    WriteSet(Custom("c.tvl"), "Custom", {"x"});
    const std::string z(1, '\0');
    WriteCustomLibs(Custom("c.tvl") + z);
    CTestChooser chooser(m_noHost, nullptr, TRUE);
    chooser.OnInitDialog();
    // Without numbered sets the custom one is at index 0, so after its removal there is no earlier
    // set to fall back on and the selection becomes -1.
    ASSERT_EQ(chooser.GetCurrentSet(), 0);
    chooser.OnRemoveTopicalSet();
    EXPECT_EQ(chooser.GetSetCount(), 0);
    EXPECT_EQ(chooser.GetCurrentSet(), -1);
    // The candidate picked before stays usable.
    EXPECT_NE(chooser.GetCandidate(), nullptr);
}

TEST_F(ChooserTest, APickIsACopyOfTheMasterAndTheSameCellPicksNothing)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a", "b"});
    CTestChooser chooser(m_noHost, nullptr, TRUE);
    chooser.OnInitDialog();
    CPaint* pFirst = chooser.GetCandidate();
    ASSERT_NE(pFirst, nullptr);
    // The candidate must be a separate object from the set's master. It can then be changed or
    // handed over without touching the library, and it outlives the set's removal.
    EXPECT_NE(pFirst, chooser.GetSet(0)->GetItemShape(0));
    EXPECT_EQ(pFirst->GetType(), chooser.GetSet(0)->GetItemShape(0)->GetType());
    EXPECT_EQ(chooser.GetCurrentItem(), 0);
    EXPECT_NE(chooser.GetPreviewBitmap(), nullptr);
    // Cell 0 is already picked, so a second pick of it keeps the same object instead of making a
    // new copy.
    chooser.OnPickImage();
    EXPECT_EQ(chooser.GetCandidate(), pFirst);

    // A candidate taken is the caller's.
    CPaint* pTaken = chooser.TakeCandidate();
    EXPECT_EQ(pTaken, pFirst);
    EXPECT_EQ(chooser.GetCandidate(), nullptr);
    // TakeCandidate gives up ownership and leaves the chooser with null, so the caller has to
    // delete the picture and the chooser won't delete it again.
    delete pTaken;
}

TEST_F(ChooserTest, EachPictureKindAndItsDamagedTwin)
{
    struct Row {
        const char* ext;
        int nKind;
        bool bRaster;
    };
    // JPG and GIF share one kind. The two metafile formats give a CVectorPictureMF and the others
    // a CRasterPicture.
    const Row rows[] = {
        {"bmp", kPictureBmp, true},    {"wmf", kPictureWmf, false},   {"emf", kPictureEmf, false},
        {"jpg", kPictureJpgGif, true}, {"gif", kPictureJpgGif, true}, {"png", kPicturePng, true},
    };
    // One chooser serves all rows, so each good file also has to work after a failed one.
    CTestChooser chooser(m_noHost, nullptr, TRUE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ext);
        const std::string strGood = Picture(std::string("good.") + row.ext);
        const std::string strBad = Picture(std::string("bad.") + row.ext);
        testenv::WriteFile(strGood, PictureBytes(row.ext));
        testenv::WriteFile(strBad, DamagedBytes(row.ext));
        EXPECT_EQ(chooser.PictureKindOf(strGood.c_str()), row.nKind);

        m_boxes.clear();
        chooser.m_pictureAnswer = strGood.c_str();
        chooser.OnBrowseImage();
        EXPECT_TRUE(m_boxes.empty());
        CPaint* pCandidate = chooser.GetCandidate();
        ASSERT_NE(pCandidate, nullptr);
        if (row.bRaster)
            EXPECT_NE(dynamic_cast<CRasterPicture*>(pCandidate), nullptr);
        else
            EXPECT_NE(dynamic_cast<CVectorPictureMF*>(pCandidate), nullptr);
        EXPECT_GT(pCandidate->GetTransformCells()->Width.GetValue(), 0.0);
        EXPECT_NE(chooser.GetPreviewBitmap(), nullptr);

        chooser.m_pictureAnswer = strBad.c_str();
        chooser.OnBrowseImage();
        // The good picture was the candidate until now. A file of an accepted kind that can't be
        // read clears both candidate and preview, so the earlier picture isn't taken by mistake.
        EXPECT_EQ(chooser.GetCandidate(), nullptr);
        EXPECT_EQ(chooser.GetPreviewBitmap(), nullptr);
        ASSERT_FALSE(m_boxes.empty());
        EXPECT_EQ(m_boxes.back(), kInsertFailed);
    }
}

TEST_F(ChooserTest, EmptyAndMisnamedFilesGiveNoCandidate)
{
    // In the second half the bytes are sound but belong to another format. The extension alone
    // picks the reader, so png.bmp is read as a bitmap and fails instead of being recognised as
    // PNG.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty.bmp", ""},
        {"empty.wmf", ""},
        {"empty.emf", ""},
        {"empty.jpg", ""},
        {"empty.png", ""},
        {"png.bmp", PictureBytes("png")},
        {"bmp.png", PictureBytes("bmp")},
        {"emf.wmf", PictureBytes("emf")},
        {"wmf.emf", PictureBytes("wmf")},
        {"png.gif", PictureBytes("png")},
    };
    CTestChooser chooser(m_noHost, nullptr, TRUE);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testenv::WriteFile(Picture(row.name), row.bytes);
        m_boxes.clear();
        chooser.m_pictureAnswer = Picture(row.name).c_str();
        chooser.OnBrowseImage();
        EXPECT_EQ(chooser.GetCandidate(), nullptr);
        ASSERT_FALSE(m_boxes.empty());
        EXPECT_EQ(m_boxes.back(), kInsertFailed);
    }
}

TEST_F(ChooserTest, AKindOutsideTheHostsIsRefusedAndTheCandidateStays)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a"});
    testenv::WriteFile(Picture("p.png"), PictureBytes("png"));
    testenv::WriteFile(Picture("p.tif"), "II*");
    // The assistant's page offers no PNG; neither host a TIFF.
    struct Row {
        BOOL bPng;
        const char* name;
    };
    // The last name has no extension, and no such file is written. It gets the same message as the
    // others, since the name alone decides whether a kind is accepted.
    for (const Row& row : {Row{FALSE, "p.png"}, Row{TRUE, "p.tif"}, Row{TRUE, "p"}}) {
        SCOPED_TRACE(row.name);
        CTestChooser chooser(m_noHost, nullptr, row.bPng);
        chooser.OnInitDialog();
        CPaint* pBefore = chooser.GetCandidate();
        ASSERT_NE(pBefore, nullptr);
        m_boxes.clear();
        chooser.m_pictureAnswer = Picture(row.name).c_str();
        chooser.OnBrowseImage();
        // A refused kind leaves the earlier pick untouched, in contrast to a damaged file of an
        // accepted kind, which clears it.
        EXPECT_EQ(chooser.GetCandidate(), pBefore);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "Cannot open the file " + Picture(row.name) + ".");
    }
}

TEST_F(ChooserTest, EachHostHasItsFilter)
{
    const CTestChooser central(m_noHost, nullptr, TRUE);
    const CTestChooser assistant(m_noHost, nullptr, FALSE);
    // Each entry is a label and a pattern, each followed by a bar, and a second bar ends the whole
    // filter. This shared part ends with one bar: the assistant's filter adds just the closing
    // one, while the other adds the PNG pair with both.
    const std::string kinds =
        "Windows Bitmap (*.bmp)|*.bmp|Windows Metafiles (*.wmf)|*.wmf|"
        "Enhanced Metafiles (*.emf)|*.emf|JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|";
    EXPECT_EQ(std::string(central.BrowseFilter()),
              "All supported formats|*.bmp;*.jpg;*.wmf;*.emf;*.gif;*.png|" + kinds
                  + "PNG Files (*.png)|*.png||");
    EXPECT_EQ(std::string(assistant.BrowseFilter()),
              "All supported formats|*.bmp;*.jpg;*.wmf;*.emf;*.gif|" + kinds + "|");
    // The extension decides, in any letter case.
    for (const char* name : {"a.BMP", "b.Bmp", "/x.y/c.bmp"})
        EXPECT_EQ(central.PictureKindOf(name), kPictureBmp) << name;
    // A final dot leaves an empty extension, a name without a dot has none, and a dot in a
    // folder's name doesn't count. The longer spelling jpeg isn't accepted either.
    for (const char* name : {"a.png.", "bmp", "/x.bmp/c", "a.jpeg"})
        EXPECT_EQ(central.PictureKindOf(name), kPictureNone) << name;
    EXPECT_EQ(assistant.PictureKindOf("a.png"), kPictureNone);
}

TEST_F(ChooserTest, TheHostListsTheSetsAndPicksFromTheGrid)
{
    WriteSet(MindData("0.tvl"), "Zero", {"a", "b", "c"});
    WriteSet(MindData("1.tvl"), "One", {"d"});
    RunHost(TRUE, [&](CChooserHostDlg& dlg) {
        CTestChooser& chooser = dlg.m_chooser;
        HWND hCombo = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TOPICAL_SETS);
        // An ASSERT inside this lambda leaves only the lambda. RunHost then still ends the dialog,
        // so a failure here doesn't leave the modal loop running.
        ASSERT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCURSEL, 0, 0), 0);
        ASSERT_NE(chooser.GetCandidate(), nullptr);
        EXPECT_EQ(chooser.m_wndPreview.GetImage(), chooser.GetPreviewBitmap());

        // The list's choice reaches the chooser.
        ::SendMessage(hCombo, CB_SETCURSEL, 1, 0);
        ::SendMessage(dlg.GetSafeHwnd(), WM_COMMAND,
                      static_cast<WPARAM>(IDC_TOPICAL_SETS | (CBN_SELCHANGE << 16)),
                      reinterpret_cast<LPARAM>(hCombo));
        // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the test sends the WM_COMMAND itself,
        // with the control's id in the low word and the notification in the high word.
        EXPECT_EQ(chooser.GetCurrentSet(), 1);
        EXPECT_EQ(chooser.GetCurrentItem(), 0);

        // Another cell of the grid, clicked.
        chooser.SelectTopicalSet(0);
        CPaint* pFirst = chooser.GetCandidate();
        // Cell 2 is the third item, c. Its centre is clicked on the grid window itself, so the
        // click takes the way through STN_CLICKED and the message map to OnPickImage.
        const CRect rc = chooser.m_wndGrid.GetCellRect(2);
        m_driver.Click(chooser.m_wndGrid.GetSafeHwnd(), rc.CenterPoint());
        m_driver.RunUntilIdle();
        EXPECT_EQ(chooser.GetCurrentItem(), 2);
        EXPECT_NE(chooser.GetCandidate(), pFirst);

        // Remove on a numbered set does nothing; Add through the button.
        WriteSet(Custom("c.tvl"), "Custom", {"x"});
        // The answer must be in place before Add is sent, because the handler asks for the files
        // at once. Remove comes first, while numbered set 0 is selected, and so must leave both
        // sets.
        chooser.m_libraryAnswer = {Custom("c.tvl").c_str()};
        ::SendMessage(dlg.GetSafeHwnd(), WM_COMMAND,
                      static_cast<WPARAM>(IDC_REMOVE_TOPICAL_SET | (BN_CLICKED << 16)), 0);
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 2);
        ::SendMessage(dlg.GetSafeHwnd(), WM_COMMAND,
                      static_cast<WPARAM>(IDC_ADD_TOPICAL_SET | (BN_CLICKED << 16)), 0);
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 3);
        // The added set follows the two numbered ones and is selected at 2. The next Remove
        // therefore takes it, and the selection goes back to 1.
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCURSEL, 0, 0), 2);
        ::SendMessage(dlg.GetSafeHwnd(), WM_COMMAND,
                      static_cast<WPARAM>(IDC_REMOVE_TOPICAL_SET | (BN_CLICKED << 16)), 0);
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(::SendMessage(hCombo, CB_GETCURSEL, 0, 0), 1);
    });
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace

namespace {

TEST_F(ChooserTest, PicturesBeyondTheCapsGiveNoCandidate)
{
    // A bitmap of 32,767 pixels a side is read; one more is not. A metafile
    // file one byte beyond 256 MiB (sparse here) is refused unread.
    testenv::WriteFile(Picture("wide.bmp"), BlankBmp(32767, 1));
    // The cap applies to each side on its own: this file is one pixel too wide, the next one too
    // tall, and both are only one pixel in the other direction.
    testenv::WriteFile(Picture("wider.bmp"), BlankBmp(32768, 1));
    testenv::WriteFile(Picture("tall.bmp"), BlankBmp(1, 32768));
    for (const char* ext : {"wmf", "emf"}) {
        const std::string strPath = Picture(std::string("huge.") + ext);
        // A readable metafile is written first and then stretched to 268,435,457 bytes, so its
        // beginning is valid and the size is what sets it apart from a file that loads.
        testenv::WriteFile(strPath, PictureBytes(ext));
        std::filesystem::resize_file(strPath, 256ull * 1024 * 1024 + 1);
    }
    struct Row {
        const char* name;
        int nKind;
        bool bRead;
    };
    const Row rows[] = {
        {"wide.bmp", kPictureBmp, true},  {"wider.bmp", kPictureBmp, false}, {"tall.bmp", kPictureBmp, false},
        {"huge.wmf", kPictureWmf, false}, {"huge.emf", kPictureEmf, false},
    };
    CTestChooser chooser(m_noHost, nullptr, TRUE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        // The kind is passed in directly, without the file dialog or the check of the extension.
        chooser.BuildPictureFromFile(Picture(row.name).c_str(), row.nKind);
        // The readable bitmap comes first and leaves a candidate behind, so the next row also
        // checks that a refusal clears it.
        EXPECT_EQ(chooser.GetCandidate() != nullptr, row.bRead);
        if (row.bRead) {
            EXPECT_TRUE(m_boxes.empty());
        } else {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], kInsertFailed);
        }
    }
}

}  // namespace

namespace {

// Types a name into a running file dialog and presses its OK button.
void TypeAndOK(platform::CTestDriver& driver, HWND hDlg, const std::string& strName)
{
    // edt1 is the common file dialog's name field. Its whole text is selected first, so that
    // typing replaces whatever the dialog had put there.
    HWND hField = ::GetDlgItem(hDlg, edt1);
    ::SetFocus(hField);
    ::SendMessage(hField, EM_SETSEL, 0, -1);
    driver.TypeText(strName.c_str());
    // The typed keys have to be handled before the click, or OK could act on an unfinished name.
    driver.RunUntilIdle();
    HWND hOK = ::GetDlgItem(hDlg, IDOK);
    RECT rc{};
    ::GetClientRect(hOK, &rc);
    driver.Click(hOK, {rc.right / 2, rc.bottom / 2});
    driver.RunUntilIdle();
}

TEST_F(ChooserTest, TheFileDialogsOfAddAndBrowse)
{
    // A name typed alone is found in the library folder, where the dialog
    // starts; the current directory stays where it was.
    WriteSet(m_dir + "/Libraries/only-here.tvl", "Here", {"x"});
    testenv::WriteFile(Picture("p.png"), PictureBytes("png"));
    char szBefore[4096] = {};
    ASSERT_NE(::getcwd(szBefore, sizeof szBefore), nullptr);
    {
        // The plain chooser is used here, not CTestChooser, whose overrides would answer without
        // showing a file dialog.
        CPictureChooser chooser(m_noHost, nullptr, TRUE);
        // The answer is queued before the handler is called, because the handler doesn't return
        // until its dialog closes.
        m_driver.AnswerModal(platform::ModalKind::Dialog,
                             [&](HWND hDlg) { TypeAndOK(m_driver, hDlg, "only-here.tvl"); });
        chooser.OnAddTopicalSet();
        // Only a bare name was typed, so the full path shows that the dialog resolved it against
        // the library folder.
        EXPECT_EQ(Join(chooser.GetCustomPaths()), m_dir + "/Libraries/only-here.tvl");
        EXPECT_EQ(Join(SetNames(chooser)), "Here");

        m_driver.AnswerModal(platform::ModalKind::Dialog,
                             [&](HWND hDlg) { TypeAndOK(m_driver, hDlg, Picture("p.png")); });
        chooser.OnBrowseImage();
        EXPECT_NE(dynamic_cast<CRasterPicture*>(chooser.GetCandidate()), nullptr);
        // No answer is left over, so both file dialogs did appear and neither result came about
        // without one.
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    }
    char szAfter[4096] = {};
    ASSERT_NE(::getcwd(szAfter, sizeof szAfter), nullptr);
    EXPECT_STREQ(szAfter, szBefore);
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
