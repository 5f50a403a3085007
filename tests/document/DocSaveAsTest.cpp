// Saving a map: Save As over its thirteen filters (the native file here, the
// other formats through writers installed by other parts of the program, a
// missing one reported and nothing written), read-only and denied targets,
// the check that no other open document has the file, the Title a first save
// gives, a failed save that keeps the old file, a copy under another name
// and Save As Template.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/SaveAsHooks.h"
#include "engine/cells/ArchiveEx.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/DocCommands.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/os/Opener.h"
#include "resources/DocumentIds.h"
#include "tests/document/DocFixture.h"
#include "tests/document/PathExists.h"
#include "tests/support/TestEnv.h"
#include "tests/support/Unprivileged.h"

namespace doctest {
namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A document whose native save fails while writing, as a full disk would.
class CFailingSaveDoc : public CVelmoraDoc {
public:
    void SerializeChunks(CArchiveEx& ar) override
    {
        if (ar.IsStoring() && m_bFail)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, ar.GetFileName());
        CVelmoraDoc::SerializeChunks(ar);
    }
    bool m_bFail = true;
};

class DocSaveAs : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        ResetSaveAsHooks();
        m_strDir = testenv::MakeTempDir("doc-save-as");
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT nType) {
            m_Boxes.push_back(caption.str() + "|" + text.str());
            // "Replace the file?" is answered Yes; the rest have OK alone.
            return (nType & 0x0F) == MB_YESNO ? IDYES : IDOK;
        });
        m_prevOpener = platform::SetOpenerForTests([this](const std::vector<std::string>& argv) {
            m_Opened.push_back(argv.empty() ? std::string() : argv.back());
            return 42;
        });
    }

    void TearDown() override
    {
        platform::SetOpenerForTests(m_prevOpener);
        m_driver.AnswerEveryMessageBox({});
        ResetSaveAsHooks();
        DocFixture::TearDown();
    }

    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        RECT rc;
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }

    // The next file dialog chooses the filter (1-based; 0 leaves it), types
    // the path and presses OK.
    void AnswerFileDialog(const std::string& strPath, int nFilter = 0)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strPath, nFilter](HWND hDlg) {
            ++m_nDialogs;
            if (nFilter > 0) {
                const HWND hCombo = ::GetDlgItem(hDlg, cmb1);
                ::SendMessage(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nFilter - 1), 0);
                ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(cmb1, CBN_SELCHANGE)),
                              reinterpret_cast<LPARAM>(hCombo));
            }
            ::SetDlgItemText(hDlg, edt1, strPath.c_str());
            ClickItem(hDlg, IDOK);
        });
    }
    void CancelFileDialog()
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
            ++m_nDialogs;
            ClickItem(hDlg, IDCANCEL);
        });
    }

    std::string Path(const char* name) const { return m_strDir + "/" + name; }

    std::string m_strDir;
    std::vector<std::string> m_Boxes;
    std::vector<std::string> m_Opened;
    int m_nDialogs = 0;
    platform::OpenerForTests m_prevOpener;
};

