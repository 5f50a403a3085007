// The library file: round trips through Load and Save, the empty file, files
// that cannot be read (every truncation, patched counts, unknown master
// types, folders, missing files and one the user may not read: one message
// naming the path, nothing added), strips of the wrong width or height (one
// icon per item after the load), a failed save keeping the old file, and the
// save dialogs and the question before a modified library is left, answered
// through the driver.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/cells/ArchiveEx.h"
#include "engine/render/ArchiveBitmap.h"
#include "engine/shapes/Guide.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/FileDialog.h"
#include "platform/user/ImageList.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace {

using namespace libtest;
using platform::CTestDriver;

// Three masters, hence the count of 3 in the tests below. Only the path shape carries a text, so
// it is what puts fonts into the stored font map.
const std::vector<int> kTypes = {SHAPE_GROUP, SHAPE_PATH, SHAPE_CONNECTOR};

// Counts the images in the list itself and not the items, so that a library whose icons and items
// have drifted apart shows up.
int IconCount(CLibrary& library)
{
    return ImageList_GetImageCount(library.GetImageList()->GetSafeHandle());
}

class LibraryFile : public testing::Test {
protected:
    void SetUp() override { m_strFolder = testenv::MakeTempDir("library_file"); }

    // Holds only after SetUp has made the folder; before that the result would be a path from the
    // root.
    std::string PathOf(const char* pszName) const { return m_strFolder + "/" + pszName; }

    // A sample library written to the file as the program writes it.
    std::string WriteSample(const char* pszName)
    {
        // The record goes through Store into memory and from there to the disk, so the sample does
        // not depend on Save, which the tests compare against it. The returned bytes are exactly
        // those in the file.
        CLibrary library;
        FillLibrary(library, kTypes);
        const std::string bytes = Store(library);
        testenv::WriteFile(PathOf(pszName), bytes);
        return bytes;
    }

    // Loads a file that must be refused: one message naming the path, and
    // nothing added. Says what went otherwise ("" when nothing did), so
    // that a forked child can check it too.
    std::string RefusalFault(const std::string& path)
    {
        int nBoxes = 0;
        std::string fault;
        // The handler takes every box and counts it, so that a second message is noticed instead
        // of being left without an answer.
        m_driver.AnswerEveryMessageBox([&](const CString& text, const CString&, UINT type) {
            ++nBoxes;
            if (text != CString("Can't load library\n") + path.c_str())
                fault += "the message \"" + text.str() + "\"; ";
            if ((type & MB_ICONEXCLAMATION) == 0)
                fault += "no exclamation mark; ";
            return IDOK;
        });
        CLibrary library;
        if (library.Load(path.c_str()))
            fault += "loaded; ";
        // The library was new, so a count above 0 can only come from the refused file.
        if (library.GetItemCount() != 0)
            fault += "items added; ";
        // Catches silence as well as repetition: a load that fails without a word adds "0
        // messages; ".
        if (nBoxes != 1)
            fault += std::to_string(nBoxes) + " messages; ";
        // The handler refers to the local nBoxes and fault, so it is replaced by an empty one
        // before they go out of scope.
        m_driver.AnswerEveryMessageBox({});
        return fault;
    }
    void ExpectRefused(const std::string& path) { EXPECT_EQ(RefusalFault(path), ""); }

    CTestDriver m_driver;
    std::string m_strFolder;
};

TEST_F(LibraryFile, ReadsWhatItWrote)
{
    WriteSample("sample.tvl");
    CLibrary library;
    ASSERT_TRUE(library.Load(PathOf("sample.tvl").c_str()));
    EXPECT_EQ(library.GetPathName(), CString(PathOf("sample.tvl").c_str()));
    EXPECT_EQ(library.m_strName, CString("Sample"));
    ASSERT_EQ(library.GetItemCount(), 3);
    EXPECT_EQ(IconCount(library), 3);
    // Loading fills the name, path and items, yet must not count as a change by the user.
    EXPECT_FALSE(library.IsModified());

    ASSERT_TRUE(library.Save(PathOf("again.tvl").c_str()));
    CLibrary again;
    ASSERT_TRUE(again.Load(PathOf("again.tvl").c_str()));
    // The sample was written by Store and this copy by Save after a load. Equal bytes show that
    // the load lost nothing that is stored and that Save adds nothing around the record.
    EXPECT_EQ(testenv::ReadFile(PathOf("again.tvl")), testenv::ReadFile(PathOf("sample.tvl")));
}

