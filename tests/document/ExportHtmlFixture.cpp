// The HTML export tests' fixture (see ExportHtmlFixture.h).
#include "tests/document/ExportHtmlFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>

#include "document/Page.h"
#include "engine/shapes/Hyperlink.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "platform/user/Dialog.h"
#include "resources/PellomarIds.h"
#include "tests/document/DocPages.h"
#include "tests/support/TestEnv.h"

namespace doctest {

// Gives each test a document with small pages, a temporary folder, and helpers that add shapes,
// fill export records and answer dialogs. AnswerOptions and AnswerResult only queue handlers, so a
// test calls them before the export, in the order the dialogs will open. The handlers run while
// the export is under way, press buttons through ClickItem and leave the listed files in m_Result.
// Message box texts gather in m_Messages from here until TearDown.
void ExportHtmlFixture::SetUp()
{
    DocFixture::SetUp();
    m_pDoc = NewDoc();
    ASSERT_NE(m_pDoc, nullptr);
    // Small pages: 200 x 100 units.
    m_pDoc->GetDrawing()->SetPageWidth(200.0);
    m_pDoc->GetDrawing()->SetPageHeight(100.0);
    m_strFolder = testenv::MakeTempDir("export-html");
    // The low four bits of nType hold the button set, so icon flags must be masked off: MB_YESNO |
    // MB_ICONQUESTION is 0x24, and 0x24 & 0x0F is 4, MB_YESNO.
    m_driver.AnswerEveryMessageBox([this](const CString& text, const CString&, UINT nType) {
        m_Messages.emplace_back(static_cast<LPCTSTR>(text));
        // "Replace the file?" is answered Yes; the rest have OK alone.
        return (nType & 0x0F) == MB_YESNO ? IDYES : IDOK;
    });
}

void ExportHtmlFixture::TearDown()
{
    // The handler captured this, so it is dropped before the fixture is destroyed.
    m_driver.AnswerEveryMessageBox({});
    std::error_code ec;
    // With ec a failed removal does not throw, so the base TearDown still runs.
    std::filesystem::remove_all(m_strFolder, ec);
    DocFixture::TearDown();
}

CPage* ExportHtmlFixture::Page(int n) const
{
    return m_pDoc->GetDrawing()->GetPage(n);
}

void ExportHtmlFixture::SetPageCount(CVelmoraDoc* pDoc, int nCount)
{
    while (pDoc->GetDrawing()->GetPageCount() < nCount) {
        const std::string name = "Page " + std::to_string(pDoc->GetDrawing()->GetPageCount() + 1);
        AddPage(*pDoc, name.c_str());
    }
}

CShape* ExportHtmlFixture::AddTextShape(CPage* pPage, const char* pszText, int nLinkKind,
                                        const char* pszAddress, int nPageID)
{
    CGroup* pRoot = pPage->GetRootGroup();
    auto pShape = std::make_unique<CShape>();
    CShape* pRaw = pShape.get();
    // The local pin (20, 10) is the middle of the 40 x 20 box, which thus covers x 30 to 70 and y
    // 40 to 60. Shapes on one page all overlap there.
    CTransformCells& xf = *pRaw->GetTransformCells();
    xf.Width.SetValue(40);
    xf.Height.SetValue(20);
    xf.PinX.SetValue(50);
    xf.PinY.SetValue(50);
    xf.LocPinX.SetValue(20);
    xf.LocPinY.SetValue(10);
    pRaw->UpdateLocPinCache();
    pRaw->SetParent(pRoot);
    pRaw->SetParentTransform(pRoot->GetLocalToPageTransform());
    pRaw->AllocateID();
    pRaw->GetTextBlock(0)->SetText(pszText, nullptr);
    if (nLinkKind != LINK_NONE) {
        auto pLink = std::make_unique<CHyperlink>();
        pLink->m_nLinkType = nLinkKind;
        pLink->m_strAddress = pszAddress;
        pLink->m_nPage = nPageID;
        pRaw->ReplaceHyperlink(std::move(pLink));
    }
    // Ownership passes to the root group here; pRaw is a borrowed pointer.
    pRoot->AddChild(std::move(pShape));
    return pRaw;
}

CHtmlExportInfo ExportHtmlFixture::Info(std::vector<int32_t> pages, bool bNavigation) const
{
    CHtmlExportInfo info;
    info.objects = CHtmlExportInfo::kWholePage;
    info.format = CHtmlExportInfo::kFormatPng;
    info.navigation = bNavigation ? 1 : 0;
    info.linkedDocuments = 0;
    info.ownFolder = 0;
    info.pages = std::move(pages);
    // Counts info.pages, because the parameter was moved from just above.
    info.pageCount = static_cast<int32_t>(info.pages.size());
    info.documents = {m_pDoc};
    return info;
}

void ExportHtmlFixture::ClickItem(HWND hDlg, int nID)
{
    const HWND hItem = ::GetDlgItem(hDlg, nID);
    // A failed ASSERT leaves this method only; the caller carries on.
    ASSERT_NE(hItem, nullptr) << "control " << nID;
    RECT rc;
    ::GetClientRect(hItem, &rc);
    m_driver.Click(hItem, {rc.right / 2, rc.bottom / 2});
}

void ExportHtmlFixture::AnswerOptions(std::function<void(HWND)> adjust, bool bCancel)
{
    // adjust is captured by value because the handler runs after this method has returned.
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this, adjust, bCancel](HWND hDlg) {
        ASSERT_NE(::GetDlgItem(hDlg, IDC_HTML_NEW_FOLDER), nullptr) << "not the options dialog";
        if (adjust)
            adjust(hDlg);
        ClickItem(hDlg, bCancel ? IDCANCEL : IDOK);
    });
}

void ExportHtmlFixture::AnswerResult()
{
    m_driver.AnswerModal(platform::ModalKind::Dialog, [this](HWND hDlg) {
        ++m_nResults;
        char szText[8192] = {};
        ::GetDlgItemText(hDlg, IDC_HTML_RESULT_FILES, szText, sizeof szText);
        m_Result.clear();
        const std::string text(szText);
        // For "a\r\nb" nStart goes 0, 3, 6 and yields "a" and "b". A closing CR LF adds no empty
        // entry, and empty text gives an empty list.
        for (size_t nStart = 0; nStart < text.size();) {
            size_t nEnd = text.find("\r\n", nStart);
            if (nEnd == std::string::npos)
                nEnd = text.size();
            m_Result.push_back(text.substr(nStart, nEnd - nStart));
            nStart = nEnd + 2;
        }
        ClickItem(hDlg, IDC_HTML_RESULT_OK);
    });
}

std::string ExportHtmlFixture::ReadFile(const std::string& path)
{
    // Binary mode keeps CR LF for byte comparisons; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ExportHtmlFixture::Exists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a symbolic link counts even if its target is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Strings(const std::vector<CString>& files)
{
    std::vector<std::string> out;
    for (const CString& file : files)
        out.emplace_back(static_cast<LPCTSTR>(file));
    return out;
}

}  // namespace doctest