// Every filter of Save As: the native map is written here and becomes the
// document's file; every other format goes to its writer, leaves the
// document's path and modified flag alone, and without a writer is
// reported by name with nothing written.
TEST_F(DocSaveAs, FiltersDispatchByExtension)
{
    struct Case {
        const char* id;
        int nFilter;
        const char* pszName;
        const char* pszWriter;  // "" for the native file
    };
    const Case cases[] = {
        {"map", 1, "a.tvd", ""},
        {"template", 2, "a.tvt", "template"},
        {"workspace", 3, "a.tvw", "workspace"},
        {"bmp", 4, "a.bmp", "picture"},
        {"jpg", 5, "a.jpg", "picture"},
        {"gif", 6, "a.gif", "picture"},
        {"png", 7, "a.png", "picture"},
        {"emf", 8, "a.emf", "picture"},
        {"eps", 9, "a.eps", "picture"},
        {"html-page", 10, "a.html", "picture"},
        {"outline-text", 11, "a.txt", "outlineText"},
        {"outline-rtf", 12, "a.rtf", "outlineRtf"},
        {"outline-html", 13, "b.html", "outlineHtml"},
        {"typed-upper", 1, "UP.TVD", ""},
    };
    for (bool bInstalled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (bInstalled ? " installed" : " missing"));
            ResetSaveAsHooks();
            std::vector<std::string> calls;
            if (bInstalled) {
                auto doc = [&calls](const char* name) {
                    return [&calls, name](CVelmoraDoc&, const CString& path) {
                        calls.push_back(std::string(name) + " " + path.str());
                        testenv::WriteFile(path.str(), name);
                        return TRUE;
                    };
                };
                auto outline = [&calls](const char* name) {
                    return [&calls, name](CMapViewBase*, const CString& path) {
                        calls.push_back(std::string(name) + " " + path.str());
                        testenv::WriteFile(path.str(), name);
                        return TRUE;
                    };
                };
                CSaveAsHooks& hooks = GetSaveAsHooks();
                hooks.templateFile = doc("template");
                hooks.workspace = doc("workspace");
                hooks.picture = doc("picture");
                hooks.outlineText = outline("outlineText");
                hooks.outlineRtf = outline("outlineRtf");
                hooks.outlineHtml = outline("outlineHtml");
            }
            const std::string strFolder = m_strDir + "/" + c.id + (bInstalled ? "-in" : "-out");
            ASSERT_EQ(::mkdir(strFolder.c_str(), 0777), 0);
            const std::string strPath = strFolder + "/" + c.pszName;
            CVelmoraDoc* pDoc = NewDoc();
            ASSERT_NE(pDoc, nullptr);
            pDoc->SetModifiedFlag(TRUE);
            const CString strTitle = pDoc->GetTitle();
            m_Boxes.clear();
            m_Opened.clear();

            AnswerFileDialog(strPath, c.nFilter);
            pDoc->OnFileSaveAs();
            Pump();
            EXPECT_EQ(m_driver.PendingAnswers(), 0u);

            if (*c.pszWriter == '\0') {
                EXPECT_TRUE(Exists(strPath));
                EXPECT_EQ(pDoc->GetPathName().str(), strPath);
                EXPECT_FALSE(pDoc->IsModified());
                EXPECT_TRUE(m_Boxes.empty());
            } else {
                EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
                EXPECT_EQ(pDoc->GetTitle(), strTitle);
                EXPECT_TRUE(pDoc->IsModified());
                // What is there is the writer's alone.
                if (bInstalled) {
                    EXPECT_EQ(testenv::ReadFile(strPath), c.pszWriter);
                } else {
                    EXPECT_FALSE(Exists(strPath));
                }
                if (bInstalled) {
                    EXPECT_TRUE(m_Boxes.empty());
                    ASSERT_EQ(calls.size(), 1u);
                    EXPECT_EQ(calls[0], std::string(c.pszWriter) + " " + strPath);
                    const bool bOutline = Contains(c.pszWriter, "outline");
                    EXPECT_EQ(m_Opened.size(), bOutline ? 1u : 0u) << "a written outline is shown";
                    if (bOutline && !m_Opened.empty()) {
                        EXPECT_EQ(m_Opened[0], strPath);
                    }
                } else {
                    ASSERT_EQ(m_Boxes.size(), 1u);
                    EXPECT_TRUE(Contains(m_Boxes[0], strPath)) << m_Boxes[0];
                    EXPECT_TRUE(Contains(m_Boxes[0], "not available")) << m_Boxes[0];
                    EXPECT_TRUE(m_Opened.empty());
                }
            }
            pDoc->SetModifiedFlag(FALSE);
            pDoc->OnCloseDocument();
            Pump();
        }
    }
}

