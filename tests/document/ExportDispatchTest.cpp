// Export to picture: the chosen name's extension picks the writer (a table
// over every type and some the export does not write), the options dialogs
// are filled from and stored back to the remembered options, which outlast
// the document, a read-only file brings the dialog back, nothing is written
// or removed before OK, and a document without pages says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "document/ExportHooks.h"
#include "platform/base/Exceptions.h"
#include "platform/mfc/FileDialog.h"
#include "resources/DocumentIds.h"
#include "resources/PellomarIds.h"
#include "tests/document/DocFixture.h"
#include "tests/document/DocPages.h"
#include "tests/document/PathExists.h"
#include "tests/support/TestEnv.h"

namespace doctest {
namespace {

class ExportDispatch : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        ResetExportHooks();
        m_strDir = testenv::MakeTempDir("export-dispatch");
        m_driver.AnswerEveryMessageBox([this](const CString& text, const CString& caption, UINT nType) {
            // The save dialog's "replace the file?" is answered Yes; the
            // export's own boxes have OK alone.
            if ((nType & 0x0F) == MB_YESNO)
                return IDYES;
            m_Boxes.push_back(caption.str() + "|" + text.str());
            return IDOK;
        });
        GetExportHooks().writerForTests = [this](const CExportWrite& write) {
            m_Writes.push_back(write);
            if (m_bCancelGif && write.pProgress != nullptr) {
                write.pProgress->StepIt();
                throw CCancelException();
            }
            return TRUE;
        };
    }

    void TearDown() override
    {
        m_driver.AnswerEveryMessageBox({});
        ResetExportHooks();
        DocFixture::TearDown();
    }

    void ClickItem(HWND hDlg, int nID)
    {
        const HWND hItem = ::GetDlgItem(hDlg, nID);
        ASSERT_NE(hItem, nullptr) << nID;
        RECT rc;
        ::GetClientRect(hItem, &rc);
        m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
    }

    // The next save dialog: notes its proposed name and type, then types
    // the path and presses OK (an empty path: Cancel).
    void AnswerFileDialog(const std::string& strPath, int nFilter = 0)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, strPath, nFilter](HWND hDlg) {
            char szName[MAX_PATH] = {};
            ::GetDlgItemText(hDlg, edt1, szName, MAX_PATH);
            m_Proposed.push_back(szName);
            const HWND hCombo = ::GetDlgItem(hDlg, cmb1);
            m_FilterShown.push_back(static_cast<int>(::SendMessage(hCombo, CB_GETCURSEL, 0, 0)) + 1);
            if (nFilter > 0) {
                ::SendMessage(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nFilter - 1), 0);
                ::SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(MAKELONG(cmb1, CBN_SELCHANGE)),
                              reinterpret_cast<LPARAM>(hCombo));
            }
            if (strPath.empty()) {
                ClickItem(hDlg, IDCANCEL);
                return;
            }
            ::SetDlgItemText(hDlg, edt1, strPath.c_str());
            ClickItem(hDlg, IDOK);
        });
    }

    // The next options dialog: shown to the test, then OK or Cancel.
    void AnswerOptions(std::function<void(HWND)> fill, bool bOK = true)
    {
        m_driver.AnswerModal(platform::ModalKind::Dialog, [this, fill, bOK](HWND hDlg) {
            if (fill)
                fill(hDlg);
            ClickItem(hDlg, bOK ? IDOK : IDCANCEL);
        });
    }

    CVelmoraDoc* NewDocWithShape()
    {
        CVelmoraDoc* pDoc = NewDoc();
        if (pDoc == nullptr)
            return nullptr;
        CDrawing* pDrawing = pDoc->GetDrawing();
        if (pDrawing->GetPageCount() == 0)
            AddPage(*pDoc);
        CMapTestView* pView = View(pDoc, 0);
        pView->ShowPage(0);
        AddShape(pDrawing->GetPage(0));
        return pDoc;
    }

    std::string Path(const char* name) const { return m_strDir + "/" + name; }

    std::string m_strDir;
    std::vector<std::string> m_Boxes;
    std::vector<std::string> m_Proposed;
    std::vector<int> m_FilterShown;
    std::vector<CExportWrite> m_Writes;
    bool m_bCancelGif = false;
};