TEST_F(LibraryFile, EmptyFileIsAnEmptyLibrary)
{
    testenv::WriteFile(PathOf("empty.tvl"), "");
    CLibrary library;
    // Zero bytes are a success without a message, while a single byte is refused: the truncation
    // test therefore starts at length 1.
    EXPECT_TRUE(library.Load(PathOf("empty.tvl").c_str()));
    EXPECT_EQ(library.GetItemCount(), 0);
    EXPECT_EQ(library.m_strName, CString(CLibrary::kDefaultName));
}

TEST_F(LibraryFile, NewLibraryState)
{
    CLibrary library;
    // The name and path are spelled out here, so that a change to either default is noticed.
    EXPECT_EQ(library.m_strName, CString("Unnamed"));
    EXPECT_EQ(library.GetPathName(), CString("none.clf"));
    EXPECT_TRUE(library.IsSavedInPlace());
    EXPECT_FALSE(library.IsModified());
    EXPECT_TRUE(library.CanClose());
    // The header and item symbols.
    EXPECT_EQ(ImageList_GetImageCount(library.GetSmallIcons().GetSafeHandle()), 2);
}

TEST_F(LibraryFile, EveryTruncationIsRefused)
{
    const std::string bytes = WriteSample("whole.tvl");
    // Every cut but the whole file (and the empty one, an empty library).
    for (size_t n = 1; n < bytes.size(); n += (n < 200 ? 1 : 37)) {
        // The lengths run 1, 2, 3 up to 200, then 237, 274 and so on. The short cuts are tried one
        // by one because the header and first item lie there (the item count starts at byte 47);
        // further on a sample of the cuts keeps the number of loads down.
        SCOPED_TRACE(n);
        testenv::WriteFile(PathOf("cut.tvl"), bytes.substr(0, n));
        ExpectRefused(PathOf("cut.tvl"));
    }
}