TEST_F(DocSaveAs, CancelWritesNothing)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CancelFileDialog();
    pDoc->OnFileSaveAs();
    EXPECT_EQ(m_nDialogs, 1);
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_TRUE(m_Boxes.empty());
}

// The document handles its three save commands itself.
TEST_F(DocSaveAs, CommandsReachTheDocument)
{
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CancelFileDialog();
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_AS));
    CancelFileDialog();
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_COPY_AS));
    EXPECT_EQ(m_nDialogs, 2);
    // Without a template writer Save As Template says so.
    EXPECT_TRUE(SendCommand(pDoc, ID_FILE_SAVE_AS_TEMPLATE));
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_TRUE(Contains(m_Boxes[0], "not available"));
}

// A file nobody may write: "is read only." and the dialog again; the file
// stays as it was.
TEST_F(DocSaveAs, ReadOnlyTargetAsksAgain)
{
    const std::string strPath = Path("locked.tvd");
    testenv::WriteFile(strPath, "OLD BYTES");
    ASSERT_EQ(::chmod(strPath.c_str(), 0444), 0);
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);

    AnswerFileDialog(strPath);
    CancelFileDialog();
    pDoc->OnFileSaveAs();
    EXPECT_EQ(m_nDialogs, 2) << "the dialog comes back";
    const std::vector<std::string> expected = {"Save As|The File " + strPath + " is read only."};
    // The dialog's own "replace?" question comes first.
    ASSERT_GE(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes.back(), expected[0]);
    EXPECT_EQ(testenv::ReadFile(strPath), "OLD BYTES");
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_TRUE(pDoc->IsModified());
    ::chmod(strPath.c_str(), 0644);
}

// A folder this process may not write in: "Access to ... was denied." and
// the command ends. As a user without privileges (root writes everywhere).
TEST_F(DocSaveAs, DeniedTargetEndsTheCommand)
{
    const std::string strFolder = Path("shut");
    ASSERT_EQ(::mkdir(strFolder.c_str(), 0777), 0);
    const std::string strPath = strFolder + "/map.tvd";
    ASSERT_EQ(::chmod(strFolder.c_str(), 0555), 0);
    testenv::LetOthersSearch(m_strDir);
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);

    AnswerFileDialog(strPath);
    const int nResult = testenv::RunUnprivileged([&] {
        pDoc->OnFileSaveAs();
        if (m_nDialogs != 1)
            return 1;
        if (m_Boxes != std::vector<std::string>{"Save As|Access to " + strPath + " was denied."}) {
            for (const std::string& box : m_Boxes)
                std::fprintf(stderr, "a message: %s\n", box.c_str());
            return 2;
        }
        if (Exists(strPath))
            return 3;
        return pDoc->GetPathName().IsEmpty() ? 0 : 4;
    });
    EXPECT_EQ(nResult, 0) << "1: the dialog again, 2: another message, 3: written, 4: the path taken";
    EXPECT_FALSE(Exists(strPath));
    ::chmod(strFolder.c_str(), 0755);
}

// Another open document has the file, under any of its names: nothing is
// written and the saving document keeps its path. Its own file saves.
TEST_F(DocSaveAs, FileOfAnotherOpenDocumentIsRefused)
{
    const std::string strTarget = Path("first.tvd");
    CVelmoraDoc* pFirst = NewDoc();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_TRUE(pFirst->OnSaveDocument(strTarget.c_str()));
    testenv::WriteFile(strTarget, "FIRST'S FILE");
    ASSERT_EQ(::link(strTarget.c_str(), Path("hard.tvd").c_str()), 0);
    ASSERT_EQ(::symlink("first.tvd", Path("soft.tvd").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0777), 0);

    CVelmoraDoc* pSecond = NewDoc();
    ASSERT_NE(pSecond, nullptr);
    const std::string names[] = {strTarget, Path("hard.tvd"), Path("soft.tvd"), Path("sub/../first.tvd")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        m_Boxes.clear();
        EXPECT_FALSE(pSecond->OnSaveDocument(name.c_str()));
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0], "Save As|The File " + name + " is already open.");
        EXPECT_EQ(testenv::ReadFile(strTarget), "FIRST'S FILE");
        EXPECT_TRUE(pSecond->GetPathName().IsEmpty());
    }
    // Through Save As: the same refusal, the dialog once.
    m_Boxes.clear();
    AnswerFileDialog(Path("hard.tvd"));
    pSecond->OnFileSaveAs();
    EXPECT_EQ(m_Boxes.back(), "Save As|The File " + Path("hard.tvd") + " is already open.");
    EXPECT_EQ(testenv::ReadFile(strTarget), "FIRST'S FILE");
    // Its own file: saved.
    m_Boxes.clear();
    EXPECT_TRUE(pFirst->OnSaveDocument(strTarget.c_str()));
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_NE(testenv::ReadFile(strTarget), "FIRST'S FILE");
}