// Every extension the export knows goes to its writer with the whole path
// and the options of its type; any letter case; names it does not know
// (also .jpeg, .tif, none, a dotted folder) write nothing and name the
// extensions it writes.
TEST_F(ExportDispatch, ExtensionChoosesTheWriter)
{
    struct Case {
        const char* pszName;
        const char* pszType;  // "" nothing written
        int nDialog;          // 0 none, 1 picture options, 2 EPS options
        int nBits;            // the rendering's depth
    };
    const Case cases[] = {
        {"a.bmp", "BMP", 1, 24},  {"b.BMP", "BMP", 1, 24},   {"c.jpg", "JPEG", 1, 24},
        {"d.JPG", "JPEG", 1, 24}, {"e.gif", "GIF", 1, 8},    {"f.png", "PNG", 1, 24},
        {"g.emf", "EMF", 1, 8},   {"h.eps", "EPS", 2, 0},    {"i.htm", "HTML", 0, 0},
        {"j.HTML", "HTML", 0, 0}, {"k.HtM", "HTML", 0, 0},   {"l.jpeg", "", 0, 0},
        {"m.tif", "", 0, 0},      {"noextension", "", 0, 0}, {"dir.png/map", "", 0, 0},
        {"n.bmp.txt", "", 0, 0},
    };
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_Writes.clear();
        m_Boxes.clear();
        const std::string strPath = Path(c.pszName);
        std::vector<int> formats;
        if (c.nDialog == 1)
            AnswerOptions([&formats](HWND hDlg) {
                formats.push_back(::IsWindowEnabled(::GetDlgItem(hDlg, IDC_IMAGE_24_BIT)) ? 1 : 0);
            });
        else if (c.nDialog == 2)
            AnswerOptions([](HWND hDlg) { EXPECT_NE(::GetDlgItem(hDlg, IDC_EPS_AI_PATTERNS), nullptr); });
        pDoc->ExportPicture(strPath.c_str());
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        if (*c.pszType == '\0') {
            EXPECT_TRUE(m_Writes.empty());
            ASSERT_EQ(m_Boxes.size(), 1u);
            EXPECT_NE(m_Boxes[0].find(strPath), std::string::npos) << m_Boxes[0];
            EXPECT_NE(m_Boxes[0].find(".bmp, .jpg, .gif, .png, .emf, .eps, .htm and .html"),
                      std::string::npos);
            continue;
        }
        EXPECT_TRUE(m_Boxes.empty());
        ASSERT_EQ(m_Writes.size(), 1u);
        const CExportWrite& w = m_Writes[0];
        EXPECT_EQ(w.strType.str(), c.pszType);
        EXPECT_EQ(w.strPath.str(), strPath);
        if (c.nDialog == 1) {
            EXPECT_EQ(w.image.bitsPerPixel, c.nBits);
            EXPECT_EQ(w.image.page, pDoc->GetDrawing()->GetPageAt(0));
            EXPECT_EQ(w.image.background, pDoc->GetPaperColor());
            // Only BMP and PNG offer a colour depth.
            ASSERT_EQ(formats.size(), 1u);
            const bool bDepth = w.strType == "BMP" || w.strType == "PNG";
            EXPECT_EQ(formats[0], bDepth ? 1 : 0);
        }
        if (w.strType == "EMF") {
            EXPECT_EQ(w.strDescription.str(), "Tavolen-g.emf");
        }
        if (w.strType == "EPS") {
            EXPECT_EQ(w.eps.eps, 1);
            ASSERT_EQ(w.eps.pageCount, 1);
            ASSERT_EQ(w.eps.pages.size(), 1u);
            EXPECT_EQ(w.eps.pages[0], 0);
        }
    }
}

// Without the tests' writer the chosen type's own writer makes the file:
// each one starts as its format does.
TEST_F(ExportDispatch, RealWritersMakeTheirFiles)
{
    GetExportHooks().writerForTests = nullptr;
    const struct {
        const char* pszName;
        std::string magic;
        int nDialog;  // 1 picture options, 2 EPS options, 0 none
    } cases[] = {
        {"real.bmp", "BM", 1},
        {"real.png", "\x89PNG", 1},
        {"real.gif", "GIF8", 1},
        {"real.jpg", "\xFF\xD8", 1},
        {"real.emf", std::string("\x01\0\0\0", 4), 1},
        {"real.eps", "%!PS-Adobe", 2},
    };
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_Boxes.clear();
        // The whole page: the test's shape has no extent of its own.
        AnswerOptions([this, &c](HWND hDlg) {
            ClickItem(hDlg, c.nDialog == 2 ? IDC_EPS_WHOLE_PAGE : IDC_IMAGE_WHOLE_PAGE);
        });
        const std::string strPath = Path(c.pszName);
        pDoc->ExportPicture(strPath.c_str());
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_TRUE(m_Boxes.empty()) << (m_Boxes.empty() ? "" : m_Boxes[0]);
        const std::string bytes = testenv::ReadFile(strPath);
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic);
    }
}