TEST_F(LibraryFile, DamagedHeadersAreRefused)
{
    // The record: version, five strings, the count.
    auto header = [](int32_t nCount, int32_t nType) {
        CMemFile file;
        CArchiveEx ar(&file, CArchiveEx::store);
        ar.WriteInt(37);
        // The library's name and its four descriptions, in the order in which they are read.
        for (const char* psz : {"L", "", "", "", ""})
            ArchiveWriteString(ar, psz);
        ar.WriteInt(nCount);
        if (nCount == -1)
            ar.WriteInt(0);
        // One item follows whatever the count says, so a count of 1000 promises far more than the
        // bytes can hold.
        ArchiveWriteString(ar, "name");
        ArchiveWriteString(ar, "text");
        ar.WriteInt(nType);
        CGroup group;
        // The master's record is an empty group's in each row, so a row with another type code
        // differs from a readable item in that code alone.
        group.Serialize(ar, 37);
        ar.Close();
        return FileBytes(file);
    };
    // The first three rows keep a valid type and spoil the count; the last three announce one
    // item, which is present, and spoil its type.
    const struct {
        const char* id;
        int32_t nCount;
        int32_t nType;
    } rows[] = {
        {"huge count", 0x7FFFFFFF, SHAPE_GROUP},
        {"count past the data", 1000, SHAPE_GROUP},
        {"most negative count", INT32_MIN, SHAPE_GROUP},
        {"guide master", 1, 4},
        {"unknown master type", 1, 99},
        {"negative type", 1, -3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        testenv::WriteFile(PathOf("bad.tvl"), header(row.nCount, row.nType));
        ExpectRefused(PathOf("bad.tvl"));
    }
}

TEST_F(LibraryFile, FilesThatCannotBeOpenedAreReported)
{
    ::mkdir(PathOf("folder.tvl").c_str(), 0755);
    // The two fail at different points: a missing path cannot be opened at all, while POSIX lets a
    // folder be opened for reading and fails the read.
    for (const std::string& path : {PathOf("missing.tvl"), PathOf("folder.tvl")}) {
        SCOPED_TRACE(path);
        ExpectRefused(path);
    }
    // A file this user may not read, as a user without privileges (root
    // reads every file).
    WriteSample("locked.tvl");
    ::chmod(PathOf("locked.tvl").c_str(), 0);
    // The other user must be able to pass through the folder; otherwise the folder's mode would
    // cause the failure and not the file's.
    testenv::LetOthersSearch(m_strFolder);
    // A failed EXPECT in a child process would not reach this one, so the child prints the fault
    // and hands back only an exit code, 0 meaning a proper refusal.
    const int nResult = testenv::RunUnprivileged([&] {
        const std::string fault = RefusalFault(PathOf("locked.tvl"));
        std::fprintf(stderr, "%s", fault.c_str());
        return fault.empty() ? 0 : 1;
    });
    EXPECT_EQ(nResult, 0) << "the unreadable file was not refused as it should be";
}

TEST_F(LibraryFile, StripsAreFittedToTheItems)
{
    const int n = CLibrary::kIconSize;
    // With icons of 29 pixels, three items need a strip 87 wide. The rows offer 87, 58 (two
    // icons), 145 (five) and 101, which is no multiple of 29, then the right width at heights 58
    // and 10.
    const struct {
        const char* id;
        int nWidth;
        int nHeight;
    } rows[] = {
        {"as many icons as items", 3 * n, n}, {"one icon short", 2 * n, n},   {"two icons over", 5 * n, n},
        {"half an icon over", 3 * n + 14, n}, {"taller strip", 3 * n, 2 * n}, {"lower strip", 3 * n, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        testenv::WriteFile(PathOf("strip.tvl"), LibraryWithStrip(3, row.nWidth, row.nHeight));
        CLibrary library;
        ASSERT_TRUE(library.Load(PathOf("strip.tvl").c_str()));
        EXPECT_EQ(library.GetItemCount(), 3);
        // The items decide the number of icons and not the strip: the 58-pixel strip alone would
        // give two and the 145-pixel one five.
        EXPECT_EQ(IconCount(library), 3);
        // A save writes one icon per item: the file reads back the same.
        ASSERT_TRUE(library.Save(PathOf("saved.tvl").c_str()));
        // Read into a new library, so that the icon count comes from the saved file alone.
        CLibrary saved;
        ASSERT_TRUE(saved.Load(PathOf("saved.tvl").c_str()));
        EXPECT_EQ(IconCount(saved), 3);
    }
}

TEST_F(LibraryFile, FailedSaveKeepsTheOldFile)
{
    const std::string old = WriteSample("kept.tvl");
    CLibrary library;
    ASSERT_TRUE(library.Load(PathOf("kept.tvl").c_str()));
    // A master no reader could make again fails the store half way.
    auto pItem = std::make_unique<CLibraryItem>();
    pItem->SetShape(std::make_unique<CGuide>());
    // The guide is added last, so the three masters that can be stored come before it and the
    // failure strikes with part of the record already produced.
    library.AddItem(std::move(pItem));
    CString strText;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strText = text;
        return IDOK;
    });
    EXPECT_FALSE(library.Save(PathOf("kept.tvl").c_str()));
    EXPECT_EQ(strText, CString("Can't save library\n") + PathOf("kept.tvl").c_str());
    // Comparing the bytes would reveal a file emptied on opening or left half written, which the
    // FALSE from Save does not tell.
    EXPECT_EQ(testenv::ReadFile(PathOf("kept.tvl")), old);
}

TEST_F(LibraryFile, SaveIntoAFolderThatCannotTakeItIsReported)
{
    CLibrary library;
    FillLibrary(library, kTypes);
    // The parent folders do not exist, so the file cannot be created there.
    library.SetPath(PathOf("no/such/folder.tvl").c_str());
    CString strText;
    m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
        strText = text;
        return IDOK;
    });
    EXPECT_FALSE(library.Save(library.GetPathName()));
    EXPECT_EQ(strText, CString("Can't save library\n") + PathOf("no/such/folder.tvl").c_str());
}