// The first save of a map whose Title still is its window title names it
// after the file, cut before the first dot; an edited Title stays, and so
// does the Title of a map saved before.
TEST_F(DocSaveAs, FirstSaveTitleRule)
{
    struct Case {
        const char* id;
        const char* pszFile;
        const char* pszEditedTitle;  // null: left as the window title
        bool bSavedBefore;
        const char* pszExpected;  // null: the window title
    };
    const Case cases[] = {
        {"dots", "map.old.tvd", nullptr, false, "map"},
        {"plain", "plain.tvd", nullptr, false, "plain"},
        {"edited", "other.tvd", "My Plan", false, "My Plan"},
        {"saved-before", "again.tvd", nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CVelmoraDoc* pDoc = NewDoc();
        ASSERT_NE(pDoc, nullptr);
        if (c.bSavedBefore) {
            ASSERT_TRUE(pDoc->OnSaveDocument(Path((std::string("before-") + c.id + ".tvd").c_str()).c_str()));
        }
        const CString strTitleBefore = pDoc->GetDrawing()->GetTitle();
        if (c.pszEditedTitle != nullptr)
            pDoc->GetDrawing()->SetTitle(c.pszEditedTitle);
        ASSERT_TRUE(pDoc->OnSaveDocument(Path(c.pszFile).c_str()));
        EXPECT_EQ(pDoc->GetDrawing()->GetTitle().str(),
                  c.pszExpected != nullptr ? std::string(c.pszExpected) : strTitleBefore.str());
        EXPECT_EQ(pDoc->GetPathName().str(), Path(c.pszFile));
        pDoc->OnCloseDocument();
        Pump();
    }
}

// A save that fails while writing leaves the old file as it was, names the
// file in its message and leaves the document's path, Title and modified
// flag alone.
TEST_F(DocSaveAs, FailedSaveKeepsTheOldFile)
{
    const std::string strPath = Path("kept.tvd");
    testenv::WriteFile(strPath, "THE OLD MAP");
    CFailingSaveDoc doc;
    doc.SetTitle("Window");
    doc.GetDrawing()->SetTitle("Window");
    doc.SetModifiedFlag(TRUE);

    EXPECT_FALSE(doc.OnSaveDocument(strPath.c_str()));
    EXPECT_EQ(testenv::ReadFile(strPath), "THE OLD MAP");
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_TRUE(Contains(m_Boxes[0], strPath)) << m_Boxes[0];
    EXPECT_TRUE(Contains(m_Boxes[0], "Failed to save document.")) << m_Boxes[0];
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_EQ(doc.GetDrawing()->GetTitle().str(), "Window") << "the first save's Title is taken back";
    EXPECT_TRUE(doc.IsModified());

    // Through Save As onto an existing map: the target stays (no delete).
    m_Boxes.clear();
    AnswerFileDialog(strPath);
    doc.OnFileSaveAs();
    EXPECT_EQ(testenv::ReadFile(strPath), "THE OLD MAP");
    EXPECT_TRUE(doc.GetPathName().IsEmpty());

    // The same save that does not fail replaces the file.
    m_Boxes.clear();
    doc.m_bFail = false;
    EXPECT_TRUE(doc.OnSaveDocument(strPath.c_str()));
    EXPECT_NE(testenv::ReadFile(strPath), "THE OLD MAP");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawing()->GetTitle().str(), "kept");
}