// Command 33059 asks for the name: the title without ".tvd" (a ".Tvd"
// stays), the remembered type; Cancel writes nothing. 33361 opens on type 8.
TEST_F(ExportDispatch, SaveDialogProposesTitleAndRemembersType)
{
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetTitle("plan.tvd");
    AnswerFileDialog(Path("plan.gif"), 3);
    AnswerOptions({});
    EXPECT_TRUE(SendCommand(pDoc, ID_EXPORT_PICTURE));
    Pump();
    pDoc->SetTitle("plan.Tvd");
    AnswerFileDialog("");
    EXPECT_TRUE(SendCommand(pDoc, ID_EXPORT_PICTURE));
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    ASSERT_EQ(m_Proposed.size(), 2u);
    EXPECT_EQ(m_Proposed[0], "plan");
    EXPECT_EQ(m_Proposed[1], "plan.Tvd");
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].strType.str(), "GIF");

    // The type chosen in the list opens the next dialog, of any document.
    EXPECT_EQ(m_FilterShown[0], 1);
    EXPECT_EQ(m_FilterShown[1], 3);
    EXPECT_EQ(m_pApp->m_nPictureFilterIndex, 3u);

    AnswerFileDialog("");
    EXPECT_TRUE(SendCommand(pDoc, ID_EXPORT_PICTURE_FILTER8));
    Pump();
    EXPECT_EQ(m_pApp->m_nPictureFilterIndex, 8u);
    EXPECT_EQ(m_Writes.size(), 1u);
}

// A read-only file: the message names it between "The File" and "is read
// only.", the dialog comes back, and the second name is written; the
// read-only file stays as it was.
TEST_F(ExportDispatch, ReadOnlyTargetAsksAgain)
{
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    const std::string strLocked = Path("locked.png");
    testenv::WriteFile(strLocked, "old");
    ASSERT_EQ(::chmod(strLocked.c_str(), 0444), 0);
    AnswerFileDialog(strLocked);
    AnswerFileDialog(Path("free.png"));
    AnswerOptions({});
    pDoc->OnExportPicture();
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0], "Save As|The File " + strLocked + " is read only.");
    ASSERT_EQ(m_Proposed.size(), 2u);
    EXPECT_EQ(m_Proposed[1], "locked.png");
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].strPath.str(), Path("free.png"));
    EXPECT_EQ(testenv::ReadFile(strLocked), "old");
}

// Cancel in an options dialog writes nothing and removes nothing, also an
// older metafile of the chosen name.
TEST_F(ExportDispatch, CancelledOptionsKeepTheOldFile)
{
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    for (const char* pszName : {"old.emf", "old.bmp", "old.eps"}) {
        SCOPED_TRACE(pszName);
        const std::string strPath = Path(pszName);
        testenv::WriteFile(strPath, "old");
        AnswerOptions({}, false);
        pDoc->ExportPicture(strPath.c_str());
        Pump();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_TRUE(m_Writes.empty());
        EXPECT_TRUE(m_Boxes.empty());
        EXPECT_EQ(testenv::ReadFile(strPath), "old");
    }
}

// The options chosen for one document open the dialog for the next; a
// remembered "Selected" opens on "All" when nothing is selected.
TEST_F(ExportDispatch, OptionsOutlastTheDocument)
{
    CVelmoraDoc* pFirst = NewDocWithShape();
    ASSERT_NE(pFirst, nullptr);
    AnswerOptions([this](HWND hDlg) {
        // Remembered: "Selected", but nothing is.
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_IMAGE_ALL), BST_CHECKED);
        EXPECT_NE(::IsDlgButtonChecked(hDlg, IDC_IMAGE_SELECTED), BST_CHECKED);
        ClickItem(hDlg, IDC_IMAGE_FIT_TO_SIZE);
        ::SetDlgItemText(hDlg, IDC_IMAGE_WIDTH, "321");
        ::SetDlgItemText(hDlg, IDC_IMAGE_HEIGHT, "123");
        ClickItem(hDlg, IDC_IMAGE_WHOLE_PAGE);
        ClickItem(hDlg, IDC_IMAGE_BILEVEL);
    });
    pFirst->ExportPicture(Path("first.bmp").c_str());
    Pump();
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].image.width, 321);
    EXPECT_EQ(m_Writes[0].image.height, 123);
    EXPECT_EQ(m_Writes[0].image.objects, 0);
    EXPECT_EQ(m_Writes[0].image.originalSize, 0);
    EXPECT_EQ(m_Writes[0].image.bitsPerPixel, 1);
    EXPECT_EQ(m_pApp->m_ImageExport[0], 321);
    EXPECT_EQ(m_pApp->m_ImageExport[4], 0);

    CVelmoraDoc* pSecond = NewDocWithShape();
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond, pFirst);
    std::vector<std::string> shown;
    AnswerOptions([&shown](HWND hDlg) {
        char szText[32] = {};
        ::GetDlgItemText(hDlg, IDC_IMAGE_WIDTH, szText, sizeof szText);
        shown.push_back(szText);
        shown.push_back(::IsDlgButtonChecked(hDlg, IDC_IMAGE_WHOLE_PAGE) == BST_CHECKED ? "whole"
                                                                                        : "not whole");
        shown.push_back(::IsDlgButtonChecked(hDlg, IDC_IMAGE_BILEVEL) == BST_CHECKED ? "1 bit" : "other");
    });
    pSecond->ExportPicture(Path("second.png").c_str());
    Pump();
    EXPECT_EQ(shown, (std::vector<std::string>{"321", "whole", "1 bit"}));
    ASSERT_EQ(m_Writes.size(), 2u);
    EXPECT_EQ(m_Writes[1].image.width, 321);
}