TEST_F(LibraryFile, SaveModifiedTable)
{
    WriteSample("asked.tvl");
    // An nAnswer of 0 means that no question may come. The result is FALSE after No, although
    // nothing failed: callers cannot read FALSE as a failed save.
    const struct {
        const char* id;
        bool bModified;
        int nAnswer;
        BOOL bExpected;
        bool bWritten;
    } rows[] = {
        {"not modified: no question", false, 0, TRUE, false},
        {"modified, No", true, IDNO, FALSE, false},
        {"modified, Yes", true, IDYES, TRUE, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        CLibrary library;
        ASSERT_TRUE(library.Load(PathOf("asked.tvl").c_str()));
        // The name is changed in every row, so that rereading the file tells whether it was
        // written.
        library.m_strName = "Changed";
        // Set after the load, which leaves the flag clear. In the first row the name differs from
        // the file but the flag is off: the flag alone decides about the question.
        library.SetModified(row.bModified);
        CString strQuestion;
        if (row.nAnswer != 0) {
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
                strQuestion = text;
                // MB_YESNO is 4 and MB_YESNOCANCEL is 3, so a box that also offered Cancel would
                // fail here (3 & 4 is 0).
                EXPECT_NE(type & MB_YESNO, 0u);
                return row.nAnswer;
            });
        }
        EXPECT_EQ(library.SaveModified(), row.bExpected);
        if (row.nAnswer != 0) {
            EXPECT_EQ(strQuestion,
                      CString("Library ") + PathOf("asked.tvl").c_str() + " changed.\nSave changes?");
        }
        CLibrary reread;
        ASSERT_TRUE(reread.Load(PathOf("asked.tvl").c_str()));
        EXPECT_EQ(reread.m_strName, CString(row.bWritten ? "Changed" : "Sample"));
        // Puts the name "Sample" back after a row that saved, so that the rows do not depend on
        // their order.
        WriteSample("asked.tvl");
    }
}

TEST_F(LibraryFile, SaveAsAsksForTheFileAndKeepsItsFolder)
{
    CLibrary library;
    FillLibrary(library, kTypes);
    library.SetSavedInPlace(FALSE);
    // The folder does not exist and need not: only the file name is to be proposed.
    library.SetPath("/nowhere/Shapes.tvl");
    // The options are shared by the whole program, so this value stays set after the test.
    GetAppOptions().m_strPathLibrary = m_strFolder.c_str();
    CString strProposed;
    CString strStart;
    // The handler runs while SaveAs waits in its dialog. It must end the dialog itself, or SaveAs
    // would not return.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hwnd) {
        CWnd* pDlg = CWnd::FromHandle(hwnd);
        // Read before the next line overwrites the field with the chosen path.
        pDlg->GetDlgItemText(edt1, strProposed);
        // A full path is typed in, so the result does not depend on the folder the dialog starts
        // in.
        pDlg->SetDlgItemText(edt1, PathOf("chosen.tvl").c_str());
        pDlg->SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_TRUE(library.SaveAs());
    EXPECT_EQ(strProposed, CString("Shapes.tvl"));
    EXPECT_EQ(library.GetPathName(), CString(PathOf("chosen.tvl").c_str()));
    // The flag was FALSE before the call; choosing a file turns it on, and the path now names that
    // file.
    EXPECT_TRUE(library.IsSavedInPlace());
    EXPECT_EQ(GetAppOptions().m_strPathLibrary, CString(m_strFolder.c_str()));
    EXPECT_FALSE(testenv::ReadFile(PathOf("chosen.tvl")).empty());
}

TEST_F(LibraryFile, SaveAsCancelledWritesNothing)
{
    CLibrary library;
    FillLibrary(library, kTypes);
    library.SetSavedInPlace(FALSE);
    // Without a path there is no file name to propose, and the dialog shows the pattern "*.tvl"
    // instead.
    library.SetPath("");
    CString strProposed;
    m_driver.AnswerModal(platform::ModalKind::Dialog, [&](HWND hwnd) {
        // The text is fetched first, since the cancel that follows ends the dialog and its
        // controls.
        CWnd::FromHandle(hwnd)->GetDlgItemText(edt1, strProposed);
        CWnd::FromHandle(hwnd)->SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_FALSE(library.SaveAs());
    EXPECT_EQ(strProposed, CString("*.tvl"));
    // A cancel leaves the flag as it was set above, in contrast to the test before.
    EXPECT_FALSE(library.IsSavedInPlace());
}

}  // namespace