// A copy is always a map: a name of another extension gets ".tvd". The
// document keeps its path, title and modified flag.
TEST_F(DocSaveAs, SaveCopyAsWritesAMapUnderTheChosenName)
{
    struct Case {
        const char* id;
        const char* pszTyped;
        const char* pszWritten;
    };
    const Case cases[] = {
        {"tvd", "copy1.tvd", "copy1.tvd"},
        {"upper", "copy2.TVD", "copy2.TVD"},
        {"txt", "copy3.txt", "copy3.txt.tvd"},
        {"none", "copy4", "copy4.tvd"},
    };
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->OnSaveDocument(Path("own.tvd").c_str()));
    pDoc->SetModifiedFlag(TRUE);
    const CString strTitle = pDoc->GetTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AnswerFileDialog(Path(c.pszTyped));
        CString strChosen = "unchanged";
        EXPECT_TRUE(pDoc->SaveCopyAs(strChosen));
        EXPECT_EQ(strChosen.str(), Path(c.pszWritten));
        EXPECT_TRUE(Exists(Path(c.pszWritten)));
        if (std::string(c.pszTyped) != c.pszWritten) {
            EXPECT_FALSE(Exists(Path(c.pszTyped)));
        }
        EXPECT_EQ(pDoc->GetPathName().str(), Path("own.tvd"));
        EXPECT_EQ(pDoc->GetTitle(), strTitle);
        EXPECT_TRUE(pDoc->IsModified());
    }
    EXPECT_TRUE(m_Boxes.empty());
    // Cancel: FALSE and the string as it was.
    CancelFileDialog();
    CString strChosen = "unchanged";
    EXPECT_FALSE(pDoc->SaveCopyAs(strChosen));
    EXPECT_EQ(strChosen.str(), "unchanged");
}

// Save As Template hands the title cut before its first dot to the
// template writer; the document keeps its path, title and modified flag,
// and the recent files do not change.
TEST_F(DocSaveAs, SaveAsTemplateLeavesTheDocument)
{
    m_pApp->m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", 4);
    CVelmoraDoc* pDoc = NewDoc();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_TRUE(pDoc->OnSaveDocument(Path("plan.v2.tvd").c_str()));
    pDoc->SetModifiedFlag(TRUE);
    const int nRecent = m_pApp->m_pRecentFileList->GetCount();
    const CString strTitle = pDoc->GetTitle();

    std::vector<std::string> suggested;
    GetSaveAsHooks().saveAsTemplate = [&](CVelmoraDoc& doc, CString& strPath) {
        EXPECT_EQ(&doc, pDoc);
        suggested.push_back(strPath.str());
        strPath = Path("chosen.tvt").c_str();
        testenv::WriteFile(strPath.str(), "template");
        return TRUE;
    };
    pDoc->OnFileSaveAsTemplate();
    ASSERT_EQ(suggested.size(), 1u);
    EXPECT_EQ(suggested[0], "plan");
    EXPECT_EQ(pDoc->GetPathName().str(), Path("plan.v2.tvd"));
    EXPECT_EQ(pDoc->GetTitle(), strTitle);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(m_pApp->m_pRecentFileList->GetCount(), nRecent);
    EXPECT_TRUE(m_Boxes.empty());

    // A title without a dot is suggested whole.
    pDoc->SetTitle("Untitled Plan");
    pDoc->OnFileSaveAsTemplate();
    ASSERT_EQ(suggested.size(), 2u);
    EXPECT_EQ(suggested[1], "Untitled Plan");
}

}  // namespace
}  // namespace doctest