// A selection opens "Selected"; the EPS options are remembered as well.
TEST_F(ExportDispatch, SelectionAndEpsOptions)
{
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    CMapTestView* pView = View(pDoc, 0);
    CGroup* pRoot = pDoc->GetDrawing()->GetPage(0)->GetRootGroup();
    ASSERT_GT(pRoot->GetMemberCount(), 0);
    pView->m_Selection.push_back(pRoot->GetMember(pRoot->GetMemberCount() - 1));

    AnswerOptions([](HWND hDlg) { EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_IMAGE_SELECTED), BST_CHECKED); });
    pDoc->ExportPicture(Path("sel.jpg").c_str());
    Pump();
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].image.objects, 2);
    EXPECT_EQ(m_Writes[0].nQuality, 75);

    AnswerOptions([this](HWND hDlg) {
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_EPS_ALL), BST_CHECKED);
        ClickItem(hDlg, IDC_EPS_SELECTED);
        ClickItem(hDlg, IDC_EPS_AI_PATTERNS);
        ClickItem(hDlg, IDC_EPS_EMBED_FONTS);
    });
    pDoc->ExportPicture(Path("sel.eps").c_str());
    Pump();
    ASSERT_EQ(m_Writes.size(), 2u);
    const CEpsExportInfo& eps = m_Writes[1].eps;
    EXPECT_EQ(eps.objects, 2);
    EXPECT_EQ(eps.patterns1, 1);
    EXPECT_EQ(eps.patterns2, 1);
    EXPECT_EQ(eps.embedFonts, 1);
    EXPECT_EQ(m_pApp->m_EpsExport.objects, 2);
    EXPECT_EQ(m_pApp->m_EpsExport.embedFonts, 1);

    AnswerOptions([](HWND hDlg) {
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_EPS_SELECTED), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_EPS_AI_PATTERNS), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_EPS_EMBED_FONTS), BST_CHECKED);
    });
    pDoc->ExportPicture(Path("again.eps").c_str());
    Pump();
    EXPECT_EQ(m_driver.PendingAnswers(), 0u);
}

// GIF runs under the progress dialog: its text and range; a Cancel ends the
// export quietly and the dialog goes in either case.
TEST_F(ExportDispatch, GifProgressAndCancel)
{
    CVelmoraDoc* pDoc = NewDocWithShape();
    ASSERT_NE(pDoc, nullptr);
    for (bool bCancel : {false, true}) {
        SCOPED_TRACE(bCancel ? "cancelled" : "whole");
        m_bCancelGif = bCancel;
        m_Writes.clear();
        const int nMade = m_pApp->m_nProgressMade;
        AnswerOptions({});
        pDoc->ExportPicture(Path("p.gif").c_str());
        Pump();
        ASSERT_EQ(m_Writes.size(), 1u);
        EXPECT_NE(m_Writes[0].pProgress, nullptr);
        EXPECT_EQ(m_pApp->m_nProgressMade, nMade + 1);
        EXPECT_EQ(m_pApp->m_nProgressDestroyed, m_pApp->m_nProgressMade);
        EXPECT_EQ(m_pApp->m_LastProgress.m_strText.str(), "Export to GIF format");
        EXPECT_EQ(m_pApp->m_LastProgress.m_nLower, 0);
        EXPECT_EQ(m_pApp->m_LastProgress.m_nUpper, 6);
        EXPECT_TRUE(m_Boxes.empty());
    }
}

// A document without pages writes nothing and says so.
TEST_F(ExportDispatch, NoPagesNothingToExport)
{
    CProbeDoc doc;
    ASSERT_EQ(doc.GetDrawing()->GetPageCount(), 0);
    doc.ExportPicture(Path("x.bmp").c_str());
    doc.ExportXML(Path("x.tvx").c_str());
    Pump();
    EXPECT_TRUE(m_Writes.empty());
    ASSERT_EQ(m_Boxes.size(), 2u);
    for (const std::string& box : m_Boxes)
        EXPECT_NE(box.find("has no pages"), std::string::npos) << box;
    EXPECT_FALSE(Exists(Path("x.bmp")));
}

}  // namespace
}  // namespace doctest
